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
    // Time scale and pause: the pause stores the scale and holds the game at 0; a scale set while
    // paused is what the resume restores.
    void PauseGame();
    void ResumeGame();
    void SetTimeScale(float scale);
    float GetTimeScale() const;
    bool IsGamePaused() const { return isGamePaused; }
    // How the run ended, written by the wave session before the result.
    void SetPendingRunResultVictory(bool victory) override { _pendingRunResultIsVictory = victory; }
    bool PendingRunResultIsVictory() const { return _pendingRunResultIsVictory; }
    // The generator of the run's exploration map.
    const Services::ExplorationOfferService& ExplorationOffers() const { return _explorationOfferService; }

private:
    bool isGamePaused = false;
    float savedTimeScale = 1.0f;
    bool _pendingRunResultIsVictory = false;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    std::unique_ptr<Game::Core::InRunState> _runState = std::make_unique<Game::Core::InRunState>();
    Services::ExplorationOfferService _explorationOfferService;
};

}  // namespace Game::InGame
