/*
 * Ties a monster to its unit's widgets by supplying the base bridge with the monster's HP and life
 * state. Bind stores the new sources and then refreshes the widgets from them.
 */
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"

#include "engine/core/GameObject.h"
#include "game/battle/monster/RuntimeMonster.h"

namespace Game::InGame::Monster {

void InGameMonsterRuntimeBridge::Bind(RuntimeMonster* monster, const Hero::Skill::HeroSkillStatusEffectTracker* tracker,
                                      const Battle::ISkillCooldownBarSource* loadout) {
    EnsureDebugView();
    _runtimeMonster = monster;
    // Replaced on each Bind, so leaving the argument out drops the previous loadout.
    _skillLoadout = loadout;
    _statusTracker = tracker;
    // A null monster gets a default key, and the refresh below then resets the HP and cooldown
    // bars.
    _statusUnitKey = monster ? Hero::Skill::HeroSkillStatusUnitKey::ForMonster(monster->BattleSlotIndex())
                             : Hero::Skill::HeroSkillStatusUnitKey();
    RefreshView();
}

// With no monster bound, the unit counts as not alive and both HP values are 0.
bool InGameMonsterRuntimeBridge::IsUnitAlive() const { return _runtimeMonster && _runtimeMonster->IsAlive(); }
float InGameMonsterRuntimeBridge::UnitCurrentHp() const { return _runtimeMonster ? _runtimeMonster->CurrentHp() : 0.0f; }
float InGameMonsterRuntimeBridge::UnitMaxHp() const { return _runtimeMonster ? _runtimeMonster->FinalStats().MaxHp : 0.0f; }

void InGameMonsterRuntimeBridge::EnsureDebugView() {
    if (_debugView) return;
    if (engine::GameObject* owner = _owner.get()) _debugView = owner->GetComponent<InGameMonsterRuntimeDebugView>();
}

void InGameMonsterRuntimeBridge::RefreshDebugView() {
    if (InGameMonsterRuntimeDebugView* view = _debugView.get()) view->Refresh(_runtimeMonster);
}

void InGameMonsterRuntimeBridge::ClearDebugView() {
    if (InGameMonsterRuntimeDebugView* view = _debugView.get()) view->Clear();
}

}  // namespace Game::InGame::Monster
