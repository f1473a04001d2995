/*
 * Runs one session from start to exit. Awake claims the root role, StartSession builds the run
 * state and subscribes to the board and the phase controller, and Start prepares what needs a
 * finished layout. When the phase reaches RunResult the run is paused and the result shown; from
 * there it is revived into Edit, paid out and left, or restarted. The board and phase controller
 * must be set before StartSession, which reads them once for its subscriptions. Pause state and
 * the engine's time scale are kept in step here, and the stage background is borrowed from a pool
 * and given back.
 */
#include "game/run/InGameManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CommonPreset.h"
#include "game/data/TweenUtil.h"
#include "game/data/catalogs/ingame/InGameAugmentRerollCatalog.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardWaveEndContextFactory.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/view/BattleWorldPositionUtil.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/uikit/ObjectPoolManager.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/LootFx.h"
#include "game/uikit/PopupManager.h"

namespace Game::InGame {

using Refresher = Hero::PartyHeroBoardCombatRefresher;

// The cast gives null when the registered root is of another type as well as when there is none,
// so callers check the result.
InGameManager* InGameManager::Instance() { return dynamic_cast<InGameManager*>(Game::Core::IInGameRunRoot::Instance()); }

// Only stores the reference. The equipped-item subscription is made in StartSession, to the board
// set by then.
void InGameManager::SetSoulBoardRuntime(SoulBoard::SoulBoardRuntime* runtime) { _soulBoardRuntime = runtime; }

void InGameManager::Awake() {
    if (Game::Core::IInGameRunRoot::TryRegister(this)) return;
    // The flag makes StartSession and Start return early should they still be called on this
    // object after the destroy request.
    _removedAsSecondRoot = true;
    engine::Destroy(gameObject());
}

void InGameManager::StartSession(const std::shared_ptr<Game::Core::InGameSessionBootstrap>& record) {
    // The session starts at most once per component; a later call changes nothing, even with
    // another record.
    if (_sessionSystemsInitialized || _removedAsSecondRoot) return;
    _sessionSystemsInitialized = true;
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    if (SoulBoard::SoulBoardRuntime* previous = _equipSubscribedBoard.get()) previous->OnEquippedItemsChanged.Remove(_equipToken);
    // The subscribed board is remembered apart from _soulBoardRuntime, because the token belongs
    // to this board even if the setter later stores another.
    _equipSubscribedBoard = board;
    if (board) _equipToken = board->OnEquippedItemsChanged.Add(this, [this] { SyncEquippedItemsToRunState(); });

    // Without a record the seed is 1, and without a stage id the default wave count applies, so a
    // run scene opened directly still gets a map.
    const int seed = record ? record->RunSeed : 1;
    const bool hasStage = record && !record->StageStringId.empty();
    const int waveCount = hasStage ? Catalogs::InGame::InGameStageBackgroundCatalog::ResolveMaxWaveFromStringId(record->StageStringId)
                                   : Core::ExplorationPathMap::DefaultMaxWaveCount;
    _explorationOfferService.BuildAndAssignPathMap(_runState.get(), seed, waveCount, hasStage ? std::string_view(record->StageStringId) : "");
    // The map build starts the run state afresh; the board's items stay mirrored in it.
    SyncEquippedItemsToRunState();
    // Set after the map build, which would otherwise reset the charges along with the rest of the
    // run state. A missing record counts as 0 charges before the catalog resolves the total.
    _runState->SetAugmentRerollChargesForRun(
        Catalogs::InGame::InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(record ? record->AugmentRerollCharges : 0));

    InGamePhaseController* phase = _phaseController.get();
    // Edit is entered before the result handler is added below, so HandlePhaseChanged is not
    // called for this first change.
    if (phase) phase->TryEnterPhase(InGamePhase::Edit);
    _usedRewardAdReviveThisRun = false;
    _usedMetaRelicReviveThisRun = false;
    _pendingRunResultIsVictory = false;
    if (InGamePhaseController* previous = _resultSubscribedPhase.get()) previous->OnPhaseChanged.Remove(_resultToken);
    _resultSubscribedPhase = phase;
    if (phase) {
        _resultToken = phase->OnPhaseChanged.Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
    // The time scale belongs to the engine, not to this object, so a new run sets it along with
    // its own saved copy.
    engine::Time::SetTimeScale(1.0f);
    savedTimeScale = 1.0f;
    isGamePaused = false;
    isGameInitialized = true;
    engine::Log::Info("[InGameManager] 게임 초기화 완료");
}

void InGameManager::SyncEquippedItemsToRunState() {
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    // The whole list is replaced on each change, so removed items disappear too; without a board
    // the mirror becomes empty.
    _runState->SetEquippedItemSnapshot(board ? board->EquippedItemStringIds() : std::vector<std::string>{});
}

void InGameManager::HandlePhaseChanged(InGamePhase, InGamePhase next) {
    if (next != InGamePhase::RunResult) return;
    const bool victory = _pendingRunResultIsVictory;
    // Cleared as soon as it is read: after a revive the run can reach RunResult again, and that
    // result counts as a defeat unless victory is set anew.
    _pendingRunResultIsVictory = false;
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) {
        // This has to come before the result popup opens, or it would close that one as well.
        popups->CloseAllPopups();
        InGame_Result_Popup::Open(RunResultPopupData::FromRunState(_runState.get(), victory));
    }
    // The result pauses the run while it is shown.
    PauseGame();
    OnRunResultShown.Invoke(victory);
}

// At scale 2, a pause saves 2 and sets the engine to 0. If other code then sets the engine to 1, a
// second pause call puts it back to 0 and the resume still restores 2. If SetTimeScale(1) is
// called while paused, the resume restores 1.
void InGameManager::PauseGame() {
    if (isGamePaused) {
        // A scale set from outside while paused is taken back to the pause; what the resume
        // restores stays the scale met when the pause began (or one set through SetTimeScale).
        if (engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
        return;
    }
    // Saved before the engine is set to 0; the other order would save 0 and the resume would leave
    // the game standing still.
    savedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
    engine::Log::Info("[InGameManager] 게임 일시정지");
}

void InGameManager::ResumeGame() {
    // Without a pause the saved scale may be out of date, so it must not be written to the engine.
    if (!isGamePaused) return;
    engine::Time::SetTimeScale(savedTimeScale);
    isGamePaused = false;
    engine::Log::Info("[InGameManager] 게임 재개");
}

void InGameManager::SetTimeScale(float scale) {
    // While paused only the saved value changes, so choosing a speed never lifts the pause.
    if (!isGamePaused) engine::Time::SetTimeScale(scale);
    savedTimeScale = scale;
}

// Returns the engine's current scale, so during a pause it is 0 and not the scale to be restored.
float InGameManager::GetTimeScale() const { return engine::Time::timeScale(); }

// The board keeps the record; without a board there is none, and callers treat null as a run
// without a record.
std::shared_ptr<Game::Core::InGameSessionBootstrap> InGameManager::SessionBootstrap() const {
    SoulBoard::SoulBoardRuntime* runtime = _soulBoardRuntime.get();
    return runtime != nullptr ? runtime->SessionBootstrap() : nullptr;
}

bool InGameManager::CanOfferMetaRelicRevive() const {
    if (_usedMetaRelicReviveThisRun) return false;
    const auto record = SessionBootstrap();
    return record && record->CanMetaRevive;
}

// A relic ratio of 0.3 is used as it is, 1.7 is cut to 1, and 0 or a negative one becomes 0.5, as
// does a missing record. A revive without the relic gives full health.
float InGameManager::ResolveReviveHpRatio(bool useMetaRelic) const {
    if (!useMetaRelic) return 1.0f;
    const auto record = SessionBootstrap();
    if (!record) return 0.5f;
    const float ratio = record->MetaReviveHealthRatio;
    // Written as a negated comparison so that NaN, which fails every comparison, also falls back
    // to 0.5.
    if (!(ratio > 0.0f)) return 0.5f;
    return std::min(ratio, 1.0f);
}

// Restores health first, then the field, then time, and enters Edit last. The return value after
// the early checks is whether that phase change succeeded.
bool InGameManager::TryReviveRunAfterDefeat(bool useMetaRelic) {
    InGamePhaseController* phase = _phaseController.get();
    if (!phase || phase->CurrentPhase() != InGamePhase::RunResult) return false;
    float ratio = 1.0f;
    if (useMetaRelic) {
        if (!CanOfferMetaRelicRevive()) return false;
        // Each kind of revive is marked used before any healing, so a second request of the same
        // kind in this run is refused.
        _usedMetaRelicReviveThisRun = true;
        ratio = ResolveReviveHpRatio(true);
    } else {
        if (_usedRewardAdReviveThisRun) return false;
        _usedRewardAdReviveThisRun = true;
    }
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    if (board && ratio > 0.0f) {
        for (int slot = 0; slot < 3; ++slot) {
            Hero::RuntimeHero* hero = board->GetPartyRuntimeHero(slot);
            // A maximum of 0 would turn any ratio into 0 health. The stats are refreshed from the
            // board first and the hero is fetched again; a maximum of 400 at ratio 0.5 then gives
            // 200.
            if (hero && hero->FinalStats().MaxHp <= 0.0f) {
                Refresher::RefreshPartyFromBoard(board, false);
                hero = board->GetPartyRuntimeHero(slot);
            }
            if (hero) hero->SetCurrentHp(hero->FinalStats().MaxHp * ratio);
        }
        Refresher::RefreshPartyFromBoard(board, false);
    }
    // The spawner is looked up in the scene only when no reference was set, and the result is kept
    // for later calls.
    if (!_unitSpawnManager) _unitSpawnManager = engine::FindFirstObjectByType<Battle::InGameBattleUnitSpawnManager>();
    if (Battle::InGameBattleUnitSpawnManager* spawner = _unitSpawnManager.get(); spawner && board) {
        spawner->RestoreAllPartyHeroHomePositions();
        spawner->BindPartyHeroRuntimeViews(board);
    }
    if (board) Refresher::RefreshPartyFromBoard(board, false);
    if (board && board->ShouldRecallAbilitySoulsOnWaveEnd()) {
        board->ApplyWaveEndBoardRecallAndShuffle(SoulBoard::SoulBoardWaveEndContextFactory::Create(
            board->Session().get(), Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based()));
    }
    // The result paused the run; the revived run plays on.
    ResumeGame();
    // Time already runs at the restored scale here, so handlers of the change to Edit do not see a
    // paused game.
    return phase->TryEnterPhase(InGamePhase::Edit);
}

// Pays out before asking for the scene change. Amounts of zero or less are skipped. The clear
// count rises on a victory even without a record, while clearing a stage also needs its id.
void InGameManager::FinalizeRunResultAndExitToOutGame(int rewardCoin, int rewardGems, int monstersKilled, int earnedExp, bool isVictory,
                                                      const std::function<void()>& onBeforeSceneLoad) {
    _runState->PendingWaveResumeAfterRevive = false;
    using Tavek_Data::GameDatabaseHelper;
    if (monstersKilled > 0) GameDatabaseHelper::AddTotalKilledEnemies(monstersKilled);
    if (earnedExp > 0) GameDatabaseHelper::AddExp(earnedExp);
    if (rewardCoin > 0) GameDatabaseHelper::AddCoin(rewardCoin);
    if (rewardGems > 0) GameDatabaseHelper::AddGem(rewardGems);
    if (isVictory) {
        GameDatabaseHelper::IncrementClearCount();
        const auto record = SessionBootstrap();
        if (record && !record->StageStringId.empty()) GameDatabaseHelper::ClearStage(record->StageStringId);
    }
    RequestExitToOutGame(OutGameSceneName, onBeforeSceneLoad);
}

void InGameManager::ClearAndKillForTransition() {
    if (DRUV_LootFx::LootFxManager* loot = DRUV_LootFx::LootFxManager::Instance()) loot->PrepareForSceneTransition();
    DRUV_Data::TweenUtil::KillAllForSceneTransition(false);
}

// The cleanup runs on both sides of the callback because the callback may start new loot effects
// or tweens. The time scale is set after it, so neither the result's pause nor a change made in
// the callback carries over into the next scene.
void InGameManager::PrepareSceneTransition(const std::function<void()>& onBeforeSceneLoad) {
    ClearAndKillForTransition();
    if (onBeforeSceneLoad) onBeforeSceneLoad();
    engine::Time::SetTimeScale(1.0f);
    ClearAndKillForTransition();
}

void InGameManager::RequestExitToOutGame(const std::string& sceneName, const std::function<void()>& onBeforeSceneLoad) {
    PrepareSceneTransition(onBeforeSceneLoad);
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    engine::SceneManager::LoadScene(sceneName);
}

// The record is read and handed to the relay before the load, because it is reached through this
// scene's board. The next run gets a clone, so it does not share the object with this one.
void InGameManager::RequestRestartGame(const std::function<void()>& onBeforeSceneLoad) {
    PrepareSceneTransition(onBeforeSceneLoad);
    const auto record = SessionBootstrap();
    // Without a valid record nothing is handed over here, and the scene is still loaded.
    if (!record || !record->IsValid()) {
        engine::Log::Warning("[InGameManager] 재시작용 부트스트랩이 없어 기본 세션으로 진입합니다.");
    } else {
        Core::InGameSessionBootstrapRelay::SetPending(record->Clone());
    }
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void InGameManager::Start() {
    if (_removedAsSecondRoot) return;
    // The scene change into the run (from the lobby, or a restart) covered the screen.
    DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered();
    // Done before the board check below, so the loading screen goes away even when there is no
    // field to prepare.
    if (loading && loading->IsVisible()) loading->HideLoading();
    // Every object of the scene is awake: the first Edit's field and the stage background are
    // placed after the first layout.
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    // Field and background both wait for a board with a grid; without one, neither is scheduled.
    if (!board || !board->Grid()) return;
    if (!_unitSpawnManager) _unitSpawnManager = engine::FindFirstObjectByType<Battle::InGameBattleUnitSpawnManager>();
    if (Battle::InGameBattleUnitSpawnManager* spawner = _unitSpawnManager.get()) spawner->SchedulePrepareEditFieldAfterLayout(board);
    TryInitializeStageBackgroundAfterSessionInit();
}

// --- Stage background ------------------------------------------------------------------------

void InGameManager::SetFieldPositionLayout(Battle::InGameBattleFieldPositionLayout* layout) { _fieldPositionLayout = layout; }

void InGameManager::TryInitializeStageBackgroundAfterSessionInit() {
    if (!_fieldPositionLayout) _fieldPositionLayout = engine::FindFirstObjectByType<Battle::InGameBattleFieldPositionLayout>();
    ScheduleStageBackgroundSpawn();
}

void InGameManager::ScheduleStageBackgroundSpawn() {
    // An inactive object cannot carry the coroutine, so the request is dropped with a warning and
    // not kept for later.
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) {
        engine::Log::Warning("[InGameManager] 비활성 상태라 스테이지 배경을 예약하지 못했습니다.");
        return;
    }
    // The earlier routine is stopped first, so at most one background spawn is pending.
    _scheduledStageSpawnRoutine.Stop();
    _scheduledStageSpawnRoutine = StartCoroutine(SpawnStageBackgroundAfterLayoutRoutine());
}

engine::Routine InGameManager::SpawnStageBackgroundAfterLayoutRoutine() {
    // The anchor's place on the battle plane is computed from its laid-out rectangle. The routine
    // therefore waits a frame, then for that frame's end, and forces a canvas update before
    // spawning; an earlier spawn could use a position from before the layout.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    engine::Canvas::ForceUpdateCanvases();
    // Only the spawn call is left, so the handle is dropped here.
    _scheduledStageSpawnRoutine = {};
    SpawnStageBackground();
}

std::string InGameManager::ResolveCurrentStageTemplateResourceName() const {
    const auto record = SessionBootstrap();
    return Catalogs::InGame::InGameStageBackgroundCatalog::ResolveStageTemplateResourceNameFromStringId(record ? std::string_view(record->StageStringId) : "");
}

void InGameManager::SpawnStageBackground() {
    // The old background goes back before any check, so a failed spawn leaves none rather than
    // that of an earlier call.
    ReturnStageBackground();
    const std::string name = ResolveCurrentStageTemplateResourceName();
    const std::string path = DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Stage, name);
    const engine::Template* tmpl = engine::Resources::LoadTemplate(path);
    if (!tmpl || !tmpl->factory) {
        engine::Log::Warning("[InGameManager] 스테이지 배경 프리팹을 찾을 수 없습니다: " + path);
        return;
    }
    const engine::Camera* camera = nullptr;
    // The camera manager's camera comes first; the engine's main camera serves when there is no
    // manager or it has none.
    if (InGameCameraManager* cameras = InGameCameraManager::Instance()) camera = cameras->MainCamera();
    if (!camera) camera = engine::Camera::main();
    engine::RectTransform* anchor = nullptr;
    engine::Vector3 position;
    Battle::InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get();
    // The order of the tests matters: the layout fills in the anchor, and the conversion at the
    // end runs only once anchor and camera are known to be non-null.
    if (!layout || !layout->TryGetStageFieldAnchor(anchor) || !anchor || !camera ||
        !Battle::BattleWorldPositionUtil::TryRectTransformToBattlePlane(anchor, camera, position)) {
        engine::Log::Warning("[InGameManager] 스테이지 필드 앵커가 없어 배경을 스폰하지 않습니다.");
        return;
    }
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!pool) {
        engine::Log::Warning("[InGameManager] ObjectPoolManager.Instance가 null입니다.");
        return;
    }
    // The same key takes the instance from the pool and returns it. For a template named
    // "Stage_03" it is "Stage:Stage_03".
    const std::string key = "Stage:" + name;
    engine::GameObject* instance = pool->GetStage(key, tmpl);
    if (!instance) return;
    // The template keeps its own scale; only the place and the rotation are set.
    instance->transform()->SetPosition(position);
    instance->transform()->SetRotationZ(0.0f);
    // Key and instance are stored together and only after the pool delivered, so
    // ReturnStageBackground never meets a key without its spawn.
    _spawnedStagePoolKey = key;
    _spawnedStageInstance = instance;
}

void InGameManager::ReturnStageBackground() {
    engine::GameObject* instance = _spawnedStageInstance.get();
    const std::string key = std::move(_spawnedStagePoolKey);
    // A moved-from string has no guaranteed content, so it is cleared. With both fields emptied
    // before the return, a second call finds no instance and does nothing.
    _spawnedStagePoolKey.clear();
    _spawnedStageInstance.reset();
    // When the scene is torn down the background can be destroyed before this component; such an
    // object must not go back into the pool.
    if (!instance || !instance->IsAlive() || instance->IsDestroyPending()) return;  // gone with the scene
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    // Without a pool or a key the instance is only hidden, so it no longer shows.
    if (pool && !key.empty()) pool->ReturnStage(key, instance);
    else instance->SetActive(false);
}

// Stops the pending spawn so it cannot resume on a destroyed component, and unsubscribes through
// the remembered references, to which the tokens belong. On a removed second root these are all
// empty, so nothing happens.
void InGameManager::OnDestroy() {
    _scheduledStageSpawnRoutine.Stop();
    ReturnStageBackground();
    if (SoulBoard::SoulBoardRuntime* board = _equipSubscribedBoard.get()) board->OnEquippedItemsChanged.Remove(_equipToken);
    if (InGamePhaseController* phase = _resultSubscribedPhase.get()) phase->OnPhaseChanged.Remove(_resultToken);
}

}  // namespace Game::InGame
