#pragma once
#include "engine/core/Math.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// The board's views as the headless board and the battle reach them, without depending on the
// view library. The views install themselves when the first board panel is created; until then
// there is no view to refresh and only the grid's own flush runs.
class ISoulBoardViews {
public:
    virtual ~ISoulBoardViews() = default;
    // Flushes the grid's topology (when given), then refreshes every board panel and its rails.
    virtual void RefreshAllPanels(SoulBoardGrid* grid) = 0;
    // The primary panel's display of the sockets' timed link suppression.
    virtual void TickBattleSkillSuppressDisplays(SoulBoardGrid* grid) = 0;
    virtual bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) = 0;
};

class SoulBoardViewBridge {
public:
    // The views live for the whole program (a static object of the view library).
    static void Install(ISoulBoardViews* views) { s_views = views; }

    static void RefreshAllPanels(SoulBoardGrid* grid);
    static void TickBattleSkillSuppressDisplays(SoulBoardGrid* grid);
    // Zero point first; false while there are no views.
    static bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition);

private:
    static inline ISoulBoardViews* s_views = nullptr;
};

}  // namespace Game::InGame::SoulBoard
