/*
 * Drives a battle from the Edit phase to the end of its wave, using two coroutines, one for
 * entering and one for leaving. Entering moves the phase first and places the units a frame later;
 * leaving runs prepare, an optional wait for dying monsters, finalize, a short delay and then the
 * phase change. Because the phase or the scene objects can change during a wait, the coroutines
 * look them up again afterwards. Subscriptions are kept together with the object they were made
 * on, so tokens go back to the right event even when a scene reference is rewired.
 */
#include "game/battle/session/InGameBattleSessionHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/data/core/InRunState.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardTopologyAccess.h"
#include "game/soulboard/model/SoulBoardWaveEndContextFactory.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"

namespace Game::InGame::Battle {

// --- Lifecycle -------------------------------------------------------------------------------

void InGameBattleSessionHost::Awake() {
    SubscribeLoopEvents();
    EnsureMonsterTooltipPresenter();
}

// Scene events are dropped and added again on each enable, so a handler is not registered twice.
// The loop's finish event differs: it is bound in SubscribeLoopEvents and stays bound while the
// component is disabled.
void InGameBattleSessionHost::OnEnable() {
    // A loop wired after creation is subscribed here.
    if (_subscribedLoop.get() != _battleLoopController.get()) SubscribeLoopEvents();
    UnsubscribeSceneEvents();
    if (Core::IInGamePhaseSource* phase = _phaseController.get()) {
        _subscribedPhase = phase;
        _phaseToken = phase->PhaseChanged().Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
    if (IBattleUnitSpawner* spawner = _unitSpawnManager.get()) {
        _subscribedSpawner = spawner;
        _editFieldToken = spawner->EditFieldPrepared().Add(this, [this] { HandleEditFieldPrepared(); });
    }
    if (InGameBattleLoopController* loop = _subscribedLoop.get()) {
        // Awake or the call above may already have added this handler; removing the old token
        // first keeps it to one call per roster change.
        loop->OnMonsterBattleRosterChanged.Remove(_rosterToken);
        _rosterToken = loop->OnMonsterBattleRosterChanged.Add(this, [this] { HandleMonsterBattleRosterChanged(); });
    }
    EnsureMonsterTooltipPresenter();
}

// Takes a running battle down without the wave-end steps: no rule hook, no board reset and no
// phase change. The coroutines are stopped before the units go back, so neither can resume against
// an emptied field.
void InGameBattleSessionHost::OnDisable() {
    UnsubscribeSceneEvents();
    if (InGameBattleLoopController* loop = _subscribedLoop.get()) {
        loop->OnMonsterBattleRosterChanged.Remove(_rosterToken);
        // Only the roster handler is dropped here; OnEnable adds it again, while the finish
        // handler waits for UnsubscribeLoopEvents.
        _rosterToken = 0;
    }
    if (IFieldUnitTooltipPresenter* tooltip = _fieldUnitTooltipOverlayPresenter.get()) tooltip->Hide();
    _enterBattleRoutine.Stop();
    _exitBattleRoutine.Stop();
    if (InGameBattleLoopController* loop = _battleLoopController.get()) loop->StopBattle();
    if (IBattleUnitSpawner* spawner = _unitSpawnManager.get()) spawner->ReturnAllSpawnedUnits();
}

void InGameBattleSessionHost::OnDestroy() {
    // The roster was registered when a battle was entered and stays so after that battle ends; it
    // is withdrawn with the host.
    Core::ISpawnedMonsterRoster::Withdraw(&_spawnedMonsterRoster);
    UnsubscribeLoopEvents();
    UnsubscribeSceneEvents();
}

// Clears the former subscription before it looks at the new loop, so a reference that has become
// null also leaves nothing subscribed.
void InGameBattleSessionHost::SubscribeLoopEvents() {
    UnsubscribeLoopEvents();
    InGameBattleLoopController* loop = _battleLoopController.get();
    if (!loop) return;
    _subscribedLoop = loop;
    _battleFinishedToken = loop->OnBattleFinished.Add(this, [this](BattleEndReason reason) { HandleBattleFinished(reason); });
    _rosterToken = loop->OnMonsterBattleRosterChanged.Add(this, [this] { HandleMonsterBattleRosterChanged(); });
}

void InGameBattleSessionHost::UnsubscribeLoopEvents() {
    // Removal goes through the remembered loop, not _battleLoopController, since the tokens belong
    // to the events of the loop that issued them. A loop that is already gone is skipped and the
    // tokens are still zeroed.
    if (InGameBattleLoopController* loop = _subscribedLoop.get()) {
        loop->OnBattleFinished.Remove(_battleFinishedToken);
        loop->OnMonsterBattleRosterChanged.Remove(_rosterToken);
    }
    _subscribedLoop.reset();
    _battleFinishedToken = 0;
    _rosterToken = 0;
}

// Can be called repeatedly: after the first call both remembered sources are empty and both tokens
// 0.
void InGameBattleSessionHost::UnsubscribeSceneEvents() {
    if (Core::IInGamePhaseSource* phase = _subscribedPhase.get()) phase->PhaseChanged().Remove(_phaseToken);
    _subscribedPhase.reset();
    _phaseToken = 0;
    if (IBattleUnitSpawner* spawner = _subscribedSpawner.get()) spawner->EditFieldPrepared().Remove(_editFieldToken);
    _subscribedSpawner.reset();
    _editFieldToken = 0;
}

// --- Helpers ---------------------------------------------------------------------------------

SoulBoard::SoulBoardGrid* InGameBattleSessionHost::ResolveGrid() const {
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    return board ? board->Grid() : nullptr;
}

// Without a phase source this gives None, so the checks for Battle in this class fail and their
// work is skipped.
InGamePhase InGameBattleSessionHost::CurrentPhase() const {
    Core::IInGamePhaseSource* phase = _phaseController.get();
    return phase ? phase->CurrentPhase() : InGamePhase::None;
}

void InGameBattleSessionHost::ClearPendingWaveResumeAfterRevive() {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    if (Core::InRunState* state = root ? root->RunState() : nullptr) state->PendingWaveResumeAfterRevive = false;
}

// Sets the flag that a later wave end clears again unless it is another defeat. Without a run root
// or a run state nothing is recorded.
void InGameBattleSessionHost::MarkPendingWaveResumeAfterDefeat() {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    if (Core::InRunState* state = root ? root->RunState() : nullptr) state->PendingWaveResumeAfterRevive = true;
}

// Looks for a presenter in steps and stops at the first hit: the one already held, one found in
// the scene, then one on the named tooltip object, where it is added if absent. Called from
// several places because the spawner may be wired later than the tooltip.
void InGameBattleSessionHost::EnsureMonsterTooltipPresenter() {
    if (!_fieldUnitTooltipOverlayPresenter) {
        _fieldUnitTooltipOverlayPresenter = engine::World::FindFirstObjectByType<IFieldUnitTooltipPresenter>(true);
    }
    if (!_fieldUnitTooltipOverlayPresenter) {
        // The scene's tooltip object, given its presenter when it has none.
        if (engine::GameObject* host = engine::World::Find(MonsterTooltipObjectName)) {
            IFieldUnitTooltipPresenter* presenter = host->GetComponent<IFieldUnitTooltipPresenter>();
            _fieldUnitTooltipOverlayPresenter = presenter ? presenter : IFieldUnitTooltipPresenter::AddTo(host);
        }
    }
    IFieldUnitTooltipPresenter* tooltip = _fieldUnitTooltipOverlayPresenter.get();
    // Configured on each call, so the presenter follows the current spawner and phase source;
    // without a spawner it keeps what it had.
    if (tooltip && _unitSpawnManager) tooltip->Configure(_unitSpawnManager.get(), _phaseController.get());
}

void InGameBattleSessionHost::RefreshTooltipPresenter() {
    if (IFieldUnitTooltipPresenter* tooltip = _fieldUnitTooltipOverlayPresenter.get()) tooltip->RefreshForCurrentField();
}

// --- Entering a battle -----------------------------------------------------------------------

bool InGameBattleSessionHost::TryEnterBattleFromEdit() {
    Core::IInGamePhaseSource* phase = _phaseController.get();
    if (!phase || !_soulBoardRuntime) return false;
    if (phase->CurrentPhase() != InGamePhase::Edit) return false;
    if (!ResolveGrid()) return false;
    if (!phase->TryEnterPhase(InGamePhase::Battle)) return false;
    // At most one entry runs at a time; a leftover one would spawn the units a second time.
    _enterBattleRoutine.Stop();
    _enterBattleRoutine = StartCoroutine(EnterBattleAfterLayoutRoutine());
    return true;
}

engine::Routine InGameBattleSessionHost::EnterBattleAfterLayoutRoutine() {
    // The board's sockets and the field's slot anchors must be final before units are placed.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    if (IBattleUnitSpawner* spawner = _unitSpawnManager.get()) spawner->ForceFieldLayoutUpdate();

    // The handle is cleared once the waits are over. What follows has no further wait and runs to
    // its end in one go.
    _enterBattleRoutine = {};
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    SoulBoard::SoulBoardGrid* grid = ResolveGrid();
    // The phase may have left Battle, or the board may have gone, during the two waits; then
    // nothing is spawned and no rule hears of a wave.
    if (!_phaseController || !board || !grid || CurrentPhase() != InGamePhase::Battle) co_return;

    // The party's stats come from the board and must be rebuilt before the units are spawned and
    // bound to their heroes.
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
    IBattleUnitSpawner* spawner = _unitSpawnManager.get();
    if (spawner) {
        spawner->SpawnConfiguredUnits();
        spawner->BindPartyHeroRuntimeViews(board);
    }
    // Registered before the wave-start hook runs, so rules that ask for the spawned monsters
    // during it find this wave's.
    _spawnedMonsterRoster.SetSource(spawner);
    Core::ISpawnedMonsterRoster::Register(&_spawnedMonsterRoster);
    if (Core::RunRuleAggregator* rules = board->Rules()) {
        RuntimeBattleContext context(grid, board);
        rules->NotifyBattleWaveStarted(&context);
    }
    // The loop begins last, with the units placed and the rules told. Without a loop the phase
    // stays Battle and the units stay on the field.
    if (InGameBattleLoopController* loop = _battleLoopController.get()) {
        loop->BeginBattle(board, _unitSpawnManager.get());
    } else {
        engine::Log::Warning("[InGameBattleSessionHost] InGameBattleLoopController 참조가 없어 자동 전투를 시작하지 못했습니다.");
    }
    EnsureMonsterTooltipPresenter();
    RefreshTooltipPresenter();
}

// --- The end of a wave -----------------------------------------------------------------------

void InGameBattleSessionHost::HandleBattleFinished(BattleEndReason reason) {
    // A finish that arrives after the phase has moved on must not wind up the wave again.
    if (CurrentPhase() != InGamePhase::Battle) return;
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    switch (reason) {
        case BattleEndReason::WaveCleared:
            ScheduleExitBattleWithWaveEnd(InGamePhase::Augment, reason);
            break;
        case BattleEndReason::RunVictory:
            if (root) root->SetPendingRunResultVictory(true);
            ScheduleExitBattleWithWaveEnd(InGamePhase::RunResult, reason);
            break;
        case BattleEndReason::PartyWiped:
            if (root) root->SetPendingRunResultVictory(false);
            MarkPendingWaveResumeAfterDefeat();
            ScheduleExitBattleWithWaveEnd(InGamePhase::RunResult, reason);
            break;
    }
}

void InGameBattleSessionHost::ScheduleExitBattleWithWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason) {
    // A newer exit replaces one that is still waiting.
    _exitBattleRoutine.Stop();
    _exitBattleRoutine = StartCoroutine(ExitBattleWithWaveEndAfterPresentationRoutine(nextPhase, reason));
}

engine::Routine InGameBattleSessionHost::ExitBattleWithWaveEndAfterPresentationRoutine(InGamePhase nextPhase,
                                                                                     std::optional<BattleEndReason> reason) {
    // A failed preparation has changed nothing, so the coroutine ends here and leaves the phase as
    // it is.
    if (!TryPrepareBattleWaveEnd(nextPhase, reason)) {
        _exitBattleRoutine = {};
        co_return;
    }
    // An empty reason also passes this test and waits. After a wipe the surviving monsters are
    // meant to stay, so waiting for them to leave would just use up the time limit.
    if (reason != BattleEndReason::PartyWiped) {
        // The wave's monsters go back to the pool when their die animation ends.
        IBattleUnitSpawner* spawner = _unitSpawnManager.get();
        if (spawner && spawner->HasSpawnedWaveOpponents()) {
            float waited = 0.0f;
            while (true) {
                co_await engine::NextFrame();
                waited += engine::Time::deltaTime();
                // Fetched again after each frame, because the spawner can be destroyed during the
                // wait.
                spawner = _unitSpawnManager.get();
                if (!spawner || !spawner->HasSpawnedWaveOpponents()) break;
                // The limit, 2 seconds by default, keeps an animation that does not end from
                // holding up the phase; finalizing then returns the monsters that are left.
                if (waited >= _maxWaitForMonsterDieReturnSeconds) break;
            }
        }
    }
    TryFinalizeBattleWaveEndUnits(nextPhase, reason);
    const float delay = ResolvePostRunResultPopupDelaySeconds(nextPhase, reason);
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // Another caller may have changed the phase during the delay; that change is kept.
    if (Core::IInGamePhaseSource* phase = _phaseController.get(); phase && phase->CurrentPhase() == InGamePhase::Battle) {
        phase->TryEnterPhase(nextPhase);
    }
    _exitBattleRoutine = {};
}

// With the default fields a wipe waits 0.1 seconds and every other end 0.3, including a victory
// that also goes to RunResult.
float InGameBattleSessionHost::ResolvePostRunResultPopupDelaySeconds(InGamePhase nextPhase, std::optional<BattleEndReason> reason) const {
    if (nextPhase == InGamePhase::RunResult && reason == BattleEndReason::PartyWiped) return _postDefeatPopupDelaySeconds;
    return _postMonsterReturnPopupDelaySeconds;
}

// Does the board half of the wave end while the units are still on the field. False comes only
// from the checks at the top, before anything is touched.
bool InGameBattleSessionHost::TryPrepareBattleWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason) {
    (void)reason;
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    if (!_phaseController || !board || CurrentPhase() != InGamePhase::Battle) return false;
    SoulBoard::SoulBoardGrid* grid = ResolveGrid();
    if (!grid) return false;

    // The rules hear of the wave's end first, while the board still has the links and souls it had
    // in battle.
    if (Core::RunRuleAggregator* rules = board->Rules()) {
        RuntimeBattleContext context(grid, board);
        rules->NotifyBattleWaveEnded(&context);
    }
    // Links come back before the topology is refreshed, and both before the recall, so the recall
    // and shuffle work on an up-to-date board.
    grid->RestoreOutgoingLinksForEdit();
    SoulBoard::SoulBoardTopologyAccess::EnsureFresh(grid);
    // Both the next phase and the board must agree: going to RunResult skips the recall, which
    // leaves the souls in place for the result and a possible revive.
    if (ShouldRecallAbilitySoulsOnWaveEnd(nextPhase) && board->ShouldRecallAbilitySoulsOnWaveEnd()) {
        const SoulBoard::SoulBoardWaveEndContext context =
            SoulBoard::SoulBoardWaveEndContextFactory::Create(board->Session().get(), Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based());
        board->ApplyWaveEndBoardRecallAndShuffle(context);
    }
    if (IBattleUnitSpawner* spawner = _unitSpawnManager.get()) {
        spawner->RestoreAllPartyHeroHomePositions();
        spawner->RestoreAllMainWaveMonsterHomePositions();
    }
    return true;
}

// Stops the loop before units are taken away, so it does not run on without them. Which units go
// depends on the next phase and the reason, and the result is true in each case, even without a
// spawner.
bool InGameBattleSessionHost::TryFinalizeBattleWaveEndUnits(InGamePhase nextPhase, std::optional<BattleEndReason> reason) {
    if (InGameBattleLoopController* loop = _battleLoopController.get()) loop->StopBattle();
    IBattleUnitSpawner* spawner = _unitSpawnManager.get();
    if (!spawner) return true;
    spawner->ClearAllPersistedStatusEffectPanels();
    // On the way to Augment or Edit only the wave's opponents are returned. The resume flag is
    // cleared here and on a won run, but not after a wipe, where HandleBattleFinished has just set
    // it.
    if (nextPhase != InGamePhase::RunResult) {
        ClearPendingWaveResumeAfterRevive();
        spawner->ReturnSpawnedWaveOpponents();
    } else if (reason == BattleEndReason::PartyWiped) {
        // The party and the surviving monsters stay under the result for a revive.
        spawner->ReturnSpawnedBattleCompanions();
    } else {
        ClearPendingWaveResumeAfterRevive();
        spawner->ReturnAllSpawnedUnits();
    }
    return true;
}

// The same wave end in one call, without waiting for animations or the popup delay. If the phase
// source refuses the next phase, the result is false although the board and the units have already
// been wound up.
bool InGameBattleSessionHost::TryExitBattleWithWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason) {
    if (!TryPrepareBattleWaveEnd(nextPhase, reason)) return false;
    TryFinalizeBattleWaveEndUnits(nextPhase, reason);
    Core::IInGamePhaseSource* phase = _phaseController.get();
    return phase && phase->TryEnterPhase(nextPhase);
}

void InGameBattleSessionHost::RunDevBattleCommands(std::span<Core::IBattleActionCommand* const> commands) {
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    SoulBoard::SoulBoardGrid* grid = ResolveGrid();
    if (CurrentPhase() != InGamePhase::Battle || !board || !grid || commands.data() == nullptr) return;
    RuntimeBattleContext context(grid, board);
    // One context serves the whole batch, and topology is flushed after each command, so a later
    // command meets the board as the earlier ones left it. Null entries are skipped.
    for (Core::IBattleActionCommand* command : commands) {
        if (command) _resolveEngine.ExecuteCommandAndFlushTopology(command, &context);
    }
}

// --- Phases, roster and tooltips -------------------------------------------------------------

void InGameBattleSessionHost::HandlePhaseChanged(InGamePhase previous, InGamePhase next) {
    // Hides what was shown for the field being left; a phase other than Edit may then bring a
    // tooltip back through the refresh below.
    if ((previous == InGamePhase::Edit || previous == InGamePhase::Battle) && previous != next) {
        if (IFieldUnitTooltipPresenter* tooltip = _fieldUnitTooltipOverlayPresenter.get()) tooltip->Hide();
    }
    if (next != InGamePhase::Edit) {
        // Edit gets no refresh here, because its field is prepared later and
        // HandleEditFieldPrepared does it then. The very first change, from None to Edit,
        // schedules no preparation from this class.
        RefreshTooltipPresenter();
    } else if (previous != InGamePhase::None) {
        SchedulePrepareEditField();
    }
}

void InGameBattleSessionHost::SchedulePrepareEditField() {
    IBattleUnitSpawner* spawner = _unitSpawnManager.get();
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    if (spawner && board) spawner->SchedulePrepareEditFieldAfterLayout(board);
}

void InGameBattleSessionHost::HandleMonsterBattleRosterChanged() {
    // Rosters also change while units are returned in other phases; those changes leave the
    // tooltip alone.
    if (CurrentPhase() == InGamePhase::Battle) RefreshTooltipPresenter();
}

void InGameBattleSessionHost::HandleEditFieldPrepared() {
    // The presenter is ensured first, since the refresh does nothing without one.
    EnsureMonsterTooltipPresenter();
    RefreshTooltipPresenter();
}

}  // namespace Game::InGame::Battle
