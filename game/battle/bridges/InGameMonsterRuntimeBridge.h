#pragma once
#include "game/battle/bridges/InGameUnitRuntimeBridgeBase.h"
#include "game/battle/debug/InGameMonsterRuntimeDebugView.h"

namespace Game::InGame::Monster {

class RuntimeMonster;

// Binds a monster or a monster companion to its unit's widgets.
class InGameMonsterRuntimeBridge final : public Battle::InGameUnitRuntimeBridgeBase {
public:
    RuntimeMonster* GetRuntimeMonster() const { return _runtimeMonster; }
    bool HasBinding() const { return _runtimeMonster != nullptr; }
    // A loadout is bound and has at least one active skill slot.
    bool UsesSkillPattern() const { return _skillLoadout && _skillLoadout->ActiveSkillSlotCount() > 0; }

    void Bind(RuntimeMonster* monster, const Hero::Skill::HeroSkillStatusEffectTracker* tracker,
              const Battle::ISkillCooldownBarSource* loadout = nullptr);

protected:
    bool HasUnit() const override { return _runtimeMonster != nullptr; }
    bool IsUnitAlive() const override;
    float UnitCurrentHp() const override;
    float UnitMaxHp() const override;
    void ClearUnit() override { _runtimeMonster = nullptr; }
    void EnsureDebugView() override;
    void RefreshDebugView() override;
    void ClearDebugView() override;

private:
    RuntimeMonster* _runtimeMonster = nullptr;
    engine::Ref<InGameMonsterRuntimeDebugView> _debugView;
};

}  // namespace Game::InGame::Monster
