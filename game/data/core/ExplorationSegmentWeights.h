#pragma once

namespace Game::Core {

enum class ExplorationProgressSegment : int {
    Early = 0,
    Mid = 1,
    Late = 2,
};

// The node type weights of a middle wave, in percent points of TotalPercent.
struct ExplorationSegmentWeights {
    static constexpr int TotalPercent = 100;

    int Battle = 0;
    int Rest = 0;
    int Shop = 0;
    int Event = 0;

    // Waves 2 .. maxWaveCount-1 (m of them) split in order into segment 0 of ceil(m/3) waves,
    // segment 1 of floor(m/3) waves (+1 when m mod 3 = 2) and segment 2 of the rest. False for
    // wave 1 or less, a wave at or beyond maxWaveCount, or maxWaveCount of 2 or less.
    static bool TryResolveSegment(int waveIndex1Based, int maxWaveCount, int& segment);
    // The weights of the wave's segment; false (all zero) where no segment resolves.
    static bool TryGetForWave(int waveIndex1Based, int maxWaveCount, ExplorationSegmentWeights& weights);
};

}  // namespace Game::Core
