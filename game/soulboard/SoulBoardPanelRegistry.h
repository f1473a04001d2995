#pragma once

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// Refresh entry point of the board's views after a board change.
class SoulBoardPanelRegistry {
public:
    // Flushes the grid's topology; the board panels refresh from it.
    static void RefreshAllPanels(SoulBoardGrid* grid);
};

}  // namespace Game::InGame::SoulBoard
