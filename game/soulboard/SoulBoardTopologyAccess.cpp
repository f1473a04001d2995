/*
 * Brings the grid's topology summary up to date before it is read; a null grid is skipped.
 */
#include "game/soulboard/SoulBoardTopologyAccess.h"

#include "game/soulboard/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void SoulBoardTopologyAccess::EnsureFresh(SoulBoardGrid* grid) {
    if (grid) grid->FlushTopologyIfDirty();
}

}  // namespace Game::InGame::SoulBoard
