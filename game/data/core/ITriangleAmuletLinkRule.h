#pragma once

namespace Game::Core {

// Marker carried by a board modifier that switches on the board's triangle link rule.
class ITriangleAmuletLinkRule {
public:
    virtual ~ITriangleAmuletLinkRule() = default;
};

}  // namespace Game::Core
