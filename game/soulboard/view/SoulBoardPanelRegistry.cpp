/*
 * Connects the board model to the panels in the scene, so the model can ask for a refresh or a
 * socket position through an interface. InstallAsBoardViews gives the bridge one adapter, whose
 * calls come back to the static methods here. Those find their panel through the weak primary
 * handle, with a scene search when it is empty.
 */
#include "game/soulboard/view/SoulBoardPanelRegistry.h"

#include <vector>

#include "engine/core/World.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"
#include "game/soulboard/view/SoulBoardPanel.h"

namespace Game::InGame::SoulBoard {

engine::Ref<SoulBoardPanel> SoulBoardPanelRegistry::s_primaryPanel;

namespace {

class RegistryViews final : public ISoulBoardViews {
public:
    void RefreshAllPanels(SoulBoardGrid* grid) override { SoulBoardPanelRegistry::RefreshAllPanels(grid); }
    // Reaches the primary panel only, unlike RefreshAllPanels, and does nothing when no panel
    // exists.
    void TickBattleSkillSuppressDisplays(SoulBoardGrid* grid) override {
        if (SoulBoardPanel* panel = SoulBoardPanelRegistry::ResolvePrimaryPanel()) panel->TickBattleSkillSuppressDisplays(grid);
    }
    bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) override {
        return SoulBoardPanelRegistry::TryGetSocketWorldPosition(socketIndex, worldPosition);
    }
};

}  // namespace

void SoulBoardPanelRegistry::InstallAsBoardViews() {
    // A function-local static is built once and lives until program exit, so the pointer given to
    // the bridge stays valid and a repeated install passes the same address.
    static RegistryViews views;
    SoulBoardViewBridge::Install(&views);
}

void SoulBoardPanelRegistry::Register(SoulBoardPanel* panel) {
    // The latest panel to register becomes the primary; null keeps the current one.
    if (panel) s_primaryPanel = panel;
}

void SoulBoardPanelRegistry::Unregister(SoulBoardPanel* panel) {
    // If panel B registers after panel A, a later Unregister of A must not drop B.
    if (panel && s_primaryPanel.get() == panel) s_primaryPanel.reset();
}

SoulBoardPanel* SoulBoardPanelRegistry::ResolvePrimaryPanel() {
    if (SoulBoardPanel* primary = s_primaryPanel.get()) return primary;
    SoulBoardPanel* found = engine::World::FindFirstObjectByType<SoulBoardPanel>(true);
    if (found) s_primaryPanel = found;
    return found;
}

void SoulBoardPanelRegistry::RefreshAllPanels(SoulBoardGrid* grid) {
    // Flushed before any view reads the grid, so slots and rails see the same topology.
    if (grid) grid->FlushTopologyIfDirty();
    SoulBoardPanel* primary = ResolvePrimaryPanel();
    // Weak handles: a refresh may destroy views or panels.
    std::vector<engine::Ref<SoulBoardPanel>> all;
    for (SoulBoardPanel* panel : engine::World::FindObjectsByType<SoulBoardPanel>(true)) all.emplace_back(panel);
    // The loops compare against this handle because the raw primary pointer may dangle after the
    // first refresh.
    const engine::Ref<SoulBoardPanel> primaryRef(primary);
    if (primary) primary->RefreshAllSlots(grid);
    for (const auto& ref : all) {
        SoulBoardPanel* panel = ref.get();
        if (panel && panel != primaryRef.get()) panel->RefreshAllSlots(grid);
    }
    if (!grid) return;
    if (SoulBoardPanel* p = primaryRef.get()) p->RefreshLinkLineViews(grid);
    for (const auto& ref : all) {
        SoulBoardPanel* panel = ref.get();
        if (panel && panel != primaryRef.get()) panel->RefreshLinkLineViews(grid);
    }
}

bool SoulBoardPanelRegistry::TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) {
    // Gives the caller zero instead of an old value when there is no panel.
    worldPosition = engine::Vector3::Zero();
    SoulBoardPanel* panel = ResolvePrimaryPanel();
    return panel && panel->TryGetSocketWorldPosition(socketIndex, worldPosition);
}

}  // namespace Game::InGame::SoulBoard
