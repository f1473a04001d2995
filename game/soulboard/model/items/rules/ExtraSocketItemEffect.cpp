/*
 * Unlocks one locked socket, chosen with the given seed, and returns true only if the grid reports
 * one opened.
 */
#include "game/soulboard/model/items/rules/ExtraSocketItemEffect.h"

#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::Items::Rules {

bool ExtraSocketItemEffect::TryUnlockOneSocket(SoulBoard::SoulBoardGrid* grid, int randomSeed) {
    if (!grid || grid->LockedSocketCount() == 0) return false;
    return grid->UnlockRandomLockedSockets(1, randomSeed) > 0;
}

}  // namespace Game::InGame::Items::Rules
