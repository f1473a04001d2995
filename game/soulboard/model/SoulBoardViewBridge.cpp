/*
 * Forwards board display calls to the installed views and copes with none being installed.
 */
#include "game/soulboard/model/SoulBoardViewBridge.h"

#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

void SoulBoardViewBridge::RefreshAllPanels(SoulBoardGrid* grid) {
    if (s_views) {
        s_views->RefreshAllPanels(grid);
        return;
    }
    // With views installed the flush is their job; without them it has to happen here, or the
    // topology would stay stale.
    if (grid) grid->FlushTopologyIfDirty();
}

void SoulBoardViewBridge::TickBattleSkillSuppressDisplays(SoulBoardGrid* grid) {
    if (s_views) s_views->TickBattleSkillSuppressDisplays(grid);
}

bool SoulBoardViewBridge::TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) {
    worldPosition = engine::Vector3::Zero();
    return s_views && s_views->TryGetSocketWorldPosition(socketIndex, worldPosition);
}

}  // namespace Game::InGame::SoulBoard
