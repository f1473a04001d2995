#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/monster/MonsterCombatMeta.h"

namespace Game::Catalogs::Monster {

// The combat meta of the few monsters with rules beyond their table row (bosses, the escaping,
// soul-doubling, splitting and hardened monsters, the training dummy), keyed by normalised id.
class MonsterCombatMetaCatalog {
public:
    // False with an all-zero meta for a blank id; true for every other id, with IsDefined
    // telling whether the catalog has an entry for it.
    static bool TryGetDefinition(std::string_view monsterStringId, MonsterCombatMeta& meta);
    static std::string NormalizeLookupKey(std::string_view raw);
    // The companion's id and stats with SpawnCount = max(spawnCount, 0); all zero when the
    // companion is not listed.
    static MonsterSummonDefinition SummonFromCompanion(std::string_view companionStringId, int spawnCount);
    // False for a blank id, an id that is not a companion, or a hero-side companion.
    static bool TryGetSummonDefinition(std::string_view monsterStringId, MonsterSummonDefinition& summonDefinition);
    static MonsterCombatMeta Meta(bool isBoss, float passiveDamageReductionRatio, int abilitySoulRewardMultiplier,
                                  int augmentRewardTierBonus, float initialEscapeSeconds, bool isTrainingDummy,
                                  MonsterSummonDefinition summonOnDeath, bool isDefined);
};

}  // namespace Game::Catalogs::Monster
