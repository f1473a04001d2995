/*
 * Tracks unit views, times their death animations and cleans up when one ends. PlayUnitAnimation
 * starts the countdown in the view itself, TickDieAnimations runs it down for registered views,
 * and the end event unregisters the view and gives a monster's instance back. The last method
 * brings combat stats and UI in line after the soul board has changed.
 */
#include <algorithm>

#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"

namespace Game::InGame::Battle {

void InGameBattleLoopController::RegisterUnitViewCallback(BattleUnitInstance* view) {
    if (!view || std::find(_registeredUnitViews.begin(), _registeredUnitViews.end(), view) != _registeredUnitViews.end()) return;
    _registeredUnitViews.push_back(view);
}

void InGameBattleLoopController::UnregisterUnitViewCallback(BattleUnitInstance* view) {
    if (!view) return;
    std::erase(_registeredUnitViews, view);
}

void InGameBattleLoopController::UnregisterAllUnitViewCallbacks() { _registeredUnitViews.clear(); }

void InGameBattleLoopController::HandleUnitDieAnimationEventTriggered(BattleUnitInstance* view) {
    UnregisterUnitViewCallback(view);
    // Party hero instances are kept, so a dead hero's view is only unregistered.
    if (!_unitSpawnManager || !view || _unitSpawnManager->IsPartyHeroInstance(view)) return;
    // The battle state is looked up through the view, so it goes before the instance is handed
    // back.
    TryRemoveMonsterBattleStateByInstance(view);
    ReturnMonsterInstance(view);
}

void InGameBattleLoopController::PlayUnitAnimation(BattleUnitInstance* view, BattleUnitAnimationState state, bool restart) {
    if (!view) return;
    if (state == BattleUnitAnimationState::Die) {
        view->ViewShowsDead = true;
        view->DieAnimationRemaining = std::max(view->DieAnimationSeconds, 0.0f);
    } else if (state == BattleUnitAnimationState::Spawn) {
        view->ViewShowsDead = false;
        // A negative value means that no countdown runs, so a respawned view cannot fire an old
        // death event.
        view->DieAnimationRemaining = -1.0f;
    }
    Observer().OnUnitAnimation(view, state, restart);
}

void InGameBattleLoopController::TickDieAnimations(float deltaTime) {
    if (_registeredUnitViews.empty()) return;
    // The event handler unregisters views: walk a snapshot.
    _unitViewScratch.assign(_registeredUnitViews.begin(), _registeredUnitViews.end());
    for (BattleUnitInstance* view : _unitViewScratch) {
        if (view->DieAnimationRemaining < 0.0f) continue;
        view->DieAnimationRemaining -= deltaTime;
        // With 0.5 seconds and a delta of 0.2 the event comes on the third tick. A length of 0
        // fires on the next tick.
        if (view->DieAnimationRemaining > 0.0f) continue;
        view->DieAnimationRemaining = -1.0f;
        // An earlier view's event in this pass may have unregistered this one; its event is then
        // dropped.
        if (std::find(_registeredUnitViews.begin(), _registeredUnitViews.end(), view) == _registeredUnitViews.end()) continue;
        HandleUnitDieAnimationEventTriggered(view);
        if (!_battleActive) return;
    }
}

bool InGameBattleLoopController::ShouldAbortTransformPresentation(const BattleUnitInstance* actor) const {
    return !actor || !actor->IsActive;
}

bool InGameBattleLoopController::ShouldAbortActionPresentation(const BattleUnitInstance* actor) const {
    return _battleFinished || !_battleActive || ShouldAbortTransformPresentation(actor);
}

void InGameBattleLoopController::RefreshPartyCombatFromBoardTopologyChange() {
    if (!Board()) return;
    DispatchScope scope(*this);
    // Taken before the board refresh, because ReapplyBattleMaxHpRaises needs the earlier health.
    // The status flush follows both, so that it works on the refreshed stats, and the UI comes
    // last.
    const std::array<float, MaxHeroes> healthBefore = CaptureHeroHealthBeforeBoardRefresh();
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(Board(), true);
    ReapplyBattleMaxHpRaises(healthBefore);
    SoulBoard::SoulBoardViewBridge::RefreshAllPanels(Board()->Grid());
    FlushAllStatusCombatStates();
    SyncAllHeroUi();
    RefreshHeroAllyCompanionViews();
}

}  // namespace Game::InGame::Battle
