/*
 * Fills in triangle membership on a link topology result, leaving the search itself to
 * TriangleLinkCycleDetector; a missing grid or result is skipped.
 */
#include "game/soulboard/model/items/rules/TriangleAmuletBoardModifier.h"

#include "game/soulboard/model/TriangleLinkCycleDetector.h"

namespace Game::InGame::Items::Rules {

void TriangleAmuletBoardModifier::OnTopologyCalculated(const Core::ISoulBoardGridView* grid, Core::ILinkTopologyResult* result) {
    if (grid && result) SoulBoard::TriangleLinkCycleDetector::PopulateTriangleMembership(grid, result);
}

}  // namespace Game::InGame::Items::Rules
