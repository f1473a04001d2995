/*
 * Draws one board socket: soul icon or hero portrait, tint, link glow, lock, edit previews and
 * battle countdown. InitializeFromPanel sets the socket index and the click target, and
 * RefreshFromGrid then reads the grid and drives the helpers. Previews, link selection and the
 * dead state arrive through separate calls; SetHeroSoulDead has to follow a refresh, since it
 * reads the portrait root that the refresh switches. The animation state and countdown last shown
 * are remembered, so repeated calls neither restart an animation nor rewrite the text.
 */
#include "game/soulboard/view/SoulBoardSlotView.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "game/uikit/UIButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/BaseTextFont.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"
#include "game/uikit/SpriteSequenceDrawer.h"

namespace Game::InGame::SoulBoard {

using Game::OutGame::OutGameHeroIdlePortraitBinder;

namespace {
// Calls SetActive only on a real change, so frequent refreshes do not toggle objects, and ignores
// an empty handle. It compares the object's own flag, whatever the state of its parents.
void SetActiveIf(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

engine::RectTransform* SoulBoardSlotView::Rect() const {
    // Null when the object has a plain transform.
    return dynamic_cast<engine::RectTransform*>(transform());
}

void SoulBoardSlotView::Awake() {
    engine::Image* portrait = _heroSoulIconImage.get();
    DRUV_Animation::SpriteSequenceDrawer* drawer = _heroSoulSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(portrait, drawer);
    // Written back so that later refreshes use the drawer the binder settled on.
    _heroSoulSequenceDrawer = drawer;
    SetActiveIf(_placementPreviewRoot, false);
    SetActiveIf(_placementRefusedPreviewRoot, false);
    SetActiveIf(_linkPreviewRoot, false);
    SetActiveIf(_linkRemovePreviewRoot, false);
    for (const auto& root : _soulActivationRoots) SetActiveIf(root, false);
    SetActiveIf(_lockedSlotRoot, false);
    SetActiveIf(_heroSoulPortraitRoot, false);
    SetActiveIf(_heroSoulDeadRoot, false);
    // Emptied to force a new capture, because the size test in CaptureDefaultTintsIfNeeded would
    // keep old colours. The capture must come before any theme is applied, or a theme colour would
    // be stored as the default.
    _defaultAbilitySoulTypeTintColors.clear();
    CaptureDefaultTintsIfNeeded();
    ResetTint();
    if (engine::Image* glow = _linkedStateImage.get()) {
        // Keeps the glow from taking clicks meant for the slot.
        glow->raycastTarget = false;
        glow->SetEnabled(false);
    }
    SetActiveIf(_battleSkillRemainingTimeRoot, false);
    if (auto* text = _battleSkillRemainingTimeText.get()) text->SetDisplayText("");
    _isBattleSkillStateActive = false;
    // Minus one means no number is shown. It cannot clash with a real count, which is at least 1:
    // 0.2 seconds rounds up to 1.
    _displayedBattleSkillRemainingSeconds = -1;
    if (engine::Image* fill = _battleSkillRemainingTimeFillImage.get()) fill->SetFillAmount(0.0f);
}

void SoulBoardSlotView::OnDestroy() {
    if (_clickRegistered) {
        // The token belongs to the button that issued it, which is _clickButton even if
        // _slotButton has been reassigned.
        if (DRUV_UI::UIButton* button = _clickButton.get()) button->onClick.Remove(_clickToken);
        _clickRegistered = false;
    }
}

// May be called again with another index or host: the click handler reads both members at click
// time, so the one registration stays correct.
void SoulBoardSlotView::InitializeFromPanel(int socketIndex, SoulBoardEditInteractionHost* editHost) {
    _socketIndex = socketIndex;
    _editHost = editHost;
    RegisterClick();
}

void SoulBoardSlotView::RegisterClick() {
    // A second subscription would report each click twice. When there is no button yet the flag
    // stays false, so a later call can still register.
    if (_clickRegistered) return;
    DRUV_UI::UIButton* button = _slotButton.get();
    if (!button) return;
    _clickToken = button->onClick.Add(this, [this] { HandleClick(); });
    _clickButton = button;
    _clickRegistered = true;
}

void SoulBoardSlotView::HandleClick() {
    SoulBoardEditInteractionHost* host = _editHost.get();
    if (host && _socketIndex >= 0) host->OnHexSlotClicked(_socketIndex);
}

// A null grid or an invalid index resets the slot to an empty, unlocked look with its button
// enabled. For a valid socket the link selection animation is left alone, since it depends on the
// selection and not on the grid.
void SoulBoardSlotView::RefreshFromGrid(SoulBoardGrid* grid, int activeIncomingChainDepth) {
    if (grid && grid->IsValidSocketIndex(_socketIndex)) {
        const bool occupied = grid->IsSocketOccupied(_socketIndex);
        const bool locked = grid->IsSocketLocked(_socketIndex);
        ApplySoulIcon(occupied ? grid->GetOccupantSoulStringId(_socketIndex) : std::string(), occupied);
        for (const auto& root : _soulActivationRoots) SetActiveIf(root, occupied);
        SetActiveIf(_lockedSlotRoot, locked);
        // Set directly: no visual trigger of the button.
        if (DRUV_UI::UIButton* button = _slotButton.get()) button->interactable = occupied || !locked;
        ApplyGlow(occupied, activeIncomingChainDepth);
        SyncBattleSkillSuppressVisual(grid->GetOutgoingLinkSuppressSecondsRemaining(_socketIndex),
                                      grid->GetOutgoingLinkSuppressFill01(_socketIndex));
        return;
    }
    ApplySoulIcon(std::string(), false);
    for (const auto& root : _soulActivationRoots) SetActiveIf(root, false);
    SetActiveIf(_lockedSlotRoot, false);
    if (DRUV_UI::UIButton* button = _slotButton.get()) button->interactable = true;
    ResetTint();
    ApplyGlow(false, 0);
    // With all three false the target is None, so a slot showing Can or Select plays its return
    // animation.
    ApplyLinkSelectionOtherAnim(false, false, false);
    SyncBattleSkillSuppressVisual(0.0f, 0.0f);
}

void SoulBoardSlotView::ClearAbilityIcon() {
    if (engine::Image* image = _soulImage.get()) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
    ResetTint();
}

void SoulBoardSlotView::ApplySoulIcon(const std::string& soulStringId, bool occupied) {
    engine::Image* portrait = _heroSoulIconImage.get();
    DRUV_Animation::SpriteSequenceDrawer* drawer = _heroSoulSequenceDrawer.get();
    if (occupied && SoulBoardOccupantHelper::IsHeroSoul(soulStringId)) {
        // Must come before ApplyTint, because clearing the icon also resets the tint.
        ClearAbilityIcon();
        SetActiveIf(_heroSoulPortraitRoot, true);
        GameDataManager* data = GameDataManager::Instance();
        auto hero = data ? data->GetDataByStringId<DRUV_table::Data::HeroData>(engine::StringUtil::Trim(soulStringId)) : nullptr;
        // The hero is null when the data manager or the row is absent. The theme colour below is
        // looked up by id and does not need the row.
        OutGameHeroIdlePortraitBinder::Apply(hero.get(), portrait, drawer, true);
        _heroSoulSequenceDrawer = drawer;
        ApplyTint(Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(soulStringId));
        return;
    }
    SetActiveIf(_heroSoulPortraitRoot, false);
    OutGameHeroIdlePortraitBinder::Clear(drawer, portrait);
    if (!occupied) {
        ClearAbilityIcon();
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    auto row = data ? data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(engine::StringUtil::Trim(soulStringId)) : nullptr;
    const engine::Color typeColor = Catalogs::AbilitySoul::AbilitySoulTypeCatalog::GetThemeColor(row.get());
    engine::Image* image = _soulImage.get();
    // Without an icon image the slot still shows its type colour. With one, a sprite that cannot
    // be found clears both image and tint.
    if (!image) {
        ApplyTint(typeColor);
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (SoulBoardSlotIconHelper::TryGetIconSprite(soulStringId, sprite)) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
        ApplyTint(typeColor);
    } else {
        ClearAbilityIcon();
    }
}

void SoulBoardSlotView::CaptureDefaultTintsIfNeeded() {
    // Equal sizes mean the defaults are already captured. An empty image handle still gets an
    // entry, white, so both lists share the same indices.
    if (_defaultAbilitySoulTypeTintColors.size() == _abilitySoulTypeTintImages.size()) return;
    _defaultAbilitySoulTypeTintColors.clear();
    for (const auto& image : _abilitySoulTypeTintImages)
        _defaultAbilitySoulTypeTintColors.push_back(image ? image->color : engine::Color::White());
}

void SoulBoardSlotView::ApplyTint(engine::Color theme) {
    CaptureDefaultTintsIfNeeded();
    for (size_t i = 0; i < _abilitySoulTypeTintImages.size(); ++i) {
        engine::Image* image = _abilitySoulTypeTintImages[i].get();
        if (!image) continue;
        // Takes the theme's rgb but the captured alpha: an image set up with alpha 0.4 stays at
        // 0.4 under any theme.
        image->color = {theme.r, theme.g, theme.b, _defaultAbilitySoulTypeTintColors[i].a};
    }
}

void SoulBoardSlotView::ResetTint() {
    CaptureDefaultTintsIfNeeded();
    for (size_t i = 0; i < _abilitySoulTypeTintImages.size(); ++i) {
        if (engine::Image* image = _abilitySoulTypeTintImages[i].get()) image->color = _defaultAbilitySoulTypeTintColors[i];
    }
}

void SoulBoardSlotView::ApplyGlow(bool occupied, int depth) {
    engine::Image* glow = _linkedStateImage.get();
    if (!glow) return;
    glow->raycastTarget = false;
    float alpha = 0.0f;
    if (occupied && depth > 0) {
        // Opacity grows in equal steps with the chain depth and then stays at the maximum. If
        // there were 4 steps and a maximum alpha of 0.8, depth 2 would give 2 / 4 * 0.8 = 0.4, and
        // depth 9 would count as 4 and give 0.8.
        alpha = static_cast<float>(std::min(depth, LinkedStateOpacitySteps)) / static_cast<float>(LinkedStateOpacitySteps) *
                Clamp01(_linkedStateMaxAlpha);
    }
    if (alpha <= 0.0f) {
        glow->SetEnabled(false);
        return;
    }
    // The base rgb is read while the glow is off, so a colour set in the meantime is picked up.
    // While it is on, only the alpha changes.
    if (!glow->enabled()) _linkedImageColorRgb = glow->color;
    glow->color = {_linkedImageColorRgb.r, _linkedImageColorRgb.g, _linkedImageColorRgb.b, alpha};
    glow->SetEnabled(true);
}

void SoulBoardSlotView::PlayState(const char* state) {
    engine::AnimationPlayer* player = _linkSelectionAnimator.get();
    // While the player is inactive the request is dropped, not queued.
    if (player && player->isActiveAndEnabled()) player->Play(state, 0, 0.0f);
}

// During a selection, a possible target gets Can and the other unselected slots get Select. The
// selected slot, or any slot without a selection, gets None.
void SoulBoardSlotView::ApplyLinkSelectionOtherAnim(bool isSelectedSoul, bool hasLinkSelection, bool isCanLinkTarget) {
    if (!_linkSelectionAnimator) return;
    LinkOtherAnimState target = LinkOtherAnimState::None;
    if (hasLinkSelection && !isSelectedSoul && isCanLinkTarget) {
        target = LinkOtherAnimState::Can;
    } else if (hasLinkSelection && !isSelectedSoul) {
        target = LinkOtherAnimState::Select;
    }
    // Stops repeated calls from restarting the animation that is already showing.
    if (target == _otherAnimState) return;
    if (target == LinkOtherAnimState::Can) {
        PlayState(AnimStateOtherCan);
    } else if (target == LinkOtherAnimState::Select) {
        PlayState(AnimStateOtherSelect);
    } else if (_otherAnimState != LinkOtherAnimState::None) {
        PlayState(AnimStateOtherReturn);
    }
    _otherAnimState = target;
}

// Both tests ask for a time greater than zero, so zero, a negative value and NaN all count as no
// suppression.
void SoulBoardSlotView::SyncBattleSkillSuppressVisual(float secondsRemaining, float fill01) {
    // The usual case, a slot with no suppression that already shows none: only what may have
    // been changed from outside is looked at.
    if (!(secondsRemaining > 0.0f) && !_isBattleSkillStateActive && _displayedBattleSkillRemainingSeconds == -1) {
        SetActiveIf(_battleSkillRemainingTimeRoot, false);
        // Compares the bits because -0.0 equals 0.0 in a normal comparison; this way it is
        // replaced by plain 0.0 too.
        if (engine::Image* fill = _battleSkillRemainingTimeFillImage.get();
            fill && std::bit_cast<uint32_t>(fill->fillAmount()) != std::bit_cast<uint32_t>(0.0f))
            fill->SetFillAmount(0.0f);
        return;
    }
    if (secondsRemaining > 0.0f) {
        // The entry animation is requested once per suppression; later ticks change only the
        // number and the fill.
        if (!_isBattleSkillStateActive) {
            PlayState(AnimStateBattleSkill);
            _isBattleSkillStateActive = true;
        }
        SetActiveIf(_battleSkillRemainingTimeRoot, true);
        // A table may hold a duration near the int limit (or infinity): the count stops there.
        const double rounded = std::ceil(static_cast<double>(secondsRemaining));
        // The limit is tested before the cast, since converting a double outside the int range is
        // undefined. Rounding up keeps the number above zero until the time is over: 2.3 seconds
        // shows 3.
        const int whole = rounded >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                         : static_cast<int>(rounded);
        // The text is set only when the whole number changes: going from 2.9 to 2.1 seconds leaves
        // 3 in place.
        if (whole != _displayedBattleSkillRemainingSeconds) {
            _displayedBattleSkillRemainingSeconds = whole;
            if (auto* text = _battleSkillRemainingTimeText.get()) text->SetDisplayText(std::to_string(whole));
        }
    } else {
        // The return animation answers an earlier entry, so it is requested once, on the first
        // call after the time runs out.
        if (_isBattleSkillStateActive) {
            PlayState(AnimStateBattleSkillReturn);
            _isBattleSkillStateActive = false;
        }
        SetActiveIf(_battleSkillRemainingTimeRoot, false);
        if (_displayedBattleSkillRemainingSeconds != -1) {
            _displayedBattleSkillRemainingSeconds = -1;
            if (auto* text = _battleSkillRemainingTimeText.get()) text->SetDisplayText("");
        }
        // The passed fraction is ignored once the time is over, so the fill empties even if fill01
        // is still above zero.
        fill01 = 0.0f;
    }
    if (engine::Image* fill = _battleSkillRemainingTimeFillImage.get()) fill->SetFillAmount(Clamp01(fill01));
}

// The flag takes effect only while the portrait root is switched on, which ApplySoulIcon does for
// hero souls. An empty slot or an ability soul therefore ends up as not dead, whatever is passed.
void SoulBoardSlotView::SetHeroSoulDead(bool dead) {
    const bool shown = dead && _heroSoulPortraitRoot && _heroSoulPortraitRoot->activeSelf();
    _isHeroSoulDead = shown;
    SetActiveIf(_heroSoulDeadRoot, shown);
    // A hero that is not down gets plain white, not a captured colour, so this call overwrites any
    // other tint on the portrait.
    if (engine::Image* portrait = _heroSoulIconImage.get()) portrait->color = shown ? DeadPortraitTint : engine::Color::White();
    // The portrait binder starts the idle animation on every refresh; a down hero stands still.
    if (shown) OutGameHeroIdlePortraitBinder::SetIdleAnimationEnabled(_heroSoulSequenceDrawer.get(), false);
}

// This preview and the refused one do not switch each other off, unlike the link pair below, so
// the caller controls both.
void SoulBoardSlotView::SetPlacementDropPreviewActive(bool active) { SetActiveIf(_placementPreviewRoot, active); }

void SoulBoardSlotView::SetPlacementRefusedPreviewActive(bool active) { SetActiveIf(_placementRefusedPreviewRoot, active); }

// Showing this preview hides the remove preview, so the two never contradict each other. Switching
// it off leaves the other as it is.
void SoulBoardSlotView::SetLinkNeighborPreviewActive(bool active) {
    SetActiveIf(_linkPreviewRoot, active);
    if (active) SetActiveIf(_linkRemovePreviewRoot, false);
}

void SoulBoardSlotView::SetLinkRemovePreviewActive(bool active) {
    SetActiveIf(_linkRemovePreviewRoot, active);
    if (active) SetActiveIf(_linkPreviewRoot, false);
}

// Hides both link previews whichever is showing, and leaves the placement previews untouched.
void SoulBoardSlotView::ClearLinkDraftPreviews() {
    SetActiveIf(_linkPreviewRoot, false);
    SetActiveIf(_linkRemovePreviewRoot, false);
}

}  // namespace Game::InGame::SoulBoard
