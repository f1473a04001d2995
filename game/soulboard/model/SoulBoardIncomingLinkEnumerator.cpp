/*
 * Finds what links into a socket by scanning the active links of the whole board, since the grid
 * lists links by source. Matches are appended, so entries already waiting in the caller's list
 * stay.
 */
#include "game/soulboard/model/SoulBoardIncomingLinkEnumerator.h"

#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void SoulBoardIncomingLinkEnumerator::EnqueueIncomingSources(const SoulBoardGrid* grid, int targetSocketIndex, int linkStepIndex,
                                                             int relaySocketIndexTowardTarget,
                                                             std::vector<SoulBoardIncomingLinkTrace>* pending) {
    if (!grid || !pending) return;
    const int n = grid->SocketCount();
    for (int s = 0; s < n; ++s) {
        const int count = grid->GetActiveOutgoingLinkCount(s);
        for (int k = 0; k < count; ++k) {
            int to = -1;
            if (!grid->TryGetActiveOutgoingTargetAt(s, k, to) || to != targetSocketIndex) continue;
            // A direct source is its own relay: link 4 -> 2 with target 2 gives (4, 0, 4). One
            // step out, link 7 -> 4 with relay 4 gives (7, 1, 4).
            pending->emplace_back(s, linkStepIndex, linkStepIndex == 0 ? s : relaySocketIndexTowardTarget);
        }
    }
}

}  // namespace Game::InGame::SoulBoard
