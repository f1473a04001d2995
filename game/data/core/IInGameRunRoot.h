#pragma once
#include <memory>
#include <string>

namespace Game::Core {

class InRunState;
class InGameSessionBootstrap;

// The run scene's root as code below the run flow reaches it. The run scene root implements it.
class IInGameRunRoot {
public:
    virtual ~IInGameRunRoot() = default;
    // The run's state, owned by the root for the life of the run scene.
    virtual InRunState* RunState() = 0;
    // The run's hand-over record as the board holds it; null without a board or a valid record.
    virtual std::shared_ptr<InGameSessionBootstrap> SessionBootstrap() const { return nullptr; }
    // How the run ended, for the result shown when the run enters RunResult.
    virtual void SetPendingRunResultVictory(bool victory) { (void)victory; }
    // The run's own ways out of a pause: back to a scene, the same run again, or on with the speed
    // from before the pause.
    virtual void ExitRunToScene(const std::string& sceneName) { (void)sceneName; }
    virtual void RestartRun() {}
    virtual void ResumeRun() {}

    // The registered root; when none is registered (or it was destroyed), the first active one in
    // the loaded scenes is registered and returned. Null outside the run scene.
    static IInGameRunRoot* Instance();
    // Registers `root` unless another live root is registered; false then (the newcomer is a
    // second root of the scene).
    static bool TryRegister(IInGameRunRoot* root);
};

}  // namespace Game::Core
