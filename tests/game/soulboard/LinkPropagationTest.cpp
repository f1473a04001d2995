/*
 * Checks how link effects travel over a soul board: which sockets feed a target, in what order and
 * how strongly. Where a test needs rules, it registers them before the grid is built and linked.
 * The walker reports a step, a relay and a source for each visit, and the multiplier table feeds
 * the same kind of values to the transfer calculation. Further tests cover the adjacency cache
 * that decides which sockets may link, occupant kinds, boards changed during a walk, and random
 * picks with a replayed generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataFixture.h"
#include "BoardTestSupport.h"
#include "engine/core/Random.h"
#include "game/battle/MonsterChainTransferRateModifier.h"
#include "game/soulboard/model/BuffPropagationCalculator.h"
#include "game/soulboard/model/LinkEffectTransferMultiplier.h"
#include "game/soulboard/model/SoulBoardIncomingLinkEffectWalker.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/data/CommonPreset.h"
#include "game/soulboard/model/SoulBoardSocketAdjacencyCache.h"

using namespace board_test;
using Game::InGame::Battle::MonsterChainTransferRateModifier;
using Game::Core::RunRuleAggregator;
using Game::InGame::SoulBoard::BuffPropagationCalculator;
using Game::InGame::SoulBoard::LinkEffectTransferMultiplier;
using Game::InGame::SoulBoard::SoulBoardIncomingLinkEffectWalker;
using Game::InGame::SoulBoard::SoulBoardIncomingLinkTrace;
using Game::InGame::SoulBoard::SoulBoardSocketAdjacencyCache;

namespace Game::InGame::SoulBoard {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of the trace type. A failed comparison then shows {6, 1, 2} as (6, step 1, relay 2).
void PrintTo(const SoulBoardIncomingLinkTrace& t, std::ostream* os) {
    *os << "(" << t.SocketIndex << ", step " << t.LinkStepIndex << ", relay " << t.RelaySocketIndexTowardTarget << ")";
}
}  // namespace Game::InGame::SoulBoard

namespace {

class LinkPropagationTest : public BoardDataTest {};

// Collects a whole walk in visiting order. The callback answers true every time, so it never asks
// the walker to stop. If ids starts empty, ids[i] belongs to the trace at index i.
std::vector<SoulBoardIncomingLinkTrace> WalkAll(SoulBoardGrid& grid, int target, std::vector<std::string>* ids = nullptr) {
    std::vector<SoulBoardIncomingLinkTrace> visits;
    SoulBoardIncomingLinkEffectWalker::Walk(&grid, target, [&](const SoulBoardIncomingLinkTrace& t, const std::string& id) {
        visits.push_back(t);
        if (ids) ids->push_back(id);
        return true;
    });
    return visits;
}

}  // namespace

TEST_F(LinkPropagationTest, TransferMultiplierTable) {
    // Board: 0 = hero target, 1 = "Soul_15" relay, 2 = plain relay, 3..5 a triangle.
    RunRuleAggregator rules;
    rules.Register(std::make_shared<TriangleRule>());
    auto grid = MakeGrid(6, 10, &rules, {0, 2, 3, 4, 5});
    ASSERT_TRUE(grid->TryPlaceSoul(1, "Soul_15"));
    for (auto [f, t] : std::vector<std::pair<int, int>>{{3, 4}, {4, 5}, {5, 3}}) ASSERT_TRUE(grid->TrySetOutgoingLink(f, t));
    grid->FlushTopologyIfDirty();
    const auto& topology = grid->LastTopologyResult();

    // Both lists hold this one object, so ticking it later changes what each of them yields. The
    // table therefore has to run before the expiry check.
    auto halve = std::make_shared<MonsterChainTransferRateModifier>(50.0f, 3.0f);
    const BuffPropagationCalculator::ModifierList none;
    const BuffPropagationCalculator::ModifierList oneHalving{halve};
    const BuffPropagationCalculator::ModifierList twoHalving{halve, halve};
    struct Case {
        const char* name;
        int step;
        int relay;
        int source;
        const BuffPropagationCalculator::ModifierList* modifiers;
        float expected;
    };
    // Each expected value is a product: 1 + 0.2 per step, times 2 for a source in the triangle,
    // times 1.5 when a further source enters through socket 1, times 0.5 per modifier. Two steps
    // with two halvings give 1.4 * 0.5 * 0.5 = 0.35. A null modifier list counts like an empty
    // one.
    const Case cases[] = {
        {"direct source", 0, 2, 2, &none, 1.0f},
        {"one step through a plain relay", 1, 2, 2, nullptr, 1.2f},
        {"two steps", 2, 2, 2, &none, 1.4f},
        {"triangle source, direct", 0, 3, 3, &none, 2.0f},
        {"triangle source, one step", 1, 2, 3, &none, 2.4f},
        {"one step entering the amplifier (Base_Value 50)", 1, 1, 2, &none, 1.2f * 1.5f},
        {"the amplifier's own direct effect", 0, 1, 1, &none, 1.0f},
        {"a chain weakened by half", 1, 2, 2, &oneHalving, 0.6f},
        {"two weakenings multiply", 2, 2, 2, &twoHalving, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(LinkEffectTransferMultiplier::GetStatBuffMultiplier(c.step, c.relay, c.source, grid.get(), &topology, c.modifiers),
                        c.expected);
    }
    // Without a topology summary and a grid only the base and the modifiers count.
    EXPECT_FLOAT_EQ(LinkEffectTransferMultiplier::GetStatBuffMultiplier(1, 1, 3, nullptr, nullptr, nullptr), 1.2f);
    bool expired = false;
    // One tick of 3 uses up the modifier, which still sits in oneHalving. The result for one step
    // goes from 0.6 back to 1.2, so an expired modifier must count as 1 without being taken out of
    // the list.
    halve->TickDelta(3.0f, expired);
    EXPECT_TRUE(expired);
    EXPECT_FLOAT_EQ(BuffPropagationCalculator::GetEffectiveStatBuffMultiplier(&oneHalving, 1), 1.2f);
}

TEST_F(LinkPropagationTest, WalkIsDepthFirstHighestSourceFirstAndVisitsEachSocketOnce) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<OutgoingBonus>(1));
    // 1->0, 2->0, 4->2, 3->1, 5->3, 6->1 and 6->2 (two paths); 7 has no link. A relay is the
    // socket the source's own link enters.
    auto grid = MakeGrid(8, 10, &rules, {0, 1, 2, 3, 4, 5, 6, 7},
                         {{1, 0}, {2, 0}, {4, 2}, {3, 1}, {5, 3}, {6, 1}, {6, 2}});
    // Socket 2 comes before 1, and its whole branch, 6 then 4, ends before 1 starts. Socket 6 also
    // links to 1 but was already reached through 2, so it keeps relay 2. Socket 5 enters through
    // 3, which makes its relay 3 although the branch began at 1.
    const std::vector<SoulBoardIncomingLinkTrace> expected = {
        {2, 0, 2}, {6, 1, 2}, {4, 1, 2}, {1, 0, 1}, {3, 1, 1}, {5, 2, 3},
    };
    EXPECT_EQ(WalkAll(*grid, 0), expected);

    // A hero with no active incoming link is never visited; suppressed sources are cut off.
    EXPECT_TRUE(WalkAll(*grid, 7).empty());
    grid->SetOutgoingLinkActive(grid->GetSocket(2), false, 1.0f);
    // With 2 cut off, 4 disappears because it had no other path, while 6 is now found through 1
    // and reports relay 1.
    EXPECT_EQ(WalkAll(*grid, 0), (std::vector<SoulBoardIncomingLinkTrace>{{1, 0, 1}, {6, 1, 1}, {3, 1, 1}, {5, 2, 3}}));
}

// The target counts as unvisited when the walk begins. The walk goes from 1 to 2 and back to 0 at
// step 2, and ends there because 1 has been seen. Marking the target up front would lose the last
// visit.
TEST_F(LinkPropagationTest, HeroOnACycleReceivesItsOwnEffect) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<ChainBonus>(10));
    auto grid = MakeGrid(3, 4, &rules, {1, 2});
    ASSERT_TRUE(grid->TryPlaceSoul(0, "Hero_01"));
    for (auto [f, t] : std::vector<std::pair<int, int>>{{1, 0}, {0, 2}, {2, 1}}) ASSERT_TRUE(grid->TrySetOutgoingLink(f, t));
    std::vector<std::string> ids;
    const auto visits = WalkAll(*grid, 0, &ids);
    EXPECT_EQ(visits, (std::vector<SoulBoardIncomingLinkTrace>{{1, 0, 1}, {2, 1, 1}, {0, 2, 2}}));
    EXPECT_EQ(ids.back(), "Hero_01");
}

TEST(SoulBoardSocketAdjacencyCache, NeighboursWithinTheMarginOfThePitch) {
    // Sockets on a line at x = 0, 114, 230 and one without a position.
    const std::vector<float> xs = {0.0f, 114.0f, 230.0f};
    const auto positions = [&](int i, engine::Vector2& p) {
        if (i >= 3) return false;
        p = {xs[static_cast<size_t>(i)], 0.0f};
        return true;
    };
    SoulBoardSocketAdjacencyCache cache;
    // A margin of 0 still puts the cut between 114 and 116 at pitch 100, which fits the 1.15
    // passed further down: 100 * 1.15 = 115.
    cache.RebuildFromPitch(4, positions, 100.0f, 0.0f);
    ASSERT_TRUE(cache.IsReady());
    EXPECT_TRUE(cache.AreAdjacent(0, 1));   // 114 apart
    EXPECT_TRUE(cache.AreAdjacent(1, 0));
    EXPECT_FALSE(cache.AreAdjacent(1, 2));  // 116 apart
    EXPECT_FALSE(cache.AreAdjacent(1, 1));
    EXPECT_FALSE(cache.AreAdjacent(0, 3));
    EXPECT_FALSE(cache.AreAdjacent(-1, 0));
    // A pitch of 0 has to leave the cache not ready, although it held valid neighbours a moment
    // ago.
    cache.RebuildFromPitch(4, positions, 0.0f, 1.15f);
    EXPECT_FALSE(cache.IsReady());

    // A grid with a cache that is not ready links nothing.
    auto grid = MakeGrid(4, 4, nullptr, {0, 1, 2, 3});
    auto shared = std::make_shared<SoulBoardSocketAdjacencyCache>();
    // The grid shares this object with the test, so the rebuild below takes effect without setting
    // the cache again.
    grid->SetLinkAdjacency(shared);
    EXPECT_FALSE(grid->TrySetOutgoingLink(0, 1));
    shared->RebuildFromPitch(4, positions, 100.0f, 1.15f);
    EXPECT_TRUE(grid->TrySetOutgoingLink(0, 1));
    EXPECT_FALSE(grid->TrySetOutgoingLink(1, 2));
}

TEST_F(LinkPropagationTest, OccupantKindsAndThemeColours) {
    using Game::InGame::SoulBoard::SoulBoardOccupantHelper;
    EXPECT_TRUE(SoulBoardOccupantHelper::IsHeroSoul(" Hero_03 "));
    EXPECT_FALSE(SoulBoardOccupantHelper::IsHeroSoul("Soul_01"));
    EXPECT_TRUE(SoulBoardOccupantHelper::IsAbilitySoul("Soul_01"));
    EXPECT_FALSE(SoulBoardOccupantHelper::IsAbilitySoul(""));
    const engine::Color grey = DRUV_Data::CommonPreset::HexToColor("#717171");
    const engine::Color heroColour = DRUV_Data::CommonPreset::HexToColor("#ffe88c");
    const auto same = [](engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    EXPECT_TRUE(same(SoulBoardOccupantHelper::GetThemeColor(" Hero_03 "), heroColour));
    // Blank and unknown ids share the grey fallback, so they still get a colour.
    EXPECT_TRUE(same(SoulBoardOccupantHelper::GetThemeColor("  "), grey));
    EXPECT_TRUE(same(SoulBoardOccupantHelper::GetThemeColor("Nobody_01"), grey));
}

TEST_F(LinkPropagationTest, VisitorsMayChangeOrDropTheBoardMidWalk) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<ChainBonus>(10));
    auto grid = MakeGrid(5, 4, &rules, {0, 1, 2, 3, 4}, {{1, 0}, {2, 1}, {3, 2}, {4, 0}});
    int visits = 0;
    // The callback for 4 removes 1, which also drops the links 1 to 0 and 2 to 1, so 2 and 3 can
    // no longer be reached.
    SoulBoardIncomingLinkEffectWalker::Walk(grid.get(), 0, [&](const SoulBoardIncomingLinkTrace&, const std::string&) {
        ++visits;
        grid->TryRemoveSoul(1);  // the source already queued behind 4 leaves the board
        return true;
    });
    EXPECT_EQ(visits, 1);  // 4; socket 1 is popped empty and its former sources are gone

    auto owned = MakeGrid(3, 4, nullptr, {0, 1, 2}, {{1, 0}, {2, 0}});
    std::weak_ptr<SoulBoardGrid> watch = owned;
    // The raw pointer is taken before the walk because the callback empties owned. The reset in
    // the second visit acts on an empty pointer and does nothing.
    SoulBoardGrid* raw = owned.get();
    visits = 0;
    SoulBoardIncomingLinkEffectWalker::Walk(raw, 0, [&](const SoulBoardIncomingLinkTrace&, const std::string&) {
        ++visits;
        owned.reset();  // the last owner lets go; the walk keeps the grid until it ends
        return true;
    });
    EXPECT_EQ(visits, 2);
    EXPECT_TRUE(watch.expired());
}

TEST_F(LinkPropagationTest, MonsterBoardPicksTargetAbilitySoulsAndLinks) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<ChainBonus>(10));
    auto grid = std::make_shared<SoulBoardGrid>(6, 4, &rules);
    const char* occupants[] = {"Hero_01", "Soul_01", "Soul_02", "Hero_02", "Soul_03", "Soul_04"};
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(grid->TryPlaceSoul(i, occupants[i]));
    for (auto [f, t] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {0, 3}}) ASSERT_TRUE(grid->TrySetOutgoingLink(f, t));

    // Candidates: ability souls with a link in or out, in index order: 1, 2 (4 and 5 have none).
    for (int seed : {3, 4, 5}) {
        // The replay generator has the same seed, so it predicts the pick. This ties the picker to
        // a first draw of Next with the candidate count; a draw made before it would break the
        // match.
        engine::Random rng(seed), replay(seed);
        int socket = -1;
        ASSERT_TRUE(grid->TryPickRandomAbilitySoulSocketWithLinks(&rng, socket));
        EXPECT_EQ(socket, (std::array<int, 2>{1, 2})[static_cast<size_t>(replay.Next(2))]);
    }
    // The variable starts at 0, a valid socket, so the check shows that a failed pick overwrites
    // it with -1.
    int none = 0;
    EXPECT_FALSE(grid->TryPickRandomAbilitySoulSocketWithLinks(nullptr, none));
    EXPECT_EQ(none, -1);

    // Links in collection order: 0->3, 1->0, 2->1.
    engine::Random rng(8), replay(8);
    const std::array<std::pair<int, int>, 3> links = {{{0, 3}, {1, 0}, {2, 1}}};
    const auto removed = links[static_cast<size_t>(replay.Next(3))];
    ASSERT_TRUE(grid->TryRemoveRandomOutgoingLink(&rng));
    EXPECT_FALSE(grid->HasStoredOutgoingLink(removed.first, removed.second));
    EXPECT_EQ(grid->GetStoredOutgoingLinkCount(0) + grid->GetStoredOutgoingLinkCount(1) + grid->GetStoredOutgoingLinkCount(2), 2);

    grid->SuppressOccupiedAbilitySoulOutgoingLinks(2.0f);
    for (int i = 0; i < 3; ++i) {
        // Hero socket 0 stays active, and so does a soul whose only link was just removed. If 1 to
        // 0 was drawn, socket 1 stays active and only 2 is suppressed, so the check reads the
        // stored links.
        const bool soulWithLinks = (i == 1 || i == 2) && grid->GetStoredOutgoingLinkCount(i) > 0;
        EXPECT_EQ(grid->IsOutgoingActive(i), !soulWithLinks) << i;
    }
}
