#pragma once

namespace Game::InGame::Battle {

// How a wave battle ended.
enum class BattleEndReason : int {
    PartyWiped = 0,
    WaveCleared = 1,
    RunVictory = 2,
};

}  // namespace Game::InGame::Battle
