#include "game/data/core/ExplorationPathMap.h"

namespace Game::Core {

void ExplorationPathMap::Configure(int maxWaveCount) {
    if (maxWaveCount <= 0) maxWaveCount = DefaultMaxWaveCount;
    MaxWaveCount = maxWaveCount;
    Waves.assign(static_cast<size_t>(maxWaveCount), nullptr);
    ActivePickWaveIndex = 2;
    HighestClearedWaveIndex = 0;
}

std::shared_ptr<ExplorationWaveOffer> ExplorationPathMap::GetWave(int waveIndex1Based) const {
    if (waveIndex1Based < 1 || waveIndex1Based > MaxWaveCount) return nullptr;
    const auto index = static_cast<size_t>(waveIndex1Based - 1);
    if (index >= Waves.size()) return nullptr;
    return Waves[index];
}

}  // namespace Game::Core
