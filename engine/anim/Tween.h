#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"

namespace engine {

class Object;

// Handle to a running tween or sequence. Copies refer to the same tween; a handle to a finished or
// killed tween stays valid and reads as inactive (its setters then do nothing).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advances with real time, unaffected by the time scale.
    Tween& SetUnscaledTime(bool unscaled);
    // The object the tween is filed under (typed helpers set it); a destroyed target kills the tween.
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Plays from the given end value to the value the target has now; the given value shows at once.
    Tween& From();
    Tween& Pause();
    Tween& Play();

    // Stops the tween; with `complete` it first jumps to its end and runs OnComplete. OnKill runs either way.
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete and OnKill. Endless loops end at the end of one loop.
    void Complete();

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->completed; }
    // Seconds of one loop (without the delay); with `includeLoops`, every loop (-1 for endless).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    bool Editable() const { return core_ && !core_->killed; }
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
