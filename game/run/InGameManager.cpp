#include "game/run/InGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/model/SoulBoardRuntime.h"

namespace Game::InGame {

InGameManager* InGameManager::Instance() { return dynamic_cast<InGameManager*>(Game::Core::IInGameRunRoot::Instance()); }

void InGameManager::SetSoulBoardRuntime(SoulBoard::SoulBoardRuntime* runtime) { _soulBoardRuntime = runtime; }

void InGameManager::PauseGame() {
    if (isGamePaused) return;
    savedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
    engine::Log::Info("[InGameManager] 게임 일시정지");
}

void InGameManager::ResumeGame() {
    if (!isGamePaused) return;
    engine::Time::SetTimeScale(savedTimeScale);
    isGamePaused = false;
    engine::Log::Info("[InGameManager] 게임 재개");
}

void InGameManager::SetTimeScale(float scale) {
    if (!isGamePaused) engine::Time::SetTimeScale(scale);
    savedTimeScale = scale;
}

float InGameManager::GetTimeScale() const { return engine::Time::timeScale(); }

std::shared_ptr<Game::Core::InGameSessionBootstrap> InGameManager::SessionBootstrap() const {
    SoulBoard::SoulBoardRuntime* runtime = _soulBoardRuntime.get();
    return runtime != nullptr ? runtime->SessionBootstrap() : nullptr;
}

}  // namespace Game::InGame
