#pragma once

namespace Game::InGame::SoulBoard {

// One source found by the backward walk over a socket's incoming links.
struct SoulBoardIncomingLinkTrace {
    int SocketIndex = -1;
    int LinkStepIndex = 0;  // 0 = linked directly into the target
    int RelaySocketIndexTowardTarget = -1;  // the socket this source's link enters; a direct source itself

    constexpr SoulBoardIncomingLinkTrace() = default;
    constexpr SoulBoardIncomingLinkTrace(int socketIndex, int linkStepIndex, int relaySocketIndexTowardTarget)
        : SocketIndex(socketIndex), LinkStepIndex(linkStepIndex), RelaySocketIndexTowardTarget(relaySocketIndexTowardTarget) {}
    constexpr bool operator==(const SoulBoardIncomingLinkTrace&) const = default;
};

}  // namespace Game::InGame::SoulBoard
