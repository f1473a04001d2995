#pragma once

namespace Game::InGame::SoulBoard {

// How the rail texture maps along a lane.
enum class SoulBoardLinkRailUvMode : int {
    Stretch = 0,  // once over the lane
    Repeat = 1,   // tiled along the lane
};

}  // namespace Game::InGame::SoulBoard
