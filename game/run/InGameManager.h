#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"
#include "game/run/ExplorationOfferService.h"

namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame {

// The run scene's root component. Owns the run's in-run state for the life of the scene.
class InGameManager : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    // The registered root; when none is registered (or it was destroyed), the first active one
    // in the loaded scenes is registered and returned. Null outside the run scene.
    static InGameManager* Instance();

    Game::Core::InRunState* RunState() override { return _runState.get(); }
    std::shared_ptr<Game::Core::InGameSessionBootstrap> SessionBootstrap() const override;
    // The scene's board runtime, whose hand-over record the run uses.
    void SetSoulBoardRuntime(SoulBoard::SoulBoardRuntime* runtime);
    // The generator of the run's exploration map.
    const Services::ExplorationOfferService& ExplorationOffers() const { return _explorationOfferService; }

private:
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    std::unique_ptr<Game::Core::InRunState> _runState = std::make_unique<Game::Core::InRunState>();
    Services::ExplorationOfferService _explorationOfferService;
};

}  // namespace Game::InGame
