/*
 * Holds the shared coin event and raises it with negative totals turned into 0.
 */
#include "game/data/core/InGameRunCoinBridge.h"

namespace Game::Core {

engine::Event<int> InGameRunCoinBridge::OnRunCoinChanged;

void InGameRunCoinBridge::NotifyRunCoinChanged(int totalRunCoin) {
    OnRunCoinChanged.Invoke(totalRunCoin > 0 ? totalRunCoin : 0);
}

}  // namespace Game::Core
