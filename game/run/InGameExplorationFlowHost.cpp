#include "game/run/InGameExplorationFlowHost.h"

#include "engine/core/World.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"

namespace Game::InGame {

InGameExplorationFlowHost* InGameExplorationFlowHost::FindInScene() {
    return engine::FindFirstObjectByType<InGameExplorationFlowHost>();
}

void InGameExplorationFlowHost::BindPopup(Ingame_CombatExplorationPopup* popup) {
    if (!popup || _boundPopup.get() == popup) return;
    if (Ingame_CombatExplorationPopup* previous = _boundPopup.get()) UnbindPopup(previous);
    _boundPopup = popup;
    _pickToken = popup->OnNodePicked.Add(this, [this](int wave, int slot, Core::ExplorationNodeType type) { HandleNodePicked(wave, slot, type); });
}

void InGameExplorationFlowHost::UnbindPopup(Ingame_CombatExplorationPopup* popup) {
    if (!popup || _boundPopup.get() != popup) return;
    popup->OnNodePicked.Remove(_pickToken);
    _pickToken = 0;
    _boundPopup.reset();
}

void InGameExplorationFlowHost::OnDestroy() {
    if (Ingame_CombatExplorationPopup* popup = _boundPopup.get()) UnbindPopup(popup);
}

void InGameExplorationFlowHost::HandleNodePicked(int waveIndex1Based, int slotIndex, Core::ExplorationNodeType pickedType) {
    LastPickedWaveIndex = waveIndex1Based;
    LastPickedSlotIndex = slotIndex;
    OnNodePickRecorded.Invoke(waveIndex1Based, slotIndex, pickedType);
}

}  // namespace Game::InGame
