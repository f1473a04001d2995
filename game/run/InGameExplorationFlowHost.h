#pragma once
#include "engine/core/Component.h"

namespace Game::InGame {

// Leads the exploration phase; remembers the node last picked on the map.
class InGameExplorationFlowHost : public engine::Component {
public:
    // The first active flow host in the scene, null when none.
    static InGameExplorationFlowHost* FindInScene();

    int LastPickedWaveIndex = -1;  // -1 until the first pick
    int LastPickedSlotIndex = -1;  // -1 until the first pick
};

}  // namespace Game::InGame
