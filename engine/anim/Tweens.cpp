/*
 * Builds tweens from getter and setter pairs and files them under the object they change. Each
 * factory wraps its functions in a PropertyTween, queues it in the registry and returns a handle;
 * jumps, punches and plain values also install a mixer that replaces the usual blend. Factories
 * for an object first check that it is alive and otherwise return a dead handle, so callers can
 * chain setters without testing the result. The kill and query functions translate an object into
 * its instance id and leave the work to the registry.
 */
#include "engine/anim/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/anim/PropertyTween.h"
#include "engine/anim/TweenRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Returns the typed core rather than a handle, so that callers can still set a mixer. A negative
// or NaN duration becomes 0, and such a tween, without a delay, finishes on its first step.
// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
std::shared_ptr<PropertyTween<T>> MakeCore(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end);
    core->duration = duration > 0.0f ? duration : 0.0f;
    TweenRegistry::Add(core);
    return core;
}

template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return Tween(MakeCore<T>(std::move(get), std::move(set), end, duration));
}

// There is no getter to read a start value from, so the mixer ignores the start it is handed and
// blends from the captured `from`.
template <class T>
Tween MakeValue(T from, T to, float duration, std::function<void(T)> onValue) {
    auto core = std::make_shared<PropertyTween<T>>(nullptr, std::move(onValue), to);
    core->duration = duration > 0.0f ? duration : 0.0f;
    core->SetMixer([from](const T&, const T& end, float eased) { return TweenLerp(from, end, eased); });
    TweenRegistry::Add(core);
    return Tween(core);
}

Tween Targeted(Tween tween, const Object* target) {
    tween.SetTarget(target);
    return tween;
}

// The core is marked killed and never added to the registry. Setters on the handle do nothing, and
// no callback will run.
Tween Inert(const Object* target) {
    // Nothing to tween: a finished tween handle.
    (void)target;
    auto core = std::make_shared<PropertyTween<float>>(nullptr, nullptr, 0.0f);
    core->killed = true;
    return Tween(core);
}

}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return Make<int>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Make<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Make<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValue<float>(from, to, duration, std::move(onValue));
}
Tween Tweens::Value(int from, int to, float duration, std::function<void(int)> onValue) {
    return MakeValue<int>(from, to, duration, std::move(onValue));
}
Tween Tweens::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
    return MakeValue<Vector3>(from, to, duration, std::move(onValue));
}

Tween Tweens::ColorTo(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                      float duration) {
    if (!IsAlive(target)) return Inert(target);
    return Targeted(Make<Color>(std::move(get), std::move(set), end, duration), target);
}

Tween Tweens::Fade(const Object* target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                   float duration) {
    // Empty functions must be caught here: the lambdas below are never empty themselves, and
    // calling an empty std::function inside them would throw.
    if (!IsAlive(target) || !get || !set) return Inert(target);
    auto getAlpha = [get] { return get().a; };
    // Reads the colour afresh at each step and changes only alpha, so red, green and blue may be
    // changed by other code while the fade runs.
    auto setAlpha = [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return Targeted(Make<float>(getAlpha, setAlpha, endAlpha, duration), target);
}

Tween Tweens::Fade(const Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                   float endAlpha, float duration) {
    if (!IsAlive(target)) return Inert(target);
    return Targeted(Make<float>(std::move(getAlpha), std::move(setAlpha), endAlpha, duration), target);
}

Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
    if (!IsAlive(t)) return Inert(t);
    // The lambdas keep a raw pointer. Filing the tween under `t` is what lets the registry drop it
    // before calling them once the transform is destroyed.
    return Targeted(Make<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration), t);
}

Tween Tweens::MoveLocal(Transform* t, Vector3 end, float duration) {
    if (!IsAlive(t)) return Inert(t);
    return Targeted(
        Make<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration), t);
}

Tween Tweens::MoveLocalX(Transform* t, float end, float duration) {
    if (!IsAlive(t)) return Inert(t);
    // Re-reads the whole position and replaces one axis, so separate X and Y tweens can run on the
    // same transform without overwriting each other.
    auto set = [t](float x) {
        Vector3 p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
    };
    return Targeted(Make<float>([t] { return t->localPosition().x; }, set, end, duration), t);
}

Tween Tweens::MoveLocalY(Transform* t, float end, float duration) {
    if (!IsAlive(t)) return Inert(t);
    auto set = [t](float y) {
        Vector3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
    };
    return Targeted(Make<float>([t] { return t->localPosition().y; }, set, end, duration), t);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!IsAlive(t)) return Inert(t);
    return Targeted(Make<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration),
                    t);
}

Tween Tweens::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vector3(uniformEnd, uniformEnd, uniformEnd), duration);
}

// Adds a parabola to the straight blend for each jump. With two jumps and power 3, t = 0.25 gives
// phase 0.5 and adds the full 3; t = 0.5 gives phase 0, a landing halfway along.
Vector3 Tweens::JumpPoint(Vector3 start, Vector3 end, float power, int numJumps, float t) {
    const int jumps = numJumps < 1 ? 1 : numJumps;
    Vector3 p = TweenLerp(start, end, t);
    float phase = t * static_cast<float>(jumps);
    phase -= std::floor(phase);
    // An ease that overshoots past 1 would otherwise begin another arc; this keeps the height on
    // the straight line.
    if (t >= 1.0f) phase = 0.0f;
    // The factor 4 scales phase * (1 - phase), which peaks at 0.25, so that the top of the arc is
    // exactly `power`.
    p.y += power * 4.0f * phase * (1.0f - phase);
    return p;
}

Vector3 Tweens::PunchOffset(Vector3 punch, float t, float oscillations, float elasticity) {
    // Both ends return exactly zero, so rounding in the sine cannot leave the value off its start.
    if (t <= 0.0f || t >= 1.0f) return Vector3::Zero();
    constexpr float kTwoPi = 6.28318530717958647692f;
    float wave = std::sin(kTwoPi * oscillations * t);
    // Only the swing against the punch is scaled: elasticity 0 removes it, 1 keeps it in full.
    if (wave < 0.0f) wave *= mathf::Clamp01(elasticity);
    // The swing fades linearly. With one oscillation and elasticity 0.5, t = 0.25 gives 0.75 of
    // the punch and t = 0.75 gives -0.5 * 0.25 = -0.125 of it.
    return punch * (wave * (1.0f - t));
}

namespace {

Tween MakeJump(Transform* t, Vector3 end, float power, int numJumps, float duration, bool local) {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (local) {
        get = [t] { return t->localPosition(); };
        set = [t](Vector3 v) { t->SetLocalPosition(v); };
    } else {
        get = [t] { return t->position(); };
        set = [t](Vector3 v) { t->SetPosition(v); };
    }
    auto core = MakeCore<Vector3>(std::move(get), std::move(set), end, duration);
    // Setting the mixer after registration is early enough, because Add only queues the core and
    // the first step comes with a later Update.
    core->SetMixer([power, numJumps](const Vector3& s, const Vector3& e, float eased) {
        return Tweens::JumpPoint(s, e, power, numJumps, eased);
    });
    return Targeted(Tween(core), t);
}

Tween MakePunch(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool scale) {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (scale) {
        get = [t] { return t->localScale(); };
        set = [t](Vector3 v) { t->SetLocalScale(v); };
    } else {
        get = [t] { return t->localPosition(); };
        set = [t](Vector3 v) { t->SetLocalPosition(v); };
    }
    // `vibrato` is a rate, so 10 over 0.4 seconds makes 4 swings. Short punches are raised to one
    // full swing: 10 over 0.05 seconds would give only half of one.
    const float oscillations = std::fmax(1.0f, static_cast<float>(vibrato) * duration);
    // The end value carries the punch; the blend always returns to the start.
    auto core = MakeCore<Vector3>(std::move(get), std::move(set), punch, duration);
    // The offset already fades by itself, so time must reach it unchanged; a curved ease would
    // bunch the swings together.
    core->ease = Ease::Linear;
    core->SetMixer([oscillations, elasticity](const Vector3& s, const Vector3& p, float eased) {
        return s + Tweens::PunchOffset(p, eased, oscillations, elasticity);
    });
    return Targeted(Tween(core), t);
}

}  // namespace

Tween Tweens::Jump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    if (!IsAlive(t)) return Inert(t);
    return MakeJump(t, end, power, numJumps, duration, false);
}

Tween Tweens::JumpLocal(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    if (!IsAlive(t)) return Inert(t);
    return MakeJump(t, end, power, numJumps, duration, true);
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!IsAlive(t)) return Inert(t);
    return MakePunch(t, punch, duration, vibrato, elasticity, false);
}

Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!IsAlive(t)) return Inert(t);
    return MakePunch(t, punch, duration, vibrato, elasticity, true);
}

int Tweens::Kill(const Object* target, bool complete) {
    return target ? TweenRegistry::KillTarget(target->GetInstanceID(), complete) : 0;
}

int Tweens::Kill(std::string_view id, bool complete) { return TweenRegistry::KillId(id, complete); }

// Goes depth first, so the kill callbacks of the children run before those of their parent. A dead
// or null transform contributes 0 and its children are not visited.
int Tweens::KillRecursive(const Transform* transform, bool complete) {
    if (!IsAlive(transform)) return 0;
    int n = 0;
    // Copy: a kill callback may change the hierarchy.
    const std::vector<Transform*> children = transform->children();
    for (Transform* child : children) n += KillRecursive(child, complete);
    return n + Kill(transform, complete);
}

int Tweens::KillAll(bool complete) { return TweenRegistry::KillAll(complete); }

int Tweens::Complete(const Object* target) {
    return target ? TweenRegistry::CompleteTarget(target->GetInstanceID()) : 0;
}

// Paused and still delayed tweens count too; null gives false.
bool Tweens::IsTweening(const Object* target) {
    return target && TweenRegistry::HasTarget(target->GetInstanceID());
}

int Tweens::ActiveCount() { return TweenRegistry::ActiveCount(); }

// The frame hook set by the first Add keeps running, so a manual step comes on top of the frame's
// own advance.
void Tweens::Update(float scaledDelta, float unscaledDelta) { TweenRegistry::Update(scaledDelta, unscaledDelta); }

}  // namespace engine
