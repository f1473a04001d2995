#pragma once
#include <functional>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace DRUV_Data {

// Tween helpers: callbacks guarded by a context object, and kills over a hierarchy or a scene.
class TweenUtil {
public:
    // Runs the action only when it is set and the context still exists.
    static void SafeCallback(const engine::Ref<engine::Object>& context, const std::function<void()>& action);
    // A completion callback that calls SafeCallback(context, action) when it fires.
    static std::function<void()> SafeTweenCallback(const engine::Ref<engine::Object>& context,
                                                   std::function<void()> action);
    // The children first (in child order, recursively), then the tweens filed under the
    // transform itself; none is completed.
    static void KillTweensRecursive(const engine::Transform* transform);
    static void KillTweens(const engine::GameObject* gameObject);
    // KillTweensRecursive of every root object of the active scene.
    static void KillAllTweensInScene();
    // KillAllTweensInScene, then every running tween, completed first when `complete` is set.
    static void KillAllForSceneTransition(bool complete);
};

}  // namespace DRUV_Data
