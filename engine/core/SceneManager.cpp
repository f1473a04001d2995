/*
 * Keeps builders, hooks and load state in one shared static and swaps scenes by destroying the old
 * objects before running the new builder. LoadScene only records a name, which ProcessPendingLoad
 * later hands to LoadSceneImmediate. StartFirstScene wraps that same immediate load in the two
 * groups of hooks.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::string pending;
    bool hasPending = false;
    bool firstStarted = false;
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
    Event<const std::string&> loaded;
};
// Built on first use, so scenes can be registered during static initialisation.
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] unknown scene: " + name);
        return false;
    }
    // A later request before the load runs replaces this one.
    S().pending = name;
    S().hasPending = true;
    return true;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("[SceneManager] unknown scene: " + name);
        return false;
    }
    World::DestroySceneObjects("DontDestroyOnLoad");
    // Set before the builder runs, so the builder already sees the new scene as active.
    S().active = name;
    {
        World::BuildScope scope;
        auto builder = it->second;  // the builder may register scenes
        builder();
    }
    S().loaded.Invoke(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::IsLoadPending() { return S().hasPending; }

bool SceneManager::StartFirstScene(const std::string& name) {
    // Iterates over a copy, so a hook may add hooks without invalidating the loop.
    auto before = S().before;
    for (auto& hook : before) hook();
    // An unknown scene skips the after hooks, though the before hooks have already run.
    if (!LoadSceneImmediate(name)) return false;
    S().firstStarted = true;
    auto after = S().after;
    for (auto& hook : after) hook();
    return true;
}

void SceneManager::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
    (phase == StartupPhase::BeforeFirstScene ? S().before : S().after).push_back(std::move(hook));
}

void SceneManager::ClearStartupHooks() {
    S().before.clear();
    S().after.clear();
}

Event<const std::string&>& SceneManager::OnSceneLoaded() { return S().loaded; }

void SceneManager::ProcessPendingLoad() {
    if (!S().hasPending) return;
    // Cleared before loading, so a load requested by the builder stays pending for the next call.
    S().hasPending = false;
    LoadSceneImmediate(S().pending);
}

void SceneManager::ResetState() {
    S().builders.clear();
    S().active.clear();
    S().pending.clear();
    S().hasPending = false;
    S().firstStarted = false;
}

}  // namespace engine
