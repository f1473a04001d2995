#pragma once
#include "engine/core/Component.h"
#include "game/data/core/IExplorationPickSource.h"

namespace Game::InGame {

// Leads the exploration phase; remembers the node last picked on the map.
class InGameExplorationFlowHost : public engine::Component, public Game::Core::IExplorationPickSource {
public:
    // The first active flow host in the scene, null when none.
    static InGameExplorationFlowHost* FindInScene();

    int LastPickedWaveIndex = -1;  // -1 until the first pick
    int LastPickedSlotIndex = -1;  // -1 until the first pick

    int LastPickedWave() const override { return LastPickedWaveIndex; }
    int LastPickedSlot() const override { return LastPickedSlotIndex; }
};

}  // namespace Game::InGame
