#pragma once
#include <memory>
#include <vector>

#include "game/data/core/ExplorationWaveOffer.h"

namespace Game::Core {

// The run's exploration map: one wave offer per wave, index = wave - 1, null while not rolled.
class ExplorationPathMap {
public:
    static constexpr int DefaultMaxWaveCount = 10;

    ExplorationPathMap() { Configure(DefaultMaxWaveCount); }

    int MaxWaveCount = 0;
    std::vector<std::shared_ptr<ExplorationWaveOffer>> Waves;
    int ActivePickWaveIndex = 0;     // the wave whose node is picked next
    int HighestClearedWaveIndex = 0;

    // A count of 0 or less becomes 10; every wave is left empty.
    void Configure(int maxWaveCount);
    // Null for a wave outside 1..MaxWaveCount or not yet rolled.
    std::shared_ptr<ExplorationWaveOffer> GetWave(int waveIndex1Based) const;
};

}  // namespace Game::Core
