#pragma once
#include <functional>
#include <string_view>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

// Creating tweens and finding them by target. Every tween starts with the default ease, plays once
// on the scaled clock and runs from the next frame step. Typed helpers file the tween under the
// object they change, so a destroyed object stops its tweens silently.
class Tweens {
public:
    // Generic tweens over a getter and a setter (no target: set one with SetTarget when the
    // functions touch an object).
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // A value from `from` to `to`, handed to `onValue` at every step (integers round half to even).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Value(int from, int to, float duration, std::function<void(int)> onValue);
    static Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);

    // Colour and alpha of any coloured object (`target` is what the tween is filed under).
    static Tween ColorTo(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                         float duration);
    static Tween Fade(const Object* target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                      float duration);
    static Tween Fade(const Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float endAlpha, float duration);

    // Transforms (filed under the transform).
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween MoveLocal(Transform* transform, Vector3 end, float duration);
    static Tween MoveLocalX(Transform* transform, float end, float duration);
    static Tween MoveLocalY(Transform* transform, float end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Scale(Transform* transform, float uniformEnd, float duration);
    // A jump to `end` along `numJumps` arcs `power` high (world or local position).
    static Tween Jump(Transform* transform, Vector3 end, float power, int numJumps, float duration);
    static Tween JumpLocal(Transform* transform, Vector3 end, float power, int numJumps, float duration);
    // An elastic bump of `punch` around the current value that settles back to it. `vibrato` is the
    // number of oscillations per second; `elasticity` (0..1) scales the swing back past the start.
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Blends for custom kinds (used by the typed helpers of other modules).
    static Vector3 PunchOffset(Vector3 punch, float t, float oscillations, float elasticity);
    static Vector3 JumpPoint(Vector3 start, Vector3 end, float power, int numJumps, float t);

    // Registry. Each returns how many tweens it stopped; tweens nested in a sequence are not counted.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    // The tweens of each child (in child order, recursively), then those of `transform` itself.
    static int KillRecursive(const Transform* transform, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
    // Steps every tween by hand (the frame step does this after Update).
    static void Update(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
