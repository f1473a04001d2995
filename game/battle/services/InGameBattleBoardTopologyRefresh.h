#pragma once
#include <functional>

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Battle {

// Forwards a battle-time board change to the board's refresh: topology, the party's combat
// stats from the board, the given callbacks in order, then every board panel.
class InGameBattleBoardTopologyRefresh {
public:
    // Nothing without a run host or its grid.
    static void ApplyAfterMutation(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses,
                                   const std::function<void()>& flushStatusCombatStates, const std::function<void()>& syncAllHeroUi,
                                   const std::function<void()>& refreshHeroRuntimeViews);
};

}  // namespace Game::InGame::Battle
