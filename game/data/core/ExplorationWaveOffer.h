#pragma once
#include <array>
#include <memory>

#include "game/data/core/ExplorationOfferSlot.h"

namespace Game::Core {

// One wave of the exploration map: up to four nodes, the first SlotCount of them used.
class ExplorationWaveOffer {
public:
    static constexpr int MaxSlotsPerWave = 4;

    int WaveIndex = 0;  // 1-based
    int SlotCount = 0;
    std::array<std::shared_ptr<ExplorationOfferSlot>, MaxSlotsPerWave> Slots;
    int SelectedSlotIndex = -1;  // the committed slot; valid only within 0..SlotCount-1

    bool IsCommitted() const { return SelectedSlotIndex >= 0 && SelectedSlotIndex < SlotCount; }
    // The slot at that index when it lies within SlotCount, else null.
    ExplorationOfferSlot* GetSlot(int slotIndex) const {
        if (slotIndex < 0 || slotIndex >= SlotCount || slotIndex >= MaxSlotsPerWave) return nullptr;
        return Slots[static_cast<size_t>(slotIndex)].get();
    }
    // The committed slot's type; NormalBattle when none is committed.
    ExplorationNodeType GetCommittedNodeType() const {
        const ExplorationOfferSlot* slot = IsCommitted() ? GetSlot(SelectedSlotIndex) : nullptr;
        return slot != nullptr ? slot->NodeType : ExplorationNodeType::NormalBattle;
    }
};

}  // namespace Game::Core
