#pragma once

namespace Game::InGame::SoulBoard {

// The wave and run seed a wave-end board reset draws from.
struct SoulBoardWaveEndContext {
    int WaveIndex1Based = 0;
    int RunSeed = 0;

    constexpr SoulBoardWaveEndContext() = default;
    constexpr SoulBoardWaveEndContext(int waveIndex1Based, int runSeed) : WaveIndex1Based(waveIndex1Based), RunSeed(runSeed) {}
    constexpr bool IsValidForShuffle() const { return WaveIndex1Based > 0; }
};

}  // namespace Game::InGame::SoulBoard
