#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Game::InGame {

// The run scene's camera manager: the first one to wake is the instance, a later one destroys
// its own object.
class InGameCameraManager : public engine::Component {
public:
    static InGameCameraManager* Instance() { return _instance.get(); }
    engine::Camera* MainCamera() const;
    void SetMainCamera(engine::Camera* camera);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<InGameCameraManager> _instance;
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Game::InGame
