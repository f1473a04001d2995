/*
 * Builds tweens that read and write a UI object's position, colour or alpha through small lambdas
 * holding the raw object pointer. Every builder checks IsAlive first and answers a failed check
 * with an already killed tween, so callers get a Tween either way. The jump assembles and
 * registers its own core, while the others leave that to the Tweens helpers.
 */
#include "engine/anim/UiTweens.h"

#include <memory>

#include "engine/anim/PropertyTween.h"
#include "engine/anim/TweenRegistry.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Has no getter or setter and is not added to TweenRegistry here; the killed flag marks it as
// finished with from the start.
Tween Dead() {
    auto core = std::make_shared<PropertyTween<float>>(nullptr, nullptr, 0.0f);
    core->killed = true;
    return Tween(core);
}

}  // namespace

Tween UiTweens::AnchorPos(RectTransform* rect, Vector2 end, float duration) {
    if (!IsAlive(rect)) return Dead();
    return Tweens::To([rect] { return rect->anchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end,
                      duration)
        .SetTarget(rect);
}

Tween UiTweens::JumpAnchorPos(RectTransform* rect, Vector2 end, float power, int numJumps, float duration) {
    if (!IsAlive(rect)) return Dead();
    auto core = std::make_shared<PropertyTween<Vector2>>([rect] { return rect->anchoredPosition(); },
                                                         [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end);
    core->duration = duration > 0.0f ? duration : 0.0f;
    // Replaces straight blending between the two positions. JumpPoint works on Vector3, so both
    // ends are widened and xy() drops the depth again.
    core->SetMixer([power, numJumps](const Vector2& s, const Vector2& e, float eased) {
        return Tweens::JumpPoint(Vector3(s), Vector3(e), power, numJumps, eased).xy();
    });
    // This core does not come from a Tweens helper, so it must be registered here.
    TweenRegistry::Add(core);
    return Tween(core).SetTarget(rect);
}

Tween UiTweens::Color(Graphic* graphic, engine::Color end, float duration) {
    if (!IsAlive(graphic)) return Dead();
    return Tweens::ColorTo(
        graphic, [graphic] { return graphic->color; }, [graphic](engine::Color c) { graphic->color = c; }, end, duration);
}

Tween UiTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    if (!IsAlive(graphic)) return Dead();
    return Tweens::Fade(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, endAlpha, duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!IsAlive(group)) return Dead();
    return Tweens::Fade(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

}  // namespace engine
