#include "game/run/InGameManager.h"

#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/model/SoulBoardRuntime.h"

namespace Game::InGame {

InGameManager* InGameManager::Instance() { return dynamic_cast<InGameManager*>(Game::Core::IInGameRunRoot::Instance()); }

void InGameManager::SetSoulBoardRuntime(SoulBoard::SoulBoardRuntime* runtime) { _soulBoardRuntime = runtime; }

std::shared_ptr<Game::Core::InGameSessionBootstrap> InGameManager::SessionBootstrap() const {
    SoulBoard::SoulBoardRuntime* runtime = _soulBoardRuntime.get();
    return runtime != nullptr ? runtime->SessionBootstrap() : nullptr;
}

}  // namespace Game::InGame
