#pragma once

namespace Game::Core {
class ISoulBoardGridView;
class RunRuleAggregator;
}

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// The triangle amulet's link rule: chords between non-neighbours that share an occupied
// neighbour, and links that close a directed triangle ignore the chain limit.
class TriangleAmuletLinkPolicy {
public:
    static bool IsActive(const Core::RunRuleAggregator* rules);
    static bool CanConnectSockets(const SoulBoardGrid* grid, const Core::RunRuleAggregator* rules, int from, int to);
    static bool AllowsChordLink(const SoulBoardGrid* grid, int from, int to);
    static bool WouldCompleteTriangleCycle(const Core::ISoulBoardGridView* grid, int from, int to);
    static bool BypassesChainLengthLimit(const SoulBoardGrid* grid, const Core::RunRuleAggregator* rules, int from, int to);
};

}  // namespace Game::InGame::SoulBoard
