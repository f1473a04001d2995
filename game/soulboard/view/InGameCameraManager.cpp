#include "game/soulboard/view/InGameCameraManager.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Game::InGame {

engine::Ref<InGameCameraManager> InGameCameraManager::_instance;

engine::Camera* InGameCameraManager::MainCamera() const { return _mainCamera.get(); }
void InGameCameraManager::SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }

void InGameCameraManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void InGameCameraManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

}  // namespace Game::InGame
