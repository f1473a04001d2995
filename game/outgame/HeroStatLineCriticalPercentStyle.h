#pragma once

namespace Game::OutGame {

// How a critical stat's raw value becomes a percent number on a stat line.
enum class HeroStatLineCriticalPercentStyle : int {
    CritChanceFromTable = 0,         // a fraction 0..1, or already percent points
    CritMultiplierHundredScale = 1,  // a multiplier shown times 100
};

}  // namespace Game::OutGame
