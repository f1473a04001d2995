/*
 * Plays clips for the UI by handing them to the active sound manager, or through a temporary audio
 * object when there is none. Both routes drop a null clip before they look for a manager.
 */
#include "game/uikit/UiSfx.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/uikit/SoundManager.h"

namespace DRUV_UI {

void UiSfx::PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, float x, float y, float z) {
    if (!clip) return;
    engine::GameObject* go = engine::GameObject::Create("One shot audio");
    go->transform()->SetPosition({x, y, z});
    auto* source = go->AddComponent<engine::AudioSource>();
    // Playback starts from the explicit Play below, after the clip has been set.
    source->playOnAwake = false;
    source->clip = clip;
    source->Play();
    // Destruction is delayed by the clip's length plus a margin of 0.05 s, so a 1.2 s clip keeps
    // its object for 1.25 s and its tail is not cut.
    engine::Destroy(go, clip->length() + 0.05f);
}

namespace {
void PlayAtCamera(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::Vector3 at;
    if (engine::Camera* cam = engine::Camera::main()) at = cam->transform()->position();
    UiSfx::PlayClipAtPoint(clip, at.x, at.y, at.z);
}
}  // namespace

void UiSfx::PlayUi(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (DRUV_System::SoundManager* manager = DRUV_System::SoundManager::FindActive()) {
        manager->PlayUISFX(clip);
        return;
    }
    PlayAtCamera(clip);
}

void UiSfx::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (DRUV_System::SoundManager* manager = DRUV_System::SoundManager::FindActive()) {
        manager->PlaySFX(clip, true);
        return;
    }
    PlayAtCamera(clip);
}

}  // namespace DRUV_UI
