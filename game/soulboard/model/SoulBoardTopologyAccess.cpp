/*
 * Forwards a request for current topology to the grid and ignores a null grid.
 */
#include "game/soulboard/model/SoulBoardTopologyAccess.h"

#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void SoulBoardTopologyAccess::EnsureFresh(SoulBoardGrid* grid) {
    if (grid) grid->FlushTopologyIfDirty();
}

}  // namespace Game::InGame::SoulBoard
