#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/ExplorationNodeType.h"
#include "game/data/core/IExplorationPickSource.h"

namespace Game::InGame {

class Ingame_CombatExplorationPopup;

// Leads the exploration phase; remembers the node last picked on the map.
class InGameExplorationFlowHost : public engine::Component, public Game::Core::IExplorationPickSource {
public:
    // The first active flow host in the scene, null when none.
    static InGameExplorationFlowHost* FindInScene();

    int LastPickedWaveIndex = -1;  // -1 until the first pick
    int LastPickedSlotIndex = -1;  // -1 until the first pick

    int LastPickedWave() const override { return LastPickedWaveIndex; }
    int LastPickedSlot() const override { return LastPickedSlotIndex; }

    // Follows the map popup's picks until unbound (one popup at a time).
    void BindPopup(Ingame_CombatExplorationPopup* popup);
    void UnbindPopup(Ingame_CombatExplorationPopup* popup);
    bool IsBoundTo(const Ingame_CombatExplorationPopup* popup) const { return popup && _boundPopup.get() == popup; }

    // Raised after a pick was remembered; the run's routing listens here.
    engine::Event<int, int, Core::ExplorationNodeType> OnNodePickRecorded;

    void OnDestroy() override;

private:
    void HandleNodePicked(int waveIndex1Based, int slotIndex, Core::ExplorationNodeType pickedType);

    engine::Ref<Ingame_CombatExplorationPopup> _boundPopup;
    engine::Event<>::Token _pickToken = 0;
};

}  // namespace Game::InGame
