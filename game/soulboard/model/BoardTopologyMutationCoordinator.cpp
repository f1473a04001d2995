/*
 * Runs the follow-up work after a board change: flushing the grid's topology, recomputing party
 * combat from the board and refreshing the panels. The steps can be called alone, while
 * ApplyBattleTopologyRefresh chains them so that the later stages work from the topology flushed
 * first.
 */
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"

#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"

namespace Game::InGame::SoulBoard {

void BoardTopologyMutationCoordinator::FinalizeMutation(SoulBoardGrid* grid) {
    if (grid) grid->FlushTopologyIfDirty();
}

void BoardTopologyMutationCoordinator::RefreshPartyCombat(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses) {
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(runHost, reapplyEquippedItemStatBonuses);
}

void BoardTopologyMutationCoordinator::RefreshVisual(SoulBoardGrid* grid) {
    if (grid) SoulBoardViewBridge::RefreshAllPanels(grid);
}

void BoardTopologyMutationCoordinator::FinalizeAndRefreshVisual(SoulBoardGrid* grid) {
    if (!grid) return;
    grid->FlushTopologyIfDirty();
    SoulBoardViewBridge::RefreshAllPanels(grid);
}

void BoardTopologyMutationCoordinator::ApplyBattleTopologyRefresh(SoulBoardGrid* grid, Core::ISoulBoardRunHost* runHost,
                                                                  bool reapplyEquippedItemStatBonuses,
                                                                  const std::function<void()>& flushStatusCombatStates,
                                                                  const std::function<void()>& syncBattleHeroUi,
                                                                  const std::function<void()>& refreshHeroRuntimeViews) {
    if (!grid || !runHost) return;
    // Holds a shared owner for the whole chain, since a flush listener or a callback may drop the
    // last one and the grid is still needed for the panels at the end. If no shared_ptr owns the
    // grid, the lock is null and keeps nothing alive.
    const auto keepAlive = grid->weak_from_this().lock();
    grid->FlushTopologyIfDirty();
    RefreshPartyCombat(runHost, reapplyEquippedItemStatBonuses);
    if (flushStatusCombatStates) flushStatusCombatStates();
    if (syncBattleHeroUi) syncBattleHeroUi();
    if (refreshHeroRuntimeViews) refreshHeroRuntimeViews();
    SoulBoardViewBridge::RefreshAllPanels(grid);
}

}  // namespace Game::InGame::SoulBoard
