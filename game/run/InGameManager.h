#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"

namespace Game::InGame {

// The run scene's root component. Owns the run's in-run state for the life of the scene.
class InGameManager : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    // The registered root; when none is registered (or it was destroyed), the first active one
    // in the loaded scenes is registered and returned. Null outside the run scene.
    static InGameManager* Instance();

    Game::Core::InRunState* RunState() override { return _runState.get(); }

private:
    std::unique_ptr<Game::Core::InRunState> _runState = std::make_unique<Game::Core::InRunState>();
};

}  // namespace Game::InGame
