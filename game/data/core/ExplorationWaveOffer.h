#pragma once
#include <array>
#include <memory>

#include "game/data/core/ExplorationOfferSlot.h"

namespace Game::Core {

// One wave of the exploration map: up to four nodes, the first SlotCount of them used.
class ExplorationWaveOffer {
public:
    static constexpr int MaxSlotsPerWave = 4;

    int SlotCount = 0;
    std::array<std::shared_ptr<ExplorationOfferSlot>, MaxSlotsPerWave> Slots;
    int SelectedSlotIndex = -1;  // the committed slot; valid only within 0..SlotCount-1

    bool IsCommitted() const { return SelectedSlotIndex >= 0 && SelectedSlotIndex < SlotCount; }
};

}  // namespace Game::Core
