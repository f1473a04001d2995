#pragma once
#include "game/data/core/ITriangleAmuletLinkRule.h"
#include "game/data/core/SoulBoardModifierBase.h"

namespace Game::InGame::Items::Rules {

// The triangle amulet item: switches on the triangle link rule and marks the triangle members
// after every topology computation.
class TriangleAmuletBoardModifier final : public Core::SoulBoardModifierBase, public Core::ITriangleAmuletLinkRule {
public:
    void OnTopologyCalculated(const Core::ISoulBoardGridView* grid, Core::ILinkTopologyResult* result) override;
};

}  // namespace Game::InGame::Items::Rules
