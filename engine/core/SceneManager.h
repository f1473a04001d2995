#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class StartupPhase { BeforeFirstScene, AfterFirstSceneLoad };

// Scenes are builder functions registered by name. Loading destroys the current scene's
// objects (those kept across loads stay) and builds the next at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Queues a load for the end of the current frame. False for an unknown scene.
    static bool LoadScene(const std::string& name);
    // Loads now: used for the first scene, and by World at the end of a frame.
    static bool LoadSceneImmediate(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool IsLoadPending();

    // Runs the BeforeFirstScene hooks, loads the scene, then the AfterFirstSceneLoad hooks
    // (objects exist and had Awake/OnEnable, no Start yet).
    static bool StartFirstScene(const std::string& name);
    static void AddStartupHook(StartupPhase phase, std::function<void()> hook);
    static void ClearStartupHooks();

    // Raised after a scene was built (before its objects' Start).
    static Event<const std::string&>& OnSceneLoaded();

    static void ProcessPendingLoad();
    // Forgets the registered scenes, the active one and a pending load (World::Reset calls it).
    // The start-up hooks stay.
    static void ResetState();
};

}  // namespace engine
