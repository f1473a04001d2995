/*
 * Draws the links between two adjacent waves of exploration nodes in three passes over one random
 * stream: ways in, missing ways out, then optional extras. Each pass takes its target row from
 * PickBiasedFromSlot, and links are stored only on the slots of the earlier wave. The number and
 * order of the draws decide which links a seed gives, so moving a pass or skipping a draw changes
 * the map.
 */
#include "game/run/ExplorationPathConnectionBuilder.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/data/core/ExplorationWaveOffer.h"

namespace Game::InGame::Services {

using Core::ExplorationOfferSlot;

int ExplorationPathConnectionBuilder::PickBiasedFromSlot(int count, int referenceIndex, int referenceCount,
                                                         engine::Random& rng) {
    if (count < 2) return 0;
    // Integer division rounds the scaled row down: count 4 with referenceIndex 1 of 3 gives 1 * 3
    // / 2 = 1, so the draw is among 0, 1 and 2. A lone reference row would divide by zero, hence
    // centre 0.
    const int center = referenceCount < 2 ? 0 : referenceIndex * (count - 1) / (referenceCount - 1);
    const int low = std::max(0, center - 1);
    const int high = std::min(center + 1, count - 1);
    return rng.Next(low, high + 1);
}

void ExplorationPathConnectionBuilder::ConnectAdjacentWaves(Core::ExplorationWaveOffer* fromWave,
                                                            Core::ExplorationWaveOffer* toWave,
                                                            engine::Random& rng) const {
    if (fromWave == nullptr || toWave == nullptr || fromWave->SlotCount <= 0 || toWave->SlotCount <= 0) return;
    const int fromCount = fromWave->SlotCount;
    const int toCount = toWave->SlotCount;
    // Old links must go first, because the second pass reads OutgoingLinkCount to find the nodes
    // still without a way out.
    for (int f = 0; f < fromCount; ++f) {
        if (ExplorationOfferSlot* slot = fromWave->GetSlot(f)) slot->ClearOutgoingLinks();
    }
    // Every node of the next wave has at least one way in.
    for (int t = 0; t < toCount; ++t) {
        const int f = PickBiasedFromSlot(fromCount, t, toCount, rng);
        if (ExplorationOfferSlot* slot = fromWave->GetSlot(f)) slot->TryAddOutgoingLink(t);
    }
    // Every node of this wave has at least one way out.
    for (int f = 0; f < fromCount; ++f) {
        ExplorationOfferSlot* slot = fromWave->GetSlot(f);
        if (slot == nullptr || slot->OutgoingLinkCount > 0) continue;
        const int t = PickBiasedFromSlot(toCount, f, fromCount, rng);
        slot->TryAddOutgoingLink(t);
    }
    for (int f = 0; f < fromCount; ++f) {
        ExplorationOfferSlot* slot = fromWave->GetSlot(f);
        if (slot == nullptr) continue;
        const int extraLinks = rng.Next(0, 2);
        for (int e = 0; e < extraLinks; ++e) {
            const int t = PickBiasedFromSlot(toCount, f, fromCount, rng);
            slot->TryAddOutgoingLink(t);  // an existing link is not added twice
        }
    }
}

}  // namespace Game::InGame::Services
