#include "game/run/InGameManager.h"

namespace Game::InGame {

InGameManager* InGameManager::Instance() { return dynamic_cast<InGameManager*>(Game::Core::IInGameRunRoot::Instance()); }

}  // namespace Game::InGame
