/*
 * Adds and removes the presenter's three handlers on the runtime's events. A flag and a remembered
 * runtime keep the two operations paired.
 */
#include "game/soulboard/model/SoulBoardPresenter.h"

#include "game/soulboard/model/SoulBoardRuntime.h"

namespace Game::InGame::SoulBoard {

void SoulBoardPresenter::WireRuntimeSubscriptions() {
    // Without this check a second call would add every handler again and overwrite the tokens
    // needed to remove the first set.
    if (_runtimeSubscriptionsWired) return;
    SoulBoardRuntime* runtime = _boardRuntime.get();
    // The flag stays false here, so a later call can still do the wiring.
    if (!runtime) return;
    _occupancyToken = runtime->OnOccupancyChanged.Add(this, [this] { HandleOccupancyChanged(); });
    _topologyToken = runtime->OnTopologyChanged.Add(this, [this] { HandleTopologyChanged(); });
    _locksToken = runtime->OnSocketLocksChanged.Add(this, [this] { HandleOccupancyChanged(); });
    _wiredRuntime = runtime;
    _runtimeSubscriptionsWired = true;
}

void SoulBoardPresenter::UnwireRuntimeSubscriptions() {
    if (!_runtimeSubscriptionsWired) return;
    // The remembered runtime is used because the tokens came from its events, and _boardRuntime
    // may point elsewhere by now.
    if (SoulBoardRuntime* runtime = _wiredRuntime.get()) {
        runtime->OnOccupancyChanged.Remove(_occupancyToken);
        runtime->OnTopologyChanged.Remove(_topologyToken);
        runtime->OnSocketLocksChanged.Remove(_locksToken);
    }
    _wiredRuntime.reset();
    _runtimeSubscriptionsWired = false;
}

}  // namespace Game::InGame::SoulBoard
