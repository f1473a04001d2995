#pragma once

namespace Game::Core {

// The board's link summary after a topology computation, with its triangle marks.
class ILinkTopologyResult {
public:
    virtual ~ILinkTopologyResult() = default;
    virtual bool HasValidTopology() const = 0;
    virtual void EnsureTriangleMembershipCapacity(int socketCount) = 0;
    virtual void ClearTriangleMembership() = 0;
    virtual void MarkSocketInTriangleCycle(int socketIndex) = 0;
    virtual bool IsSocketInTriangleCycle(int socketIndex) const = 0;
};

}  // namespace Game::Core
