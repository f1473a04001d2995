#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include "engine/anim/TweenCore.h"
#include "engine/core/Math.h"

namespace engine {

// Linear blend used by value tweens; unclamped so Back and Elastic curves overshoot.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline int TweenLerp(int a, int b, float t) {
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
    return static_cast<int>(std::nearbyint(v));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)}; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

// A tween of one value reached through a getter and a setter. The start value is read when the
// tween starts (after its delay); `mix` may replace the straight blend (punches, jumps).
template <class T>
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Mixer = std::function<T(const T& start, const T& end, float eased)>;

    PropertyTween(Getter get, Setter set, T end) : getter_(std::move(get)), setter_(std::move(set)), end_(end) {}

    void SetMixer(Mixer mix) { mix_ = std::move(mix); }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

    void GotoPosition(float pos) override {
        const float local = pos - delay;
        if (local < 0.0f || TargetGone()) return;
        if (!started) {
            started = true;
            if (!fromSet_ && getter_) start_ = getter_();
        }
        int loopIndex = 0;
        float progress = 0.0f;
        LoopProgress(local, loopIndex, progress);
        Apply(Easing::Evaluate(ease, progress));
    }

    bool MakeFrom() override {
        if (started || !getter_ || TargetGone()) return false;
        // The given end becomes the start; the current value becomes the end. Shown at once.
        start_ = end_;
        end_ = getter_();
        fromSet_ = true;
        Apply(0.0f);
        return true;
    }

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
        mix_ = nullptr;
    }

private:
    void Apply(float eased) {
        if (!setter_ || TargetGone()) return;
        setter_(mix_ ? mix_(start_, end_, eased) : TweenLerp(start_, end_, eased));
    }

    Getter getter_;
    Setter setter_;
    Mixer mix_;
    T start_{};
    T end_{};
    bool fromSet_ = false;
};

}  // namespace engine
