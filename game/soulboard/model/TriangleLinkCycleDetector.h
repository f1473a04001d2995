#pragma once

namespace Game::Core {
class ISoulBoardGridView;
class ILinkTopologyResult;
}

namespace Game::InGame::SoulBoard {

// Marks every occupied socket that lies on a directed 3-cycle of active links.
class TriangleLinkCycleDetector {
public:
    static void PopulateTriangleMembership(const Core::ISoulBoardGridView* grid, Core::ILinkTopologyResult* result);
};

}  // namespace Game::InGame::SoulBoard
