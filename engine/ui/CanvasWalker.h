#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic met in a canvas walk, in drawing order.
struct CanvasWalkItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;               // combined canvas-group alpha
    bool blocksRaycasts = true;       // false under a group that lets raycasts through
    std::optional<Rect> clip;         // screen rectangle from masks above it
    int depth = 0;
};

// Walks a canvas tree in drawing order (depth first, siblings in order), skipping inactive
// objects, disabled graphics and nested canvases that sort on their own.
class CanvasWalker {
public:
    static void Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit);
    // Screen bounds of a rectangle drawn in `canvas`.
    static Rect ScreenBounds(const Canvas* canvas, const class RectTransform* rt);
};

}  // namespace engine
