/*
 * Shows a unit's tooltip while its slot button is held, and hides it on release. Configure
 * supplies the spawner and the phase source and attaches the pointer events; each press then looks
 * up the slot's live unit, finds its data row, collects skill description keys, fills the matching
 * view and places its panel. The pressed kind and slot are the shared state: releases, refreshes
 * and the selection highlight all compare against them. RefreshForCurrentEditField has to run
 * after the phase or the units change, as it decides which buttons can be pressed.
 */
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/SkillData.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/tooltip/FieldUnitTooltipPanelFitter.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/presentation/tooltip/FieldUnitTooltipViews.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame::Battle {

using DRUV_UI::UIButton;
using engine::StringUtil;

namespace {

// Canvas points have their origin in the centre, so the edges lie at x = -540 and 540 and at y =
// -960 and 960. Panels keep 16 units away from them.
constexpr float CanvasHalfWidth = 540.0f, CanvasHalfHeight = 960.0f, ScreenMargin = 16.0f;

// Gives null for a blank id or when there is no data manager, so callers need just one null test
// before they use the row. The id is trimmed first, so stray spaces around it do not spoil the
// lookup.
template <class Row>
std::shared_ptr<const Row> RowOf(const std::string& id) {
    const std::string trimmed = StringUtil::Trim(id);
    GameDataManager* data = GameDataManager::Instance();
    if (trimmed.empty() || !data) return nullptr;
    return data->GetDataByStringId<Row>(trimmed);
}

// Skill columns can say "None" as well as be blank; both mean that the slot has no skill, and no
// lookup is made.
bool IsNoSkill(const std::string& id) { return StringUtil::IsNullOrWhiteSpace(id) || id == "None"; }

}  // namespace

void FieldUnitTooltipOverlayPresenter::RegisterAsFieldTooltipFactory() {
    // The factory adds a bare component without buttons or panels; Configure then finds or adds
    // the two views.
    IFieldUnitTooltipPresenter::RegisterFactory(
        [](engine::GameObject* host) -> IFieldUnitTooltipPresenter* { return host->AddComponent<FieldUnitTooltipOverlayPresenter>(); });
}

void FieldUnitTooltipOverlayPresenter::Configure(IBattleUnitSpawner* spawner, Core::IInGamePhaseSource* phaseController) {
    // A spawner of another type leaves _spawnManager null. The unit lookups then give null for
    // every slot, so a refresh hides the buttons and a press shows nothing.
    _spawnManager = dynamic_cast<InGameBattleUnitSpawnManager*>(spawner);
    _phaseController = phaseController;
    // Views that are already wired stay as they are, and one found on this object is used before a
    // new one is added, so repeated calls do not pile up components.
    if (!_monsterTooltipView) {
        _monsterTooltipView = GetComponent<MonsterTooltipView>();
        if (!_monsterTooltipView) _monsterTooltipView = gameObject()->AddComponent<MonsterTooltipView>();
    }
    if (!_heroTooltipView) {
        _heroTooltipView = GetComponent<HeroTooltipView>();
        if (!_heroTooltipView) _heroTooltipView = gameObject()->AddComponent<HeroTooltipView>();
    }
    EnsureButtons();
}

// Collects the usable buttons from the two public lists and attaches their press events. It
// returns early once five monster and three hero buttons are live; otherwise both lists are
// rebuilt, which lets buttons that are assigned late or replaced be picked up by the next refresh.
void FieldUnitTooltipOverlayPresenter::EnsureButtons() {
    auto bound = [](const std::vector<engine::Ref<UIButton>>& list) {
        return std::count_if(list.begin(), list.end(), [](const engine::Ref<UIButton>& b) { return static_cast<bool>(b); });
    };
    if (bound(_monsterButtons) == MonsterSlotCount && bound(_heroButtons) == HeroSlotCount) return;
    _monsterButtons.clear();
    _heroButtons.clear();
    for (int k = 0; k < MonsterSlotCount && k < static_cast<int>(_monsterSlotButtons.size()); ++k) {
        UIButton* button = _monsterSlotButtons[static_cast<size_t>(k)].get();
        if (!button) continue;
        _monsterButtons.emplace_back(button);
        // The insert succeeds only the first time a button is seen. Without this test each rebuild
        // would add three more triggers to the same button, and one press would run the handler
        // several times.
        if (_registeredButtons.insert(button).second) RegisterPressEvents(button, k, false);
    }
    for (int k = 0; k < HeroSlotCount && k < static_cast<int>(_heroSlotButtons.size()); ++k) {
        UIButton* button = _heroSlotButtons[static_cast<size_t>(k)].get();
        if (!button) continue;
        _heroButtons.emplace_back(button);
        if (_registeredButtons.insert(button).second) RegisterPressEvents(button, k, true);
    }
}

void FieldUnitTooltipOverlayPresenter::RegisterPressEvents(UIButton* button, int slotIndex, bool hero) {
    auto* trigger = button->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
    // The callbacks live on the button's object and may outlast this presenter, so they hold Refs
    // and check them at each event instead of capturing this.
    engine::Ref<FieldUnitTooltipOverlayPresenter> self(this);
    engine::Ref<UIButton> target(button);
    trigger->triggers.push_back({engine::EventTriggerType::PointerDown, [self, target, slotIndex, hero](engine::PointerEventData&) {
                                     FieldUnitTooltipOverlayPresenter* p = self.get();
                                     if (!p) return;
                                     if (hero) {
                                         p->HandleHeroButtonPressed(slotIndex, target.get());
                                     } else {
                                         p->HandleMonsterButtonPressed(slotIndex, target.get());
                                     }
                                 }});
    // Pointer up and pointer exit share one callback. Dragging off the button hides the tooltip at
    // once, and a later pointer up finds no matching pressed slot and does nothing.
    auto release = [self, slotIndex, hero](engine::PointerEventData&) {
        FieldUnitTooltipOverlayPresenter* p = self.get();
        if (!p) return;
        if (hero) {
            p->HandleHeroButtonReleased(slotIndex);
        } else {
            p->HandleMonsterButtonReleased(slotIndex);
        }
    };
    trigger->triggers.push_back({engine::EventTriggerType::PointerUp, release});
    trigger->triggers.push_back({engine::EventTriggerType::PointerExit, release});
}

// Walks from the spawned instance to its unit, its bridge and the runtime monster; a null unit or
// bridge along the way gives null, which callers treat as an empty slot.
Monster::RuntimeMonster* FieldUnitTooltipOverlayPresenter::TryGetRuntimeMonster(int slotIndex) const {
    InGameBattleUnitSpawnManager* spawner = _spawnManager.get();
    InGameBattleUnit* unit = spawner ? InGameBattleUnit::FromInstance(spawner->GetSpawnedMonsterInstance(slotIndex)) : nullptr;
    Monster::InGameMonsterRuntimeBridge* bridge = unit ? unit->MonsterBridge() : nullptr;
    return bridge ? bridge->GetRuntimeMonster() : nullptr;
}

Hero::RuntimeHero* FieldUnitTooltipOverlayPresenter::TryGetRuntimeHero(int slotIndex) const {
    InGameBattleUnitSpawnManager* spawner = _spawnManager.get();
    InGameBattleUnit* unit = spawner ? InGameBattleUnit::FromInstance(spawner->GetSpawnedHeroInstance(slotIndex)) : nullptr;
    Hero::InGameHeroRuntimeBridge* bridge = unit ? unit->HeroBridge() : nullptr;
    return bridge ? bridge->GetRuntimeHero() : nullptr;
}

void FieldUnitTooltipOverlayPresenter::RefreshForCurrentEditField() {
    EnsureButtons();
    // Without a phase source the phase counts as None, which hides every button.
    const InGamePhase phase = _phaseController ? _phaseController->CurrentPhase() : InGamePhase::None;
    bool hidePressed = false;
    auto apply = [&](UIButton* button, bool visible, TooltipTargetKind kind, int slot) {
        if (button->gameObject()->activeSelf() != visible) button->gameObject()->SetActive(visible);
        button->interactable = visible;
        // The pressed button keeps its highlight through a refresh. If it is the one being hidden,
        // this is only noted, and the tooltip is closed after both loops have updated their
        // buttons.
        const bool pressed = _pressedTargetKind == kind && _pressedSlotIndex == slot;
        button->SetSelected(visible && pressed);
        if (!visible && pressed) hidePressed = true;
    };
    for (size_t i = 0; i < _monsterButtons.size(); ++i) {
        UIButton* button = _monsterButtons[i].get();
        if (!button) continue;
        const Monster::RuntimeMonster* monster = TryGetRuntimeMonster(static_cast<int>(i));
        // In Edit a monster needs only an id, while in Battle it must also be alive, so a refresh
        // after its death removes its button and closes its tooltip if it was held.
        const bool visible = (phase == InGamePhase::Edit || phase == InGamePhase::Battle) && monster && monster->HasId() &&
                             (phase != InGamePhase::Battle || monster->IsAlive());
        apply(button, visible, TooltipTargetKind::Monster, static_cast<int>(i));
    }
    for (size_t i = 0; i < _heroButtons.size(); ++i) {
        UIButton* button = _heroButtons[i].get();
        if (!button) continue;
        const Hero::RuntimeHero* hero = TryGetRuntimeHero(static_cast<int>(i));
        // Heroes have no tooltip in Battle; their buttons go away with the Edit phase.
        apply(button, phase == InGamePhase::Edit && hero && hero->HasId(), TooltipTargetKind::Hero, static_cast<int>(i));
    }
    if (hidePressed) HideTooltip();
}

// Gives a text key, not the text itself. An empty result stands for no skill, an unknown id or a
// blank description alike, and the caller still stores it so that later skills keep their
// position.
std::string FieldUnitTooltipOverlayPresenter::TryGetSkillDescKey(const std::string& skillStringId) const {
    if (IsNoSkill(skillStringId)) return {};
    const auto row = RowOf<DRUV_table::Data::MonsterSkillData>(skillStringId);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->Pattern_Desc)) return {};
    return StringUtil::Trim(row->Pattern_Desc);
}

bool FieldUnitTooltipOverlayPresenter::IsHeroSkillUnlocked(int skillSlotIndex1Based, int soulLevel) {
    // The comparison is strict, so the thresholds 0, 4 and 9 mean the first level at which a skill
    // opens is 1, 5 and 10. At soul level 5, skill 2 passes (5 > 4) and skill 3 does not (5 > 9
    // fails).
    const int threshold = skillSlotIndex1Based <= 1 ? 0 : (skillSlotIndex1Based == 2 ? 4 : 9);
    return soulLevel > threshold;
}

// Adds exactly one key and one argument per call, even for a locked or missing skill. The two
// lists therefore stay parallel, with skill n at index n - 1 when the calls are made in order on
// cleared lists.
void FieldUnitTooltipOverlayPresenter::AddHeroSkillTooltipData(const std::string& skillStringId, int soulLevel, int skillSlotIndex1Based) {
    std::string key, arg;
    if (IsHeroSkillUnlocked(skillSlotIndex1Based, soulLevel) && !IsNoSkill(skillStringId)) {
        if (const auto row = RowOf<DRUV_table::Data::SkillData>(skillStringId)) {
            key = StringUtil::Trim(row->Skill_Desc);
            // The hero screens' rule: a status skill's stack count fills the description.
            if (row->State && row->StateCount > 0) arg = std::to_string(row->StateCount);
        }
    }
    _skillDescScratch.push_back(key);
    _skillDescFormatArgScratch.push_back(arg);
}

// Sets every button, not just the chosen one, so the previous highlight is cleared in the same
// pass. Kind None with slot -1 matches nothing and clears them all.
void FieldUnitTooltipOverlayPresenter::SelectOnly(TooltipTargetKind kind, int slotIndex) {
    for (size_t i = 0; i < _monsterButtons.size(); ++i)
        if (UIButton* b = _monsterButtons[i].get()) b->SetSelected(kind == TooltipTargetKind::Monster && static_cast<int>(i) == slotIndex);
    for (size_t i = 0; i < _heroButtons.size(); ++i)
        if (UIButton* b = _heroButtons[i].get()) b->SetSelected(kind == TooltipTargetKind::Hero && static_cast<int>(i) == slotIndex);
}

// The panel goes below the lowest unit standing on the field, so that it covers none of them,
// when it fits there, else above the pressed unit; it always stays inside the 1080 x 1920 canvas.
void FieldUnitTooltipOverlayPresenter::PlacePanelAt(engine::GameObject* panel, UIButton* button) {
    auto* panelRect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
    auto* buttonRect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
    if (!panelRect || !buttonRect) return;
    // Fitting comes before the size is read, because the panel's height depends on the texts just
    // set; the old height would put the panel in the wrong place.
    if (auto* fitter = panel->GetComponent<FieldUnitTooltipPanelFitter>()) fitter->Fit();
    const engine::Vector2 size = panelRect->sizeDelta();
    const engine::Vector2 at = buttonRect->anchoredPosition();
    const float gap = 12.0f;
    // Starts from the bottom edge of the pressed button and takes the lowest edge of all active
    // buttons. Inactive ones are skipped, so empty slots do not push the panel down.
    float lowest = at.y - buttonRect->sizeDelta().y * 0.5f;
    for (const auto* buttons : {&_monsterButtons, &_heroButtons})
        for (const auto& b : *buttons)
            if (b && b->gameObject()->activeInHierarchy())
                if (const auto* r = dynamic_cast<const engine::RectTransform*>(b->transform()))
                    lowest = std::min(lowest, r->anchoredPosition().y - r->sizeDelta().y * 0.5f);
    // With a lowest edge of -400 and a panel 540 tall, the centre would be -400 - 12 - 270 = -682
    // and the bottom -952, past the limit of -944. The panel then goes above the pressed button:
    // for a 200 tall button at y = -300 the centre is -300 + 100 + 12 + 270 = 82.
    float y = lowest - gap - size.y * 0.5f;
    if (y - size.y * 0.5f < -CanvasHalfHeight + ScreenMargin) y = at.y + buttonRect->sizeDelta().y * 0.5f + gap + size.y * 0.5f;
    const float halfW = size.x * 0.5f, halfH = size.y * 0.5f;
    // A panel 660 wide may have its centre between -194 and 194, so a button at x = -300 gets it
    // at -194. std::clamp needs its lower bound not to exceed the upper, which holds for panels up
    // to 1048 wide and 1888 tall.
    const float x = std::clamp(at.x, -CanvasHalfWidth + ScreenMargin + halfW, CanvasHalfWidth - ScreenMargin - halfW);
    y = std::clamp(y, -CanvasHalfHeight + ScreenMargin + halfH, CanvasHalfHeight - ScreenMargin - halfH);
    panelRect->SetAnchoredPosition({x, y});
}

void FieldUnitTooltipOverlayPresenter::HandleMonsterButtonPressed(int slotIndex, UIButton* button) {
    const InGamePhase phase = _phaseController ? _phaseController->CurrentPhase() : InGamePhase::None;
    Monster::RuntimeMonster* monster = TryGetRuntimeMonster(slotIndex);
    const auto row = monster ? RowOf<DRUV_table::Data::MonsterData>(monster->MonsterStringId()) : nullptr;
    // A non-null row implies a non-null monster, which is why IsAlive can be called in the last
    // test. A press that fails any condition also closes whatever tooltip was open.
    if (!_phaseController || (phase != InGamePhase::Edit && phase != InGamePhase::Battle) || !row ||
        (phase == InGamePhase::Battle && !monster->IsAlive())) {
        HideTooltip();
        return;
    }
    _skillDescScratch.clear();
    _skillDescScratch.push_back(TryGetSkillDescKey(row->Skill_01));
    _skillDescScratch.push_back(TryGetSkillDescKey(row->Skill_02));
    // The panel has three skill rows and a monster fills two here, so the empty entry stands for
    // the third.
    _skillDescScratch.emplace_back();
    if (button) button->SuppressClickForCurrentPointerGesture();
    // The other kind's view is hidden before this one is shown, which keeps a single tooltip on
    // screen.
    if (HeroTooltipView* hero = _heroTooltipView.get(); hero && hero->IsShown()) hero->HideImmediate();
    if (MonsterTooltipView* view = _monsterTooltipView.get()) {
        // Show has to come before PlacePanelAt, which fits and measures the panel with its new
        // texts.
        view->Show(row.get(), monster, _skillDescScratch);
        PlacePanelAt(view->PanelRoot(), button);
    }
    // Recorded last, after the early return, so a rejected press never leaves a slot marked as
    // pressed.
    _pressedSlotIndex = slotIndex;
    _pressedTargetKind = TooltipTargetKind::Monster;
    SelectOnly(TooltipTargetKind::Monster, slotIndex);
}

void FieldUnitTooltipOverlayPresenter::HandleHeroButtonPressed(int slotIndex, UIButton* button) {
    const InGamePhase phase = _phaseController ? _phaseController->CurrentPhase() : InGamePhase::None;
    Hero::RuntimeHero* hero = TryGetRuntimeHero(slotIndex);
    const auto row = hero ? RowOf<DRUV_table::Data::HeroData>(hero->HeroStringId()) : nullptr;
    // Unlike the monster case, only Edit is accepted. A row can exist only if the hero does, so
    // the SoulLevel calls below need no further test.
    if (!_phaseController || phase != InGamePhase::Edit || !row) {
        HideTooltip();
        return;
    }
    // Both lists are cleared together, since the three calls below append to each; leftovers from
    // an earlier press would shift the skills.
    _skillDescScratch.clear();
    _skillDescFormatArgScratch.clear();
    AddHeroSkillTooltipData(row->Skill_01, hero->SoulLevel(), 1);
    AddHeroSkillTooltipData(row->Skill_02, hero->SoulLevel(), 2);
    AddHeroSkillTooltipData(row->Skill_03, hero->SoulLevel(), 3);
    if (button) button->SuppressClickForCurrentPointerGesture();
    if (MonsterTooltipView* monster = _monsterTooltipView.get(); monster && monster->IsShown()) monster->HideImmediate();
    if (HeroTooltipView* view = _heroTooltipView.get()) {
        view->Show(row.get(), hero, _skillDescScratch, _skillDescFormatArgScratch);
        PlacePanelAt(view->PanelRoot(), button);
    }
    _pressedSlotIndex = slotIndex;
    _pressedTargetKind = TooltipTargetKind::Hero;
    SelectOnly(TooltipTargetKind::Hero, slotIndex);
}

// Works whether or not a tooltip is open, so the failed presses, refreshes and the interface's
// Hide can call it without checking first.
void FieldUnitTooltipOverlayPresenter::HideTooltip() {
    _pressedSlotIndex = -1;
    _pressedTargetKind = TooltipTargetKind::None;
    if (MonsterTooltipView* view = _monsterTooltipView.get()) view->HideImmediate();
    if (HeroTooltipView* view = _heroTooltipView.get()) view->HideImmediate();
    SelectOnly(TooltipTargetKind::None, -1);
}

// Only the release of the slot that owns the tooltip closes it. If slot 1 is held and slot 2 is
// then pressed with another finger, letting go of slot 1 leaves the tooltip of slot 2 open.
void FieldUnitTooltipOverlayPresenter::HandleMonsterButtonReleased(int slotIndex) {
    if (_pressedTargetKind == TooltipTargetKind::Monster && _pressedSlotIndex == slotIndex) HideTooltip();
}

void FieldUnitTooltipOverlayPresenter::HandleHeroButtonReleased(int slotIndex) {
    // The kind is compared as well as the index, because hero slot 0 and monster slot 0 share the
    // same number.
    if (_pressedTargetKind == TooltipTargetKind::Hero && _pressedSlotIndex == slotIndex) HideTooltip();
}

}  // namespace Game::InGame::Battle
