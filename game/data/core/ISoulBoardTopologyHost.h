#pragma once

namespace Game::Core {

class ISoulSocketView;

// What battle rules may change on the board's topology.
class ISoulBoardTopologyHost {
public:
    virtual ~ISoulBoardTopologyHost() = default;
    virtual void MarkTopologyDirty() = 0;
    virtual void SetOutgoingLinkActive(const ISoulSocketView* socket, bool active, float durationSeconds) = 0;
};

}  // namespace Game::Core
