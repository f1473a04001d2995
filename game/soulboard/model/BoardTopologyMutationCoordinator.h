#pragma once
#include <functional>

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// What callers run after they changed the board.
class BoardTopologyMutationCoordinator {
public:
    static void FinalizeMutation(SoulBoardGrid* grid);
    static void RefreshPartyCombat(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses);
    static void RefreshVisual(SoulBoardGrid* grid);
    static void FinalizeAndRefreshVisual(SoulBoardGrid* grid);
    // Flush, party refresh, the given callbacks in order, then the views; nothing without grid or host.
    static void ApplyBattleTopologyRefresh(SoulBoardGrid* grid, Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses,
                                           const std::function<void()>& flushStatusCombatStates = {},
                                           const std::function<void()>& syncBattleHeroUi = {},
                                           const std::function<void()>& refreshHeroRuntimeViews = {});
};

}  // namespace Game::InGame::SoulBoard
