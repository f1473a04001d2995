#pragma once
#include <memory>
#include <string_view>

#include "game/data/catalogs/monster/MonsterCombatTypes.h"

namespace DRUV_table::Data {
struct MonsterData;
}

namespace Game::InGame::Monster {

// Monster stat rules.
class MonsterCombatStatFactory {
public:
    static constexpr float MaxDamageReductionRatio = 0.95f;

    // The companion catalog's values for a companion id, else the table row (all zero, with a
    // warning, when there is none).
    static MonsterCombatStats CreateBaseStats(std::string_view monsterStringId);
    // The row of the trimmed id; null for a blank id or without a table owner.
    static std::shared_ptr<const DRUV_table::Data::MonsterData> ResolveMonsterData(std::string_view monsterStringId);

    // Negative MaxHp, Attack and AttackCooldown become 0; DamageReductionRatio is kept in 0..0.95.
    static void ClampStats(MonsterCombatStats& stats);
    // Attack times 1 + p/100; nothing for 0.
    static void ApplyAttackPercentBonus(MonsterCombatStats& stats, float percentPoints);
    // DamageReductionRatio + p/100; nothing for 0.
    static void ApplyDamageReductionPercentPoints(MonsterCombatStats& stats, float percentPoints);
};

}  // namespace Game::InGame::Monster
