#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/field/IBattleUnitSpawner.h"

namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Data {
struct HeroData;
struct MonsterData;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Battle {

class HeroTooltipView;
class InGameBattleUnitSpawnManager;
class MonsterTooltipView;

// Press-and-hold tooltips of the field's units: eight slot buttons (three party heroes, shown in
// Edit; five monster battle slots, shown in Edit and, while alive, in Battle). Pointer down shows
// the unit's panel (and never counts as a click of the button), pointer up or exit hides it; one
// tooltip at a time.
class FieldUnitTooltipOverlayPresenter : public engine::Component, public IFieldUnitTooltipPresenter {
public:
    static constexpr int HeroSlotCount = 3;
    static constexpr int MonsterSlotCount = 5;
    enum class TooltipTargetKind : int { None = 0, Monster = 1, Hero = 2 };

    std::vector<engine::Ref<DRUV_UI::UIButton>> _monsterSlotButtons;  // slot k: battle slot k
    std::vector<engine::Ref<DRUV_UI::UIButton>> _heroSlotButtons;     // slot k: party slot k
    engine::Ref<MonsterTooltipView> _monsterTooltipView;
    engine::Ref<HeroTooltipView> _heroTooltipView;

    // Lets the wave session add this presenter to the scene's tooltip object when it finds none.
    static void RegisterAsFieldTooltipFactory();

    // IFieldUnitTooltipPresenter
    void Configure(IBattleUnitSpawner* spawner, Core::IInGamePhaseSource* phaseController) override;
    void RefreshForCurrentField() override { RefreshForCurrentEditField(); }
    void Hide() override { HideTooltip(); }

    void RefreshForCurrentEditField();
    void HideTooltip();
    void HandleMonsterButtonPressed(int slotIndex, DRUV_UI::UIButton* button);
    void HandleHeroButtonPressed(int slotIndex, DRUV_UI::UIButton* button);
    void HandleMonsterButtonReleased(int slotIndex);
    void HandleHeroButtonReleased(int slotIndex);

    int PressedSlotIndex() const { return _pressedSlotIndex; }
    TooltipTargetKind PressedTargetKind() const { return _pressedTargetKind; }

    // Skill 1 from soul level 1, skill 2 from 5, skill 3 from 10.
    static bool IsHeroSkillUnlocked(int skillSlotIndex1Based, int soulLevel);

private:
    void EnsureButtons();
    void RegisterPressEvents(DRUV_UI::UIButton* button, int slotIndex, bool hero);
    Monster::RuntimeMonster* TryGetRuntimeMonster(int slotIndex) const;
    Hero::RuntimeHero* TryGetRuntimeHero(int slotIndex) const;
    std::string TryGetSkillDescKey(const std::string& skillStringId) const;
    void AddHeroSkillTooltipData(const std::string& skillStringId, int soulLevel, int skillSlotIndex1Based);
    void SelectOnly(TooltipTargetKind kind, int slotIndex);
    void PlacePanelAt(engine::GameObject* panel, DRUV_UI::UIButton* button);

    std::vector<engine::Ref<DRUV_UI::UIButton>> _monsterButtons;
    std::vector<engine::Ref<DRUV_UI::UIButton>> _heroButtons;
    std::set<const DRUV_UI::UIButton*> _registeredButtons;
    std::vector<std::string> _skillDescScratch;
    std::vector<std::string> _skillDescFormatArgScratch;
    engine::Ref<InGameBattleUnitSpawnManager> _spawnManager;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;
    int _pressedSlotIndex = -1;
    TooltipTargetKind _pressedTargetKind = TooltipTargetKind::None;
};

}  // namespace Game::InGame::Battle
