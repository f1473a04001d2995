#pragma once
#include "game/data/core/IRuntimeBattleContext.h"

namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

// The battle context of one wave start or wave end, built over the board grid.
class RuntimeBattleContext final : public Core::IRuntimeBattleContext {
public:
    // A null grid throws std::invalid_argument.
    RuntimeBattleContext(SoulBoard::SoulBoardGrid* grid, SoulBoard::SoulBoardRuntime* soulBoardRuntime);

    Core::ISoulBoardTopologyHost* SoulBoard() const override;
    SoulBoard::SoulBoardGrid* Grid() const { return _grid; }
    SoulBoard::SoulBoardRuntime* SoulBoardRuntime() const { return _soulBoardRuntime; }

private:
    SoulBoard::SoulBoardGrid* _grid;
    SoulBoard::SoulBoardRuntime* _soulBoardRuntime;
};

}  // namespace Game::InGame::Battle
