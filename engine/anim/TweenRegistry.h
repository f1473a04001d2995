#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/TweenCore.h"

namespace engine {

// Every running top-level tween, stepped once a frame after Update. World::Reset drops them all
// without callbacks. Callbacks may create, kill or complete tweens (their own included).
class TweenRegistry {
public:
    static void Add(std::shared_ptr<TweenCore> core);
    // Steps every running tween by the scaled or the real delta, as each one asks.
    static void Update(float scaledDelta, float unscaledDelta);

    static void Kill(TweenCore& core, bool complete);
    static void Complete(TweenCore& core);

    static int KillTarget(uint32_t targetId, bool complete);
    static int KillId(std::string_view id, bool complete);
    static int KillAll(bool complete);
    static int CompleteTarget(uint32_t targetId);
    static bool HasTarget(uint32_t targetId);
    static int ActiveCount();
    // Drops every tween at once, no callbacks.
    static void Clear();

private:
    static int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    static void Finish(TweenCore& core);
    static void KillNow(TweenCore& core);
    static void Sweep();
};

}  // namespace engine
