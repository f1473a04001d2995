/*
 * Keeps a map node's links in a fixed array of which only the first OutgoingLinkCount entries are
 * valid. Clearing resets just the count, so every read is bounded by it and old entries are
 * ignored.
 */
#include "game/data/core/ExplorationOfferSlot.h"

namespace Game::Core {

bool ExplorationOfferSlot::TryAddOutgoingLink(int nextSlotIndex) {
    // The capacity test must come before the write, since the count is also the index of the next
    // free entry. With links 2 and 0 stored, adding 2 fails and adding 1 goes to index 2.
    if (nextSlotIndex < 0 || HasOutgoingLinkTo(nextSlotIndex) || OutgoingLinkCount >= MaxOutgoingLinks) return false;
    _outgoingNextSlotIndices[static_cast<size_t>(OutgoingLinkCount)] = nextSlotIndex;
    ++OutgoingLinkCount;
    return true;
}

bool ExplorationOfferSlot::HasOutgoingLinkTo(int nextSlotIndex) const {
    for (int i = 0; i < OutgoingLinkCount; ++i) {
        if (_outgoingNextSlotIndices[static_cast<size_t>(i)] == nextSlotIndex) return true;
    }
    return false;
}

int ExplorationOfferSlot::GetOutgoingLink(int linkIndex) const {
    if (linkIndex < 0 || linkIndex >= OutgoingLinkCount) return -1;
    return _outgoingNextSlotIndices[static_cast<size_t>(linkIndex)];
}

bool ExplorationOfferSlot::TryCopyBattleMonsterIdsTo(std::vector<std::string>* sink) const {
    if (sink == nullptr) return false;
    // Cleared before the empty check, so a node without ids leaves no monsters from an earlier
    // copy in the sink.
    sink->clear();
    if (BattleMonsterIds.empty()) return false;
    sink->insert(sink->end(), BattleMonsterIds.begin(), BattleMonsterIds.end());
    return true;
}

}  // namespace Game::Core
