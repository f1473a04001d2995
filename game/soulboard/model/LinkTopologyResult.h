#pragma once
#include <cstdint>
#include <vector>

#include "game/data/core/ILinkTopologyResult.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// The board's link summary with its per-socket triangle marks.
class LinkTopologyResult final : public Core::ILinkTopologyResult {
public:
    bool HasValidTopology() const override { return _hasValidTopology; }
    int ActiveOutgoingLinkCount() const { return _activeOutgoingLinkCount; }

    // Nothing for a count <= 0; a missing or shorter array is replaced by an all-false one of
    // exactly that count (earlier marks are lost).
    void EnsureTriangleMembershipCapacity(int socketCount) override;
    void ClearTriangleMembership() override;
    void MarkSocketInTriangleCycle(int socketIndex) override;
    bool IsSocketInTriangleCycle(int socketIndex) const override;

private:
    friend class SoulBoardGrid;
    std::vector<uint8_t> _socketInTriangleCycle;  // empty until first sized
    bool _hasValidTopology = false;
    int _activeOutgoingLinkCount = 0;
};

}  // namespace Game::InGame::SoulBoard
