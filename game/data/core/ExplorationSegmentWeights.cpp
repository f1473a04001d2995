/*
 * Places a middle wave in the early, middle or late third of the run and gives that third's node
 * weights. The first and last waves belong to no segment.
 */
#include "game/data/core/ExplorationSegmentWeights.h"

namespace Game::Core {

bool ExplorationSegmentWeights::TryResolveSegment(int waveIndex1Based, int maxWaveCount, int& segment) {
    segment = 0;
    if (waveIndex1Based <= 1 || waveIndex1Based >= maxWaveCount || maxWaveCount <= 2) return false;
    // For 10 waves, 8 are split: third is 2 and rest is 2, so early and mid get 3 each. Waves 2-4
    // are early, 5-7 mid and 8-9 late.
    const int middleCount = maxWaveCount - 2;
    const int third = middleCount / 3;
    const int rest = middleCount % 3;
    const int early = third + (rest > 0 ? 1 : 0);
    const int mid = third + (rest == 2 ? 1 : 0);
    const int position = waveIndex1Based - 2;
    if (position < early) segment = 0;
    else if (position < early + mid) segment = 1;
    else segment = 2;
    return true;
}

}  // namespace Game::Core

namespace Game::Core {

bool ExplorationSegmentWeights::TryGetForWave(int waveIndex1Based, int maxWaveCount,
                                              ExplorationSegmentWeights& weights) {
    weights = ExplorationSegmentWeights{};
    int segment = 0;
    if (!TryResolveSegment(waveIndex1Based, maxWaveCount, segment)) return false;
    switch (static_cast<ExplorationProgressSegment>(segment)) {
        // Values follow the field order Battle, Rest, Shop, Event, and each row must add up to
        // TotalPercent.
        case ExplorationProgressSegment::Early: weights = {85, 10, 0, 5}; break;
        case ExplorationProgressSegment::Mid: weights = {65, 15, 10, 10}; break;
        case ExplorationProgressSegment::Late: weights = {55, 15, 15, 15}; break;
    }
    return true;
}

}  // namespace Game::Core
