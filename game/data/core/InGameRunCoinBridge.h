#pragma once
#include "engine/core/Event.h"

namespace Game::Core {

// Process-wide notification of the run's coin total. The event outlives scenes: subscribers
// leave when they are hidden or destroyed.
class InGameRunCoinBridge {
public:
    static engine::Event<int> OnRunCoinChanged;

    // Raises the event with max(totalRunCoin, 0).
    static void NotifyRunCoinChanged(int totalRunCoin);
};

}  // namespace Game::Core
