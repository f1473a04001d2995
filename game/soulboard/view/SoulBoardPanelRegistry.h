#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;
class SoulBoardPanel;

// Refresh entry point of the board's views after a board change, and the socket position
// service of the battle. The primary panel is held by a weak handle.
class SoulBoardPanelRegistry {
public:
    static void Register(SoulBoardPanel* panel);
    static void Unregister(SoulBoardPanel* panel);
    static SoulBoardPanel* PrimaryPanel() { return s_primaryPanel.get(); }
    // The primary, else the first panel in the scene (inactive ones included), stored as primary.
    static SoulBoardPanel* ResolvePrimaryPanel();
    // Flushes the grid's topology, refreshes every panel (the primary first), then their rails.
    static void RefreshAllPanels(SoulBoardGrid* grid);
    static bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition);
    // Makes the registry the board model's views (idempotent); every panel does it when created.
    static void InstallAsBoardViews();

private:
    static engine::Ref<SoulBoardPanel> s_primaryPanel;
};

}  // namespace Game::InGame::SoulBoard
