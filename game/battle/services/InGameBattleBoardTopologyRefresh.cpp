/*
 * Guards and forwards a board refresh after a mutation: the host's grid, the host and the three
 * callbacks go on to the shared coordinator, which does the work.
 */
#include "game/battle/services/InGameBattleBoardTopologyRefresh.h"

#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"

namespace Game::InGame::Battle {

void InGameBattleBoardTopologyRefresh::ApplyAfterMutation(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses,
                                                          const std::function<void()>& flushStatusCombatStates,
                                                          const std::function<void()>& syncAllHeroUi,
                                                          const std::function<void()>& refreshHeroRuntimeViews) {
    // Without a host or grid none of the callbacks is passed on, so a caller can't count on its UI
    // or view refresh having run in that case.
    if (!runHost || !runHost->Grid()) return;
    SoulBoard::BoardTopologyMutationCoordinator::ApplyBattleTopologyRefresh(runHost->Grid(), runHost, reapplyEquippedItemStatBonuses,
                                                                           flushStatusCombatStates, syncAllHeroUi,
                                                                           refreshHeroRuntimeViews);
}

}  // namespace Game::InGame::Battle
