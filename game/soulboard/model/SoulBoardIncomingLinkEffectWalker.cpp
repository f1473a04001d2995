/*
 * Follows active links backwards from a target with an explicit stack and hands each occupied
 * source to the visitor. Each round pops one trace, visits its occupant, then has the enumerator
 * push the sources one step further out.
 */
#include "game/soulboard/model/SoulBoardIncomingLinkEffectWalker.h"

#include <cstdint>
#include <vector>

#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardIncomingLinkEnumerator.h"

namespace Game::InGame::SoulBoard {

void SoulBoardIncomingLinkEffectWalker::Walk(SoulBoardGrid* grid, int targetSocketIndex, const TryVisit& tryVisit) {
    if (!grid || !tryVisit) return;
    // A visitor may drop the grid's last owner; keep it for the walk.
    const auto keepAlive = grid->weak_from_this().lock();
    std::vector<uint8_t> visited(static_cast<size_t>(grid->SocketCount()), 0);
    std::vector<SoulBoardIncomingLinkTrace> stack;
    stack.reserve(8);
    SoulBoardIncomingLinkEnumerator::EnqueueIncomingSources(grid, targetSocketIndex, 0, -1, &stack);
    while (!stack.empty()) {
        const SoulBoardIncomingLinkTrace trace = stack.back();
        stack.pop_back();
        // A socket is pushed once per link found into a reached socket, so it can turn up several
        // times. The first pop counts and later ones are dropped, which also ends the walk on a
        // loop. The step reported is that of the path popped first, which need not be the
        // shortest.
        if (!grid->IsValidSocketIndex(trace.SocketIndex) || visited[static_cast<size_t>(trace.SocketIndex)]) continue;
        visited[static_cast<size_t>(trace.SocketIndex)] = 1;
        // Copied: the visitor may change the board.
        const std::string occupant = grid->GetOccupantSoulStringId(trace.SocketIndex);
        if (!occupant.empty()) tryVisit(trace, occupant);
        // Runs after the visitor, so links it changed are read in their new state. For a chain 3
        // -> 2 -> 1 walked from 1, the traces are (2, 0, 2) and then (3, 1, 2).
        SoulBoardIncomingLinkEnumerator::EnqueueIncomingSources(grid, trace.SocketIndex, trace.LinkStepIndex + 1,
                                                                trace.SocketIndex, &stack);
    }
}

}  // namespace Game::InGame::SoulBoard
