/*
 * Passes a refresh request on to the grid's flush, which does nothing while the topology is clean.
 */
#include "game/soulboard/SoulBoardPanelRegistry.h"

#include "game/soulboard/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void SoulBoardPanelRegistry::RefreshAllPanels(SoulBoardGrid* grid) {
    if (grid) grid->FlushTopologyIfDirty();
}

}  // namespace Game::InGame::SoulBoard
