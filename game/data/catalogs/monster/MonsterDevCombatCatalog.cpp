/*
 * Supplies fixed stats for one training monster and refuses every other id, so a caller can go on
 * to another source.
 */
#include "game/data/catalogs/monster/MonsterDevCombatCatalog.h"

#include "engine/core/StringUtil.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"

namespace Game::Catalogs::Monster {

bool MonsterDevCombatCatalog::TryGetBaseStats(std::string_view monsterStringId, Game::InGame::Monster::MonsterCombatStats& stats) {
    stats = Game::InGame::Monster::MonsterCombatStats::Default();
    if (engine::StringUtil::Trim(monsterStringId) != MonDummyStringId) return false;
    stats.MaxHp = MonDummyMaxHp;
    stats.Attack = 0.0f;
    stats.AttackCooldown = 999.0f;
    stats.DamageReductionRatio = 0.0f;
    // Clamped last, so the values set above also pass through the limits of ClampStats.
    Game::InGame::Monster::MonsterCombatStatFactory::ClampStats(stats);
    return true;
}

}  // namespace Game::Catalogs::Monster
