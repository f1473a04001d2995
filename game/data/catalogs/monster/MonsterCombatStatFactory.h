#pragma once
#include "game/data/catalogs/monster/MonsterCombatTypes.h"

namespace Game::InGame::Monster {

// Monster stat rules.
class MonsterCombatStatFactory {
public:
    static constexpr float MaxDamageReductionRatio = 0.95f;

    // Negative MaxHp, Attack and AttackCooldown become 0; DamageReductionRatio is kept in 0..0.95.
    static void ClampStats(MonsterCombatStats& stats);
};

}  // namespace Game::InGame::Monster
