#pragma once
#include <span>
#include <string>

namespace Game::Core {

// Read access to the board's occupancy and active links.
class ISoulBoardGridView {
public:
    virtual ~ISoulBoardGridView() = default;
    virtual int SocketCount() const = 0;
    virtual bool IsSocketOccupied(int socketIndex) const = 0;
    // The occupant id; empty when the socket is empty or the index is out of range.
    virtual const std::string& GetOccupantSoulStringId(int socketIndex) const = 0;
    // Writes the active targets of `fromSocket` (a proposed link proposalFrom->proposalTo counts
    // as present) and returns how many were written.
    virtual int FillActiveOutgoingTargets(int fromSocket, int proposalFrom, int proposalTo,
                                          std::span<int> scratchOut) const = 0;
    virtual bool HasActiveOutgoingLink(int fromSocket, int toSocket) const = 0;
};

}  // namespace Game::Core
