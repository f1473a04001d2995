#pragma once
#include <utility>

#include "game/data/catalogs/monster/MonsterSummonDefinition.h"

namespace Game::Catalogs::Monster {

// The rules a monster has beyond its table row. All zero (IsDefined false) for other monsters.
struct MonsterCombatMeta {
    bool IsBoss = false;
    float PassiveDamageReductionRatio = 0.0f;  // share of every hit it ignores, never below 0
    int AbilitySoulRewardMultiplier = 0;       // never below 0
    int AugmentRewardTierBonus = 0;            // rarity steps its kill adds to the next soul offer
    float InitialEscapeSeconds = 0.0f;         // 0 = never leaves; never below 0
    bool IsTrainingDummy = false;
    MonsterSummonDefinition SummonOnDeath;
    bool IsDefined = false;

    MonsterCombatMeta() = default;
    MonsterCombatMeta(bool isBoss, float passiveDamageReductionRatio, int abilitySoulRewardMultiplier,
                      int augmentRewardTierBonus, float initialEscapeSeconds, bool isTrainingDummy,
                      MonsterSummonDefinition summonOnDeath, bool isDefined)
        : IsBoss(isBoss),
          PassiveDamageReductionRatio(passiveDamageReductionRatio > 0.0f ? passiveDamageReductionRatio : 0.0f),
          AbilitySoulRewardMultiplier(abilitySoulRewardMultiplier > 0 ? abilitySoulRewardMultiplier : 0),
          AugmentRewardTierBonus(augmentRewardTierBonus),
          InitialEscapeSeconds(initialEscapeSeconds > 0.0f ? initialEscapeSeconds : 0.0f),
          IsTrainingDummy(isTrainingDummy),
          SummonOnDeath(std::move(summonOnDeath)),
          IsDefined(isDefined) {}
};

}  // namespace Game::Catalogs::Monster
