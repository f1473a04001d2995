/*
 * Checks the exploration map from its random draws up to the player's picks. Maps built by the
 * offer service are turned into text and compared with a second implementation of the same rules
 * and with fixed strings, so an added, dropped or reordered draw shows up as a different shape.
 * Further tests check monsters, link limits and the reset of the run state. The last ones take the
 * parts alone: connection builder, type and count rolls, pick rules, slot links and segment
 * weights, partly with a random source that records its calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/ExplorationPathMapQueries.h"
#include "game/data/core/ExplorationSegmentWeights.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InRunState.h"
#include "game/run/ExplorationOfferService.h"
#include "game/run/ExplorationPathConnectionBuilder.h"
#include "tests/game/data/catalogs/CatalogTestSupport.h"
#include "tests/game/data/catalogs/RecordingRandom.h"

using namespace Game::Core;
using Game::Catalogs::Monster::MonsterWaveSpawnCatalog;
using Game::InGame::Services::ExplorationOfferService;
using Game::InGame::Services::ExplorationPathConnectionBuilder;
using Strings = std::vector<std::string>;

namespace {

// The map's shape written out as text: per wave "slot types[links]" with B battle, R rest,
// S shop, E event, X boss, e.g. "B[0,1] | R[1] B[1]".
std::string Shape(const ExplorationPathMap& map) {
    // Indexed by the numeric value of the node type, so the letters must stay in the order of that
    // enum.
    static const char kTypes[] = {'B', 'R', 'S', 'E', 'X'};
    std::ostringstream out;
    for (int w = 1; w <= map.MaxWaveCount; ++w) {
        const auto wave = map.GetWave(w);
        if (w > 1) out << " | ";
        // A wave that is absent prints as "-", which keeps the later waves at their place in the
        // text.
        if (!wave) {
            out << "-";
            continue;
        }
        for (int s = 0; s < wave->SlotCount; ++s) {
            const ExplorationOfferSlot* slot = wave->GetSlot(s);
            if (s > 0) out << ' ';
            out << kTypes[static_cast<int>(slot->NodeType)] << '[';
            for (int l = 0; l < slot->OutgoingLinkCount; ++l) out << (l > 0 ? "," : "") << slot->GetOutgoingLink(l);
            out << ']';
        }
    }
    return out.str();
}

// An independent reading of the generator's rules for a stage without monsters (so the only
// monster draw is the count roll of a battle node), written straight from the documented draw
// order on a plain generator.
std::string ReferenceShape(int32_t runSeed, int waves) {
    // The mixing is done in unsigned arithmetic so that it wraps; the same product in signed
    // integers would overflow, which is undefined. Run seed 1 gives 486187739 + 1168732236 =
    // 1654919975.
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(runSeed) * 486187739u + 1168732236u);
    engine::Random rng(seed);
    struct Node {
        char type;
        std::vector<int> links;
    };
    std::vector<std::vector<Node>> map(static_cast<size_t>(waves));
    const auto countDraws = [&](int wave) { return wave == 1 || wave < waves; };
    for (int w = 1; w <= waves; ++w) {
        auto& nodes = map[static_cast<size_t>(w - 1)];
        // The first and last wave have a single node of fixed type, so neither a slot count nor a
        // type is drawn. With one wave in total the first-wave rule wins and the node is a battle,
        // not a boss.
        if (w == 1 || w == waves) {
            nodes.push_back({w == 1 ? 'B' : 'X', {}});
            // The opening battle still uses up its monster count roll. Leaving it out would shift
            // the draws that follow.
            if (w == 1 && countDraws(w)) rng.Next(100);
            continue;
        }
        // Splits the waves between first and last into three parts, with any remainder going to
        // the early part first and then to the middle one. For 10 waves there are 8 to split:
        // early 3 (waves 2 to 4), mid 3 (5 to 7) and late 2 (8 and 9).
        const int middle = waves - 2;
        const int early = middle / 3 + (middle % 3 > 0 ? 1 : 0);
        const int mid = middle / 3 + (middle % 3 == 2 ? 1 : 0);
        const int pos = w - 2;
        const int segment = pos < early ? 0 : (pos < early + mid ? 1 : 2);
        // Rows are early, mid and late; columns are battle, rest, shop and event. A row adds up to
        // 100, the range of the type roll.
        static const int kWeights[3][4] = {{85, 10, 0, 5}, {65, 15, 10, 10}, {55, 15, 15, 15}};
        const int* weight = kWeights[segment];
        // One roll sets the number of slots: 0 to 39 gives 2, 40 to 64 gives 3 and 65 to 99 gives
        // 4.
        const int countRoll = rng.Next(100);
        const int count = countRoll < 40 ? 2 : (countRoll < 65 ? 3 : 4);
        for (int s = 0; s < count; ++s) {
            // The weights are read as stacked ranges. In the mid row, a roll of 80 is past battle
            // (below 65) and rest (below 80) but under 90, so the node is a shop.
            const int a = rng.Next(100);
            char type = 'S';
            if (a < weight[0]) type = 'B';
            else if (a < weight[0] + weight[1]) type = 'R';
            else if (a >= weight[0] + weight[1] + weight[2]) type = 'E';
            if ((type == 'S' && weight[2] == 0) || (type == 'E' && weight[3] == 0)) type = 'B';
            // The result is dropped because the stage has no monsters, but the draw must be made
            // here, before the next slot's type roll, to keep both streams in step.
            if (type == 'B') rng.Next(100);
            nodes.push_back({type, {}});
        }
    }
    // Scales a row of one wave to the other and draws from that row and its neighbours. For 4
    // slots, row 2 of 3 becomes 2 * 3 / 2 = 3, so the draw is Next(2, 4), which yields 2 or 3
    // since the upper end is excluded. With a single slot the answer is 0 and nothing is drawn.
    const auto pick = [&](int count, int ref, int refCount) {
        if (count < 2) return 0;
        const int c = refCount < 2 ? 0 : ref * (count - 1) / (refCount - 1);
        return rng.Next(std::max(0, c - 1), std::min(c + 1, count - 1) + 1);
    };
    // A repeated target or a fifth link is dropped without a new draw, so a pick can use up a
    // random number and leave the node unchanged.
    const auto link = [](Node& node, int to) {
        for (int existing : node.links)
            if (existing == to) return;
        if (node.links.size() < 4) node.links.push_back(to);
    };
    // Linking starts only after the nodes of the whole map are rolled, so the link draws come
    // after all type and count draws.
    for (int w = 1; w < waves; ++w) {
        auto& from = map[static_cast<size_t>(w - 1)];
        auto& to = map[static_cast<size_t>(w)];
        const int fromCount = static_cast<int>(from.size());
        const int toCount = static_cast<int>(to.size());
        // First pass: every target slot gets a source, so no node is left without a way in. The
        // cap of four cannot refuse one here, since a wave has at most four slots.
        for (int t = 0; t < toCount; ++t) link(from[static_cast<size_t>(pick(fromCount, t, toCount))], t);
        // Second pass: sources that the first pass did not pick get one link, so no node before
        // the last wave is a dead end.
        for (int f = 0; f < fromCount; ++f)
            if (from[static_cast<size_t>(f)].links.empty()) link(from[static_cast<size_t>(f)], pick(toCount, f, fromCount));
        // Third pass: the draw gives 0 or 1 extra link per source. An extra that repeats a link is
        // lost, so the pass can leave a node as it was.
        for (int f = 0; f < fromCount; ++f) {
            const int extra = rng.Next(0, 2);
            for (int e = 0; e < extra; ++e) link(from[static_cast<size_t>(f)], pick(toCount, f, fromCount));
        }
    }
    std::ostringstream out;
    for (int w = 0; w < waves; ++w) {
        if (w > 0) out << " | ";
        for (size_t s = 0; s < map[static_cast<size_t>(w)].size(); ++s) {
            const Node& node = map[static_cast<size_t>(w)][s];
            if (s > 0) out << ' ';
            out << node.type << '[';
            for (size_t l = 0; l < node.links.size(); ++l) out << (l > 0 ? "," : "") << node.links[l];
            out << ']';
        }
    }
    return out.str();
}

class ExplorationMapGeneratorTest : public TableFixtureTest {
protected:
    ExplorationMapGeneratorTest() : TableFixtureTest("waves") {}
    void SetUp() override {
        // Pools built from another test's tables must not be used here, so the cache is cleared
        // before the tables are set up, and again in TearDown before they go.
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        TableFixtureTest::SetUp();
    }
    void TearDown() override {
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        TableFixtureTest::TearDown();
    }

    ExplorationOfferService service;
};

TEST_F(ExplorationMapGeneratorTest, ShapeFollowsTheDocumentedDrawOrder) {
    // Includes a negative seed and the largest 32-bit one, which make the seed mixing wrap around.
    const int32_t seeds[] = {1, 42, 123456789, -7, 2147483647};
    // The short maps exercise uneven splits: 7 waves split as 2, 2 and 1, 4 waves as 1, 1 and 0,
    // and 2 waves have nothing to split.
    const int waveCounts[] = {10, 7, 5, 4, 3, 2, 1};
    for (int32_t seed : seeds) {
        for (int waves : waveCounts) {
            InRunState state;
            service.BuildAndAssignPathMap(&state, seed, waves, "Stage_Without_Monsters");
            EXPECT_EQ(Shape(*state.PathMap), ReferenceShape(seed, waves)) << "seed " << seed << ", " << waves << " waves";
        }
    }
}

// The fixed texts catch what the comparison with the reference cannot: a change made to the
// generator and to the reference alike.
TEST_F(ExplorationMapGeneratorTest, GoldenMaps) {
    // Shapes written out from the reference reading above (a stage without monsters), and one
    // stage with monsters whose lists pin the composition draws on the map stream.
    const struct {
        int32_t seed;
        int waves;
        const char* stage;
        const char* shape;
    } cases[] = {
        {1, 10, "Stage_Without_Monsters",
         "B[0,1] | B[3,0] B[0,1,2,3] | B[0] B[1] B[1] B[1] | B[0,1] B[2] | B[0] E[1] B[1] | S[1] E[0,2,3] | "
         "B[0] R[0] B[1] B[0,1] | B[0] R[0,1] | B[0] S[0] | X[]"},
        {1, 10, "Stage_01",
         "B[0,1,2,3] | B[0] B[0,1] B[0,1] B[2,1] | B[1] B[0,2] B[3,2] | B[0] B[0,1] B[3] B[2] | E[0] E[1] R[2] B[2] | "
         "B[0] S[1] R[1] | E[2,0] B[0,1,3] | S[1] B[0,1] B[1] E[1] | B[0] R[0] | X[]"},
        {2024, 5, "Stage_03", "B[0,1] | R[1,0] R[0] | B[0,1] R[0] | B[0] E[0] | X[]"},
    };
    for (const auto& c : cases) {
        InRunState state;
        service.BuildAndAssignPathMap(&state, c.seed, c.waves, c.stage);
        EXPECT_EQ(Shape(*state.PathMap), c.shape) << c.seed << " " << c.stage;
        // The single node of the first wave counts as chosen from the start, so the first real
        // pick is in wave 2.
        EXPECT_EQ(state.PathMap->GetWave(1)->SelectedSlotIndex, 0);
        EXPECT_EQ(state.PathMap->ActivePickWaveIndex, 2);
    }

    InRunState state;
    service.BuildAndAssignPathMap(&state, 1, 10, "Stage_01");
    // Nested by wave, then slot, then monster in draw order. Empty lists belong to nodes without a
    // fight: wave 5 has the shape E E R B, so only its fourth list is filled.
    const std::vector<std::vector<Strings>> monsters = {
        {{"Mon_02", "Mon_02", "Mon_02"}},
        {{"Mon_03", "Mon_03", "Mon_03"}, {"Mon_03", "Mon_01", "Mon_02"}, {"Mon_07", "Mon_04"}, {"Mon_04", "Mon_03", "Mon_01", "Mon_03"}},
        {{"Mon_07", "Mon_01"}, {"Mon_01", "Mon_01", "Mon_01", "Mon_07"}, {"Mon_03", "Mon_07"}},
        {{"Mon_02", "Mon_01"}, {"Mon_01", "Mon_02", "Mon_02"}, {"Mon_03", "Mon_03", "Mon_07"}, {"Mon_01", "Mon_04"}},
        {{}, {}, {}, {"Mon_02", "Mon_02", "Mon_02"}},
        {{"Mon_04", "Mon_03", "Mon_03"}, {}, {}},
        {{}, {"Mon_01", "Mon_07"}},
        {{}, {"Mon_02", "Mon_01", "Mon_01", "Mon_02"}, {"Mon_01", "Mon_03", "Mon_03", "Mon_03"}, {}},
        {{"Mon_07", "Mon_04", "Mon_01"}, {}},
        {{"Boss_02"}},
    };
    for (int w = 1; w <= 10; ++w) {
        const auto wave = state.PathMap->GetWave(w);
        ASSERT_EQ(wave->SlotCount, static_cast<int>(monsters[static_cast<size_t>(w - 1)].size())) << w;
        for (int s = 0; s < wave->SlotCount; ++s) {
            EXPECT_EQ(wave->GetSlot(s)->BattleMonsterIds, monsters[static_cast<size_t>(w - 1)][static_cast<size_t>(s)]) << w << "/" << s;
        }
    }

    // Stage_03 has no normal monster that can spawn: its battle nodes stay empty and report none.
    InRunState empty;
    service.BuildAndAssignPathMap(&empty, 2024, 5, "Stage_03");
    // Starts at -1 so that the 0 read after the failed call proves that the call wrote it.
    int count = -1;
    EXPECT_FALSE(ExplorationPathMapQueries::TryGetBattleMonsterCount(empty.PathMap.get(), 1, 0, count));
    EXPECT_EQ(count, 0);
    // The boss node of the same map does have a monster, so the query succeeds for wave 5.
    EXPECT_TRUE(ExplorationPathMapQueries::TryGetBattleMonsterCount(empty.PathMap.get(), 5, 0, count));
    EXPECT_EQ(count, 1);
}

// Two fresh run states must end up with equal maps, monsters included, which holds only if nothing
// from the first build leaks into the second. The stored count must also match the length of the
// list.
TEST_F(ExplorationMapGeneratorTest, SameSeedAndStageGiveTheSameMapWithMonsters) {
    const struct {
        int32_t seed;
        const char* stage;
        int waves;
    } cases[] = {{1, "Stage_01", 10}, {987654321, "Stage_01", 10}, {5, "Stage_03", 5}, {-3, "Stage_02", 10}};
    for (const auto& c : cases) {
        InRunState first;
        InRunState second;
        service.BuildAndAssignPathMap(&first, c.seed, c.waves, c.stage);
        service.BuildAndAssignPathMap(&second, c.seed, c.waves, c.stage);
        EXPECT_EQ(Shape(*first.PathMap), Shape(*second.PathMap)) << c.seed;
        for (int w = 1; w <= c.waves; ++w) {
            const auto a = first.PathMap->GetWave(w);
            const auto b = second.PathMap->GetWave(w);
            ASSERT_EQ(a->WaveIndex, w);
            for (int s = 0; s < a->SlotCount; ++s) {
                EXPECT_EQ(a->GetSlot(s)->BattleMonsterIds, b->GetSlot(s)->BattleMonsterIds) << c.seed << " " << w;
                EXPECT_EQ(a->GetSlot(s)->BattleMonsterCount, static_cast<int>(a->GetSlot(s)->BattleMonsterIds.size()));
            }
        }
    }
}

TEST_F(ExplorationMapGeneratorTest, MonstersComeFromTheMapStreamInSlotOrder) {
    // The map stream is the exploration seed of the run seed; battle nodes get 2 to 5 of the
    // stage's normal monsters, the boss node one of its bosses, other nodes none.
    InRunState state;
    // Creates the path map that GenerateInto fills below. Generating by hand with the derived seed
    // must give the same shape as the one-call build.
    state.InitializeForNewRun(77, 10);
    engine::Random rng(RunRandomSeeds::ExplorationMap(77));
    service.GenerateInto(*state.PathMap, "Stage_01", rng);
    InRunState built;
    service.BuildAndAssignPathMap(&built, 77, 10, "Stage_01");
    EXPECT_EQ(Shape(*state.PathMap), Shape(*built.PathMap));

    const auto boss = state.PathMap->GetWave(10)->GetSlot(0);
    ASSERT_EQ(boss->BattleMonsterIds.size(), 1u);
    EXPECT_TRUE(boss->BattleMonsterIds[0] == "Boss_01" || boss->BattleMonsterIds[0] == "Boss_02");
    for (int w = 1; w < 10; ++w) {
        const auto wave = state.PathMap->GetWave(w);
        for (int s = 0; s < wave->SlotCount; ++s) {
            const auto* slot = wave->GetSlot(s);
            if (slot->NodeType == ExplorationNodeType::NormalBattle) {
                EXPECT_GE(slot->BattleMonsterCount, 2) << w;
                EXPECT_LE(slot->BattleMonsterCount, 5) << w;
                // rfind with position 0 looks at the start of the string only, so a result of 0
                // means the id begins with "Mon_".
                for (const auto& id : slot->BattleMonsterIds) EXPECT_EQ(id.rfind("Mon_", 0), 0u) << id;
            } else {
                EXPECT_EQ(slot->BattleMonsterCount, 0);
                EXPECT_TRUE(slot->BattleMonsterIds.empty());
            }
        }
    }
}

// With two waves nothing lies between start and boss, and with one wave the only node is a battle
// and has no links.
TEST_F(ExplorationMapGeneratorTest, SmallMaps) {
    const struct {
        int waves;
        const char* shape;
    } cases[] = {{1, "B[]"}, {2, "B[0] | X[]"}, {0, nullptr}};
    for (const auto& c : cases) {
        InRunState state;
        service.BuildAndAssignPathMap(&state, 9, c.waves, "Stage_01");
        if (c.shape != nullptr) {
            EXPECT_EQ(Shape(*state.PathMap), c.shape);
        } else {
            EXPECT_EQ(state.PathMap->MaxWaveCount, 10);  // 0 waves reads as 10
        }
    }
    int segment = -1;
    // A map of three waves has one wave to split, and the remainder rule gives it to the early
    // part.
    EXPECT_TRUE(ExplorationSegmentWeights::TryResolveSegment(2, 3, segment));
    EXPECT_EQ(segment, static_cast<int>(ExplorationProgressSegment::Early));
}

// Checks rules that must hold for any seed instead of fixed shapes: nodes after the first wave can
// be reached, nodes before the last lead on, and links are distinct and point to existing slots.
TEST_F(ExplorationMapGeneratorTest, LinksReachEveryNodeWithinTheLimits) {
    for (int32_t seed = 0; seed < 60; ++seed) {
        InRunState state;
        service.BuildAndAssignPathMap(&state, seed * 7919, 10, "Stage_01");
        const auto& map = *state.PathMap;
        for (int w = 1; w <= 10; ++w) {
            const auto wave = map.GetWave(w);
            ASSERT_TRUE(wave);
            ASSERT_GE(wave->SlotCount, w == 1 || w == 10 ? 1 : 2);
            ASSERT_LE(wave->SlotCount, w == 1 || w == 10 ? 1 : 4);
            // Four counters, one for each slot a wave can have at most; the links of the previous
            // wave are tallied into them.
            std::vector<int> incoming(4, 0);
            if (w > 1) {
                const auto prev = map.GetWave(w - 1);
                for (int f = 0; f < prev->SlotCount; ++f)
                    for (int l = 0; l < prev->GetSlot(f)->OutgoingLinkCount; ++l) ++incoming[static_cast<size_t>(prev->GetSlot(f)->GetOutgoingLink(l))];
            }
            for (int s = 0; s < wave->SlotCount; ++s) {
                const auto* slot = wave->GetSlot(s);
                if (w > 1) {
                    EXPECT_GT(incoming[static_cast<size_t>(s)], 0) << seed << " " << w << "/" << s;
                }
                if (w < 10) {
                    EXPECT_GT(slot->OutgoingLinkCount, 0) << seed << " " << w << "/" << s;
                } else {
                    EXPECT_EQ(slot->OutgoingLinkCount, 0);
                }
                for (int l = 0; l < slot->OutgoingLinkCount; ++l) {
                    // Looking up wave w + 1 relies on the last wave having no links, which is
                    // checked just above; a link there would lead past the end of the map.
                    EXPECT_LT(slot->GetOutgoingLink(l), map.GetWave(w + 1)->SlotCount);
                    // Compares a link only with the ones before it, so each pair is looked at
                    // once.
                    for (int k = 0; k < l; ++k) EXPECT_NE(slot->GetOutgoingLink(k), slot->GetOutgoingLink(l));
                }
            }
        }
    }
}

TEST_F(ExplorationMapGeneratorTest, BuildResetsTheRunButKeepsTheEquippedItemMirror) {
    InRunState state;
    // Values a new run does not start with, so that the checks after the build can tell a reset
    // from a field that was left alone.
    state.RunCoin = 40;
    state.CurrentWaveIndex = 6;
    state.MonstersKilledCount = 9;
    state.SetEquippedItemSnapshot({"Item_03", "Item_01"});
    std::vector<int> announced;
    const auto handle = InGameRunCoinBridge::OnRunCoinChanged.Add([&](int total) { announced.push_back(total); });
    service.BuildAndAssignPathMap(&state, 12, 6, "Stage_01");
    // The event is shared and the handler holds a reference to the local list, so it must be
    // removed before that list goes out of scope.
    InGameRunCoinBridge::OnRunCoinChanged.Remove(handle);
    EXPECT_EQ(state.RunSeed, 12);
    EXPECT_EQ(state.RunCoin, 0);
    EXPECT_EQ(state.CurrentWaveIndex, 1);
    EXPECT_EQ(state.MonstersKilledCount, 0);
    // The reset must be announced exactly once and with the new total, not once per changed field.
    EXPECT_EQ(announced, std::vector<int>{0});
    EXPECT_EQ(state.EquippedItemStringIds, (Strings{"Item_03", "Item_01"}));
    EXPECT_EQ(state.PathMap->MaxWaveCount, 6);
    service.BuildAndAssignPathMap(nullptr, 12, 6, "Stage_01");  // no run state: nothing happens
}

// The extremes of the three passes. A lone source has to take all four targets, while four sources
// with one target end with one link apiece because repeats are dropped.
TEST(ExplorationPathConnectionBuilderTest, OneToFourAndFourToOne) {
    const auto makeWave = [](int count) {
        auto wave = std::make_shared<ExplorationWaveOffer>();
        for (int i = 0; i < count; ++i) wave->Slots[static_cast<size_t>(i)] = std::make_shared<ExplorationOfferSlot>();
        // The count is kept apart from the slot array and has to be set by hand; slots beyond it
        // are treated as absent.
        wave->SlotCount = count;
        return wave;
    };
    ExplorationPathConnectionBuilder builder;
    for (int32_t seed = 0; seed < 20; ++seed) {
        engine::Random rng(seed);
        auto single = makeWave(1);
        auto four = makeWave(4);
        builder.ConnectAdjacentWaves(single.get(), four.get(), rng);
        EXPECT_EQ(single->Slots[0]->OutgoingLinkCount, 4);
        for (int t = 0; t < 4; ++t) EXPECT_TRUE(single->Slots[0]->HasOutgoingLinkTo(t));
        auto target = makeWave(1);
        // The four slots were only targets in the first call and still have no outgoing links, so
        // they can serve as sources here.
        builder.ConnectAdjacentWaves(four.get(), target.get(), rng);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(four->Slots[static_cast<size_t>(f)]->OutgoingLinkCount, 1);
            EXPECT_TRUE(four->Slots[static_cast<size_t>(f)]->HasOutgoingLinkTo(0));
        }
    }
    engine::Random rng(1);
    auto empty = makeWave(0);
    auto two = makeWave(2);
    // A wave without slots or a null wave leaves the other side unlinked.
    builder.ConnectAdjacentWaves(empty.get(), two.get(), rng);
    builder.ConnectAdjacentWaves(two.get(), nullptr, rng);
    EXPECT_EQ(two->Slots[0]->OutgoingLinkCount, 0);
}

// Pins the range that is asked for, not the result. For 3 slots and row 1 of 4 the scaled row is 1
// * 2 / 3 = 0, so the call is Next(0,2); for 4 slots and row 1 of 3 it is 1 * 3 / 2 = 1, which has
// neighbours on both sides and gives Next(0,3).
TEST(ExplorationPathConnectionBuilderTest, BiasedPickDrawsNearTheSameRow) {
    const struct {
        int count, ref, refCount;
        const char* call;  // nullptr: no draw
    } cases[] = {
        {1, 3, 4, nullptr}, {4, 0, 1, "Next(0,2)"}, {4, 3, 4, "Next(2,4)"}, {4, 1, 2, "Next(2,4)"},
        {3, 1, 4, "Next(0,2)"}, {4, 2, 3, "Next(2,4)"}, {4, 1, 3, "Next(0,3)"}, {2, 1, 3, "Next(0,2)"},
    };
    for (const auto& c : cases) {
        RecordingRandom rng({7}, {});
        const int picked = ExplorationPathConnectionBuilder::PickBiasedFromSlot(c.count, c.ref, c.refCount, rng);
        if (c.call == nullptr) {
            EXPECT_EQ(picked, 0);
            EXPECT_TRUE(rng.calls.empty());
        } else {
            EXPECT_EQ(rng.calls, Strings{c.call}) << c.count << "/" << c.ref << "/" << c.refCount;
        }
    }
}

// Uses the rolls on both sides of the weight limits. In the mid waves 64 is the last battle and 65
// the first rest; in the late waves rest ends at 69 and shop starts at 70.
TEST(ExplorationNodeTypeRollTest, SegmentWeightsDecideTheType) {
    const struct {
        int wave, draw;
        ExplorationNodeType type;
    } cases[] = {
        {2, 0, ExplorationNodeType::NormalBattle}, {3, 84, ExplorationNodeType::NormalBattle},
        {4, 85, ExplorationNodeType::Rest},        {4, 94, ExplorationNodeType::Rest},
        {2, 95, ExplorationNodeType::Event},       {2, 99, ExplorationNodeType::Event},
        {5, 64, ExplorationNodeType::NormalBattle}, {6, 65, ExplorationNodeType::Rest},
        {7, 80, ExplorationNodeType::Shop},        {7, 89, ExplorationNodeType::Shop},
        {5, 90, ExplorationNodeType::Event},       {8, 54, ExplorationNodeType::NormalBattle},
        {8, 69, ExplorationNodeType::Rest},        {9, 70, ExplorationNodeType::Shop},
        {9, 85, ExplorationNodeType::Event},
    };
    for (const auto& c : cases) {
        RecordingRandom rng({c.draw}, {});
        EXPECT_EQ(ExplorationOfferService::RollNodeType(c.wave, 10, rng), c.type) << c.wave << "/" << c.draw;
        // Exactly one draw per type roll; a second would shift the whole map that follows.
        EXPECT_EQ(rng.calls, Strings{"Next(100)"});
    }
    const struct {
        int draw, count;
    } counts[] = {{0, 2}, {39, 2}, {40, 3}, {64, 3}, {65, 4}, {99, 4}};
    for (const auto& c : counts) {
        RecordingRandom rng({c.draw}, {});
        EXPECT_EQ(ExplorationOfferService::RollSlotCount(rng), c.count) << c.draw;
    }
}

// Walks a small hand-made map from start to boss. Wave 1 links to slots 0 and 2 of wave 2 but not
// to slot 1, which gives a slot that exists and still cannot be picked.
TEST(ExplorationPathMapPickTest, ReachabilityAndCommits) {
    ExplorationPathMap map;
    map.Configure(3);
    const auto makeWave = [](int index, std::vector<ExplorationNodeType> types) {
        auto wave = std::make_shared<ExplorationWaveOffer>();
        wave->WaveIndex = index;
        for (size_t i = 0; i < types.size(); ++i) wave->Slots[i] = std::make_shared<ExplorationOfferSlot>(types[i]);
        wave->SlotCount = static_cast<int>(types.size());
        return wave;
    };
    // Waves are numbered from 1 but stored from 0, so wave n sits at index n - 1.
    map.Waves[0] = makeWave(1, {ExplorationNodeType::NormalBattle});
    map.Waves[1] = makeWave(2, {ExplorationNodeType::Rest, ExplorationNodeType::Shop, ExplorationNodeType::NormalBattle});
    map.Waves[2] = makeWave(3, {ExplorationNodeType::Boss});
    map.Waves[0]->Slots[0]->TryAddOutgoingLink(0);
    map.Waves[0]->Slots[0]->TryAddOutgoingLink(2);
    for (int s = 0; s < 3; ++s) map.Waves[1]->Slots[static_cast<size_t>(s)]->TryAddOutgoingLink(0);

    EXPECT_FALSE(map.IsSlotReachable(2, 0));  // wave 1 not committed yet
    map.Waves[0]->SelectedSlotIndex = 0;
    const struct {
        // Slot 3 and slot -1 do not exist, waves 0 and 1 are not open to a pick, and wave 3 has to
        // wait until wave 2 is committed.
        int wave, slot;
        bool reachable;
    } cases[] = {{2, 0, true}, {2, 1, false}, {2, 2, true}, {2, 3, false}, {2, -1, false}, {1, 0, false}, {3, 0, false}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(map.IsSlotReachable(c.wave, c.slot), c.reachable) << c.wave << "/" << c.slot;

    // Starts as Boss so that the value after the refused pick shows that a failure overwrites it
    // with NormalBattle.
    ExplorationNodeType picked = ExplorationNodeType::Boss;
    EXPECT_FALSE(map.TryCommitPick(2, 1, picked));  // not linked
    EXPECT_EQ(picked, ExplorationNodeType::NormalBattle);
    EXPECT_FALSE(map.TryCommitPick(3, 0, picked));  // not the active wave
    EXPECT_FALSE(map.TryCommitPick(4, 0, picked));
    EXPECT_TRUE(map.TryCommitPick(2, 0, picked));
    EXPECT_EQ(picked, ExplorationNodeType::Rest);
    EXPECT_EQ(map.ActivePickWaveIndex, 3);
    EXPECT_EQ(map.GetWave(2)->GetCommittedNodeType(), ExplorationNodeType::Rest);
    // Slot 2 is linked from wave 1, so the refusal comes from the earlier commit and not from a
    // missing link.
    EXPECT_FALSE(map.TryCommitPick(2, 2, picked));  // already committed
    EXPECT_TRUE(map.IsSlotReachable(3, 0));
    EXPECT_TRUE(map.TryCommitPick(3, 0, picked));
    EXPECT_EQ(picked, ExplorationNodeType::Boss);
    EXPECT_EQ(map.ActivePickWaveIndex, 3);  // stays on the last wave
    // The active index still points at the last wave, yet its slot is closed: a committed wave
    // cannot be picked again.
    EXPECT_FALSE(map.IsSlotReachable(3, 0));
    // A wave without a selection reports NormalBattle, so that answer alone does not prove that a
    // pick was made.
    EXPECT_EQ(ExplorationWaveOffer().GetCommittedNodeType(), ExplorationNodeType::NormalBattle);
}

// Covers the slot's own rules first, then the map queries that read through it.
TEST(ExplorationOfferSlotTest, LinksAndMonsterCopies) {
    ExplorationOfferSlot slot(ExplorationNodeType::NormalBattle);
    EXPECT_FALSE(slot.TryAddOutgoingLink(-1));
    EXPECT_TRUE(slot.TryAddOutgoingLink(2));
    EXPECT_FALSE(slot.TryAddOutgoingLink(2));
    EXPECT_TRUE(slot.TryAddOutgoingLink(0));
    EXPECT_TRUE(slot.TryAddOutgoingLink(3));
    EXPECT_TRUE(slot.TryAddOutgoingLink(1));
    EXPECT_FALSE(slot.TryAddOutgoingLink(5));  // four links already
    EXPECT_EQ(slot.OutgoingLinkCount, 4);
    // Links keep the order in which they were added (2, 0, 3, 1) and are not sorted; reading past
    // the last one gives -1.
    EXPECT_EQ(slot.GetOutgoingLink(0), 2);
    EXPECT_EQ(slot.GetOutgoingLink(3), 1);
    EXPECT_EQ(slot.GetOutgoingLink(4), -1);
    slot.ClearOutgoingLinks();
    EXPECT_FALSE(slot.HasOutgoingLinkTo(2));

    // The list starts with an old entry to show that a failed copy still empties it, so a caller
    // never reads leftovers.
    Strings sink{"stale"};
    EXPECT_FALSE(slot.TryCopyBattleMonsterIdsTo(&sink));
    EXPECT_TRUE(sink.empty());
    EXPECT_FALSE(slot.TryCopyBattleMonsterIdsTo(nullptr));
    slot.BattleMonsterIds = {"Mon_02", "Mon_01"};
    EXPECT_TRUE(slot.TryCopyBattleMonsterIdsTo(&sink));
    EXPECT_EQ(sink, slot.BattleMonsterIds);

    ExplorationPathMap map;
    map.Configure(2);
    auto wave = std::make_shared<ExplorationWaveOffer>();
    wave->Slots[0] = std::make_shared<ExplorationOfferSlot>(slot);
    wave->Slots[1] = std::make_shared<ExplorationOfferSlot>(ExplorationNodeType::Event);
    // Gives an event node a monster on purpose: the query must refuse because of the node type,
    // even though the list is not empty.
    wave->Slots[1]->BattleMonsterIds = {"Mon_03"};
    wave->SlotCount = 2;
    // Only wave 2 is filled in; wave 1 stays empty and serves as the missing wave further down.
    map.Waves[1] = wave;
    Strings copy;
    EXPECT_TRUE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(&map, 2, 0, &copy));
    EXPECT_EQ(copy, (Strings{"Mon_02", "Mon_01"}));
    EXPECT_FALSE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(&map, 2, 1, &copy));  // not a combat node
    EXPECT_FALSE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(&map, 2, 2, &copy));
    EXPECT_FALSE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(&map, 1, 0, &copy));
    EXPECT_FALSE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(&map, 2, 0, nullptr));
    EXPECT_FALSE(ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(nullptr, 2, 0, &copy));
}

// Checks both ends of the three segments in a 10-wave map. The first and last wave have fixed
// nodes and no weights, and a 2-wave map has no segment at all.
TEST(ExplorationSegmentWeightsTest, WeightsPerSegment) {
    const struct {
        int wave, maxWaves;
        bool found;
        ExplorationSegmentWeights weights;
    } cases[] = {
        {2, 10, true, {85, 10, 0, 5}},   {4, 10, true, {85, 10, 0, 5}},  {5, 10, true, {65, 15, 10, 10}},
        {7, 10, true, {65, 15, 10, 10}}, {8, 10, true, {55, 15, 15, 15}}, {9, 10, true, {55, 15, 15, 15}},
        {1, 10, false, {}},              {10, 10, false, {}},             {2, 2, false, {}},
    };
    for (const auto& c : cases) {
        // Filled with ones so that a failed lookup has to reset the weights to their defaults;
        // left untouched, they would fail the comparison.
        ExplorationSegmentWeights weights{1, 1, 1, 1};
        EXPECT_EQ(ExplorationSegmentWeights::TryGetForWave(c.wave, c.maxWaves, weights), c.found) << c.wave;
        EXPECT_EQ(weights.Battle, c.weights.Battle) << c.wave;
        EXPECT_EQ(weights.Rest, c.weights.Rest) << c.wave;
        EXPECT_EQ(weights.Shop, c.weights.Shop) << c.wave;
        EXPECT_EQ(weights.Event, c.weights.Event) << c.wave;
        // The sum is checked only where a segment was found, since the weights of a failed lookup
        // do not form a full split.
        if (c.found) {
            EXPECT_EQ(weights.Battle + weights.Rest + weights.Shop + weights.Event, ExplorationSegmentWeights::TotalPercent);
        }
    }
}

}  // namespace
