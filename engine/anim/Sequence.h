#pragma once
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Built before it first runs;
// nested tweens follow the sequence's clock (their own SetUnscaledTime is not used).
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty sequence, registered to run from the next frame step.
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the start of the tween added last.
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
