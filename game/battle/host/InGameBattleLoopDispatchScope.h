#pragma once
#include "game/battle/host/InGameBattleLoopController.h"

namespace Game::InGame::Battle {

// Marks the controller as having a call on the stack: a StopBattle inside keeps what the
// callers may still read until the outermost scope has returned.
class DispatchScope {
public:
    explicit DispatchScope(InGameBattleLoopController& controller) : _controller(controller) { ++_controller._dispatchDepth; }
    ~DispatchScope() {
        if (--_controller._dispatchDepth == 0) _controller.ReleaseRetiredObjects();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    InGameBattleLoopController& _controller;
};

}  // namespace Game::InGame::Battle
