#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI objects, each filed under the object it changes.
class UiTweens {
public:
    // Anchored position of a rectangle (filed under the rectangle).
    static Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
    // A jump of the anchored position along `numJumps` arcs `power` units high.
    static Tween JumpAnchorPos(RectTransform* rect, Vector2 end, float power, int numJumps, float duration);
    // Colour and alpha of an image or a text (filed under the graphic).
    static Tween Color(Graphic* graphic, engine::Color end, float duration);
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    // Group alpha (filed under the group).
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
};

}  // namespace engine
