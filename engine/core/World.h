#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Object;
class Transform;

// Hook points of a frame, in the order a frame runs them. The core's own steps sit between:
// Input, PointerEvents, [dispatcher, Start, Update], AfterUpdate, [coroutines, delayed calls,
// LateUpdate, end-of-frame waits, deferred destroys, scene load], PreRender, Render.
enum class FramePhase { Input, PointerEvents, AfterUpdate, PreRender, Render };

// Owner of every scene object; runs frames.
class World {
public:
    // One frame with `realDeltaSeconds` of real time (scaled by Time::timeScale for game time).
    static void Step(double realDeltaSeconds);
    static void StepFrames(int frames, double realDeltaSeconds = 1.0 / 60.0);
    static void StepSeconds(double seconds, double realDeltaSeconds = 1.0 / 60.0);

    static int AddFrameHook(FramePhase phase, std::function<void()> fn);
    static void RemoveFrameHook(int id);
    // Runs at the end of every Reset, so engine services can drop state tied to the old world.
    static void AddResetHook(std::function<void()> fn);

    // Destroys every object now (with OnDisable/OnDestroy), stops routines and calls,
    // resets time and the scene state. Frame hooks stay.
    static void Reset();

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    static size_t ObjectCount();
    static const std::vector<GameObject*>& AllObjects();  // creation order; may contain nulls

    template <class T>
    static T* FindFirstObjectByType(bool includeInactive = false) {
        // The type first: it reads only the component, where findability reads its object too.
        for (Component* c : Behaviours()) {
            if (!c) continue;
            if (auto* p = detail::CastComponent<T>(c); p && IsFindable(c, includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsByType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : Behaviours()) {
            if (!c) continue;
            if (auto* p = detail::CastComponent<T>(c); p && IsFindable(c, includeInactive)) out.push_back(p);
        }
        return out;
    }
    // First active object with this name (or "a/b" path from a root).
    static GameObject* Find(std::string_view nameOrPath);

    // While a scope is open, new objects and components are created without lifecycle calls;
    // when the outermost scope closes, the active ones get Awake and OnEnable in creation order.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool IsBuilding();

    // Internal entry points used by GameObject, Component and SceneManager.
    static GameObject* CreateObject(std::string name, Transform* parent);
    static void OnComponentAttached(Component* c);
    static void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    static void OnComponentEnabledChanged(Component* c);
    static void QueueDestroy(Object* obj);
    static void ProcessDestroys();
    static void SetObjectScene(GameObject* go, const std::string& scene);
    static void DestroySceneObjects(const std::string& keepScene);

private:
    static const std::vector<Component*>& Behaviours();
    // A behaviour the FindObjectsByType look-ups may return.
    static bool IsFindable(const Component* c, bool includeInactive);
};

// Destroys the object (or component) at the end of the frame, or after `delaySeconds` of game time.
void Destroy(Object* obj, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(ref.get()), delaySeconds);
}
// Keeps a root object (and its subtree) across scene loads.
void DontDestroyOnLoad(GameObject* go);

template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
    return World::FindFirstObjectByType<T>(includeInactive);
}

}  // namespace engine
