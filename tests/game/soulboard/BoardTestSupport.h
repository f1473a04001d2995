#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/core/ITriangleAmuletLinkRule.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/data/core/SoulBoardModifierBase.h"
#include "game/soulboard/model/ISoulBoardSocketAdjacency.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/TriangleLinkCycleDetector.h"

namespace board_test {

using Game::InGame::SoulBoard::SoulBoardGrid;

// Adds to whatever base it is given, so a base of 3 with a bonus of 2 yields 5; a negative bonus
// shortens the chain.
struct ChainBonus final : Game::Core::SoulBoardModifierBase {
    explicit ChainBonus(int b) : bonus(b) {}
    int ModifyMaxChainLength(int baseLength) override { return baseLength + bonus; }
    int bonus;
};

// Ignores which socket is asked about, so the bonus applies equally to all of them.
struct OutgoingBonus final : Game::Core::SoulBoardModifierBase {
    explicit OutgoingBonus(int b) : bonus(b) {}
    int ModifyMaxOutgoingLinks(const Game::Core::ISoulSocketView*, int baseOutgoing) override { return baseOutgoing + bonus; }
    int bonus;
};

// Multiplies without clamping: a rate of 0.5 with factor 3 comes out as 1.5.
struct RateScale final : Game::Core::SoulBoardModifierBase {
    explicit RateScale(float f) : factor(f) {}
    float ModifyTransferRate(int, float rate) override { return rate * factor; }
    float factor;
};

// The triangle rule as the amulet switches it on: marker plus the membership fill.
struct TriangleRule final : Game::Core::SoulBoardModifierBase, Game::Core::ITriangleAmuletLinkRule {
    void OnTopologyCalculated(const Game::Core::ISoulBoardGridView* grid, Game::Core::ILinkTopologyResult* result) override {
        Game::InGame::SoulBoard::TriangleLinkCycleDetector::PopulateTriangleMembership(grid, result);
    }
};

// Neighbours given by a predicate; optionally not ready.
struct FnAdjacency final : Game::InGame::SoulBoard::ISoulBoardSocketAdjacency {
    FnAdjacency(bool ready, std::function<bool(int, int)> fn) : ready(ready), fn(std::move(fn)) {}
    bool IsReady() const override { return ready; }
    // Equal indices are rejected before the predicate runs, so fn never has to handle a socket
    // paired with itself. The ready flag is not consulted here.
    bool AreAdjacent(int a, int b) const override { return a != b && fn(a, b); }
    bool ready;
    std::function<bool(int, int)> fn;
};

// Sockets in one row: 2 and 3 are neighbours in either order, 2 and 4 are not. No grid width or
// row end is considered.
inline std::shared_ptr<FnAdjacency> LineAdjacency() {
    return std::make_shared<FnAdjacency>(true, [](int a, int b) { return a - b == 1 || b - a == 1; });
}

// A grid whose listed sockets hold souls "S<i>" and whose listed links were admitted.
inline std::shared_ptr<SoulBoardGrid> MakeGrid(int sockets, int baseChain, Game::Core::RunRuleAggregator* rules,
                                               const std::vector<int>& occupied,
                                               const std::vector<std::pair<int, int>>& links = {}) {
    auto grid = std::make_shared<SoulBoardGrid>(sockets, baseChain, rules);
    for (int i : occupied) grid->TryPlaceSoul(i, "S" + std::to_string(i));
    // Links go in after all the souls and in list order. A refused link is recorded as a non-fatal
    // failure, so the grid is still returned.
    for (auto [f, t] : links) {
        if (!grid->TrySetOutgoingLink(f, t)) ADD_FAILURE() << "setup link " << f << "->" << t << " refused";
    }
    return grid;
}

// For example, 3 gives 0, 1, 2; zero or less gives an empty list.
inline std::vector<int> AllSockets(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace board_test
