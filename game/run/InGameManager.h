#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGamePhase.h"
#include "game/data/core/InRunState.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/run/ExplorationOfferService.h"
#include "game/run/InGamePhaseController.h"

namespace engine {
class GameObject;
}
namespace Game::InGame::Battle {
class InGameBattleFieldPositionLayout;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame {

// The run scene's root component. Owns the run's in-run state and its map generator for the life
// of the scene: starts the run from the hand-over record, pauses and resumes it, revives the
// party from the result, pays out the result and leaves or restarts the run.
class InGameManager : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    static constexpr const char* OutGameSceneName = "OutGame";

    // The registered root; when none is registered (or it was destroyed), the first active one
    // in the loaded scenes is registered and returned. Null outside the run scene.
    static InGameManager* Instance();

    Game::Core::InRunState* RunState() override { return _runState.get(); }
    std::shared_ptr<Game::Core::InGameSessionBootstrap> SessionBootstrap() const override;
    // Scene references.
    void SetSoulBoardRuntime(SoulBoard::SoulBoardRuntime* runtime);
    void SetPhaseController(InGamePhaseController* controller) { _phaseController = controller; }
    void SetUnitSpawnManager(Battle::InGameBattleUnitSpawnManager* spawner) { _unitSpawnManager = spawner; }
    void SetFieldPositionLayout(Battle::InGameBattleFieldPositionLayout* layout);

    // The run start, once: the map from the run seed and the stage's wave count, the augment
    // rerolls, the equipped-item mirror, Edit, and the result handler. `record` is the hand-over
    // record the scene was loaded with (null without one); the board was initialized from it.
    void StartSession(const std::shared_ptr<Game::Core::InGameSessionBootstrap>& record);
    bool IsSessionStarted() const { return _sessionSystemsInitialized; }

    // Time scale and pause: the pause stores the scale and holds the game at 0; a scale set while
    // paused is what the resume restores.
    void PauseGame();
    void ResumeGame();
    void SetTimeScale(float scale);
    float GetTimeScale() const;
    bool IsGamePaused() const { return isGamePaused; }
    // How the run ended, written by the wave session before the result.
    void SetPendingRunResultVictory(bool victory) override { _pendingRunResultIsVictory = victory; }
    void ExitRunToScene(const std::string& sceneName) override { RequestExitToOutGame(sceneName); }
    void RestartRun() override { RequestRestartGame(); }
    void ResumeRun() override { ResumeGame(); }
    bool PendingRunResultIsVictory() const { return _pendingRunResultIsVictory; }
    // The generator of the run's exploration map.
    const Services::ExplorationOfferService& ExplorationOffers() const { return _explorationOfferService; }

    // Revives: each kind once per run; the relic one only with a record that allows it.
    bool CanOfferRewardAdRevive() const { return !_usedRewardAdReviveThisRun; }
    bool CanOfferMetaRelicRevive() const;
    float ResolveReviveHpRatio(bool useMetaRelic) const;
    // In RunResult only: heals the party to the revive's ratio, stands it home and enters Edit.
    bool TryReviveRunAfterDefeat(bool useMetaRelic);

    // The result's leave button: pays kills, experience, coins and gems into the player data
    // (a victory also counts the clear and clears the stage), then leaves to the lobby.
    void FinalizeRunResultAndExitToOutGame(int rewardCoin, int rewardGems, int monstersKilled, int earnedExp, bool isVictory,
                                           const std::function<void()>& onBeforeSceneLoad = nullptr);
    void RequestExitToOutGame(const std::string& sceneName, const std::function<void()>& onBeforeSceneLoad = nullptr);
    // Loads the run scene again with a copy of the run's record: same seed, same map.
    void RequestRestartGame(const std::function<void()>& onBeforeSceneLoad = nullptr);

    // The stage's background from the pool, placed at the field layout's stage anchor once the
    // layout has run (a background already scheduled or shown is replaced).
    void TryInitializeStageBackgroundAfterSessionInit();
    // "Stage_{Id:D2}" of the record's stage, of stage 1 without a record or stage.
    std::string ResolveCurrentStageTemplateResourceName() const;
    engine::GameObject* SpawnedStageBackground() const { return _spawnedStageInstance.get(); }
    const std::string& SpawnedStagePoolKey() const { return _spawnedStagePoolKey; }

    // Raised when the run enters RunResult, with how it ended (the result popup opens on it).
    engine::Event<bool> OnRunResultShown;

    // The first root of the scene registers itself; a second one removes its own scene object
    // and never starts a session.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SyncEquippedItemsToRunState();
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void PrepareSceneTransition(const std::function<void()>& onBeforeSceneLoad);
    void ClearAndKillForTransition();
    void ScheduleStageBackgroundSpawn();
    engine::Routine SpawnStageBackgroundAfterLayoutRoutine();
    void SpawnStageBackground();
    void ReturnStageBackground();

    bool isGamePaused = false;
    bool isGameInitialized = false;
    float savedTimeScale = 1.0f;
    float pausedAtTimeScale = 0.0f;
    bool _sessionSystemsInitialized = false;
    bool _removedAsSecondRoot = false;
    bool _usedRewardAdReviveThisRun = false;
    bool _usedMetaRelicReviveThisRun = false;
    bool _pendingRunResultIsVictory = false;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    engine::Ref<InGamePhaseController> _phaseController;
    engine::Ref<Battle::InGameBattleUnitSpawnManager> _unitSpawnManager;
    engine::Ref<Battle::InGameBattleFieldPositionLayout> _fieldPositionLayout;
    engine::Ref<engine::GameObject> _spawnedStageInstance;
    std::string _spawnedStagePoolKey;
    engine::Coroutine _scheduledStageSpawnRoutine;
    engine::Ref<SoulBoard::SoulBoardRuntime> _equipSubscribedBoard;
    engine::Event<>::Token _equipToken = 0;
    engine::Ref<InGamePhaseController> _resultSubscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _resultToken = 0;
    std::unique_ptr<Game::Core::InRunState> _runState = std::make_unique<Game::Core::InRunState>();
    Services::ExplorationOfferService _explorationOfferService;
};

}  // namespace Game::InGame
