/*
 * Relays three runtime events as a single refresh request while the component is wired. Enable and
 * start both try to wire, disable and destroy both unwire, and one flag makes the repeated calls
 * harmless.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Game::InGame::SoulBoard {

class SoulBoardRuntime;

// Turns occupancy, link and lock changes into one "refresh the board's views" event.
class SoulBoardPresenter : public engine::Component {
public:
    // Assigning another runtime while wired does not move the subscriptions; they stay on the old
    // one until the next unwire and wire.
    engine::Ref<SoulBoardRuntime> _boardRuntime;
    engine::Event<> OnBoardVisualRefreshRequested;

    void OnEnable() override { WireRuntimeSubscriptions(); }
    // A second chance: if _boardRuntime was still empty in OnEnable, the wiring happens here.
    void Start() override { WireRuntimeSubscriptions(); }
    void OnDisable() override { UnwireRuntimeSubscriptions(); }
    void OnDestroy() override { UnwireRuntimeSubscriptions(); }

private:
    void WireRuntimeSubscriptions();
    void UnwireRuntimeSubscriptions();
    void HandleOccupancyChanged() { OnBoardVisualRefreshRequested.Invoke(); }
    void HandleTopologyChanged() { OnBoardVisualRefreshRequested.Invoke(); }

    bool _runtimeSubscriptionsWired = false;
    engine::Ref<SoulBoardRuntime> _wiredRuntime;
    // The tokens mean something only while _runtimeSubscriptionsWired is true; unwiring leaves
    // their old values in place.
    engine::Event<>::Token _occupancyToken = 0;
    engine::Event<>::Token _topologyToken = 0;
    engine::Event<>::Token _locksToken = 0;
};

}  // namespace Game::InGame::SoulBoard
