#pragma once

namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
}

namespace Game::InGame::Items::Rules {

// The extra-socket item: unlocks one random locked socket for the rest of the run.
class ExtraSocketItemEffect {
public:
    static bool TryUnlockOneSocket(SoulBoard::SoulBoardGrid* grid, int randomSeed);
};

}  // namespace Game::InGame::Items::Rules
