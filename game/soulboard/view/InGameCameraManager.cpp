/*
 * Holds the run scene's camera and sets its size and position. Awake claims the shared instance,
 * Start runs the one-time setup that records the camera's position, and OnDestroy gives the
 * instance up. The setters and the position getter work on the stored reference alone, while
 * MainCamera() and the setup fall back to the scene's main camera.
 */
#include "game/soulboard/view/InGameCameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Game::InGame {

engine::Ref<InGameCameraManager> InGameCameraManager::_instance;

engine::Camera* InGameCameraManager::MainCamera() const {
    if (engine::Camera* camera = mainCamera.get()) return camera;
    return engine::Camera::main();
}

void InGameCameraManager::SetMainCamera(engine::Camera* camera) { mainCamera = camera; }

void InGameCameraManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void InGameCameraManager::Start() { Initialize(); }

void InGameCameraManager::Initialize() {
    if (isInitialized) return;
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Camera* camera = mainCamera.get();
    if (!camera) {
        engine::Log::Error("[InGameCameraManager] Main Camera를 찾을 수 없습니다!");
        // Leaves isInitialized false, so IsInitialized() shows that no original position was
        // recorded.
        return;
    }
    // This is the position ResetCameraSettings returns to, so it has to be read before anything
    // moves the camera.
    originalPosition = camera->transform()->position();
    SetCameraSize(baseCameraSize);
    SetCameraPosition(originalPosition);
    isInitialized = true;
}

void InGameCameraManager::SetCameraSize(float size) {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    camera->orthographicSize = size;
    // Recorded only when a camera took the size; until then the getter returns 0.
    currentCameraSize = size;
}

void InGameCameraManager::SetCameraPosition(engine::Vector3 position) {
    if (engine::Camera* camera = mainCamera.get()) camera->transform()->SetPosition(position);
}

engine::Vector3 InGameCameraManager::GetCurrentCameraPosition() const {
    const engine::Camera* camera = mainCamera.get();
    return camera ? camera->transform()->position() : engine::Vector3{};
}

void InGameCameraManager::ResetCameraSettings() {
    // Meaningful only after setup, as originalPosition is the zero vector until then.
    SetCameraPosition(originalPosition);
    SetCameraSize(baseCameraSize);
}

void InGameCameraManager::OnDestroy() {
    // A destroyed duplicate must not clear the instance that the first manager still holds.
    if (_instance.get() == this) _instance.reset();
}

}  // namespace Game::InGame
