#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/core/ExplorationNodeType.h"

namespace Game::Core {

// One node of a wave on the exploration map, with its monsters and its links to the next wave.
class ExplorationOfferSlot {
public:
    static constexpr int MaxOutgoingLinks = 4;

    explicit ExplorationOfferSlot(ExplorationNodeType nodeType = ExplorationNodeType::NormalBattle)
        : NodeType(nodeType) {
        BattleMonsterIds.reserve(8);
    }

    ExplorationNodeType NodeType;
    int BattleMonsterCount = 0;                 // monsters of a battle or boss node
    std::vector<std::string> BattleMonsterIds;  // in spawn order
    int OutgoingLinkCount = 0;                  // the first entries of the link array that count

    void ClearOutgoingLinks() { OutgoingLinkCount = 0; }
    // False for a negative index, a link already present, or when all four links are used.
    bool TryAddOutgoingLink(int nextSlotIndex);
    bool HasOutgoingLinkTo(int nextSlotIndex) const;
    // The next wave's slot of that link; -1 outside 0..OutgoingLinkCount-1.
    int GetOutgoingLink(int linkIndex) const;
    // Replaces the sink's contents by the monster ids; false without a sink or without ids.
    bool TryCopyBattleMonsterIdsTo(std::vector<std::string>* sink) const;

private:
    std::array<int, MaxOutgoingLinks> _outgoingNextSlotIndices{};
};

}  // namespace Game::Core
