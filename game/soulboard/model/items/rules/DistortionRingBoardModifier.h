#pragma once
#include "game/data/core/SoulBoardModifierBase.h"

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Items::Rules {

// The distortion ring item: one more outgoing link for every occupied socket.
class DistortionRingBoardModifier final : public Core::SoulBoardModifierBase {
public:
    explicit DistortionRingBoardModifier(Core::ISoulBoardRunHost* runHost) : _runHost(runHost) {}
    int ModifyMaxOutgoingLinks(const Core::ISoulSocketView* socket, int baseOutgoing) override;

private:
    Core::ISoulBoardRunHost* _runHost;
};

}  // namespace Game::InGame::Items::Rules
