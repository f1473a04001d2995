#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/data/catalogs/battle/BattleCompanionDefinition.h"

namespace Game::Catalogs::Battle {

// The summoned ally of the Summoner hero and the split-offs of the splitting monster: identity,
// side, base stats, stats derived from the summoner, attack sound and spawn places.
class BattleCompanionRuntimeCatalog {
public:
    static constexpr float HeroSummonerMaxHpRatio = 0.2f;
    static constexpr float MonsterSummonerMaxHpRatio = 0.5f;
    static constexpr float HeroSummonerAttackRatio = 0.1f;
    static constexpr float MonsterSummonerAttackRatio = 0.5f;
    static constexpr float FallbackMaxHp = 35.0f;
    static constexpr float FallbackAttack = 5.0f;
    static constexpr float SharedAttackCooldown = 3.0f;
    static constexpr float SharedDefense = 0.0f;
    static constexpr float SpawnOrbitRadius = 0.5f;
    static constexpr float SpawnOrbitAngle45Degrees = 45.0f;
    static constexpr float SpawnOrbitAngle135Degrees = 135.0f;
    static constexpr float SpawnOrbitAngle225Degrees = 225.0f;
    static constexpr float SpawnOrbitAngle315Degrees = 315.0f;
    // Upper left, lower left, upper right, lower right; index n uses entry n mod 4.
    static const std::array<float, 4> SpawnOrbitSlotOrderDegrees;
    static constexpr std::string_view Hero08SummonStringId = "Hero_08_Summon";
    static constexpr std::string_view Mon17SummonStringId = "Mon_17_Summon";
    static constexpr std::string_view HeroAllyCompanionAttackSfxId = "ATK_Hero_Melee";
    static constexpr std::string_view MonsterCompanionAttackSfxId = "ATK_Monster_Melee";
    static constexpr int Hero08SummonPerSkillUse = 1;
    static constexpr int Hero08MaxAliveSummons = 3;
    static constexpr int Mon17SplitSpawnCount = 2;

    // The trimmed id compared exactly with the two companion ids; false with an all-zero
    // definition otherwise.
    static bool TryGetDefinition(std::string_view id, BattleCompanionDefinition& definition);
    static bool TryGetHero08SummonDefinition(BattleCompanionDefinition& definition);
    static bool TryGetMon17SplitDefinition(BattleCompanionDefinition& definition);
    // A companion's battle stats from its summoner's; the fallbacks when the summoner has none.
    static void ResolveCombatStatsFromSummoner(float summonerMaxHp, float summonerAttack, BattleCompanionRole role,
                                               float& maxHp, float& attack);
    // Null text and false when the id is not a companion.
    static bool TryGetCompanionAttackSfxId(std::string_view runtimeStringId, std::string& sfxId);
    // Orbit angle of a companion with this slot order index (n mod 4, negative indices wrap).
    static float GetSpawnOrbitDegrees(int slotOrderIndex);
};

}  // namespace Game::Catalogs::Battle
