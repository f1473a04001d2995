#pragma once
#include <memory>
#include <vector>

#include "game/data/core/ExplorationWaveOffer.h"

namespace Game::Core {

// The run's exploration map: one wave offer per wave, index = wave - 1, null while not rolled.
class ExplorationPathMap {
public:
    static constexpr int DefaultMaxWaveCount = 10;
    // More waves than a run can play; a table value above it is cut to it.
    static constexpr int MaxConfigurableWaveCount = 1000;

    ExplorationPathMap() { Configure(DefaultMaxWaveCount); }

    int MaxWaveCount = 0;
    std::vector<std::shared_ptr<ExplorationWaveOffer>> Waves;
    int ActivePickWaveIndex = 0;     // the wave whose node is picked next
    int HighestClearedWaveIndex = 0;

    // A count of 0 or less becomes 10, one above MaxConfigurableWaveCount is cut to it (logged);
    // every wave is left empty.
    void Configure(int maxWaveCount);
    // Null for a wave outside 1..MaxWaveCount or not yet rolled.
    std::shared_ptr<ExplorationWaveOffer> GetWave(int waveIndex1Based) const;

    // True only for a slot of the active pick wave (above 1, not yet committed) that the previous
    // wave's committed slot links to.
    bool IsSlotReachable(int waveIndex1Based, int slotIndex) const;
    // Commits a reachable slot and moves the pick to the next wave (it stays on the last one).
    // pickedType is NormalBattle when the pick is refused.
    bool TryCommitPick(int waveIndex1Based, int slotIndex, ExplorationNodeType& pickedType);
};

}  // namespace Game::Core
