#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Game::InGame {

// The run scene's camera: the first one to wake is the instance, a later one destroys its own
// object. When it starts it takes the scene's main camera (when none is wired), remembers its
// position and gives it the fixed orthographic size.
class InGameCameraManager : public engine::Component {
public:
    static InGameCameraManager* Instance() { return _instance.get(); }

    engine::Ref<engine::Camera> mainCamera;  // the scene's main camera when unset
    float baseCameraSize = 5.0f;

    // The wired camera, else the scene's main camera.
    engine::Camera* MainCamera() const;
    void SetMainCamera(engine::Camera* camera);
    void SetCameraSize(float size);
    void SetCameraPosition(engine::Vector3 position);
    float GetCurrentCameraSize() const { return currentCameraSize; }
    // The zero vector without a camera.
    engine::Vector3 GetCurrentCameraPosition() const;
    // Back to the position met at initialization and the base size.
    void ResetCameraSettings();
    bool IsInitialized() const { return isInitialized; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();

    bool isInitialized = false;
    float currentCameraSize = 0.0f;
    engine::Vector3 originalPosition{};
    static engine::Ref<InGameCameraManager> _instance;
};

}  // namespace Game::InGame
