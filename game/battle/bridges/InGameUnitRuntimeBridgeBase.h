#pragma once
#include <array>

#include "engine/core/Object.h"

#include "game/battle/bridges/UnitWidgetViews.h"
#include "game/battle/status/HeroSkillStatusInstance.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"

namespace engine {
class GameObject;
}

namespace Game::InGame::Hero::Skill {
class HeroSkillStatusEffectTracker;
}

namespace Game::InGame::Battle {

// What the hero and monster bridges share: the widgets, the status scratch and the widget
// refresh rules. The simulation never touches a widget; it tells the bridge to refresh.
class InGameUnitRuntimeBridgeBase {
public:
    static constexpr int StatusBufferCapacity = 8;
    static constexpr int MaxSkillCooldownBarSlotCount = 3;

    virtual ~InGameUnitRuntimeBridgeBase() = default;

    void SetWidgets(const UnitWidgetSet& widgets) { _widgets = widgets; }
    // The unit's object, where a developer inspector is looked for while none is found.
    void SetOwnerObject(engine::GameObject* owner);
    const UnitWidgetSet& Widgets() const { return _widgets; }
    Hero::Skill::HeroSkillStatusUnitKey StatusUnitKey() const { return _statusUnitKey; }
    const ISkillCooldownBarSource* SkillLoadout() const { return _skillLoadout; }

    void RefreshView();
    void RefreshUnitHpBar();
    void RefreshUnitCooldownBar();
    void SyncSkillCooldownBars(const ISkillCooldownBarSource* loadout);
    void RefreshStatusEffectPanel();
    void UpdateAttackCooldownProgress01(float chargeProgress01);
    IUnitCooldownBarView* GetSkillCooldownBarView(int skillSlotIndex1Based) const;
    void ResetBinding();
    void ResetSkillCooldownBars();
    void ClearStatusEffectPresentation();

protected:
    virtual bool HasUnit() const = 0;
    virtual bool IsUnitAlive() const = 0;
    virtual float UnitCurrentHp() const = 0;
    virtual float UnitMaxHp() const = 0;
    virtual void ClearUnit() = 0;
    // The developer inspector: looked up on the owner while missing, refreshed with the bound
    // unit, cleared with the binding.
    virtual void EnsureDebugView() {}
    virtual void RefreshDebugView() {}
    virtual void ClearDebugView() {}
    // Which loadout SyncSkillCooldownBars keeps (the hero bridge keeps one only for a party hero).
    virtual const ISkillCooldownBarSource* AcceptSkillLoadout(const ISkillCooldownBarSource* loadout) const { return loadout; }

    UnitWidgetSet _widgets;
    engine::Ref<engine::GameObject> _owner;
    std::array<Hero::Skill::HeroSkillStatusInstance, StatusBufferCapacity> _statusBuffer;
    const ISkillCooldownBarSource* _skillLoadout = nullptr;
    const Hero::Skill::HeroSkillStatusEffectTracker* _statusTracker = nullptr;
    Hero::Skill::HeroSkillStatusUnitKey _statusUnitKey;
};

}  // namespace Game::InGame::Battle
