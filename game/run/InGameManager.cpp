#include "game/run/InGameManager.h"

#include "engine/core/World.h"

namespace Game::InGame {

engine::Ref<InGameManager> InGameManager::_instance;

InGameManager* InGameManager::Instance() {
    if (!_instance) _instance = engine::FindFirstObjectByType<InGameManager>();
    return _instance.get();
}

}  // namespace Game::InGame
