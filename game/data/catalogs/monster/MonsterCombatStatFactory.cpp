/*
 * Produces a monster's starting combat values and offers small steps for changing them.
 * CreateBaseStats asks three sources in a fixed order, the dev catalog, the companion catalog and
 * the MonsterData table, and the first hit wins. The Apply methods do not limit their results, so
 * ClampStats belongs after the last of them.
 */
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/data/catalogs/monster/MonsterDevCombatCatalog.h"

namespace Game::InGame::Monster {

MonsterCombatStats MonsterCombatStatFactory::CreateBaseStats(std::string_view monsterStringId) {
    MonsterCombatStats stats;
    if (Catalogs::Monster::MonsterDevCombatCatalog::TryGetBaseStats(monsterStringId, stats)) return stats;
    Catalogs::Battle::BattleCompanionDefinition companion;
    if (Catalogs::Battle::BattleCompanionRuntimeCatalog::TryGetDefinition(monsterStringId, companion)) {
        stats.MaxHp = std::max(companion.MaxHp, 0.0f);
        stats.Attack = std::max(companion.Attack, 0.0f);
        stats.AttackCooldown = std::max(companion.AttackCooldown, 0.0f);
        // A companion starts without damage reduction; only a later modifier can give it some.
        stats.DamageReductionRatio = 0.0f;
        return stats;
    }
    const auto row = ResolveMonsterData(monsterStringId);
    if (!row) {
        engine::Log::Warning("[MonsterCombatStatFactory] MonsterData를 찾지 못했습니다: " + engine::StringUtil::Trim(monsterStringId));
        // An unknown id yields zero stats rather than an error, so the caller sees a monster with
        // MaxHp 0.
        return MonsterCombatStats::Default();
    }
    stats.MaxHp = std::max(row->Health, 0.0f);
    stats.Attack = std::max(row->Attack, 0.0f);
    stats.AttackCooldown = std::max(row->AttackCooldown, 0.0f);
    // Defense is read as a ratio, not as a percentage: 0.3 stays 0.3, while 1.2 is cut to 0.95.
    stats.DamageReductionRatio = std::clamp(row->Defense, 0.0f, MaxDamageReductionRatio);
    return stats;
}

std::shared_ptr<const DRUV_table::Data::MonsterData> MonsterCombatStatFactory::ResolveMonsterData(std::string_view monsterStringId) {
    const std::string id = engine::StringUtil::Trim(monsterStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || !data) return nullptr;
    return data->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
}

// An attack bonus below -100 would otherwise leave a negative attack, and added points could push
// the reduction past 0.95.
void MonsterCombatStatFactory::ClampStats(MonsterCombatStats& stats) {
    stats.MaxHp = std::max(stats.MaxHp, 0.0f);
    stats.Attack = std::max(stats.Attack, 0.0f);
    stats.AttackCooldown = std::max(stats.AttackCooldown, 0.0f);
    stats.DamageReductionRatio = std::clamp(stats.DamageReductionRatio, 0.0f, MaxDamageReductionRatio);
}

// A bonus of 20 turns an attack of 50 into 60. Repeated calls multiply, so two bonuses of 20 give
// 72, not 70.
void MonsterCombatStatFactory::ApplyAttackPercentBonus(MonsterCombatStats& stats, float p) {
    if (p != 0.0f) stats.Attack *= 1.0f + p / 100.0f;
}

// Adds to the ratio instead of scaling it: 0.30 with 20 points becomes 0.50.
void MonsterCombatStatFactory::ApplyDamageReductionPercentPoints(MonsterCombatStats& stats, float p) {
    if (p != 0.0f) stats.DamageReductionRatio += p / 100.0f;
}

}  // namespace Game::InGame::Monster
