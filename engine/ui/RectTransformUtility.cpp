/*
 * Converts points between the screen, the world and a rectangle's local space. The conversions
 * build on each other: the containment test asks for a local point, which is made from a world
 * point, and a null rectangle makes all three return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                              Vector3& worldPoint) {
    worldPoint = {};
    if (!rect) return false;
    if (camera) {
        worldPoint = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The camera supplies x and y only; depth comes from the rectangle's own position, as in
        // the branch without a camera.
        worldPoint.z = rect->position().z;
    } else {
        worldPoint = {screen.x, screen.y, rect->position().z};
    }
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                              Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    localPoint = rect->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Compared in local space, where the rectangle is axis-aligned; its edges count as inside.
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
