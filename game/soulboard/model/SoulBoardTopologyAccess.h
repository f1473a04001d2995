#pragma once

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// Every reader of link activity, chains or the topology summary calls EnsureFresh first.
class SoulBoardTopologyAccess {
public:
    static void EnsureFresh(SoulBoardGrid* grid);
};

}  // namespace Game::InGame::SoulBoard
