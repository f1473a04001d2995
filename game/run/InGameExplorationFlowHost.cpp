#include "game/run/InGameExplorationFlowHost.h"

#include "engine/core/World.h"

namespace Game::InGame {

InGameExplorationFlowHost* InGameExplorationFlowHost::FindInScene() {
    return engine::FindFirstObjectByType<InGameExplorationFlowHost>();
}

}  // namespace Game::InGame
