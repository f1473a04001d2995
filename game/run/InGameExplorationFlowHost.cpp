/*
 * Drives the exploration phase as a loop between the map and the node popups. A change to
 * Exploration opens the map, and a pick reaches HandleExplorationNodePicked either from the bound
 * map popup or through TryPickNode. That method records the pick, closes the map and routes by
 * node type: battles go on to Edit, other nodes open a popup whose close callback brings the map
 * back. The flag _mapOpen gates both opening and TryPickNode, and the visit counters let each node
 * popup reopen the map at most once.
 */
#include "game/run/InGameExplorationFlowHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/uikit/PopupManager.h"

namespace Game::InGame {

using Core::ExplorationNodeType;

InGameExplorationFlowHost* InGameExplorationFlowHost::FindInScene() {
    return engine::FindFirstObjectByType<InGameExplorationFlowHost>();
}

void InGameExplorationFlowHost::OnEnable() {
    // The old subscription goes first, so enabling again never leaves two handlers on the phase
    // event.
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    if (!_phaseController) _phaseController = InGamePhaseController::FindInScene();
    _subscribedPhase = _phaseController;
    if (InGamePhaseController* phase = _phaseController.get()) {
        _phaseToken = phase->OnPhaseChanged.Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
    InGamePhaseController* phase = _phaseController.get();
    // The event reports only later changes, so the cover is set here from the phase that already
    // holds; without a controller it is hidden.
    ShowCover(phase && phase->CurrentPhase() == InGamePhase::Exploration);
}

// Only the phase subscription ends here. The controller reference stays for the next OnEnable, and
// a bound popup stays bound until it unbinds or OnDestroy runs.
void InGameExplorationFlowHost::OnDisable() {
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    _subscribedPhase.reset();
    _phaseToken = 0;
}

void InGameExplorationFlowHost::BindPopup(Ingame_CombatExplorationPopup* popup) {
    // Binding the same popup again does nothing; a second subscription would handle each pick
    // twice.
    if (!popup || _boundPopup.get() == popup) return;
    if (Ingame_CombatExplorationPopup* previous = _boundPopup.get()) UnbindPopup(previous);
    _boundPopup = popup;
    _pickToken = popup->OnNodePicked.Add(this, [this](int wave, int slot, ExplorationNodeType type) {
        // The popup committed the pick in the map already.
        _mapOpen = true;
        HandleExplorationNodePicked(type, wave, slot);
    });
}

void InGameExplorationFlowHost::UnbindPopup(Ingame_CombatExplorationPopup* popup) {
    // A popup that is not the bound one is ignored: if B was bound after A, a late unbind from A
    // leaves B's subscription in place.
    if (!popup || _boundPopup.get() != popup) return;
    popup->OnNodePicked.Remove(_pickToken);
    _pickToken = 0;
    _boundPopup.reset();
}

void InGameExplorationFlowHost::OnDestroy() {
    if (Ingame_CombatExplorationPopup* popup = _boundPopup.get()) UnbindPopup(popup);
}

void InGameExplorationFlowHost::HandlePhaseChanged(InGamePhase, InGamePhase next) {
    ShowCover(next == InGamePhase::Exploration);
    if (next == InGamePhase::Exploration) OpenExplorationPopup();
}

void InGameExplorationFlowHost::ShowCover(bool shown) {
    if (engine::GameObject* go = cover.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

void InGameExplorationFlowHost::OpenExplorationPopup() {
    if (_mapOpen) return;
    // Set before the opener runs, so a nested call returns at once. It is also set when nothing
    // can open a popup, which is what lets TryPickNode accept a pick then.
    _mapOpen = true;
    if (mapPopupOpener) {
        mapPopupOpener(*this);
    } else if (DRUV_UI::PopupManager::Instance()) {
        Ingame_CombatExplorationPopup::OpenFromResources();
    }
}

bool InGameExplorationFlowHost::TryPickNode(int slotIndex) {
    if (!_mapOpen) return false;
    InGameManager* root = InGameManager::Instance();
    Core::InRunState* state = root ? root->RunState() : nullptr;
    Core::ExplorationPathMap* map = state ? state->PathMap.get() : nullptr;
    if (!map) return false;
    // Held in a local, so the commit and the report name the same wave.
    const int wave = map->ActivePickWaveIndex;
    ExplorationNodeType type = ExplorationNodeType::NormalBattle;
    if (!map->TryCommitPick(wave, slotIndex, type)) return false;
    HandleExplorationNodePicked(type, wave, slotIndex);
    return true;
}

void InGameExplorationFlowHost::HandleExplorationNodePicked(ExplorationNodeType nodeType, int waveIndex1Based, int slotIndex) {
    if (InGameManager* root = InGameManager::Instance()) {
        // The wave is written before the event and the phase change below, so their handlers
        // already read the picked wave.
        if (Core::InRunState* state = root->RunState()) state->CurrentWaveIndex = waveIndex1Based;
    }
    LastPickedWaveIndex = waveIndex1Based;
    LastPickedNodeType = nodeType;
    LastPickedSlotIndex = slotIndex;
    // Must be cleared before the routing: a node without a popup runs its close callback inside
    // this call, and OpenExplorationPopup would return early if the map still counted as open.
    _mapOpen = false;
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) popups->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey);
    OnNodePickRecorded.Invoke(waveIndex1Based, slotIndex, nodeType);
    switch (nodeType) {
        case ExplorationNodeType::NormalBattle:
        case ExplorationNodeType::Boss:
            if (InGamePhaseController* phase = _phaseController.get(); phase && phase->CurrentPhase() == InGamePhase::Exploration) {
                phase->TryEnterPhase(InGamePhase::Edit);
            }
            break;
        case ExplorationNodeType::Rest:
        case ExplorationNodeType::Shop:
        case ExplorationNodeType::Event: {
            // The map comes back once per node popup, from its close callback, whenever that
            // runs (a close animation may end before or after the next frame).
            const int visit = ++_nodeVisit;
            // The callback can outlive this host, so it holds a reference and checks it instead of
            // capturing the raw pointer.
            engine::Ref<InGameExplorationFlowHost> self(this);
            std::function<void()> onClosed = [self, visit] {
                if (InGameExplorationFlowHost* host = self.get()) host->HandleNodePopupClosed(visit);
            };
            if (nodePopupOpener) {
                nodePopupOpener(nodeType, onClosed);
            } else if (!OpenNodePopupFromResources(nodeType, onClosed)) {
                // No popup took the callback, so it is run here; otherwise the phase would stay
                // covered with no map to pick from.
                onClosed();
            }
            break;
        }
    }
}

bool InGameExplorationFlowHost::OpenNodePopupFromResources(ExplorationNodeType nodeType, const std::function<void()>& onClosed) {
    if (!DRUV_UI::PopupManager::Instance()) return false;
    switch (nodeType) {
        case ExplorationNodeType::Rest:
            return Ingame_RestNodePopup::OpenFromResources(onClosed) != nullptr;
        case ExplorationNodeType::Shop:
            return Ingame_RunShopPopup::OpenFromResources(onClosed) != nullptr;
        case ExplorationNodeType::Event:
            return Ingame_EventNodePopup::OpenFromResources(onClosed) != nullptr;
        default:
            return false;
    }
}

void InGameExplorationFlowHost::HandleNodePopupClosed(int visit) {
    // With visit 1 open and _closedVisit 0, the first close stores 1 and goes on; a repeated
    // callback finds 1 <= 1 and stops.
    if (visit <= _closedVisit) return;
    _closedVisit = visit;
    InGamePhaseController* phase = _phaseController.get();
    // A popup closing after the phase moved on must not bring the map back over another phase.
    if (phase && phase->CurrentPhase() != InGamePhase::Exploration) return;
    OpenExplorationPopup();
}

}  // namespace Game::InGame
