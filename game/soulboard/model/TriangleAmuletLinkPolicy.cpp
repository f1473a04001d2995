/*
 * Decides which socket pairs may be linked beyond plain neighbours and which links may ignore the
 * chain limit. It keeps no state and reads the run rules and the grid on each call. The chord test
 * looks at adjacency and occupancy, whereas the triangle test follows active links and their
 * direction, so the two can disagree for the same pair.
 */
#include "game/soulboard/model/TriangleAmuletLinkPolicy.h"

#include <array>

#include "game/data/core/ITriangleAmuletLinkRule.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

bool TriangleAmuletLinkPolicy::IsActive(const Core::RunRuleAggregator* rules) {
    if (!rules) return false;
    bool active = false;
    rules->ForEachBoardModifier([&](Core::ISoulBoardModifier& m) {
        // The rule is recognised by its interface, not by an item id. The callback cannot stop the
        // walk, so the flag spares further casts after the first match.
        if (!active && dynamic_cast<const Core::ITriangleAmuletLinkRule*>(&m) != nullptr) active = true;
    });
    return active;
}

bool TriangleAmuletLinkPolicy::CanConnectSockets(const SoulBoardGrid* grid, const Core::RunRuleAggregator* rules,
                                                 int from, int to) {
    if (!grid) return false;
    // Neighbours pass without the amulet and without an occupancy check here; only a chord needs
    // both ends occupied.
    if (grid->AreSocketsAdjacentForLink(from, to)) return true;
    return IsActive(rules) && AllowsChordLink(grid, from, to);
}

bool TriangleAmuletLinkPolicy::AllowsChordLink(const SoulBoardGrid* grid, int from, int to) {
    if (!grid || from == to || !grid->IsValidSocketIndex(from) || !grid->IsValidSocketIndex(to)) return false;
    if (!grid->IsSocketOccupied(from) || !grid->IsSocketOccupied(to)) return false;
    if (grid->AreSocketsAdjacentForLink(from, to)) return false;
    for (int x = 0; x < grid->SocketCount(); ++x) {
        if (x == from || x == to || !grid->IsSocketOccupied(x)) continue;
        // With 0-1 and 1-2 adjacent but 0-2 not, the chord 0 to 2 is allowed while all three are
        // occupied and refused once socket 1 is empty.
        if (grid->AreSocketsAdjacentForLink(from, x) && grid->AreSocketsAdjacentForLink(x, to)) return true;
    }
    return false;
}

bool TriangleAmuletLinkPolicy::WouldCompleteTriangleCycle(const Core::ISoulBoardGridView* grid, int from, int to) {
    if (!grid || from == to || from < 0 || to < 0) return false;
    const int n = grid->SocketCount();
    if (from >= n || to >= n) return false;
    if (!grid->IsSocketOccupied(from) || !grid->IsSocketOccupied(to)) return false;
    // A link that is already active completes nothing new.
    if (grid->HasActiveOutgoingLink(from, to)) return false;
    std::array<int, SoulBoardGrid::OutgoingLinksStoragePerSocket> targets{};
    // The search starts at the far end, since from -> to closes a triangle when to -> x -> from is
    // already active. With 1 -> 2 and 2 -> 0 active, adding 0 -> 1 gives true, while 1 -> 0 gives
    // false because 0 has no link to follow.
    const int count = grid->FillActiveOutgoingTargets(to, -1, -1, targets);
    for (int k = 0; k < count; ++k) {
        const int x = targets[static_cast<size_t>(k)];
        if (x == from || x == to || !grid->IsSocketOccupied(x)) continue;
        if (grid->HasActiveOutgoingLink(x, from)) return true;
    }
    return false;
}

bool TriangleAmuletLinkPolicy::BypassesChainLengthLimit(const SoulBoardGrid* grid, const Core::RunRuleAggregator* rules,
                                                        int from, int to) {
    // Checks the rule first, so without the amulet no triangle search runs.
    return IsActive(rules) && WouldCompleteTriangleCycle(grid, from, to);
}

}  // namespace Game::InGame::SoulBoard
