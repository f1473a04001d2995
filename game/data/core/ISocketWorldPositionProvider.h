#pragma once
#include "engine/core/Math.h"

namespace Game::Core {

// Gives the battle-plane position of a board socket's slot.
class ISocketWorldPositionProvider {
public:
    virtual ~ISocketWorldPositionProvider() = default;
    virtual bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& position) const = 0;
};

}  // namespace Game::Core
