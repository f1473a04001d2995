/*
 * Moves one shared record through a static pointer; taking it swaps in null in the same step, so a
 * second take without a new set yields null.
 */
#include "game/data/core/InGameSessionBootstrapRelay.h"

#include <utility>

namespace Game::Core {

std::shared_ptr<InGameSessionBootstrap> InGameSessionBootstrapRelay::_pending;

bool InGameSessionBootstrapRelay::HasPending() { return _pending != nullptr; }

void InGameSessionBootstrapRelay::SetPending(std::shared_ptr<InGameSessionBootstrap> bootstrap) {
    _pending = std::move(bootstrap);
}

std::shared_ptr<InGameSessionBootstrap> InGameSessionBootstrapRelay::ConsumePending() {
    return std::exchange(_pending, nullptr);
}

}  // namespace Game::Core
