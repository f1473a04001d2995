/*
 * Runs a choice among three offers, with a limited number of rerolls. Open binds the cards, loads
 * the reroll charges and rolls the first offers, in that order. A card click travels from the
 * button through the callback given to BindSlot into HandleSlotSelected, which announces the offer
 * and closes the popup. Charges live in the run state when there is one, so they carry over
 * between openings; the popup's own counters are a working copy written back on each reroll.
 */
#include "game/run/popups/Ingame_SoulSelectPopup.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/ingame/InGameAugmentRerollCatalog.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

using Services::SoulSelectOfferEntry;
using Services::SoulSelectOfferKind;
using StringUtil = engine::StringUtil;

// ---- offer card ----

void Soul_SelectPanel::Awake() { CaptureDefaultTintColors(); }

// The listener reads _slotIndex and _onSlotSelected at click time, so BindSlot may run before or
// after Start and a later rebind needs no new listener. An unbound card, with index -1 or an empty
// callback, ignores the click.
void Soul_SelectPanel::Start() {
    if (DRUV_UI::UIButton* button = _selectButton.get()) {
        _clickToken = button->onClick.Add(this, [this] {
            if (_slotIndex >= 0 && _onSlotSelected) _onSlotSelected(_slotIndex);
        });
    }
}

// The listener captures this, so it has to leave the button before the card is gone.
void Soul_SelectPanel::OnDestroy() {
    if (DRUV_UI::UIButton* button = _selectButton.get()) button->onClick.Remove(_clickToken);
    _clickToken = 0;
}

void Soul_SelectPanel::BindSlot(int slotIndex, std::function<void(int)> onSlotSelected) {
    _slotIndex = slotIndex;
    _onSlotSelected = std::move(onSlotSelected);
}

void Soul_SelectPanel::SetInteractable(bool on) {
    if (DRUV_UI::UIButton* button = _selectButton.get()) button->SetInteractable(on);
}

// An entry with an empty StringId stands for an empty slot: the card is blanked and its button
// disabled. For a real offer each text falls back to something readable when its localization key
// is missing.
void Soul_SelectPanel::ApplyOffer(const SoulSelectOfferEntry& entry) {
    if (entry.StringId.empty()) {
        ClearVisuals();
        SetInteractable(false);
        return;
    }
    // Needed on each real offer, because an earlier empty one may have left the button disabled.
    SetInteractable(true);
    const bool isItem = entry.Kind == SoulSelectOfferKind::Item;
    if (auto* type = _typeText.get()) {
        if (!entry.TypeLabelKey.empty()) type->SetText(entry.TypeLabelKey);
        else type->SetDisplayText(isItem ? "Item" : "Soul");
    }
    if (auto* name = _nameText.get()) {
        // SetText is given a localization key, SetDisplayText a literal string. Without a name key
        // the card shows the raw id.
        if (!entry.NameKey.empty()) name->SetText(entry.NameKey);
        else name->SetDisplayText(entry.StringId);
    }
    // Items pass an empty soul id, so the formatter is not handed an item id as if it named a
    // soul.
    if (auto* ability = _abilityText.get())
        Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::ApplyDescriptionText(ability, entry.DescKey, isItem ? "" : entry.StringId, 1.0f);
    if (engine::Image* icon = _iconImage.get()) {
        auto sprite = InGameTableSpriteHelper::TryGetSprite(entry.SpriteAtlas, entry.IconPath);
        icon->SetSprite(sprite);
        // Disabling the image when no sprite was found avoids an empty graphic on the card.
        icon->SetEnabled(sprite != nullptr);
    }
    ApplyAbilitySoulTypeTint(entry);
}

// Resets looks only. Whether the card can be clicked is up to the caller, which is why ApplyOffer
// also calls SetInteractable.
void Soul_SelectPanel::ClearVisuals() {
    if (auto* t = _typeText.get()) t->SetDisplayText("");
    if (auto* t = _nameText.get()) t->SetDisplayText("");
    if (auto* t = _abilityText.get()) t->SetDisplayText("");
    if (engine::Image* icon = _iconImage.get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    RestoreDefaultTint();
}

// Must run before the first tint, or a theme colour would be stored as the default. A null image
// still gets an entry, white, so that both lists keep matching indices.
void Soul_SelectPanel::CaptureDefaultTintColors() {
    _defaultAbilitySoulTypeTintColors.clear();
    for (const auto& image : _abilitySoulTypeTintImages)
        _defaultAbilitySoulTypeTintColors.push_back(image ? image->color : engine::Color::White());
}

void Soul_SelectPanel::RestoreDefaultTint() {
    // Sizes differ when Awake has not captured yet or the image list has changed; indexing the
    // colours without this check could run past their end.
    if (_defaultAbilitySoulTypeTintColors.size() != _abilitySoulTypeTintImages.size()) CaptureDefaultTintColors();
    for (size_t i = 0; i < _abilitySoulTypeTintImages.size(); ++i)
        if (engine::Image* image = _abilitySoulTypeTintImages[i].get()) image->color = _defaultAbilitySoulTypeTintColors[i];
}

// Colours the card by soul type. Items have no such type, so they go back to the captured colours,
// which also removes the tint left by a soul shown on the same card before.
void Soul_SelectPanel::ApplyAbilitySoulTypeTint(const SoulSelectOfferEntry& entry) {
    if (entry.Kind == SoulSelectOfferKind::Item) {
        RestoreDefaultTint();
        return;
    }
    if (_defaultAbilitySoulTypeTintColors.size() != _abilitySoulTypeTintImages.size()) CaptureDefaultTintColors();
    using Catalogs::AbilitySoul::AbilitySoulTypeCatalog;
    using Catalogs::AbilitySoul::AbilitySoulType;
    // The type comes from the soul's data row first, and from the label key only if that leaves it
    // Unknown.
    AbilitySoulType type = AbilitySoulType::Unknown;
    if (Game::GameDataManager* data = Game::GameDataManager::Instance()) {
        auto row = data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(StringUtil::Trim(entry.StringId));
        if (row) type = AbilitySoulTypeCatalog::GetSoulType(row.get());
    }
    // A failed parse resets the type explicitly, so the result does not depend on what TryParse
    // wrote to its output.
    if (type == AbilitySoulType::Unknown && !AbilitySoulTypeCatalog::TryParse(entry.TypeLabelKey, type)) type = AbilitySoulType::Unknown;
    const engine::Color theme = AbilitySoulTypeCatalog::GetThemeColor(type);
    for (size_t i = 0; i < _abilitySoulTypeTintImages.size(); ++i) {
        // Only RGB comes from the theme; alpha stays as captured. A theme of (0.2, 0.4, 1, 1) on
        // an image with default alpha 0.5 gives (0.2, 0.4, 1, 0.5).
        if (engine::Image* image = _abilitySoulTypeTintImages[i].get())
            image->color = engine::Color{theme.r, theme.g, theme.b, _defaultAbilitySoulTypeTintColors[i].a};
    }
}

// ---- reroll pip ----

void SoulSelectRerollChargeView::SetAvailable(bool on) {
    if (engine::GameObject* visual = _availableVisual.get()) visual->SetActive(on);
}

// ---- popup ----

Ingame_SoulSelectPopup* Ingame_SoulSelectPopup::OpenFromResources(std::function<void()> onClosed) {
    // Without a manager there is nothing to open the popup: the caller gets nullptr and onClosed
    // is not called here.
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_SoulSelectPopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    return manager->OpenPopup<Ingame_SoulSelectPopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey),
                                                       false, std::move(onClosed));
}

// Open calls this directly as well as the engine, so the flag keeps a second run from adding the
// reroll listener twice.
void Ingame_SoulSelectPopup::Start() {
    if (_listenersAdded) return;
    _listenersAdded = true;
    if (DRUV_UI::UIButton* reroll = _rerollButton.get()) _rerollToken = reroll->onClick.Add(this, [this] { HandleRerollClicked(); });
    for (int i = 0; i < static_cast<int>(_selectPanels.size()); ++i)
        if (Soul_SelectPanel* panel = _selectPanels[static_cast<size_t>(i)].get())
            panel->BindSlot(i, [this](int slot) { HandleSlotSelected(slot); });
}

void Ingame_SoulSelectPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    // The cards are bound before the first choice can be made, even when Start has not run yet.
    Start();
    InitializeRerollState();
    RerollAllSlots();
}

// Removes just the reroll listener; the cards release their own click listeners in OnDestroy.
void Ingame_SoulSelectPopup::Teardown() {
    if (DRUV_UI::UIButton* reroll = _rerollButton.get()) reroll->onClick.Remove(_rerollToken);
    _rerollToken = 0;
    UIPopupBase::Teardown();
}

// Asks the game manager for the session first, then a soul board runtime found in the world. bonus
// is set to 0 up front, so callers can ignore a false result and still use the value.
bool Ingame_SoulSelectPopup::TryGetRelicBonusRerollChargesFromSession(int& bonus) {
    bonus = 0;
    std::shared_ptr<Core::InGameSessionBootstrap> bootstrap;
    if (InGameManager* root = InGameManager::Instance()) bootstrap = root->SessionBootstrap();
    if (!bootstrap) {
        if (auto* runtime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>()) bootstrap = runtime->SessionBootstrap();
    }
    if (!bootstrap) return false;
    bonus = bootstrap->AugmentRerollCharges;
    return true;
}

// Charges are granted once per run, not per opening. If a run starts with 3 and one is spent, the
// next opening reads 2 remaining of 3 from the run state.
void Ingame_SoulSelectPopup::InitializeRerollState() {
    using Catalogs::InGame::InGameAugmentRerollCatalog;
    InGameManager* root = InGameManager::Instance();
    Core::InRunState* runState = root ? root->RunState() : nullptr;
    int bonus = 0;
    if (runState) {
        if (!runState->HasAugmentRerollCharges) {
            TryGetRelicBonusRerollChargesFromSession(bonus);
            runState->SetAugmentRerollChargesForRun(InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(bonus));
        }
        _remainingRerollCount = runState->RemainingAugmentRerollCount;
        _totalRerollCount = runState->TotalAugmentRerollCount;
    } else {
        // With no run state there is nowhere to remember spent charges, so each opening starts
        // with the full count.
        TryGetRelicBonusRerollChargesFromSession(bonus);
        _remainingRerollCount = _totalRerollCount = InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(bonus);
    }
    // Views must exist before the refresh, which only walks those already created.
    EnsureRerollChargeViews(_totalRerollCount);
    RefreshRerollVisuals();
}

// Only ever adds pips; surplus ones are hidden by RefreshRerollVisuals. With 2 views and a total
// of 4 it creates RerollCharge_3 and RerollCharge_4.
void Ingame_SoulSelectPopup::EnsureRerollChargeViews(int total) {
    const engine::Template* pipTemplate = _rerollChargeTemplate;
    if (!pipTemplate) return;
    engine::Transform* parent = _rerollChargeContainer ? _rerollChargeContainer.get() : transform();
    while (static_cast<int>(_rerollChargeViews.size()) < total) {
        engine::GameObject* go = engine::Instantiate(pipTemplate, parent);
        if (!go) break;
        go->name = "RerollCharge_" + std::to_string(_rerollChargeViews.size() + 1);
        // Added even if the component is missing, since the loop ends by the list's size;
        // RefreshRerollVisuals skips such null entries.
        _rerollChargeViews.emplace_back(go->GetComponent<SoulSelectRerollChargeView>());
    }
}

// Pips fill from the left. With 5 views, a total of 3 and 1 remaining, pip 0 shows as available,
// pips 1 and 2 as spent, and pips 3 and 4 are hidden.
void Ingame_SoulSelectPopup::RefreshRerollVisuals() {
    for (int i = 0; i < static_cast<int>(_rerollChargeViews.size()); ++i) {
        SoulSelectRerollChargeView* pip = _rerollChargeViews[static_cast<size_t>(i)].get();
        if (!pip) continue;
        const bool shown = i < _totalRerollCount;
        pip->gameObject()->SetActive(shown);
        if (shown) pip->SetAvailable(i < _remainingRerollCount);
    }
    if (DRUV_UI::UIButton* reroll = _rerollButton.get()) reroll->SetInteractable(_remainingRerollCount > 0);
}

void Ingame_SoulSelectPopup::RerollAllSlots() {
    _offerService.RollThreeSlots(_currentOffers);
    RefreshPanels();
}

// Card i shows offer i, the same index that HandleSlotSelected later uses to look up the choice.
void Ingame_SoulSelectPopup::RefreshPanels() {
    for (size_t i = 0; i < _selectPanels.size(); ++i) {
        Soul_SelectPanel* panel = _selectPanels[i].get();
        if (!panel) continue;
        if (i < _currentOffers.size()) panel->ApplyOffer(_currentOffers[i]);
        else panel->ClearVisuals();
    }
}

// Spends a charge, then rolls all three cards anew. The count is checked here too, because the
// method is public and can be called without the button.
void Ingame_SoulSelectPopup::HandleRerollClicked() {
    if (_remainingRerollCount <= 0) return;
    --_remainingRerollCount;
    InGameManager* root = InGameManager::Instance();
    // Written back at once, so that reopening the popup does not restore the spent charge.
    if (Core::InRunState* runState = root ? root->RunState() : nullptr) runState->RemainingAugmentRerollCount = _remainingRerollCount;
    RefreshRerollVisuals();
    RerollAllSlots();
    engine::AnimationPlayer* player = _rerollStatePlayer.get();
    // The animation is optional: by now the new offers are already on the cards.
    if (player && player->isActiveAndEnabled()) player->Play(AnimStateShow, 0, 0.0f);
}

void Ingame_SoulSelectPopup::HandleSlotSelected(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_currentOffers.size())) return;
    // A copy: a listener may reroll or reopen the popup while the event runs.
    const SoulSelectOfferEntry entry = _currentOffers[static_cast<size_t>(slotIndex)];
    // An empty slot cannot be chosen, even by a direct call that bypasses the disabled button.
    if (entry.StringId.empty()) return;
    OnOfferCommitted.Invoke(slotIndex, entry);
    engine::Log::Info("[Ingame_SoulSelectPopup] 선택 slot=" + std::to_string(slotIndex) +
                      " kind=" + (entry.Kind == SoulSelectOfferKind::Item ? std::string("Item") : std::string("AbilitySoul")) +
                      " id=" + entry.StringId + " rarity=" + entry.Rarity);
    // Cleared before Close, so a close caused by a choice is announced through OnOfferCommitted
    // and not through the callback given to Open as well.
    ClearOnClosedCallback();
    Close();
}

}  // namespace Game::InGame
