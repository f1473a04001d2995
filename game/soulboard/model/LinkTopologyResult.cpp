/*
 * Stores one byte per socket telling whether it lies in a triangle. Marks for indices outside the
 * array are dropped and read back as false, so the array has to be sized before marking.
 */
#include "game/soulboard/model/LinkTopologyResult.h"

#include <algorithm>

namespace Game::InGame::SoulBoard {

void LinkTopologyResult::EnsureTriangleMembershipCapacity(int socketCount) {
    if (socketCount <= 0) return;
    // An array that is already large enough keeps its marks; clearing them is a separate call.
    if (_socketInTriangleCycle.size() < static_cast<size_t>(socketCount)) {
        _socketInTriangleCycle.assign(static_cast<size_t>(socketCount), 0);
    }
}

void LinkTopologyResult::ClearTriangleMembership() {
    std::fill(_socketInTriangleCycle.begin(), _socketInTriangleCycle.end(), uint8_t{0});
}

void LinkTopologyResult::MarkSocketInTriangleCycle(int socketIndex) {
    if (socketIndex < 0 || static_cast<size_t>(socketIndex) >= _socketInTriangleCycle.size()) return;
    _socketInTriangleCycle[static_cast<size_t>(socketIndex)] = 1;
}

bool LinkTopologyResult::IsSocketInTriangleCycle(int socketIndex) const {
    if (socketIndex < 0 || static_cast<size_t>(socketIndex) >= _socketInTriangleCycle.size()) return false;
    return _socketInTriangleCycle[static_cast<size_t>(socketIndex)] != 0;
}

}  // namespace Game::InGame::SoulBoard
