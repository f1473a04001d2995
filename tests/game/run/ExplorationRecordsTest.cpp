/*
 * Builds small path maps by hand and checks the lookups that read them: wave access, the monster
 * count of a battle node, the spawn preview and the split of the middle waves. Wave numbers are
 * 1-based while the Waves vector is 0-based, so wave 2 is stored in Waves[1]. The lookups return a
 * bool and write their result through an out parameter, which failure sets to 0; a preloaded 42 or
 * -1 shows that it was really written. The developer override is static state shared by the
 * process, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/ExplorationPathMapQueries.h"
#include "game/data/core/ExplorationSegmentWeights.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/core/InGameMonsterWaveSpawnPreview.h"

using namespace Game::Core;

namespace {

TEST(ExplorationPathMapTest, ConfigureAndGetWave) {
    ExplorationPathMap map;
    EXPECT_EQ(map.MaxWaveCount, ExplorationPathMap::DefaultMaxWaveCount);
    // Stale progress that Configure has to wipe: a negative size falls back to the default of 10
    // waves, and picking starts again at wave 2 with nothing cleared.
    map.ActivePickWaveIndex = 7;
    map.HighestClearedWaveIndex = 3;
    map.Configure(-1);
    EXPECT_EQ(map.MaxWaveCount, 10);
    EXPECT_EQ(map.ActivePickWaveIndex, 2);
    EXPECT_EQ(map.HighestClearedWaveIndex, 0);
    map.Configure(3);
    // Must stop the test on failure, because Waves[2] is indexed right after it.
    ASSERT_EQ(map.Waves.size(), 3u);
    map.Waves[2] = std::make_shared<ExplorationWaveOffer>();
    EXPECT_EQ(map.GetWave(3), map.Waves[2]);
    EXPECT_EQ(map.GetWave(1), nullptr);  // not rolled
    EXPECT_EQ(map.GetWave(0), nullptr);
    EXPECT_EQ(map.GetWave(4), nullptr);
    map.Waves.clear();  // a map whose wave list went missing
    EXPECT_EQ(map.GetWave(3), nullptr);
}

TEST(ExplorationPathMapQueriesTest, BattleMonsterCount) {
    ExplorationPathMap map;
    map.Configure(5);
    auto offer = std::make_shared<ExplorationWaveOffer>();
    const ExplorationNodeType types[] = {ExplorationNodeType::NormalBattle, ExplorationNodeType::Boss,
                                         ExplorationNodeType::Event, ExplorationNodeType::NormalBattle};
    const int counts[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        offer->Slots[static_cast<size_t>(i)] = std::make_shared<ExplorationOfferSlot>(types[i]);
        offer->Slots[static_cast<size_t>(i)]->BattleMonsterCount = counts[i];
    }
    offer->SlotCount = 4;
    map.Waves[1] = offer;
    auto gap = std::make_shared<ExplorationWaveOffer>();
    // The count covers an entry that is still null, so wave 3 slot 1 passes a plain range check
    // and has to be caught by a null check.
    gap->SlotCount = 2;  // slot 1 never created
    gap->Slots[0] = std::make_shared<ExplorationOfferSlot>(ExplorationNodeType::NormalBattle);
    map.Waves[2] = gap;

    const struct {
        const ExplorationPathMap* map;
        int wave, slot;
        bool found;
        int count;
    } cases[] = {
        {&map, 2, 0, true, 3},  {&map, 2, 1, true, 1},   {&map, 2, 2, false, 0},  // an event node
        {&map, 2, 3, false, 0},                                                    // a battle without monsters
        {&map, 2, 4, false, 0}, {&map, 2, -1, false, 0}, {&map, 0, 0, false, 0},
        {&map, 1, 0, false, 0},                                                    // wave not rolled
        {&map, 3, 1, false, 0}, {nullptr, 2, 0, false, 0},
    };
    for (const auto& c : cases) {
        int count = 42;
        EXPECT_EQ(ExplorationPathMapQueries::TryGetBattleMonsterCount(c.map, c.wave, c.slot, count), c.found)
            << c.wave << "/" << c.slot;
        EXPECT_EQ(count, c.count) << c.wave << "/" << c.slot;
    }
    offer->SlotCount = 2;
    int count = 0;
    EXPECT_FALSE(ExplorationPathMapQueries::TryGetBattleMonsterCount(&map, 2, 2, count));
}

// The preview asks the developer's override first: its id count stands for every node, also a
// node the map gives no monsters; without it the map's own count answers.
TEST(InGameMonsterWaveSpawnPreviewTest, OverrideFirstThenTheMap) {
    ExplorationPathMap map;
    map.Configure(3);
    auto offer = std::make_shared<ExplorationWaveOffer>();
    offer->Slots[0] = std::make_shared<ExplorationOfferSlot>(ExplorationNodeType::NormalBattle);
    offer->Slots[0]->BattleMonsterCount = 4;
    offer->Slots[1] = std::make_shared<ExplorationOfferSlot>(ExplorationNodeType::Rest);
    offer->SlotCount = 2;
    map.Waves[1] = offer;

    int count = -1;
    EXPECT_TRUE(InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(&map, 2, 0, count));
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(&map, 2, 1, count));
    EXPECT_EQ(count, 0);

    InGameDevBattleMonsterSpawnRelay::SetOverride(std::vector<std::string>{"Mon_Dummy", " Mon_01 "});
    // Two ids mean two monsters: the node whose own count is 4 now previews 2, and even a null map
    // with wave 9 gets that answer. The padding in " Mon_01 " does not make the id invalid.
    EXPECT_TRUE(InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(&map, 2, 0, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(nullptr, 9, 9, count));
    EXPECT_EQ(count, 2);
    InGameDevBattleMonsterSpawnRelay::SetOverride(std::vector<std::string>{"  ", ""});  // only blanks: no override
    EXPECT_TRUE(InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(&map, 2, 0, count));
    EXPECT_EQ(count, 4);
    InGameDevBattleMonsterSpawnRelay::Clear();
}

TEST(ExplorationSegmentWeightsTest, MiddleWavesSplitIntoThreeRuns) {
    const struct {
        int maxWaves;
        // The maxWaves - 2 middle waves are cut into runs whose lengths differ by at most one,
        // longer runs first: 10 waves leave 8, cut 3, 3, 2, and 7 leave 5, cut 2, 2, 1. With 4
        // waves only two are left, so run 2 does not occur.
        std::vector<int> segments;  // for waves 2 .. maxWaves-1
    } cases[] = {
        {10, {0, 0, 0, 1, 1, 1, 2, 2}},
        {3, {0}},
        {4, {0, 1}},
        {5, {0, 1, 2}},
        {6, {0, 0, 1, 2}},
        {7, {0, 0, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        for (int wave = 2; wave < c.maxWaves; ++wave) {
            int segment = -1;
            ASSERT_TRUE(ExplorationSegmentWeights::TryResolveSegment(wave, c.maxWaves, segment)) << wave;
            EXPECT_EQ(segment, c.segments[static_cast<size_t>(wave - 2)]) << wave << " of " << c.maxWaves;
        }
        int segment = -1;
        // The first and the last wave belong to no run; the refused call also resets the segment
        // to 0.
        EXPECT_FALSE(ExplorationSegmentWeights::TryResolveSegment(1, c.maxWaves, segment));
        EXPECT_EQ(segment, 0);
        EXPECT_FALSE(ExplorationSegmentWeights::TryResolveSegment(c.maxWaves, c.maxWaves, segment));
    }
    int segment = -1;
    // With two waves in all, wave 2 is the last one and no middle exists.
    EXPECT_FALSE(ExplorationSegmentWeights::TryResolveSegment(2, 2, segment));
    EXPECT_FALSE(ExplorationSegmentWeights::TryResolveSegment(0, 10, segment));
}

}  // namespace
