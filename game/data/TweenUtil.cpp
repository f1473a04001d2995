/*
 * Guards tween callbacks with a context object and kills tweens by object, by scene or altogether.
 * The narrower kills end in KillTweensRecursive, which ignores objects that are no longer alive.
 */
#include "game/data/TweenUtil.h"

#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace DRUV_Data {

void TweenUtil::SafeCallback(const engine::Ref<engine::Object>& context, const std::function<void()>& action) {
    if (!action || !context) return;
    action();
}

std::function<void()> TweenUtil::SafeTweenCallback(const engine::Ref<engine::Object>& context,
                                                   std::function<void()> action) {
    // The context is tested when the callback fires, not when it is made, so an object destroyed
    // in between silences the action.
    return [context, action = std::move(action)] { SafeCallback(context, action); };
}

void TweenUtil::KillTweensRecursive(const engine::Transform* transform) {
    if (!engine::IsAlive(transform)) return;
    engine::Tweens::KillRecursive(transform, false);
}

void TweenUtil::KillTweens(const engine::GameObject* gameObject) {
    if (!engine::IsAlive(gameObject) || !gameObject->transform()) return;
    KillTweensRecursive(gameObject->transform());
}

void TweenUtil::KillAllTweensInScene() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    // Weak handles: a kill callback may destroy objects or create new ones.
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (engine::GameObject* go : engine::World::AllObjects()) {
        if (go && go->transform()->parent() == nullptr && go->sceneName() == scene) roots.emplace_back(go);
    }
    // Roots are gathered before the first kill, and each handle is tested again because an earlier
    // kill may have destroyed its object.
    for (const auto& root : roots)
        if (root) KillTweensRecursive(root->transform());
}

void TweenUtil::KillAllForSceneTransition(bool complete) {
    // Tweens under the active scene's roots are gone before KillAll runs, so `complete` affects
    // only those still left.
    KillAllTweensInScene();
    engine::Tweens::KillAll(complete);
}

}  // namespace DRUV_Data
