#pragma once
#include <memory>

#include "game/data/core/InGameSessionBootstrap.h"

namespace Game::Core {

// The one-slot relay that carries the hand-over record across the scene change. Process-wide;
// only ConsumePending or SetPending(null) empties it.
class InGameSessionBootstrapRelay {
public:
    static bool HasPending();
    // Stores whatever it is given, replacing the record already there; no validation.
    static void SetPending(std::shared_ptr<InGameSessionBootstrap> bootstrap);
    // The waiting record (null when empty); the slot is empty afterwards.
    static std::shared_ptr<InGameSessionBootstrap> ConsumePending();

private:
    static std::shared_ptr<InGameSessionBootstrap> _pending;
};

}  // namespace Game::Core
