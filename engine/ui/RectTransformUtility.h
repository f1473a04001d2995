#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. `camera` is the canvas's camera, or
// nullptr for a screen-overlay canvas (screen pixels are world units there).
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera = nullptr);
};

}  // namespace engine
