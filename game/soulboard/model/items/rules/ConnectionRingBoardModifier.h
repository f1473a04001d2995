#pragma once
#include "game/data/core/SoulBoardModifierBase.h"

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Items::Rules {

// The connection ring item: one more outgoing link for a socket that holds a hero soul.
class ConnectionRingBoardModifier final : public Core::SoulBoardModifierBase {
public:
    explicit ConnectionRingBoardModifier(Core::ISoulBoardRunHost* runHost) : _runHost(runHost) {}
    int ModifyMaxOutgoingLinks(const Core::ISoulSocketView* socket, int baseOutgoing) override;

private:
    Core::ISoulBoardRunHost* _runHost;
};

}  // namespace Game::InGame::Items::Rules
