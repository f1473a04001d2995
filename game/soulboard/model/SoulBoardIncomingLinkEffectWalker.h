#pragma once
#include <functional>
#include <string>

#include "game/soulboard/model/SoulBoardIncomingLinkTrace.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// The backward walk from a socket over active incoming links, depth first.
class SoulBoardIncomingLinkEffectWalker {
public:
    // Called once per reached source with a soul on it; the result is ignored.
    using TryVisit = std::function<bool(const SoulBoardIncomingLinkTrace& trace, const std::string& occupantSoulStringId)>;

    static void Walk(SoulBoardGrid* grid, int targetSocketIndex, const TryVisit& tryVisit);
};

}  // namespace Game::InGame::SoulBoard
