/*
 * Drives a SoulBoardGrid through its public calls and checks what it admits, stores and
 * recomputes. Optional rules in a RunRuleAggregator change the chain and outgoing limits, and an
 * optional adjacency provider decides which sockets may link. The admission tests compare the
 * preview of a link with the result of trying to set it, first over a fixed table and then over
 * seeded random boards. The link tests follow removal, timed suppression and reversal. The
 * topology tests depend on a lazy recalculation: an edit marks the grid dirty, and the next flush
 * rebuilds the result and runs the hooks.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/soulboard/model/SoulBoardGrid.h"

using namespace board_test;
using Game::Core::RunRuleAggregator;
using Game::InGame::SoulBoard::SoulBoardOutgoingLinkPreviewKind;
using Preview = SoulBoardOutgoingLinkPreviewKind;

namespace {

// None installs no provider, so distance does not matter. NotReady installs one that reports
// itself not ready, which refuses each pair. Line treats sockets with consecutive indices as
// neighbours, so 0 and 1 may link but 0 and 2 may not.
enum class Adjacency { None, NotReady, Line };

// One board plus one attempted link. The bonuses, the triangle flag and the adjacency decide which
// rules and provider are installed; links are set up first and must all be admitted, and from->to
// is the attempt under test.
struct AdmissionCase {
    const char* name;
    int sockets;
    int baseChain;
    std::vector<int> occupied;  // empty = all
    std::vector<std::pair<int, int>> links;
    Adjacency adjacency;
    // Added to baseChain by a registered rule. The limit counts sockets, not links: with a base of
    // 4, the chain 0->1->2->3 is already full.
    int chainBonus;
    int outgoingBonus;
    bool triangle;
    int from;
    int to;
    // Tells whether the set call returns true, which is not the same as adding a link: a link
    // already stored is admitted but leaves the count alone.
    bool admitted;
    Preview preview;
};

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid.
const std::vector<AdmissionCase>& AdmissionCases() {
    // Three limits worked through: a base of 4 with a bonus of -10 gives -6, which acts as 1, so
    // even one link (two sockets) is too long. One outgoing link plus a bonus of 8 gives 9,
    // clamped to 4, so a fourth link passes and a fifth does not. With the triangle rule, 2->0 may
    // exceed the chain limit, but not when socket 2 already holds its single link to 3.
    static const std::vector<AdmissionCase> cases = {
        // chain a->b->c->d of 4 sockets, maximum 4
        {"chain end may not grow", 5, 4, {}, {{0, 1}, {1, 2}, {2, 3}}, Adjacency::None, 0, 0, false, 3, 4, false, Preview::Blocked},
        {"new head may not feed the chain start", 5, 4, {}, {{0, 1}, {1, 2}, {2, 3}}, Adjacency::None, 0, 0, false, 4, 0, false, Preview::Blocked},
        {"new head may feed the second socket", 5, 4, {}, {{0, 1}, {1, 2}, {2, 3}}, Adjacency::None, 0, 0, false, 4, 1, true, Preview::CanConnect},
        {"chain extender allows one more", 5, 4, {}, {{0, 1}, {1, 2}, {2, 3}}, Adjacency::None, 1, 0, false, 3, 4, true, Preview::CanConnect},
        {"modified length below 1 acts as 1", 3, 4, {}, {}, Adjacency::None, -10, 0, false, 0, 1, false, Preview::Blocked},
        {"one outgoing link per socket", 3, 4, {}, {{0, 1}}, Adjacency::None, 0, 0, false, 0, 2, false, Preview::Blocked},
        {"outgoing maximum clamps to 4", 6, 4, {}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, Adjacency::None, 0, 8, false, 0, 5, false, Preview::Blocked},
        {"fourth link under a raised maximum", 6, 4, {}, {{0, 1}, {0, 2}, {0, 3}}, Adjacency::None, 0, 8, false, 0, 4, true, Preview::CanConnect},
        {"stored link is accepted unchanged", 3, 4, {}, {{0, 1}}, Adjacency::None, 0, 0, false, 0, 1, true, Preview::CanRemove},
        {"no self link", 3, 4, {}, {}, Adjacency::None, 0, 0, false, 1, 1, false, Preview::None},
        {"empty target", 3, 4, {0, 1}, {}, Adjacency::None, 0, 0, false, 0, 2, false, Preview::None},
        {"index out of range", 3, 4, {}, {}, Adjacency::None, 0, 0, false, 0, 3, false, Preview::None},
        {"negative index", 3, 4, {}, {}, Adjacency::None, 0, 0, false, -1, 0, false, Preview::None},
        {"no provider: far sockets may link", 8, 4, {}, {}, Adjacency::None, 0, 0, false, 0, 7, true, Preview::CanConnect},
        {"provider not ready: nothing links", 3, 4, {}, {}, Adjacency::NotReady, 0, 0, false, 0, 1, false, Preview::None},
        {"neighbours link", 3, 4, {}, {}, Adjacency::Line, 0, 0, false, 0, 1, true, Preview::CanConnect},
        {"non-neighbours do not link", 3, 4, {}, {}, Adjacency::Line, 0, 0, false, 0, 2, false, Preview::None},
        {"amulet chord over an occupied neighbour", 3, 4, {}, {}, Adjacency::Line, 0, 0, true, 0, 2, true, Preview::CanConnect},
        {"amulet chord needs the common neighbour occupied", 3, 4, {0, 2}, {}, Adjacency::Line, 0, 0, true, 0, 2, false, Preview::None},
        {"triangle close is over the chain limit without amulet", 3, 3, {}, {{0, 1}, {1, 2}}, Adjacency::None, 0, 0, false, 2, 0, false, Preview::Blocked},
        {"triangle close bypasses the chain limit", 3, 3, {}, {{0, 1}, {1, 2}}, Adjacency::None, 0, 0, true, 2, 0, true, Preview::CanConnect},
        {"triangle bypass keeps the per-socket maximum", 4, 4, {}, {{0, 1}, {1, 2}, {2, 3}}, Adjacency::None, 0, 0, true, 2, 0, false, Preview::Blocked},
    };
    return cases;
}

}  // namespace

TEST(SoulBoardGridAdmission, Table) {
    for (const AdmissionCase& c : AdmissionCases()) {
        SCOPED_TRACE(c.name);
        RunRuleAggregator rules;
        // A bonus of 0 registers nothing, so those rows test the grid's own limits without a rule
        // taking part.
        if (c.chainBonus != 0) rules.Register(std::make_shared<ChainBonus>(c.chainBonus));
        if (c.outgoingBonus != 0) rules.Register(std::make_shared<OutgoingBonus>(c.outgoingBonus));
        if (c.triangle) rules.Register(std::make_shared<TriangleRule>());
        // The grid receives a plain pointer to the rules. They are declared before it and so are
        // destroyed after it.
        auto grid = std::make_shared<SoulBoardGrid>(c.sockets, c.baseChain, &rules);
        if (c.adjacency == Adjacency::Line) grid->SetLinkAdjacency(LineAdjacency());
        // An empty list stands for a full board, so a row cannot describe a board without souls.
        // Naming some sockets leaves the others empty, as in the row that fills 0 and 1 and aims
        // at 2.
        const std::vector<int> occupied = c.occupied.empty() ? AllSockets(c.sockets) : c.occupied;
        for (int i : occupied) ASSERT_TRUE(grid->TryPlaceSoul(i, "S" + std::to_string(i)));
        for (auto [f, t] : c.links) ASSERT_TRUE(grid->TrySetOutgoingLink(f, t)) << f << "->" << t;
        // Installed only after the links are set up, because a provider that is not ready would
        // refuse those too. Its predicate accepts each pair, so a refusal can come only from the
        // missing readiness.
        if (c.adjacency == Adjacency::NotReady) grid->SetLinkAdjacency(std::make_shared<FnAdjacency>(false, [](int, int) { return true; }));

        EXPECT_EQ(grid->EvaluateOutgoingLinkPreview(c.from, c.to), c.preview);
        // The from index may be -1 here, so the count has to be readable for a socket outside the
        // board.
        const int before = grid->GetStoredOutgoingLinkCount(c.from);
        EXPECT_EQ(grid->TrySetOutgoingLink(c.from, c.to), c.admitted);
        // Only CanConnect may raise the count. In the row with 0->1 already stored the preview is
        // CanRemove, the call succeeds and the count stays 1.
        const bool added = c.admitted && c.preview == Preview::CanConnect;
        EXPECT_EQ(grid->GetStoredOutgoingLinkCount(c.from), before + (added ? 1 : 0));
    }
}

TEST(SoulBoardGridAdmission, NewGridStartsOpenAndCleanUntilAChange) {
    auto grid = std::make_shared<SoulBoardGrid>(5, 4, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(grid->CanAcceptSoulPlacement(i));
        EXPECT_EQ(grid->GetActiveOutgoingLinkCount(i), 0);
    }
    // Five sockets have the indices 0 to 4, so 5 is the first one past the end.
    EXPECT_FALSE(grid->CanAcceptSoulPlacement(5));
    // Nothing has changed yet, so the grid is not dirty and this flush computes nothing. The
    // placement below is what makes the second flush produce a valid result.
    grid->FlushTopologyIfDirty();
    EXPECT_FALSE(grid->LastTopologyResult().HasValidTopology());
    // The spaces around the id are trimmed before it is stored; the next check reads it back
    // without them.
    ASSERT_TRUE(grid->TryPlaceSoul(0, "  Hero_01 "));
    EXPECT_EQ(grid->GetOccupantSoulStringId(0), "Hero_01");
    grid->FlushTopologyIfDirty();
    EXPECT_TRUE(grid->LastTopologyResult().HasValidTopology());
    EXPECT_THROW(SoulBoardGrid(0, 4, nullptr), std::out_of_range);
    EXPECT_THROW(SoulBoardGrid(3, 0, nullptr), std::out_of_range);
}

TEST(SoulBoardGridAdmission, PreviewAlwaysAgreesWithAdmission) {
    // The fixed seed makes a failing board repeatable. Each draw shifts the ones after it, so
    // adding or reordering a gen() call changes the boards from that point on.
    std::mt19937 gen(20261226u);
    for (int board = 0; board < 200; ++board) {
        const int n = 3 + static_cast<int>(gen() % 10);
        RunRuleAggregator rules;
        // The bonus ranges from -2 to 2 and the base below from 1 to 5, so the modified chain
        // limit can fall to -1 and the lower clamp gets exercised.
        if (gen() % 2) rules.Register(std::make_shared<ChainBonus>(static_cast<int>(gen() % 5) - 2));
        if (gen() % 2) rules.Register(std::make_shared<OutgoingBonus>(static_cast<int>(gen() % 4)));
        if (gen() % 2) rules.Register(std::make_shared<TriangleRule>());
        auto grid = std::make_shared<SoulBoardGrid>(n, 1 + static_cast<int>(gen() % 5), &rules);
        // Without the amulet this forbids pairs whose indices sum to a multiple of 3, such as 1
        // and 2. The sum does not depend on direction, so a link and its reverse get the same
        // answer.
        if (gen() % 2) grid->SetLinkAdjacency(std::make_shared<FnAdjacency>(true, [](int a, int b) { return (a + b) % 3 != 0; }));
        for (int i = 0; i < n; ++i) {
            // About one socket in four stays empty, which lets attempts start or end at a socket
            // without a soul.
            if (gen() % 4 != 0) grid->TryPlaceSoul(i, "S" + std::to_string(i));
        }
        for (int attempt = 0; attempt < 40; ++attempt) {
            // The subtraction comes after the cast to int; on the unsigned value it would wrap
            // instead of giving -1. For n = 3 the range is -1 to 2.
            const int from = static_cast<int>(gen() % static_cast<unsigned>(n + 1)) - 1;  // -1 included
            const int to = static_cast<int>(gen() % static_cast<unsigned>(n + 1));         // n included
            // Suppression happens before the preview, so the preview and the attempt see the same
            // state.
            if (gen() % 8 == 0) grid->SetOutgoingLinkActive(grid->GetSocket(static_cast<int>(gen() % n)), false, 1.0f);
            // The preview has to be read first, since a successful attempt changes the grid:
            // CanConnect would have turned into CanRemove.
            const Preview preview = grid->EvaluateOutgoingLinkPreview(from, to);
            const int before = grid->GetStoredOutgoingLinkCount(from);
            const bool result = grid->TrySetOutgoingLink(from, to);
            const int after = grid->GetStoredOutgoingLinkCount(from);
            switch (preview) {
                case Preview::CanConnect:
                    ASSERT_TRUE(result);
                    ASSERT_EQ(after, before + 1);
                    break;
                case Preview::CanRemove:
                    ASSERT_TRUE(result);
                    ASSERT_EQ(after, before);
                    break;
                // The two previews tell the player different things, but admission treats them
                // alike: refused, with nothing stored.
                case Preview::Blocked:
                case Preview::None:
                    ASSERT_FALSE(result) << "board " << board << " " << from << "->" << to;
                    ASSERT_EQ(after, before);
                    break;
            }
        }
    }
}

TEST(SoulBoardGridLinks, RemovalKeepsOrderAndSoulRemovalDropsLinksBothWays) {
    RunRuleAggregator rules;
    // One link plus 3 allows four, enough for the three links that leave socket 0.
    rules.Register(std::make_shared<OutgoingBonus>(3));
    auto grid = MakeGrid(5, 4, &rules, AllSockets(5), {{0, 1}, {0, 2}, {0, 3}, {4, 0}});
    ASSERT_TRUE(grid->TryRemoveOutgoingLink(0, 2));
    std::array<int, 4> targets{};
    ASSERT_EQ(grid->FillActiveOutgoingTargets(0, -1, -1, targets), 2);
    EXPECT_EQ(targets[0], 1);
    EXPECT_EQ(targets[1], 3);
    EXPECT_FALSE(grid->HasStoredOutgoingLink(0, 2));
    EXPECT_FALSE(grid->TryRemoveOutgoingLink(0, 2));

    // Counting starts after the link edits above, so the single event belongs to the soul's
    // removal, even though that also drops 0->1, 0->3 and 4->0.
    int occupancyEvents = 0;
    grid->OnOccupancyChanged.Add([&] { ++occupancyEvents; });
    ASSERT_TRUE(grid->TryRemoveSoul(0));
    EXPECT_EQ(occupancyEvents, 1);
    EXPECT_EQ(grid->GetStoredOutgoingLinkCount(0), 0);
    EXPECT_FALSE(grid->HasStoredOutgoingLink(4, 0));
    EXPECT_FALSE(grid->TryRemoveSoul(0));
    EXPECT_TRUE(grid->CanAcceptSoulPlacement(0));
}

TEST(SoulBoardGridLinks, ReAddingKeepsSuppressionANewLinkReactivates) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<OutgoingBonus>(1));
    auto grid = MakeGrid(4, 4, &rules, AllSockets(4), {{0, 1}});
    // Suppression belongs to the socket, not to one link. Setting 0->1 again changes nothing and
    // leaves the 5 seconds running, while the new link 0->2 clears them and makes both links
    // active.
    grid->SetOutgoingLinkActive(grid->GetSocket(0), false, 5.0f);
    EXPECT_TRUE(grid->TrySetOutgoingLink(0, 1));
    EXPECT_FALSE(grid->IsOutgoingActive(0));
    EXPECT_FLOAT_EQ(grid->GetOutgoingLinkSuppressSecondsRemaining(0), 5.0f);
    EXPECT_TRUE(grid->TrySetOutgoingLink(0, 2));
    EXPECT_TRUE(grid->IsOutgoingActive(0));
    EXPECT_FLOAT_EQ(grid->GetOutgoingLinkSuppressSecondsRemaining(0), 0.0f);
    EXPECT_EQ(grid->GetActiveOutgoingLinkCount(0), 2);
}

// The board-wide question agrees with asking every socket, through each way suppression starts
// and ends; a socket switched off without a duration has no time left.
TEST(SoulBoardGridLinks, AnySuppressTimeRemainingAgreesWithEverySocket) {
    auto grid = MakeGrid(4, 4, nullptr, AllSockets(4), {{0, 1}, {1, 2}, {2, 3}});
    // The slow reference answer, taken from the per-socket getter, against which the board-wide
    // answer is compared after each step.
    const auto anyBySocket = [&] {
        for (int i = 0; i < grid->SocketCount(); ++i)
            if (grid->GetOutgoingLinkSuppressSecondsRemaining(i) > 0.0f) return true;
        return false;
    };
    // The steps share one grid and build on each other, so their order matters. Socket 3 gets 2 s
    // although it has no outgoing link; a tick of 1.5 leaves 0.5, and a tick of 1.0 then ends it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"off without duration", [&] { grid->SetOutgoingLinkActive(grid->GetSocket(0), false, 0.0f); }},
        {"off for 2 s", [&] { grid->SetOutgoingLinkActive(grid->GetSocket(3), false, 2.0f); }},
        {"tick part way", [&] { grid->TickOutgoingLinkSuppression(1.5f); }},
        {"tick past the end", [&] { grid->TickOutgoingLinkSuppression(1.0f); }},
        {"endpoint", [&] { grid->SuppressLinksAtSocketEndpoint(2, 3.0f); }},
        {"back on", [&] { grid->SetOutgoingLinkActive(grid->GetSocket(1), true, 0.0f); }},
        {"back on", [&] { grid->SetOutgoingLinkActive(grid->GetSocket(2), true, 0.0f); }},
        {"all occupied", [&] { grid->SuppressAllOccupiedOutgoingLinks(4.0f); }},
        {"restored for edit", [&] { grid->RestoreOutgoingLinksForEdit(); }},
    };
    // Read by the same index as steps, so the two lists must grow together. After the endpoint
    // step, switching socket 1 on still leaves time somewhere, and switching socket 2 on ends it.
    const std::vector<bool> expected = {false, true, true, false, true, true, false, true, false};
    EXPECT_FALSE(grid->AnyOutgoingLinkSuppressTimeRemaining());
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k].second();
        EXPECT_EQ(grid->AnyOutgoingLinkSuppressTimeRemaining(), expected[k]) << k << " " << steps[k].first;
        EXPECT_EQ(grid->AnyOutgoingLinkSuppressTimeRemaining(), anyBySocket()) << k << " " << steps[k].first;
    }
}

TEST(SoulBoardGridLinks, RefusedReverseLeavesTheLinkInPlace) {
    // Reversing 1->2 into 2->1 is refused because 2 already stores its one link.
    auto grid = MakeGrid(4, 4, nullptr, AllSockets(4), {{0, 1}, {1, 2}, {2, 3}});
    EXPECT_FALSE(grid->TryApplyReverseOutgoingLink(1, 2));
    EXPECT_TRUE(grid->HasStoredOutgoingLink(1, 2));
    EXPECT_FALSE(grid->HasStoredOutgoingLink(2, 1));
    EXPECT_FALSE(grid->TryApplyReverseOutgoingLink(3, 2));  // no such link
    // Here socket 1 stores nothing, so it has room for the reversed link and 0->1 becomes 1->0.
    auto open = MakeGrid(3, 4, nullptr, AllSockets(3), {{0, 1}});
    EXPECT_TRUE(open->TryApplyReverseOutgoingLink(0, 1));
    EXPECT_TRUE(open->HasStoredOutgoingLink(1, 0));
    EXPECT_FALSE(open->HasStoredOutgoingLink(0, 1));
}

TEST(SoulBoardGridLinks, ChordWhoseNeighbourLeftCanNoLongerBePreviewedForRemoval) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<TriangleRule>());
    auto grid = MakeGrid(3, 4, &rules, AllSockets(3));
    grid->SetLinkAdjacency(LineAdjacency());
    // 0 and 2 are not neighbours in the line; the amulet admits this chord only while their common
    // neighbour, socket 1, is occupied.
    ASSERT_TRUE(grid->TrySetOutgoingLink(0, 2));
    EXPECT_EQ(grid->EvaluateOutgoingLinkPreview(0, 2), Preview::CanRemove);
    ASSERT_TRUE(grid->TryRemoveSoul(1));
    // Removing soul 1 drops the links that touch socket 1. The chord merely depended on it, so it
    // stays stored.
    EXPECT_TRUE(grid->HasStoredOutgoingLink(0, 2));
    EXPECT_EQ(grid->EvaluateOutgoingLinkPreview(0, 2), Preview::None);
    // Adjacency outranks the rule that a stored link is accepted unchanged; otherwise this would
    // return true.
    EXPECT_FALSE(grid->TrySetOutgoingLink(0, 2));
    // A refused reverse still keeps the chord.
    EXPECT_FALSE(grid->TryApplyReverseOutgoingLink(0, 2));
    EXPECT_TRUE(grid->HasStoredOutgoingLink(0, 2));
}

TEST(SoulBoardGridTopology, FlushRunsHooksOnceAndMarksTriangles) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<TriangleRule>());
    // The chain 0->1->2 already fills the limit of 3, so the closing link 2->0 is admitted only
    // through the triangle rule.
    auto grid = MakeGrid(4, 3, &rules, AllSockets(4), {{0, 1}, {1, 2}, {2, 0}});
    int topologyEvents = 0;
    grid->OnTopologyChanged.Add([&] { ++topologyEvents; });
    grid->FlushTopologyIfDirty();
    // The first flush cleared the dirty mark, so this one raises no second event.
    grid->FlushTopologyIfDirty();
    EXPECT_EQ(topologyEvents, 1);
    // The reference is kept across the next flush, and the later checks rely on the grid updating
    // this same result object.
    const auto& result = grid->LastTopologyResult();
    EXPECT_EQ(result.ActiveOutgoingLinkCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(result.IsSocketInTriangleCycle(i)) << i;
    EXPECT_FALSE(result.IsSocketInTriangleCycle(3));
    EXPECT_FALSE(result.IsSocketInTriangleCycle(-1));

    // Switching socket 0 off silences 0->1 and breaks the cycle. The other two links remain
    // active, but no socket counts as part of a triangle any more.
    grid->SetOutgoingLinkActive(grid->GetSocket(0), false, 0.0f);
    grid->FlushTopologyIfDirty();
    EXPECT_EQ(result.ActiveOutgoingLinkCount(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(result.IsSocketInTriangleCycle(i)) << i;
}

TEST(SoulBoardGridTopology, ChainDepthsFollowActiveLinksAndCapOnCycles) {
    RunRuleAggregator rules;
    rules.Register(std::make_shared<ChainBonus>(10));
    auto grid = MakeGrid(5, 4, &rules, AllSockets(5), {{0, 1}, {1, 2}, {3, 2}});
    std::vector<int> depths(5, -1);
    grid->FillActiveIncomingChainDepthsForAmplificationVisual(depths);
    // Depth counts links on the longest active way in: socket 2 takes 2 from 0->1->2 rather than 1
    // from 3->2. The length below counts sockets, hence 3 for the same chain.
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 0, 0}));
    EXPECT_EQ(grid->GetActiveChainLengthFrom(0), 3);
    // A buffer with fewer entries than the board has sockets is left untouched, so the -1 values
    // survive.
    std::vector<int> tooShort(4, -1);
    grid->FillActiveIncomingChainDepthsForAmplificationVisual(tooShort);
    EXPECT_EQ(tooShort, (std::vector<int>(4, -1)));

    // The limit of 10 lets the loop close without the triangle rule. Round one sets socket 1 to 1,
    // socket 2 to 2 and socket 0 to 3; round two gives 4, 5 and 6; round three gives 7, 8 and 9,
    // listed by socket as 9, 7, 8.
    auto cycle = MakeGrid(3, 10, nullptr, AllSockets(3), {{0, 1}, {1, 2}, {2, 0}});
    std::vector<int> cyc(3, 0);
    cycle->FillActiveIncomingChainDepthsForAmplificationVisual(cyc);
    // Three rounds of relaxation in index order, each update seen at once: the values keep growing.
    EXPECT_EQ(cyc, (std::vector<int>{9, 7, 8}));
}

// A hook removes itself from the rules while a flush is walking over them.
TEST(SoulBoardGridTopology, TopologyHookThatUnregistersItselfMidFlush) {
    struct Counting final : Game::Core::SoulBoardModifierBase {
        void OnTopologyCalculated(const Game::Core::ISoulBoardGridView*, Game::Core::ILinkTopologyResult*) override {
            ++calls;
            // This comes last because the callback can give up the rules' reference to this
            // object; no member is touched after it.
            if (onCall) onCall();
        }
        int calls = 0;
        std::function<void()> onCall;
    };
    RunRuleAggregator rules;
    auto leaving = std::make_shared<Counting>();
    auto next = std::make_shared<Counting>();
    // Taken before the move below empties leaving. The callback captures this plain pointer,
    // because a shared one would make the object own itself and never be freed.
    Counting* raw = leaving.get();
    raw->onCall = [&rules, raw] { rules.Unregister(raw); };
    rules.Register(std::move(leaving));  // the rules hold the only reference
    rules.Register(next);
    auto grid = MakeGrid(3, 4, &rules, AllSockets(3), {{0, 1}});
    grid->FlushTopologyIfDirty();
    EXPECT_EQ(next->calls, 0);  // it moved into the removed hook's place during the walk
    // The grid is clean after the first flush, so without this mark the next one would not run the
    // hooks again.
    grid->MarkTopologyDirty();
    grid->FlushTopologyIfDirty();
    EXPECT_EQ(next->calls, 1);
    EXPECT_EQ(rules.BoardModifiers().size(), 1u);
}
