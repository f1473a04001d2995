/*
 * Holds a monster's identity, health and three sets of stats: base, final, and the baseline from
 * which status changes are worked out. Configuring the identity wipes the stats, so
 * ApplyCombatData has to come after it.
 */
#include "game/battle/monster/RuntimeMonster.h"

#include <algorithm>

#include "engine/core/StringUtil.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"

namespace Game::InGame::Monster {

void RuntimeMonster::ConfigureIdentity(std::string_view monsterStringId, int battleSlotIndex) {
    _monsterStringId = engine::StringUtil::Trim(monsterStringId);
    _battleSlotIndex = _monsterStringId.empty() ? -1 : battleSlotIndex;
    ResetCombatRuntime();
}

void RuntimeMonster::ClearIdentity() {
    _monsterStringId.clear();
    _battleSlotIndex = -1;
    ResetCombatRuntime();
}

void RuntimeMonster::ResetCombatRuntime() {
    _baseStats = MonsterCombatStats::Default();
    _finalStats = MonsterCombatStats::Default();
    _statusBaselineStats = MonsterCombatStats::Default();
    _currentHp = 0.0f;
}

void RuntimeMonster::ApplyCombatData(const MonsterCombatStats& baseStats, const MonsterCombatStats& finalStats) {
    _baseStats = baseStats;
    _finalStats = finalStats;
    _statusBaselineStats = finalStats;
    _currentHp = finalStats.MaxHp;
}

// The limit is the final MaxHp, so healing under a lowered maximum stops at that lower value.
void RuntimeMonster::SetCurrentHp(float hp) { _currentHp = hp <= 0.0f ? 0.0f : std::min(hp, _finalStats.MaxHp); }

void RuntimeMonster::ApplyStatusDerivedFinalStats(const MonsterCombatStats& stats) {
    _finalStats = stats;
    MonsterCombatStatFactory::ClampStats(_finalStats);
    // Health 80 with a new maximum of 60 becomes 60, and stays 60 when the maximum returns to 100.
    if (_currentHp > _finalStats.MaxHp) _currentHp = _finalStats.MaxHp;
}

void RuntimeMonster::CaptureStatusCombatBaseline() {
    _statusBaselineStats = HasId() ? _finalStats : MonsterCombatStats::Default();
}

}  // namespace Game::InGame::Monster
