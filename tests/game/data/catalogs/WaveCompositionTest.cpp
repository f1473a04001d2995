/*
 * Pins how a battle wave gets its monsters: how many, of which kinds, in which order, and how
 * their stats grow with the wave number. Expected values cover the results and also the exact
 * sequence of random calls, because several nodes can share one stream and an extra draw would
 * shift everything after it. A scripted generator drives the rule tests, while seeded streams
 * drive the golden tests at the end. The spawn catalog keeps its pools in static state, so the
 * fixture resets them around each test. Control runs from the count weights, through the
 * composition builder, to the assigner that fills a map slot.
 */
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "RecordingRandom.h"
#include "engine/core/Log.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/monster/MonsterWaveCountWeights.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveStatCatalog.h"
#include "game/run/ExplorationBattleMonsterSpawnAssigner.h"
#include "game/data/core/ExplorationOfferSlot.h"

using namespace Game::Catalogs::Monster;
using Game::Core::ExplorationBattleMonsterSpawnAssigner;
using Game::Core::ExplorationNodeType;
using Game::Core::ExplorationOfferSlot;
using Game::InGame::Monster::MonsterCombatStats;
using Strings = std::vector<std::string>;

namespace {

// With 10 waves, waves 1 to 4 use the first weight set, 5 to 7 the second, and 8 and 9 the third.
// The last wave and anything past it have no weights, except in a run of one wave, where wave 1
// still gets the first set. Wave 0 is accepted and lands in the first set too.
TEST(MonsterWaveCountWeightsTest, WeightsBySegment) {
    const struct {
        int wave, maxWaves;
        bool found;
        MonsterWaveCountWeights weights;
    } cases[] = {
        {1, 10, true, {50, 40, 10, 0}},  {4, 10, true, {50, 40, 10, 0}},  {5, 10, true, {20, 40, 30, 10}},
        {7, 10, true, {20, 40, 30, 10}}, {8, 10, true, {10, 35, 40, 15}}, {9, 10, true, {10, 35, 40, 15}},
        {10, 10, false, {}},             {11, 10, false, {}},             {0, 10, true, {50, 40, 10, 0}},
        {1, 1, true, {50, 40, 10, 0}},   {2, 1, false, {}},               {2, 3, true, {50, 40, 10, 0}},
    };
    for (const auto& c : cases) {
        // Filled with ones so that the failing cases prove the output is overwritten with default
        // weights and not left as it was.
        MonsterWaveCountWeights weights(1, 1, 1, 1);
        EXPECT_EQ(MonsterWaveCountWeights::TryGetForWave(c.wave, c.maxWaves, weights), c.found) << c.wave;
        EXPECT_EQ(weights.Count2, c.weights.Count2) << c.wave;
        EXPECT_EQ(weights.Count3, c.weights.Count3) << c.wave;
        EXPECT_EQ(weights.Count4, c.weights.Count4) << c.wave;
        EXPECT_EQ(weights.Count5, c.weights.Count5) << c.wave;
    }
    // Segments are numbered from 0, so wave 8 of 10 gives 2. The start value of -1 is none of the
    // expected results and can't pass by accident.
    int segment = -1;
    EXPECT_TRUE(MonsterWaveCountWeights::TryResolveBattleSegment(1, 10, segment));
    EXPECT_EQ(segment, 0);
    EXPECT_TRUE(MonsterWaveCountWeights::TryResolveBattleSegment(8, 10, segment));
    EXPECT_EQ(segment, 2);
    EXPECT_FALSE(MonsterWaveCountWeights::TryResolveBattleSegment(10, 10, segment));
}

// The roll is compared with running totals: 20, 60, 90 and 100 for these weights. A roll equal to
// a total belongs to the next count, so 19 gives 2 monsters and 20 gives 3. Rolls outside 0 to 99
// land on the nearest end, -1 on 2 and 150 on 5.
TEST(MonsterWaveCountWeightsTest, CountForRoll) {
    const MonsterWaveCountWeights mid(20, 40, 30, 10);
    const struct {
        int roll, count;
    } cases[] = {{-1, 2}, {0, 2}, {19, 2}, {20, 3}, {59, 3}, {60, 4}, {89, 4}, {90, 5}, {99, 5}, {150, 5}};
    for (const auto& c : cases) EXPECT_EQ(mid.GetCountForRoll(c.roll), c.count) << c.roll;
    // With no weight at all the count falls back to 2. Entries of weight 0 can't be chosen, so in
    // the next line even a roll of 0 passes over them to 5.
    EXPECT_EQ(MonsterWaveCountWeights(0, 0, 0, 0).GetCountForRoll(50), 2);
    EXPECT_EQ(MonsterWaveCountWeights(0, 0, 0, 1).GetCountForRoll(0), 5);
}

// The last wave and a missing generator both give 2 monsters without a draw. Other waves use up
// exactly one Next(100), which callers sharing the stream depend on.
TEST(MonsterWaveCountWeightsTest, RollCountForWaveDrawsOnceOrNotAtAll) {
    RecordingRandom last({}, {});
    EXPECT_EQ(MonsterWaveCountWeights::RollCountForWave(10, 10, &last), 2);
    EXPECT_TRUE(last.calls.empty());
    EXPECT_EQ(MonsterWaveCountWeights::RollCountForWave(3, 10, nullptr), 2);

    // Draws sit on the edges of the running totals. Wave 9 has weights 10, 35, 40, 15 and totals
    // 10, 45, 85, 100, so 44 still gives 3 monsters and 85 already gives 5. Wave 1 can't reach 5,
    // since that weight is 0 there: 99 gives 4.
    const struct {
        int wave, draw, count;
    } cases[] = {{1, 49, 2}, {1, 50, 3}, {1, 90, 4}, {1, 99, 4}, {6, 19, 2}, {6, 95, 5}, {9, 44, 3}, {9, 85, 5}};
    for (const auto& c : cases) {
        RecordingRandom rng({c.draw}, {});
        EXPECT_EQ(MonsterWaveCountWeights::RollCountForWave(c.wave, 10, &rng), c.count) << c.wave << "/" << c.draw;
        EXPECT_EQ(rng.calls, Strings{"Next(100)"});
    }
}

// Gives each test the "waves" tables and an empty pool cache. Pools cached from another test's
// tables would otherwise be used here, or these would leak into the next test, so the reset comes
// first in both SetUp and TearDown.
class WaveCompositionTest : public TableFixtureTest {
protected:
    WaveCompositionTest() : TableFixtureTest("waves") {}
    void SetUp() override {
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        TableFixtureTest::SetUp();
    }
    void TearDown() override {
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        TableFixtureTest::TearDown();
    }
};

// Asking for another stage replaces both pools, so the accessors reflect the most recent stage.
// Ids and weights are parallel lists: the weight at an index belongs to the id at the same index,
// and the pick tests below count on this order.
TEST_F(WaveCompositionTest, PoolsHoldTheStagesNormalAndBossMonstersOnce) {
    MonsterWaveSpawnCatalog::EnsurePoolsForStage("Stage_01");
    EXPECT_EQ(MonsterWaveSpawnCatalog::NormalPoolIds(), (Strings{"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_07"}));
    EXPECT_EQ(MonsterWaveSpawnCatalog::NormalPoolWeights(), (std::vector<float>{5, 3, 2, 1, 4}));
    EXPECT_EQ(MonsterWaveSpawnCatalog::BossPoolIds(), (Strings{"Boss_01", "Boss_02"}));

    MonsterWaveSpawnCatalog::EnsurePoolsForStage("Stage_02");
    EXPECT_EQ(MonsterWaveSpawnCatalog::NormalPoolIds(), (Strings{"Mon_08", "Mon_09"}));
    EXPECT_TRUE(MonsterWaveSpawnCatalog::BossPoolIds().empty());

    MonsterWaveSpawnCatalog::EnsurePoolsForStage("");
    EXPECT_TRUE(MonsterWaveSpawnCatalog::NormalPoolIds().empty());  // a blank key matches no monster
}

TEST_F(WaveCompositionTest, NormalWaveDrawsInTheDocumentedOrder) {
    // Four monsters of two kinds: type count, one pick per kind, the extra monsters, the shuffle.
    RecordingRandom rng({50, 1, 1, 0, 2, 0}, {0.0, 0.5});
    // The old entry must be gone afterwards, as the builder replaces the list and doesn't append
    // to it.
    Strings sink{"stale"};
    MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, false, 4, &rng, "Stage_01", 2, 10);
    EXPECT_EQ(rng.calls, (Strings{"Next(100)", "NextDouble()", "NextDouble()", "Next(2)", "Next(2)", "Next(0,4)",
                                  "Next(0,3)", "Next(0,2)"}));
    EXPECT_TRUE(rng.ScriptUsedUp());
    // Picks: 0.0 of 15 -> Mon_01; then 0.5 of the remaining 10 -> target 5, first running total
    // above it is Mon_04 (3 + 2 + 1). Counts 1 and 3; the shuffle swaps the last entry with the first.
    EXPECT_EQ(sink, (Strings{"Mon_04", "Mon_04", "Mon_04", "Mon_01"}));
}

// The number of kinds is limited by the monster count and by the stage's own cap. Drawn calls
// follow from it: one NextDouble() per kind, one Next(kinds) for each monster beyond the first of
// each kind, then count - 1 shuffle draws. For 3 monsters of 2 kinds that makes 2 picks, 1 extra
// and 2 shuffle draws. For three monsters on Stage_01 the edge lies between 69, which gives 2
// kinds, and 70, which gives 3.
TEST_F(WaveCompositionTest, TypeCountFollowsTheCaps) {
    const struct {
        const char* stage;
        int count;
        std::deque<int32_t> ints;  // type roll (when drawn), extra monsters, shuffle
        std::deque<double> doubles;
        Strings calls;
        // Number of distinct ids expected in the finished list, not its length.
        size_t types;
    } cases[] = {
        // A cap of 3 and only 2 monsters: a high roll still gives 2 kinds.
        {"Stage_01", 2, {95, 0}, {0.0, 0.0}, {"Next(100)", "NextDouble()", "NextDouble()", "Next(0,2)"}, 2},
        {"Stage_01", 2, {10, 0, 0}, {0.0}, {"Next(100)", "NextDouble()", "Next(1)", "Next(0,2)"}, 1},
        {"Stage_01", 3, {70, 0, 0}, {0.0, 0.0, 0.0}, {"Next(100)", "NextDouble()", "NextDouble()", "NextDouble()", "Next(0,3)", "Next(0,2)"}, 3},
        {"Stage_01", 3, {69, 0, 0, 0}, {0.0, 0.0}, {"Next(100)", "NextDouble()", "NextDouble()", "Next(2)", "Next(0,3)", "Next(0,2)"}, 2},
        // A stage capped at one kind draws no type roll.
        {"Stage_02", 3, {0, 0, 0, 0}, {0.9}, {"NextDouble()", "Next(1)", "Next(1)", "Next(0,3)", "Next(0,2)"}, 1},
        // One monster: no type roll, no extra, no shuffle.
        {"Stage_01", 1, {}, {0.99}, {"NextDouble()"}, 1},
    };
    for (const auto& c : cases) {
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        RecordingRandom rng(c.ints, c.doubles);
        Strings sink;
        MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, false, c.count, &rng, c.stage, 3, 10);
        EXPECT_EQ(rng.calls, c.calls) << c.stage << " x" << c.count;
        // Together with the call list this shows that no scripted value is left over, so the
        // case's script matches what was drawn.
        EXPECT_TRUE(rng.ScriptUsedUp()) << c.stage << " x" << c.count;
        EXPECT_EQ(sink.size(), static_cast<size_t>(c.count));
        const std::unordered_set<std::string> kinds(sink.begin(), sink.end());
        EXPECT_EQ(kinds.size(), c.types) << c.stage << " x" << c.count;
    }
}

// The draw is multiplied by the total weight of the kinds not excluded, and the first running
// total above that target wins. Over the full pool the totals are 5, 8, 10, 11 and 15. Leaving out
// Mon_07 lowers the total to 11, so a draw just under 1 ends on Mon_04.
TEST_F(WaveCompositionTest, WeightedPickSkipsPickedKindsAndFallsBackToTheLast) {
    MonsterWaveSpawnCatalog::EnsurePoolsForStage("Stage_01");
    const struct {
        double draw;
        std::unordered_set<std::string> excluded;
        const char* picked;
    } cases[] = {
        {0.0, {}, "Mon_01"},
        {0.33, {}, "Mon_01"},            // 4.95 of 15
        {0.34, {}, "Mon_02"},            // 5.1
        {0.999, {}, "Mon_07"},
        {0.0, {"Mon_01", "Mon_02"}, "Mon_03"},
        {0.9999999, {"Mon_07"}, "Mon_04"},
        {1.0, {}, "Mon_07"},             // a target at the total: no running total exceeds it
    };
    for (const auto& c : cases) {
        RecordingRandom rng({}, {c.draw});
        std::string id;
        ASSERT_TRUE(MonsterWaveSpawnCatalog::TryPickWeightedNormalExcluding(&rng, c.excluded, id)) << c.draw;
        EXPECT_EQ(id, c.picked) << c.draw;
    }
    // When every kind is excluded the pick fails before drawing and blanks the output id, so a
    // caller can't mistake an old id for a result.
    RecordingRandom none({}, {});
    std::string id = "x";
    const std::unordered_set<std::string> all{"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_07"};
    EXPECT_FALSE(MonsterWaveSpawnCatalog::TryPickWeightedNormalExcluding(&none, all, id));
    EXPECT_EQ(id, "");
    EXPECT_TRUE(none.calls.empty());
}

// The requested count is ignored for a boss wave: 4 are asked for and one comes back, chosen
// evenly by a single Next(pool size) with no weights, type roll or shuffle.
TEST_F(WaveCompositionTest, BossWavesHoldOneBoss) {
    RecordingRandom rng({1}, {});
    Strings sink;
    MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, true, 4, &rng, "Stage_01", 10, 10);
    EXPECT_EQ(rng.calls, Strings{"Next(2)"});
    EXPECT_EQ(sink, Strings{"Boss_02"});

    // The capture has to exist before the call that logs. The sink still holds Boss_02 from the
    // first half, so finding it empty proves that the builder clears it even when there is no boss
    // to add.
    engine::LogCapture log;
    RecordingRandom none({}, {});
    MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, true, 1, &none, "Stage_02", 10, 10);
    EXPECT_TRUE(sink.empty());
    EXPECT_TRUE(none.calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[MonsterWaveSpawnCatalog] 보스 풀이 비어 있습니다. Stage=Stage_02, Wave=10/10"));
}

// An empty pool clears the sink, logs an error and draws nothing. A missing generator is
// different: the builder returns before clearing, so the caller's list stays as it was.
TEST_F(WaveCompositionTest, EmptyNormalPoolLeavesTheWaveEmpty) {
    engine::LogCapture log;
    RecordingRandom rng({}, {});
    Strings sink{"stale"};
    MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, false, 3, &rng, "Stage_03", 2, 5);
    EXPECT_TRUE(sink.empty());
    EXPECT_TRUE(rng.calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[MonsterWaveSpawnCatalog] 일반 몬스터 풀이 비어 있습니다. Stage=Stage_03, Wave=2/5"));

    // Nothing happens without a sink or a generator.
    MonsterWaveSpawnCatalog::BuildCompositionInto(nullptr, false, 3, &rng, "Stage_01", 2, 5);
    sink = {"kept"};
    MonsterWaveSpawnCatalog::BuildCompositionInto(&sink, false, 3, nullptr, "Stage_01", 2, 5);
    EXPECT_EQ(sink, Strings{"kept"});
}

// The arguments are a start index and a length, not a start and an end. A length below 2, a
// negative start, or a range running past the end (2 + 2 > 3) leaves the list alone and draws
// nothing.
TEST_F(WaveCompositionTest, ShuffleGuards) {
    Strings list{"a", "b", "c"};
    RecordingRandom rng({}, {});
    MonsterWaveSpawnCatalog::ShuffleRange(&list, 0, 1, &rng);
    MonsterWaveSpawnCatalog::ShuffleRange(&list, -1, 2, &rng);
    MonsterWaveSpawnCatalog::ShuffleRange(&list, 2, 2, &rng);
    EXPECT_TRUE(rng.calls.empty());
    // Draw bounds are absolute list positions: start 1 and length 2 give Next(1,3), so entry 0 is
    // never touched.
    RecordingRandom part({1}, {});
    MonsterWaveSpawnCatalog::ShuffleRange(&list, 1, 2, &part);
    EXPECT_EQ(part.calls, Strings{"Next(1,3)"});
    EXPECT_EQ(list, (Strings{"a", "c", "b"}));  // j = 1 swaps entry 2 with entry 1
}

// The node type decides first: Rest and Shop take no monsters, Boss goes straight to the boss pool
// whatever the wave, and a normal battle rolls its count before building the composition. Any
// draws come in that order.
TEST_F(WaveCompositionTest, MapNodesGetTheirMonsters) {
    const struct {
        ExplorationNodeType type;
        int wave;
        std::deque<int32_t> ints;
        std::deque<double> doubles;
        Strings calls;
        Strings ids;
    } cases[] = {
        {ExplorationNodeType::Rest, 3, {}, {}, {}, {}},
        {ExplorationNodeType::Shop, 3, {}, {}, {}, {}},
        {ExplorationNodeType::Boss, 4, {0}, {}, {"Next(2)"}, {"Boss_01"}},
        // The last wave: the count is 2 without a draw, and the node is a boss wave.
        {ExplorationNodeType::NormalBattle, 10, {1}, {}, {"Next(2)"}, {"Boss_02"}},
        // Wave 1: count 2 from 49, one kind (roll 5), one extra, the shuffle.
        {ExplorationNodeType::NormalBattle, 1, {49, 5, 0, 1}, {0.99}, {"Next(100)", "Next(100)", "NextDouble()", "Next(1)", "Next(0,2)"}, {"Mon_07", "Mon_07"}},
    };
    for (const auto& c : cases) {
        ExplorationOfferSlot slot(c.type);
        // Leftover values that each case must replace, including the nodes that get no monsters.
        slot.BattleMonsterCount = 9;
        slot.BattleMonsterIds = {"stale"};
        RecordingRandom rng(c.ints, c.doubles);
        ExplorationBattleMonsterSpawnAssigner::AssignForSlot(&slot, c.wave, 10, "Stage_01", &rng);
        EXPECT_EQ(rng.calls, c.calls) << static_cast<int>(c.type) << " wave " << c.wave;
        EXPECT_TRUE(rng.ScriptUsedUp());
        EXPECT_EQ(slot.BattleMonsterIds, c.ids) << static_cast<int>(c.type) << " wave " << c.wave;
        // The stored count follows the list that was built, not the count rolled: a boss node on
        // the last wave rolls 2 yet ends with 1.
        EXPECT_EQ(slot.BattleMonsterCount, static_cast<int>(c.ids.size()));
    }

    // A normal node on a stage without normal monsters ends with no monsters at all.
    engine::LogCapture log;
    ExplorationOfferSlot empty(ExplorationNodeType::NormalBattle);
    // The scripted 0 is used by the count roll and gives 2 monsters. The pool then turns out to be
    // empty, and the slot's count must drop to 0 to match its ids.
    RecordingRandom rng({0}, {});
    ExplorationBattleMonsterSpawnAssigner::AssignForSlot(&empty, 2, 5, "Stage_03", &rng);
    EXPECT_EQ(empty.BattleMonsterCount, 0);
    EXPECT_TRUE(empty.BattleMonsterIds.empty());
}

// These lists depend on the whole chain of draws, so a change in draw order, weights, pool order
// or seeding shows up here. Since the nodes share a stream, a difference at one node usually
// spreads to the nodes after it.
TEST_F(WaveCompositionTest, GoldenCompositionsOfTheMapStream) {
    // One stream per map, as the map generator draws it: each node in turn.
    const struct {
        int runSeed;
        ExplorationNodeType types[4];
        int waves[4];
        Strings ids[4];
    } cases[] = {
        {12345,
         {ExplorationNodeType::NormalBattle, ExplorationNodeType::NormalBattle, ExplorationNodeType::NormalBattle, ExplorationNodeType::Boss},
         {1, 5, 8, 10},
         {Strings{"Mon_03", "Mon_02", "Mon_01"}, Strings{"Mon_02", "Mon_02", "Mon_02"}, Strings{"Mon_01", "Mon_07", "Mon_07"}, Strings{"Boss_01"}}},
        {-7,
         {ExplorationNodeType::NormalBattle, ExplorationNodeType::Rest, ExplorationNodeType::NormalBattle, ExplorationNodeType::NormalBattle},
         {1, 2, 2, 9},
         {Strings{"Mon_07", "Mon_02"}, Strings{}, Strings{"Mon_07", "Mon_01", "Mon_01"}, Strings{"Mon_07", "Mon_07", "Mon_07"}}},
    };
    for (const auto& c : cases) {
        // Created once per map, outside the node loop. A new generator for each node would restart
        // the stream and give other monsters.
        RecordingRandom rng(Game::Core::RunRandomSeeds::ExplorationMap(c.runSeed));
        for (int i = 0; i < 4; ++i) {
            ExplorationOfferSlot slot(c.types[i]);
            // Empties only the record of calls; the stream keeps its position from the node
            // before.
            rng.calls.clear();
            ExplorationBattleMonsterSpawnAssigner::AssignForSlot(&slot, c.waves[i], 10, "Stage_01", &rng);
            EXPECT_EQ(slot.BattleMonsterIds, c.ids[i]) << c.runSeed << " node " << i;
            EXPECT_EQ(slot.BattleMonsterCount, static_cast<int>(c.ids[i].size()));
            if (c.runSeed == 12345 && i == 0) {
                // Three monsters of three kinds: count, type count, three picks, the shuffle.
                EXPECT_EQ(rng.calls, (Strings{"Next(100)", "Next(100)", "NextDouble()", "NextDouble()",
                                              "NextDouble()", "Next(0,3)", "Next(0,2)"}));
            }
        }
    }
}

// No generator is passed in: wave, slot and run seed determine the stream, so the same arguments
// rebuild the same list at any time. A fixed count of 0 means the count is rolled, while 5 is used
// as given.
TEST_F(WaveCompositionTest, GoldenSpawnListsRebuiltOutsideTheMap) {
    const struct {
        int wave, slot, runSeed, fixedCount;
        const char* stage;
        Strings ids;
    } cases[] = {
        {1, 0, 1, 0, "Stage_01", Strings{"Mon_01", "Mon_01"}},
        {6, 2, 987654321, 0, "Stage_01", Strings{"Mon_03", "Mon_04", "Mon_01", "Mon_01", "Mon_01"}},
        {9, 1, 42, 5, "Stage_01", Strings{"Mon_01", "Mon_01", "Mon_02", "Mon_01", "Mon_01"}},
        {3, 0, 42, 0, "Stage_02", Strings{"Mon_09", "Mon_09"}},
        {10, 0, 42, 0, "Stage_01", Strings{"Boss_02"}},
    };
    for (const auto& c : cases) {
        Strings sink;
        MonsterWaveSpawnCatalog::BuildSpawnList(c.wave, c.slot, c.runSeed, &sink, 10, c.stage, c.fixedCount);
        EXPECT_EQ(sink, c.ids) << c.wave << "/" << c.slot << "/" << c.runSeed;
    }

    // The wave is raised to 1 and the slot to 0 before seeding; a fixed count of 1 is rolled instead.
    Strings low;
    Strings raised;
    MonsterWaveSpawnCatalog::BuildSpawnList(0, -3, 77, &low, 0, "Stage_01", 1);
    MonsterWaveSpawnCatalog::BuildSpawnList(1, 0, 77, &raised, 10, "Stage_01", 0);
    EXPECT_EQ(low, raised);
    // Guards against two empty lists passing as equal. Wave 1 has at least 2 monsters.
    EXPECT_GE(raised.size(), 2u);
    // A missing sink must simply be tolerated; there is no result to compare.
    MonsterWaveSpawnCatalog::BuildSpawnList(1, 0, 77, nullptr, 10, "Stage_01", 0);
}

// Health and attack gain 2% of the base for each wave after the first: wave 6 gives 100 * 1.10 =
// 110 and 20 * 1.10 = 22, wave 10 gives 118. Cooldown and damage reduction don't grow.
TEST(MonsterWaveStatCatalogTest, HealthAndAttackGrowPerWave) {
    const MonsterCombatStats base{100.0f, 20.0f, 2.5f, 0.3f};
    MonsterCombatStats scaled;
    // False means that no scaling applied, as on wave 1 or below or for a blank id. The output
    // still receives the base stats, so a caller may use it either way.
    EXPECT_FALSE(MonsterWaveStatCatalog::TryGetScaledStats("Mon_01", 1, base, scaled));
    EXPECT_EQ(scaled, base);
    EXPECT_FALSE(MonsterWaveStatCatalog::TryGetScaledStats("Mon_01", -4, base, scaled));
    EXPECT_FALSE(MonsterWaveStatCatalog::TryGetScaledStats(" ", 6, base, scaled));
    EXPECT_EQ(scaled, base);

    ASSERT_TRUE(MonsterWaveStatCatalog::TryGetScaledStats("Mon_01", 6, base, scaled));
    EXPECT_EQ(scaled.MaxHp, 110.0f);
    EXPECT_EQ(scaled.Attack, 22.0f);
    EXPECT_EQ(scaled.AttackCooldown, 2.5f);
    EXPECT_EQ(scaled.DamageReductionRatio, 0.3f);
    ASSERT_TRUE(MonsterWaveStatCatalog::TryGetScaledStats("Mon_01", 10, base, scaled));
    EXPECT_FLOAT_EQ(scaled.MaxHp, 118.0f);

    // Out-of-range input is clamped on output: negative health and cooldown become 0, and damage
    // reduction stops at 0.95.
    const MonsterCombatStats odd{-5.0f, 10.0f, -1.0f, 0.99f};
    ASSERT_TRUE(MonsterWaveStatCatalog::TryGetScaledStats("Mon_01", 2, odd, scaled));
    EXPECT_EQ(scaled.MaxHp, 0.0f);
    EXPECT_EQ(scaled.AttackCooldown, 0.0f);
    EXPECT_EQ(scaled.DamageReductionRatio, 0.95f);
}

}  // namespace
