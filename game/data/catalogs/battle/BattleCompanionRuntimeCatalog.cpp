/*
 * Holds the built-in definitions of two companions, one on the hero side and one on the monster
 * side, and works out their combat stats, attack sound and spawn angle. The named getters and the
 * sound lookup all go through TryGetDefinition, so an id unknown there has no sound either. The
 * definitions carry only fallback health and attack; values based on a summoner come from
 * ResolveCombatStatsFromSummoner, which returns them separately and changes no definition.
 */
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Battle {

// The order of the entries is the order in which slots are used. GetSpawnOrbitDegrees wraps its
// index with a literal 4, which has to change together with this size.
const std::array<float, 4> BattleCompanionRuntimeCatalog::SpawnOrbitSlotOrderDegrees = {
    SpawnOrbitAngle135Degrees, SpawnOrbitAngle225Degrees, SpawnOrbitAngle45Degrees, SpawnOrbitAngle315Degrees};

bool BattleCompanionRuntimeCatalog::TryGetDefinition(std::string_view id, BattleCompanionDefinition& definition) {
    definition = BattleCompanionDefinition{};
    if (CatalogText::IsBlank(id)) return false;
    const std::string trimmed = CatalogText::Trim(id);
    // Surrounding white space is forgiven, but letter case must match exactly.
    if (trimmed == Hero08SummonStringId) {
        definition = BattleCompanionDefinition(std::string(Hero08SummonStringId), std::string(Hero08SummonStringId),
                                               BattleCompanionRole::HeroAlly, FallbackMaxHp, FallbackAttack,
                                               SharedAttackCooldown, Hero08SummonPerSkillUse, Hero08MaxAliveSummons);
        return true;
    }
    if (trimmed == Mon17SummonStringId) {
        // The split count serves both as the number spawned per trigger and as the alive limit,
        // whereas the hero summon has a separate value for each.
        definition = BattleCompanionDefinition(std::string(Mon17SummonStringId), std::string(Mon17SummonStringId),
                                               BattleCompanionRole::MonsterEnemy, FallbackMaxHp, FallbackAttack,
                                               SharedAttackCooldown, Mon17SplitSpawnCount, Mon17SplitSpawnCount);
        return true;
    }
    return false;
}

bool BattleCompanionRuntimeCatalog::TryGetHero08SummonDefinition(BattleCompanionDefinition& definition) {
    return TryGetDefinition(Hero08SummonStringId, definition);
}

bool BattleCompanionRuntimeCatalog::TryGetMon17SplitDefinition(BattleCompanionDefinition& definition) {
    return TryGetDefinition(Mon17SummonStringId, definition);
}

// Health and attack are decided independently: a summoner with health but zero attack gives a
// scaled health and the fallback attack. The fallbacks are used as they are, without the ratio.
void BattleCompanionRuntimeCatalog::ResolveCombatStatsFromSummoner(float summonerMaxHp, float summonerAttack,
                                                                   BattleCompanionRole role, float& maxHp,
                                                                   float& attack) {
    const bool heroSide = role == BattleCompanionRole::HeroAlly;
    const float hpRatio = heroSide ? HeroSummonerMaxHpRatio : MonsterSummonerMaxHpRatio;
    const float attackRatio = heroSide ? HeroSummonerAttackRatio : MonsterSummonerAttackRatio;
    maxHp = summonerMaxHp > 0.0f ? hpRatio * summonerMaxHp : FallbackMaxHp;
    attack = summonerAttack > 0.0f ? attackRatio * summonerAttack : FallbackAttack;
    // Raises a share below 1 to 1, so a weak summoner still yields a companion with health. The
    // negated comparison also catches a NaN, which a plain "less than 1" test would let through;
    // the attack check below works the same way.
    if (!(maxHp >= 1.0f)) maxHp = 1.0f;
    if (!(attack >= 0.0f)) attack = 0.0f;
}

bool BattleCompanionRuntimeCatalog::TryGetCompanionAttackSfxId(std::string_view runtimeStringId, std::string& sfxId) {
    sfxId.clear();
    BattleCompanionDefinition definition;
    if (!TryGetDefinition(runtimeStringId, definition)) return false;
    // The role picks the sound, not the id, so companions on the same side share one.
    sfxId = std::string(definition.Role == BattleCompanionRole::MonsterEnemy ? MonsterCompanionAttackSfxId
                                                                             : HeroAllyCompanionAttackSfxId);
    return true;
}

float BattleCompanionRuntimeCatalog::GetSpawnOrbitDegrees(int slotOrderIndex) {
    int index = slotOrderIndex % 4;
    // The remainder keeps the sign of a negative index: -1 % 4 is -1, and adding 4 gives 3, the
    // last slot. Without this step the cast to size_t would produce a huge index. An index of 5
    // wraps to 1.
    if (index < 0) index += 4;
    return SpawnOrbitSlotOrderDegrees[static_cast<size_t>(index)];
}

}  // namespace Game::Catalogs::Battle
