#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/ExplorationNodeType.h"
#include "game/data/core/IExplorationPickSource.h"
#include "game/data/core/InGamePhase.h"

namespace engine {
class GameObject;
}

namespace Game::InGame {

class InGamePhaseController;
class Ingame_CombatExplorationPopup;

// Leads the exploration phase: on every change to Exploration the map opens; a picked battle or
// boss node leads to Edit, a rest, shop or event node opens its popup, whose close opens the map
// again. Remembers the node last picked on the map.
class InGameExplorationFlowHost : public engine::Component, public Game::Core::IExplorationPickSource {
public:
    // Opens the popup of a rest, shop or event node; `onClosed` must run when it closes.
    using NodePopupOpener = std::function<void(Core::ExplorationNodeType, std::function<void()> onClosed)>;

    // The first active flow host in the scene, null when none.
    static InGameExplorationFlowHost* FindInScene();

    engine::Ref<InGamePhaseController> _phaseController;
    int LastPickedWaveIndex = -1;  // -1 until the first pick
    int LastPickedSlotIndex = -1;  // -1 until the first pick
    Core::ExplorationNodeType LastPickedNodeType = Core::ExplorationNodeType::NormalBattle;

    // Replace how the map and the node popups open. Without a map opener the map popup opens
    // from the resources when the scene has a popup manager, else the map waits for
    // TryPickNode; without a node opener a node closes at once.
    std::function<void(InGameExplorationFlowHost&)> mapPopupOpener;
    NodePopupOpener nodePopupOpener;
    // Shown over the board and its HUD through the whole exploration phase, under the popups:
    // between a node popup's close and the map's return the board is neither seen nor pressed.
    engine::Ref<engine::GameObject> cover;

    int LastPickedWave() const override { return LastPickedWaveIndex; }
    int LastPickedSlot() const override { return LastPickedSlotIndex; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Follows the map popup's picks until unbound (one popup at a time); the popup binds and
    // unbinds itself when it opens and closes.
    void BindPopup(Ingame_CombatExplorationPopup* popup);
    void UnbindPopup(Ingame_CombatExplorationPopup* popup);
    bool IsBoundTo(const Ingame_CombatExplorationPopup* popup) const { return popup && _boundPopup.get() == popup; }

    // Raised after a pick was remembered and routed.
    engine::Event<int, int, Core::ExplorationNodeType> OnNodePickRecorded;

    // Opens the map (once: a map already open is not opened again).
    void OpenExplorationPopup();
    bool IsMapOpen() const { return _mapOpen; }
    // The map pick: commits a reachable slot of the active wave in the run's map, then reports it.
    bool TryPickNode(int slotIndex);
    void HandleExplorationNodePicked(Core::ExplorationNodeType nodeType, int waveIndex1Based, int slotIndex);

private:
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void HandleNodePopupClosed(int visit);
    void ShowCover(bool shown);
    // False when that node has no popup to open here.
    bool OpenNodePopupFromResources(Core::ExplorationNodeType nodeType, const std::function<void()>& onClosed);

    engine::Ref<Ingame_CombatExplorationPopup> _boundPopup;
    engine::Event<>::Token _pickToken = 0;
    bool _mapOpen = false;
    int _nodeVisit = 0;      // counts node popups opened; a close reopens the map once per visit
    int _closedVisit = 0;
    engine::Ref<InGamePhaseController> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame
