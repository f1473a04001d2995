/*
 * Decides when a battle is over and closes it once. A wiped party finishes the battle at once,
 * while cleared monsters only file a request that waits until no action presentation is running.
 * Both paths end in FinishBattle, which raises the finished flag, tidies up and then tells the
 * observer and the listeners.
 */
#include "game/battle/IBattleRunContext.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/catalogs/ingame/InGameRunOutcomeCatalog.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InRunState.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

bool InGameBattleLoopController::TryResolveOutcome() {
    // A stopped battle is over for every caller still on the stack: it never finishes twice.
    if (_battleFinished || !_battleActive) return true;
    // Heroes are checked before monsters, so if both sides are dead the party has lost. An empty
    // hero list also counts as a wipe.
    bool heroAlive = false;
    for (const HeroBattleState* hero : _heroes) heroAlive = heroAlive || (hero->Runtime && hero->Runtime->IsAlive());
    if (!heroAlive) {
        FinishBattle(BattleEndReason::PartyWiped);
        return true;
    }
    for (const MonsterBattleState* monster : _monsters) {
        if (monster->Runtime && monster->Runtime->IsAlive()) return false;
    }
    RequestBattleFinish(ResolveBattleEndReasonForMonstersCleared());
    // Still false while the finish waits for a presentation, even though no monster lives.
    return _battleFinished;
}

BattleEndReason InGameBattleLoopController::ResolveBattleEndReasonForMonstersCleared() const {
    return Catalogs::InGame::InGameRunOutcomeCatalog::IsRunVictory(_battleWaveIndex1Based, _isBossBattle, ResolveCurrentRunMaxWaveCount())
               ? BattleEndReason::RunVictory
               : BattleEndReason::WaveCleared;
}

int InGameBattleLoopController::ResolveCurrentRunMaxWaveCount() const {
    const Core::InRunState* state = ResolveRunState();
    // A missing run state, a missing map or a count of zero or less falls back to 10 waves.
    if (state && state->PathMap && state->PathMap->MaxWaveCount > 0) return state->PathMap->MaxWaveCount;
    return 10;
}

bool InGameBattleLoopController::ResolveIsBossBattle() const {
    if (_runContext->IsBossNodePicked()) return true;
    for (const MonsterBattleState* monster : _monsters) {
        if (monster->CombatMeta.IsBoss) return true;
    }
    return false;
}

void InGameBattleLoopController::RequestBattleFinish(BattleEndReason reason) {
    // The first reason filed wins; later requests are ignored while it is pending.
    if (_battleFinished || !_battleActive || _pendingBattleFinishReason) return;
    _pendingBattleFinishReason = reason;
    if (_actionPresentationDepth <= 0) CommitPendingBattleFinish();
}

void InGameBattleLoopController::TryCommitPendingBattleFinish() {
    if (_pendingBattleFinishReason && _actionPresentationDepth <= 0) CommitPendingBattleFinish();
}

void InGameBattleLoopController::CommitPendingBattleFinish() {
    if (!_pendingBattleFinishReason || _battleFinished) return;
    const BattleEndReason reason = *_pendingBattleFinishReason;
    // Emptied before finishing, so a listener that begins a new battle does not inherit this
    // reason.
    _pendingBattleFinishReason.reset();
    FinishBattle(reason);
}

void InGameBattleLoopController::FinishBattle(BattleEndReason reason) {
    if (_battleFinished || !_battleActive) return;
    DispatchScope scope(*this);
    // Set before any cleanup or callback, so a nested call stops at the guard above.
    _battleFinished = true;
    StopRoutine();
    _skillStatusTracker.Clear();
    ReturnStatsToStatusBaselines();
    RefreshAllUnitStatusEffectPanels();
    ClearAllHeroCombatCooldownPresentation();
    Observer().OnBattleFinished(reason);
    // Listeners may stop (or even begin) a battle from here; the records stay in their pools.
    OnBattleFinished.Invoke(reason);
}

}  // namespace Game::InGame::Battle
