/*
 * Runs one battle wave without a window, from setup to result. Begin prepares the run state,
 * board, field and controller in that order and starts the battle; StepFrame then advances it by a
 * fixed time step until the trace has seen a finish or the time limit is reached. The trace
 * recorder is the battle's observer and, unless the request brings its own factory, also makes its
 * random generator. Result reads the outcome from the trace and the run state.
 */
#include "game/battle/headless/HeadlessWaveRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"

namespace Game::InGame::Battle {

HeadlessWaveSession::HeadlessWaveSession()
    : _detachedController(std::make_unique<InGameBattleLoopController>()), _controller(_detachedController.get()) {}

// Stops the battle while the field, the context and the trace it was given still exist; only then
// do the controllers and scene objects go.
HeadlessWaveSession::~HeadlessWaveSession() {
    if (_controller) _controller->StopBattle();
    _detachedController.reset();
    if (engine::GameObject* go = _controllerObject.get()) engine::Destroy(go);
    if (engine::GameObject* go = _boardObject.get()) engine::Destroy(go);
}

void HeadlessWaveSession::Begin(const HeadlessWaveRequest& request) {
    if (_controller) _controller->StopBattle();
    _request = request;
    _frames = 0;
    _started = false;
    _trace.Reset();

    const auto& record = request.Bootstrap;
    const int runSeed = record ? record->RunSeed : 0;
    const int wave = request.WaveIndex1Based < 1 ? 1 : request.WaveIndex1Based;
    _runState.InitializeForNewRun(runSeed, request.MaxWaveCount);
    _runState.CurrentWaveIndex = wave;
    _context.State = &_runState;
    _context.Wave = wave;
    _context.Boss = request.IsBossNode;

    _board = request.Board;
    if (!_board) {
        // The session's own board object is kept, so a later Begin sets up the same board again.
        if (!_boardObject) _boardObject = engine::GameObject::Create("HeadlessSoulBoard");
        _board = _boardObject->GetComponent<SoulBoard::SoulBoardRuntime>();
        if (!_board) _board = _boardObject->AddComponent<SoulBoard::SoulBoardRuntime>();
        _board->InitializeFromBootstrapOrDefault(record);
    }
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(_board, false);

    _monsterIds = request.MonsterStringIds;
    if (_monsterIds.empty()) {
        // An empty id list in the request means the list is built from the wave, the run seed and
        // the stage.
        Catalogs::Monster::MonsterWaveSpawnCatalog::BuildSpawnList(wave, 0, runSeed, &_monsterIds, request.MaxWaveCount,
                                                                  record ? record->StageStringId : std::string(), 0);
    }
    _field.Spawn(_board, _monsterIds, wave, request.Layout);
    NotifyWaveStart();

    if (request.StepThroughWorld) {
        // Here a scene component is the controller, so the detached one goes first; _controller is
        // set again below before its next use.
        _detachedController.reset();
        if (!_controllerObject) {
            _controllerObject = engine::GameObject::Create("InGameBattleLoopController");
            _controllerObject->AddComponent<InGameBattleLoopController>();
        }
        _controller = _controllerObject->GetComponent<InGameBattleLoopController>();
        // Leaves _started false, so IsOver holds and StepFrame does nothing.
        if (!_controller) return;  // another scene controller refused this one
        _controller->SetStepFromUpdate(true);
    } else {
        if (!_detachedController) _detachedController = std::make_unique<InGameBattleLoopController>();
        _controller = _detachedController.get();
        _controller->SetStepFromUpdate(false);
    }
    _controller->SetRunContext(&_context);
    _controller->SetFieldLayout(request.Layout);
    _controller->SetPresentationObserver(&_trace);
    if (request.RandomFactory) {
        _controller->SetRandomFactory(request.RandomFactory, request.RandomFactoryContext);
    } else {
        _controller->SetRandomFactory(&BattleTraceRecorder::CreateRandomFor, &_trace);
    }
    // The finish is read from the trace (the observer hears it just before the event), so
    // stepping never dispatches an event of ours.
    _controller->BeginBattle(_board, &_field, request.FrameDeltaSeconds);
    // A battle can finish inside BeginBattle and no longer be active, so a recorded finish also
    // counts as started.
    _started = _controller->IsBattleActive() || _trace.FinishCount() > 0;
    // StepFrame would return before its own check, so the wave end is reported here.
    if (_trace.FinishCount() > 0) NotifyWaveEndOnce();
}

// Re-arms the wave-end notice even when there is no board, rules or grid to tell.
void HeadlessWaveSession::NotifyWaveStart() {
    _waveEndNotified = false;
    if (!_board || !_board->Rules() || !_board->Grid()) return;
    RuntimeBattleContext context(_board->Grid(), _board);
    _board->Rules()->NotifyBattleWaveStarted(&context);
}

// The flag lets the rules hear of the end at most once per wave, although both Begin and StepFrame
// may come here.
void HeadlessWaveSession::NotifyWaveEndOnce() {
    if (_waveEndNotified) return;
    _waveEndNotified = true;
    if (!_board || !_board->Rules() || !_board->Grid()) return;
    RuntimeBattleContext context(_board->Grid(), _board);
    _board->Rules()->NotifyBattleWaveEnded(&context);
}

// With 0.25 seconds a frame and a limit of 10, frame 40 reaches 10.0 and ends the session without
// a finish.
bool HeadlessWaveSession::IsOver() const {
    return !_started || _trace.FinishCount() > 0 || static_cast<double>(_frames) * _request.FrameDeltaSeconds >= _request.MaxSimulatedSeconds;
}

bool HeadlessWaveSession::StepFrame() {
    if (IsOver()) return false;
    if (_request.StepThroughWorld) {
        // The controller is not stepped directly here, because SetStepFromUpdate(true) made it
        // step from its own update.
        engine::World::Step(_request.FrameDeltaSeconds);
    } else {
        _controller->Step(_request.FrameDeltaSeconds);
    }
    ++_frames;
    if (_trace.FinishCount() > 0) NotifyWaveEndOnce();
    return !IsOver();
}

HeadlessWaveResult HeadlessWaveSession::Result() const {
    HeadlessWaveResult result;
    result.Started = _started;
    result.Finished = _trace.FinishCount() > 0;
    result.EndReason = _trace.LastFinishReason();
    result.Kills = _runState.MonstersKilledCount;
    result.Coins = _runState.RunCoin;
    // The first step runs inside Begin, so a wave of n stepped frames lasted n + 1 frames.
    result.SimulatedSeconds = static_cast<double>(_frames + (_started ? 1 : 0)) * _request.FrameDeltaSeconds;
    result.Frames = _frames;
    result.TraceHash = _trace.Hash();
    result.FinishEventCount = _trace.FinishCount();
    result.DrawCount = _trace.DrawCount();
    result.MonsterStringIds = _monsterIds;
    return result;
}

// The loop body is empty because StepFrame does the work and returns false once the session is
// over.
HeadlessWaveResult HeadlessWaveRunner::Run(const HeadlessWaveRequest& request) {
    HeadlessWaveSession session;
    session.Begin(request);
    while (session.StepFrame()) {
    }
    return session.Result();
}

}  // namespace Game::InGame::Battle
