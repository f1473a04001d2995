#pragma once

namespace Game::Core {

class ISoulSocketView;

// A run-time hero as rule hooks see it.
class IRuntimeHeroView {
public:
    virtual ~IRuntimeHeroView() = default;
    // The socket the hero's soul stands on; null while the hero is not placed.
    virtual const ISoulSocketView* OccupiedSocket() const = 0;
};

}  // namespace Game::Core
