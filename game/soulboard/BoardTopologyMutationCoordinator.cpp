/*
 * Brings the rest of the game in line after the soul board's layout has changed. Pending topology
 * is flushed first, so that the combat and panel refreshes that follow read the settled board.
 * Callers can run single steps, flush and redraw together, or use the full battle sequence.
 */
#include "game/soulboard/BoardTopologyMutationCoordinator.h"

#include "game/battle/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/SoulBoardGrid.h"
#include "game/soulboard/SoulBoardPanelRegistry.h"

namespace Game::InGame::SoulBoard {

void BoardTopologyMutationCoordinator::FinalizeMutation(SoulBoardGrid* grid) {
    if (grid) grid->FlushTopologyIfDirty();
}

void BoardTopologyMutationCoordinator::RefreshPartyCombat(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses) {
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(runHost, reapplyEquippedItemStatBonuses);
}

void BoardTopologyMutationCoordinator::RefreshVisual(SoulBoardGrid* grid) {
    if (grid) SoulBoardPanelRegistry::RefreshAllPanels(grid);
}

void BoardTopologyMutationCoordinator::FinalizeAndRefreshVisual(SoulBoardGrid* grid) {
    if (!grid) return;
    grid->FlushTopologyIfDirty();
    SoulBoardPanelRegistry::RefreshAllPanels(grid);
}

// Does nothing at all, not even the flush, if grid or host is null; the three callbacks are
// optional. The panels come last, so they show the outcome of the earlier steps.
void BoardTopologyMutationCoordinator::ApplyBattleTopologyRefresh(SoulBoardGrid* grid, Core::ISoulBoardRunHost* runHost,
                                                                  bool reapplyEquippedItemStatBonuses,
                                                                  const std::function<void()>& flushStatusCombatStates,
                                                                  const std::function<void()>& syncBattleHeroUi,
                                                                  const std::function<void()>& refreshHeroRuntimeViews) {
    if (!grid || !runHost) return;
    // Holds a shared owner of the grid, since a callback could release the last other one before
    // the final panel refresh uses it.
    const auto keepAlive = grid->weak_from_this().lock();
    grid->FlushTopologyIfDirty();
    RefreshPartyCombat(runHost, reapplyEquippedItemStatBonuses);
    if (flushStatusCombatStates) flushStatusCombatStates();
    if (syncBattleHeroUi) syncBattleHeroUi();
    if (refreshHeroRuntimeViews) refreshHeroRuntimeViews();
    SoulBoardPanelRegistry::RefreshAllPanels(grid);
}

}  // namespace Game::InGame::SoulBoard
