#pragma once

namespace Game::Core {

// The progress segments of the map's middle waves.
class ExplorationSegmentWeights {
public:
    // Waves 2 .. maxWaveCount-1 (m of them) split in order into segment 0 of ceil(m/3) waves,
    // segment 1 of floor(m/3) waves (+1 when m mod 3 = 2) and segment 2 of the rest. False for
    // wave 1 or less, a wave at or beyond maxWaveCount, or maxWaveCount of 2 or less.
    static bool TryResolveSegment(int waveIndex1Based, int maxWaveCount, int& segment);
};

}  // namespace Game::Core
