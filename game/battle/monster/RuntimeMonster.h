#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/monster/MonsterCombatTypes.h"
#include "game/data/core/IRuntimeMonsterView.h"

namespace Game::InGame::Monster {

// A monster of the current wave (or a monster companion) with its identity and combat values.
// Created by the unit spawner, one per spawned monster, for as long as its unit is bound.
class RuntimeMonster final : public Core::IRuntimeMonsterView {
public:
    RuntimeMonster() = default;

    // Id trimmed (empty when blank); slot as given with an id, else -1; stats and health zero.
    void ConfigureIdentity(std::string_view monsterStringId, int battleSlotIndex);
    void ClearIdentity();
    void ResetCombatRuntime();
    // Base and final stored, baseline = final, health full.
    void ApplyCombatData(const MonsterCombatStats& baseStats, const MonsterCombatStats& finalStats);
    // hp <= 0 gives 0, else min(hp, final MaxHp).
    void SetCurrentHp(float hp);
    // Final := stats, clamped; health is lowered to the new MaxHp (never raised).
    void ApplyStatusDerivedFinalStats(const MonsterCombatStats& stats);
    // Baseline := final (zero without an id).
    void CaptureStatusCombatBaseline();

    const std::string& MonsterStringId() const { return _monsterStringId; }
    bool HasId() const { return !_monsterStringId.empty(); }
    int BattleSlotIndex() const override { return _battleSlotIndex; }
    const MonsterCombatStats& BaseStats() const { return _baseStats; }
    const MonsterCombatStats& FinalStats() const { return _finalStats; }
    const MonsterCombatStats& StatusBaselineStats() const { return _statusBaselineStats; }
    float CurrentHp() const { return _currentHp; }
    bool IsAlive() const { return _currentHp > 0.0f; }

private:
    std::string _monsterStringId;
    int _battleSlotIndex = -1;
    MonsterCombatStats _baseStats;
    MonsterCombatStats _finalStats;
    MonsterCombatStats _statusBaselineStats;
    float _currentHp = 0.0f;
};

}  // namespace Game::InGame::Monster
