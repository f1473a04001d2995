#pragma once

namespace Game::InGame {

// The run's phases.
enum class InGamePhase : int {
    None = 0,
    Exploration = 1,
    Edit = 2,
    Battle = 3,
    Augment = 4,
    RunResult = 5,
};

}  // namespace Game::InGame
