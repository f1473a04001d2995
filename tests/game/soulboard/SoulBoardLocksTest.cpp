/*
 * Pins the lock draws, link suppression and random link picks of the board grid to exact results.
 * Where a result comes from a random generator, a second one with the same seed replays the
 * expected draws, so a change in their order or number fails a test even when the outcome still
 * looks random. The grids are built directly, with no session around them. The suppression test
 * flushes the topology by hand between steps, because the dirty flag is itself one of the things
 * checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "BoardTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/soulboard/model/CollectionShuffle.h"
#include "game/soulboard/model/SoulBoardGrid.h"

using namespace board_test;
using Game::Core::RunRuleAggregator;
using Game::InGame::SoulBoard::CollectionShuffle;

namespace {

// Indices come out in ascending order, so the result compares directly with a sorted literal list.
std::vector<int> LockedSockets(const SoulBoardGrid& grid) {
    std::vector<int> out;
    for (int i = 0; i < grid.SocketCount(); ++i) {
        if (grid.IsSocketLocked(i)) out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(CollectionShuffle, DrawsFromTheTopDownOncePerEntryButTheFirst) {
    for (int length : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(length);
        // Eight values against lengths of at most 7, so the untouched tail is compared as well.
        std::vector<int> values(8);
        std::iota(values.begin(), values.end(), 0);
        engine::Random rng(1234);
        CollectionShuffle::Shuffle(values, length, rng);

        std::vector<int> expected(8);
        std::iota(expected.begin(), expected.end(), 0);
        engine::Random replay(1234);
        // Length 3 draws Next(3) and then Next(2); lengths 0 and 1 draw nothing.
        for (int i = length - 1; i >= 1; --i) std::swap(expected[i], expected[replay.Next(i + 1)]);
        EXPECT_EQ(values, expected);
        EXPECT_EQ(rng.Next(), replay.Next());  // same number of draws
    }
}

TEST(SoulBoardLocks, RunStartLocksAreAFixedDrawOfTheSeed) {
    struct Case {
        int count;
        int seed;
        std::vector<int> locked;
    };
    // A count of 20 on 15 sockets locks all 15, and a count of 0 locks none but still raises the
    // event once.
    const std::vector<Case> cases = {
        {8, 0, {0, 1, 3, 4, 7, 12, 13, 14}},
        {8, 0x4C4F434B, {0, 1, 2, 3, 6, 7, 11, 12}},
        {3, 42, {0, 3, 9}},
        {0, 42, {}},
        {20, 42, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SoulBoardGrid grid(15, 4, nullptr);
        // Socket 3 is marked open beforehand, yet the first three cases lock it: the old flag must
        // not influence the new draw.
        grid.MarkSocketPersistentlyUnlocked(3);
        int events = 0;
        grid.OnSocketLocksChanged.Add([&] { ++events; });
        grid.InitializeRandomLockedSockets(c.count, c.seed);
        EXPECT_EQ(LockedSockets(grid), c.locked);
        EXPECT_EQ(grid.LockedSocketCount(), std::min(c.count, 15));
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(grid.IsSocketPersistentlyUnlocked(3));  // run start clears the persistent flags
    }
}

TEST(SoulBoardLocks, UnlockedSocketsStayOpenThroughReRolls) {
    SoulBoardGrid grid(6, 4, nullptr);
    grid.InitializeRandomLockedSockets(1, 7);
    const std::vector<int> locked = LockedSockets(grid);
    ASSERT_EQ(locked.size(), 1u);
    int events = 0;
    grid.OnSocketLocksChanged.Add([&] { ++events; });
    // Asks for three with one socket locked; the return value is the number really opened.
    EXPECT_EQ(grid.UnlockRandomLockedSockets(3, 99), 1);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(grid.IsSocketPersistentlyUnlocked(locked[0]));
    EXPECT_EQ(grid.UnlockRandomLockedSockets(3, 99), 0);  // nothing locked: no event
    EXPECT_EQ(events, 1);
    for (int seed = 0; seed < 20; ++seed) {
        // Six sockets less the one opened above leave exactly five candidates, so every seed must
        // lock all the others. A single leak of the open socket into the candidates would show up
        // here.
        ASSERT_TRUE(grid.TryReshuffleLockedSocketPositions(5, seed));
        EXPECT_FALSE(grid.IsSocketLocked(locked[0]));
        EXPECT_EQ(grid.LockedSocketCount(), 5);
    }
    // A negative count is refused before the existing locks are touched.
    EXPECT_FALSE(grid.TryReshuffleLockedSocketPositions(-1, 0));
    EXPECT_EQ(grid.LockedSocketCount(), 5);
}

TEST(SoulBoardLocks, ReRollLocksOnlyEmptyCandidatesAndWarnsWhenShort) {
    // Silences the console for the expected warnings. The setting is global, so it is switched
    // back on further down for the tests that follow.
    engine::Log::SetConsoleEnabled(false);
    auto grid = MakeGrid(8, 4, nullptr, {0, 1, 2});
    {
        engine::LogCapture log;
        // Sockets 0 to 2 are occupied, which leaves five candidates for eight requested locks.
        // Being short still counts as success; having no candidate at all, as in the full grid
        // below, returns false.
        EXPECT_TRUE(grid->TryReshuffleLockedSocketPositions(8, 11));
        EXPECT_EQ(LockedSockets(*grid), (std::vector<int>{3, 4, 5, 6, 7}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SoulBoardGrid] 잠금 재롤 후보(5)가 요청(8)보다 적어 5칸만 잠급니다."));
    }
    auto full = MakeGrid(2, 4, nullptr, {0, 1});
    {
        engine::LogCapture log;
        EXPECT_FALSE(full->TryReshuffleLockedSocketPositions(1, 11));
        EXPECT_EQ(full->LockedSocketCount(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SoulBoardGrid] 잠금 재롤 후보가 없어 생략합니다. lockCount=1"));
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(grid->TryPlaceSoul(3, "Soul_01"));  // locked
}

TEST(SoulBoardSuppression, TimedAndUntimedSuppression) {
    auto grid = MakeGrid(4, 4, nullptr, {0, 1, 2, 3}, {{0, 1}, {2, 3}});
    grid->FlushTopologyIfDirty();
    // A zero duration is refused here, whereas SetOutgoingLinkActive and
    // SuppressAllOccupiedOutgoingLinks take zero as "no time limit".
    EXPECT_FALSE(grid->SuppressLinksAtSocketEndpoint(1, 0.0f));
    auto lonely = MakeGrid(3, 4, nullptr, {0, 1, 2}, {{0, 1}});
    lonely->FlushTopologyIfDirty();
    // Socket 2 touches no link, so nothing is suppressed and the topology stays as flushed.
    EXPECT_FALSE(lonely->SuppressLinksAtSocketEndpoint(2, 2.0f));
    EXPECT_FALSE(lonely->IsTopologyDirty());

    // Endpoint 1: its source 0 goes quiet for 0.05 s.
    EXPECT_TRUE(grid->SuppressLinksAtSocketEndpoint(1, 0.05f));
    EXPECT_FALSE(grid->IsOutgoingActive(0));
    EXPECT_FLOAT_EQ(grid->GetOutgoingLinkSuppressFill01(0), 1.0f);
    EXPECT_FALSE(grid->IsSocketEndpointOfAnyActiveLink(1));
    // Untimed: stays off through ticks.
    grid->SetOutgoingLinkActive(grid->GetSocket(2), false, 0.0f);
    EXPECT_FALSE(grid->TickOutgoingLinkSuppression(0.0f));
    EXPECT_FALSE(grid->TickOutgoingLinkSuppression(0.03f));
    // The fill is the share of time left: 0.05 - 0.03 = 0.02, and 0.02 / 0.05 = 0.4.
    EXPECT_NEAR(grid->GetOutgoingLinkSuppressFill01(0), 0.4f, 1e-5f);
    // Clears the dirty flag so that the check after the next tick can only see the expiry.
    grid->FlushTopologyIfDirty();
    EXPECT_TRUE(grid->TickOutgoingLinkSuppression(0.03f));  // 0.02 -> -0.01
    EXPECT_TRUE(grid->IsOutgoingActive(0));
    EXPECT_EQ(grid->GetOutgoingLinkSuppressFill01(0), 0.0f);
    EXPECT_TRUE(grid->IsTopologyDirty());
    // Ten seconds of ticks report no change, since the link from socket 2 has no timer to run out.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(grid->TickOutgoingLinkSuppression(1.0f));
    EXPECT_FALSE(grid->IsOutgoingActive(2));
    grid->FlushTopologyIfDirty();
    grid->RestoreOutgoingLinksForEdit();
    EXPECT_TRUE(grid->IsOutgoingActive(2));
    EXPECT_TRUE(grid->IsTopologyDirty());
    grid->FlushTopologyIfDirty();
    grid->RestoreOutgoingLinksForEdit();
    EXPECT_FALSE(grid->IsTopologyDirty());  // nothing was off
    grid->SetOutgoingLinkActive(nullptr, false, 1.0f);
    grid->SuppressAllOccupiedOutgoingLinks(0.0f);
    EXPECT_FALSE(grid->IsOutgoingActive(0));
    EXPECT_FALSE(grid->IsOutgoingActive(2));
    EXPECT_TRUE(grid->IsOutgoingActive(1));  // stores no link
}

TEST(SoulBoardPicks, RandomLinkPicksFollowTheCollectionOrder) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<OutgoingBonus>(1));
    auto grid = MakeGrid(5, 6, &rules, {0, 1, 2, 3, 4}, {{0, 1}, {0, 2}, {3, 4}, {2, 4}});
    // Silencing source 2 removes 2 -> 4 from the collection, leaving 0 -> 1, 0 -> 2 and 3 -> 4 in
    // source order.
    grid->SetOutgoingLinkActive(grid->GetSocket(2), false, 1.0f);
    std::array<int, 8> from{}, to{};
    ASSERT_EQ(grid->CollectActiveOutgoingLinks(from, to), 3);
    EXPECT_EQ((std::array<int, 3>{from[0], from[1], from[2]}), (std::array<int, 3>{0, 0, 3}));
    EXPECT_EQ((std::array<int, 3>{to[0], to[1], to[2]}), (std::array<int, 3>{1, 2, 4}));

    int f = 0, t = 0;
    // Without a generator the pick fails and writes -1 to the source output.
    EXPECT_FALSE(grid->TryPickRandomOutgoingLink(nullptr, f, t));
    EXPECT_EQ(f, -1);
    for (int seed : {1, 2, 3}) {
        engine::Random rng(seed);
        engine::Random replay(seed);
        ASSERT_TRUE(grid->TryPickRandomOutgoingLink(&rng, f, t));
        // One draw over the three collected links serves as an index into that same order.
        const int k = replay.Next(3);
        EXPECT_EQ(f, from[k]);
        EXPECT_EQ(t, to[k]);
    }

    engine::Random rng(5), replay(5);
    std::array<int, 2> outFrom{}, outTo{};
    // Five are requested, but the output has room for two.
    EXPECT_EQ(grid->TryPickRandomOutgoingLinks(&rng, 5, outFrom, outTo, 2), 2);
    std::array<int, 3> pf{0, 0, 3}, pt{1, 2, 4};
    // The replay shuffles forward through all three links, although two are returned. Stopping
    // after the second would leave the generators out of step in the last comparison.
    for (int i = 0; i < 3; ++i) {
        const int j = replay.Next(i, 3);
        std::swap(pf[i], pf[j]);
        std::swap(pt[i], pt[j]);
    }
    EXPECT_EQ(outFrom[0], pf[0]);
    EXPECT_EQ(outTo[1], pt[1]);
    EXPECT_EQ(rng.Next(), replay.Next());  // c draws
    EXPECT_EQ(grid->TryPickRandomOutgoingLinks(&rng, 0, outFrom, outTo, 2), 0);
}
