/*
 * Hands the board grid and its runtime to battle code as plain pointers that it doesn't own.
 */
#include "game/battle/RuntimeBattleContext.h"

#include <stdexcept>

#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::Battle {

RuntimeBattleContext::RuntimeBattleContext(SoulBoard::SoulBoardGrid* grid, SoulBoard::SoulBoardRuntime* soulBoardRuntime)
    : _grid(grid), _soulBoardRuntime(soulBoardRuntime) {
    // Only the grid is required; SoulBoardRuntime() may return null.
    if (!grid) throw std::invalid_argument("grid");
}

Core::ISoulBoardTopologyHost* RuntimeBattleContext::SoulBoard() const { return _grid; }

}  // namespace Game::InGame::Battle
