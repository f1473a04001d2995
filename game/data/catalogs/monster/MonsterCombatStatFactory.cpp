#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"

#include <algorithm>

namespace Game::InGame::Monster {

void MonsterCombatStatFactory::ClampStats(MonsterCombatStats& stats) {
    stats.MaxHp = std::max(stats.MaxHp, 0.0f);
    stats.Attack = std::max(stats.Attack, 0.0f);
    stats.AttackCooldown = std::max(stats.AttackCooldown, 0.0f);
    stats.DamageReductionRatio = std::clamp(stats.DamageReductionRatio, 0.0f, MaxDamageReductionRatio);
}

}  // namespace Game::InGame::Monster
