#pragma once
#include "game/data/core/ISoulBoardModifier.h"

namespace Game::Core {

// Pass-through board modifier; concrete modifiers override what they change.
class SoulBoardModifierBase : public ISoulBoardModifier {
public:
    int ModifyMaxChainLength(int baseLength) override { return baseLength; }
    int ModifyMaxOutgoingLinks(const ISoulSocketView* /*socket*/, int baseOutgoing) override { return baseOutgoing; }
    float ModifyTransferRate(int /*stepIndexFromSource*/, float baseRateForStep) override { return baseRateForStep; }
    void OnTopologyCalculated(const ISoulBoardGridView* /*grid*/, ILinkTopologyResult* /*result*/) override {}
};

}  // namespace Game::Core
