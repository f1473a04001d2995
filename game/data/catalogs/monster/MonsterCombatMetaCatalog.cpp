/*
 * Holds the special combat rules of individual monsters as a chain of key comparisons and builds
 * the data for monsters that are spawned. TryGetDefinition starts from an all-zero meta and
 * replaces it on a match; for mon17 it calls SummonFromCompanion, which takes the stats from
 * BattleCompanionRuntimeCatalog. TryGetSummonDefinition reads the same companion catalog directly,
 * for ids that are themselves companions.
 */
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"

#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"

namespace Game::Catalogs::Monster {

using Battle::BattleCompanionDefinition;
using Battle::BattleCompanionRole;
using Battle::BattleCompanionRuntimeCatalog;

bool MonsterCombatMetaCatalog::TryGetDefinition(std::string_view monsterStringId, MonsterCombatMeta& meta) {
    meta = MonsterCombatMeta{};
    if (CatalogText::IsBlank(monsterStringId)) return false;
    const std::string key = NormalizeLookupKey(monsterStringId);
    if (key == "mon15") {
        // The escape time of 15 seconds is also held, as a separate copy, in the mon15 entry of
        // MonsterDefaultBehaviorCatalog; a change here does not reach it.
        meta = Meta(false, 0.0f, 0, 0, 15.0f, false, {}, true);
    } else if (key == "mon16") {
        meta = Meta(false, 0.0f, 2, 0, 0.0f, false, {}, true);
    } else if (key == "mon17") {
        // The spawned monster's stats are read from the companion catalog on each call rather than
        // copied here. If that companion is not listed, the summon part is all zero but the meta
        // still counts as defined.
        meta = Meta(false, 0.0f, 0, 0, 0.0f, false,
                    SummonFromCompanion(BattleCompanionRuntimeCatalog::Mon17SummonStringId,
                                        BattleCompanionRuntimeCatalog::Mon17SplitSpawnCount),
                    true);
    } else if (key == "mon18") {
        // With 0.3 the monster ignores 30 percent of a hit, so 100 damage becomes 70; the 1 is the
        // rarity step for the next soul offer.
        meta = Meta(false, 0.3f, 0, 1, 0.0f, false, {}, true);
    } else if (key == "boss01" || key == "boss02" || key == "boss03" || key == "boss04" || key == "boss05") {
        meta = Meta(true, 0.0f, 0, 0, 0.0f, false, {}, true);
    } else if (key == "mondummy") {
        meta = Meta(false, 0.0f, 0, 0, 0.0f, true, {}, true);
    }
    return true;
}

// The literals compared in TryGetDefinition must be written in the form this returns, or they
// never match.
std::string MonsterCombatMetaCatalog::NormalizeLookupKey(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

MonsterSummonDefinition MonsterCombatMetaCatalog::SummonFromCompanion(std::string_view companionStringId,
                                                                     int spawnCount) {
    BattleCompanionDefinition companion;
    if (!BattleCompanionRuntimeCatalog::TryGetDefinition(companionStringId, companion)) return {};
    return MonsterSummonDefinition(companion.RuntimeStringId, companion.MaxHp, companion.Attack,
                                   companion.AttackCooldown, spawnCount > 0 ? spawnCount : 0);
}

bool MonsterCombatMetaCatalog::TryGetSummonDefinition(std::string_view monsterStringId,
                                                      MonsterSummonDefinition& summonDefinition) {
    summonDefinition = MonsterSummonDefinition{};
    if (CatalogText::IsBlank(monsterStringId)) return false;
    BattleCompanionDefinition companion;
    if (!BattleCompanionRuntimeCatalog::TryGetDefinition(monsterStringId, companion)) return false;
    // The output is still all zero at this point, because it is filled only after the role check.
    if (companion.Role == BattleCompanionRole::HeroAlly) return false;
    // At least 1 here, unlike SummonFromCompanion, which lets a count of 0 through.
    const int spawnCount = companion.SpawnCountPerTrigger > 1 ? companion.SpawnCountPerTrigger : 1;
    summonDefinition = MonsterSummonDefinition(companion.RuntimeStringId, companion.MaxHp, companion.Attack,
                                               companion.AttackCooldown, spawnCount);
    return true;
}

MonsterCombatMeta MonsterCombatMetaCatalog::Meta(bool isBoss, float passiveDamageReductionRatio,
                                                 int abilitySoulRewardMultiplier, int augmentRewardTierBonus,
                                                 float initialEscapeSeconds, bool isTrainingDummy,
                                                 MonsterSummonDefinition summonOnDeath, bool isDefined) {
    return MonsterCombatMeta(isBoss, passiveDamageReductionRatio, abilitySoulRewardMultiplier,
                             augmentRewardTierBonus, initialEscapeSeconds, isTrainingDummy, std::move(summonOnDeath),
                             isDefined);
}

}  // namespace Game::Catalogs::Monster
