#pragma once

namespace Game::Core {

class ISoulSocketView;
class ISoulBoardGridView;
class ILinkTopologyResult;

// A rule hook that changes the board's link rules. The asking side feeds each hook the
// previous hook's result, in registration order.
class ISoulBoardModifier {
public:
    virtual ~ISoulBoardModifier() = default;
    virtual int ModifyMaxChainLength(int baseLength) = 0;
    virtual int ModifyMaxOutgoingLinks(const ISoulSocketView* socket, int baseOutgoing) = 0;
    virtual float ModifyTransferRate(int stepIndexFromSource, float baseRateForStep) = 0;
    // Called after every new topology computation; may mark sockets in the result.
    virtual void OnTopologyCalculated(const ISoulBoardGridView* grid, ILinkTopologyResult* result) = 0;
};

}  // namespace Game::Core
