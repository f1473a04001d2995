#pragma once

namespace Game::Core {

enum class ExplorationNodeType : int {
    NormalBattle = 0,
    Rest = 1,
    Shop = 2,
    Event = 3,
    Boss = 4,
};

}  // namespace Game::Core
