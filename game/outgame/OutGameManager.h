#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Core {
class InGameRelicSnapshot;
class InGameSessionBootstrap;
}  // namespace Game::Core

namespace Game::OutGame {

// The lobby scene's root: finishes the arrival in the lobby and owns the way into a run (the
// hand-over record, the relay and the scene change).
class OutGameManager : public engine::Component {
public:
    static constexpr const char* InGameSceneName = "InGame";

    // The stored instance; when none is stored, the first active one of the loaded scenes.
    static OutGameManager* Instance();
    bool IsInitialized() const { return isInitialized; }

    void InitializeOutGame();
    std::shared_ptr<Core::InGameSessionBootstrap> BuildCurrentSessionBootstrap() const;
    static std::vector<std::shared_ptr<Core::InGameRelicSnapshot>> BuildOwnedRelicSnapshots();
    static std::string ResolveSelectedMainStageStringId();
    // The low 32 bits of the UTC time in 100-nanosecond ticks since 0001-01-01, as a signed value.
    static int RunSeedFromClock();
    void GoToInGame(const std::string& inGameSceneName);
    void GoToInGame(const std::string& inGameSceneName, std::shared_ptr<Core::InGameSessionBootstrap> sessionBootstrap);
    void LoadScene(const std::string& sceneName);
    void GoToInGameWithDevBootstrap(const std::string& inGameSceneName, int runSeed);

    void Awake() override;
    void Start() override { InitializeOutGame(); }
    void OnDestroy() override;

private:
    static engine::Ref<OutGameManager> _instance;
    bool isInitialized = false;
};

}  // namespace Game::OutGame
