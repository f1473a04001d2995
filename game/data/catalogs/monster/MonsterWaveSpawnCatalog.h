#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Random;
}
namespace Game::Core {
class ExplorationOfferSlot;
}

namespace Game::Catalogs::Monster {

// Which monsters a battle holds: a boss alone on a boss wave, otherwise a shuffled mix of at most
// three kinds of the stage's normal monsters, drawn from the caller's stream in a fixed order.
// The stage pools are process-wide and rebuilt only when another stage key is asked for.
class MonsterWaveSpawnCatalog {
public:
    static constexpr int BossWaveEscortMonsterCount = 0;
    static constexpr int AbsoluteMaxMonsterTypeCount = 3;
    static constexpr int TypeCountOneWeightPercent = 20;
    static constexpr int TypeCountTwoWeightPercent = 50;
    static constexpr int DefaultMaxMonsterTypeCount = 2;

    static int GetBossWaveResolvedSpawnCount() { return 1; }
    // Fills a battle or boss node's monster list from the map's stream.
    static void AssignCompositionForSlot(Game::Core::ExplorationOfferSlot* slot, int waveIndex1Based,
                                         int maxWaveCount, std::string_view monsterStageKey, engine::Random* rng);
    static void BuildCompositionInto(std::vector<std::string>* sink, bool isBossWave, int normalMonsterCount,
                                     engine::Random* rng, std::string_view monsterStageKey, int wave, int maxWave);
    // Rebuilds a node's list outside the map, from a stream seeded with the run seed, wave and slot.
    static void BuildSpawnList(int waveIndex1Based, int slotIndex0Based, int runSeed, std::vector<std::string>* sink,
                               int maxWaveCount, std::string_view monsterStageKey, int fixedMonsterCount);
    static int MixSeed(int runSeed, int waveIndex1Based, int slotIndex0Based);

    static void EnsurePoolsForStage(std::string_view monsterStageKey);
    static void RebuildPoolsFromTable(std::string_view monsterStageKey);
    static void RollBossSpawn(engine::Random* rng, std::vector<std::string>* sink);
    static void AppendCappedNormalRolls(engine::Random* rng, int count, std::vector<std::string>* sink,
                                        std::string_view monsterStageKey, int wave);
    static int ResolveTypeCount(engine::Random* rng, int monsterCount);
    static bool TryPickWeightedNormalExcluding(engine::Random* rng, const std::unordered_set<std::string>& excluded,
                                               std::string& monsterId);
    static void DistributeMonsterCounts(engine::Random* rng, int totalCount, const std::vector<std::string>& pickedTypes,
                                        std::vector<std::string>* sink);
    static void ShuffleRange(std::vector<std::string>* list, int startIndex, int count, engine::Random* rng);

    // The cached pools, for tests and tools.
    static const std::vector<std::string>& NormalPoolIds() { return s_normalPoolIds; }
    static const std::vector<float>& NormalPoolWeights() { return s_normalPoolWeights; }
    static const std::vector<std::string>& BossPoolIds() { return _bossPoolScratch; }
    // Forgets the cached pools so the next composition builds them again (tests only).
    static void ResetCachedPoolsForTests();

private:
    static std::vector<std::string> s_normalPoolIds;
    static std::vector<float> s_normalPoolWeights;
    static std::unordered_set<std::string> s_normalDedupScratch;
    static std::vector<std::string> _bossPoolScratch;
    static std::vector<std::string> s_typePickScratch;
    static std::unordered_set<std::string> s_pickExcludeScratch;
    static std::array<int, AbsoluteMaxMonsterTypeCount> s_typeCountScratch;
    static std::string s_cachedMonsterStageKey;
    static bool s_hasCachedPools;
    static int s_cachedMaxMonsterTypeCount;
};

}  // namespace Game::Catalogs::Monster
