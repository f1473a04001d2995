#pragma once
#include <vector>

#include "game/soulboard/model/SoulBoardIncomingLinkTrace.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// Pushes the active incoming sources of a socket onto a walk's stack.
class SoulBoardIncomingLinkEnumerator {
public:
    // For every socket in index order and every active link of it into the target, in slot order,
    // pushes (source, step, relay) with relay = the source at step 0, else the given relay.
    static void EnqueueIncomingSources(const SoulBoardGrid* grid, int targetSocketIndex, int linkStepIndex,
                                       int relaySocketIndexTowardTarget, std::vector<SoulBoardIncomingLinkTrace>* pending);
};

}  // namespace Game::InGame::SoulBoard
