#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// Shared state of one tween or sequence. Owned by the tween registry (while running), by the
// sequence it was added to, and by the handles that refer to it. Callbacks and value functions are
// released once the tween is dead, so captured state never outlives the run.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::Default;
    bool unscaledTime = false;

    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;

    // Target the registry files the tween under: an engine object, an id text, or neither.
    uint32_t targetId = 0;
    std::shared_ptr<ObjectLife> targetLife;
    std::string id;

    // Run state.
    double position = 0.0;  // time since the tween began, delay and loops included (double: long loops)
    bool started = false;   // start values captured
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool sequenced = false;  // driven by a sequence, not by the registry
    bool releasedCallbacks = false;

    bool HasObjectTarget() const { return targetId != 0; }
    // True when the tween had an object target that is gone (destroyed or freed).
    bool TargetGone() const { return targetId != 0 && !(targetLife && targetLife->alive); }
    bool Infinite() const { return loops < 0; }
    // Delay plus every loop; infinity for endless loops.
    float TotalSpan() const {
        if (Infinite()) return std::numeric_limits<float>::infinity();
        return delay + duration * static_cast<float>(loops);
    }

    // Moves to `pos` (from the start of the delay) and applies what that time shows.
    virtual void GotoPosition(float pos) = 0;
    // Called once the tween is dead and no callback of it is running: drops captured state.
    virtual void Release();
    // Marks this tween and anything it drives as killed, without callbacks.
    virtual void MarkKilled() { killed = true; }
    // Turns a "to" tween into a "from" tween (see Tween::From); false when the kind has no value.
    virtual bool MakeFrom() { return false; }

protected:
    // Loop index and progress (0..1, yoyo already mirrored) at `local` time after the delay.
    void LoopProgress(float local, int& loopIndex, float& progress) const;
};

}  // namespace engine
