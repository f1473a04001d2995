#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

// Per-pixel helpers of the generated UI and table art.
namespace DRUV_UI::PaintMath {

using engine::mathf::Clamp01;
// Coverage of a signed distance (negative inside), one pixel of smoothing.
inline float Cover(float d) { return Clamp01(0.5f - d); }
inline engine::Color Mix(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }
// Source-over blend of `c` with coverage `k` onto `dst`.
inline engine::Color Over(engine::Color dst, engine::Color c, float k) {
    const float a = c.a * Clamp01(k);
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) return engine::Color::Clear();
    auto ch = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
    return {ch(c.r, dst.r), ch(c.g, dst.g), ch(c.b, dst.b), outA};
}

// Squared distance from (x, y) to the segment a-b.
inline float SegmentDistanceSquared(float x, float y, engine::Vector2 a, engine::Vector2 b) {
    const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    const float len2 = ex * ex + ey * ey;
    const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
    const float dx = wx - ex * t, dy = wy - ey * t;
    return dx * dx + dy * dy;
}
inline float SegmentDistance(float x, float y, engine::Vector2 a, engine::Vector2 b) {
    return std::sqrt(SegmentDistanceSquared(x, y, a, b));
}
// Signed distance from (x, y) to the polygon's edges: negative inside (even-odd rule). The square
// root rounds monotonically, so the root of the least square is the least root.
inline float PolygonDistance(float x, float y, const std::vector<engine::Vector2>& pts) {
    float d2 = std::numeric_limits<float>::infinity();
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const engine::Vector2 a = pts[j], b = pts[i];
        d2 = std::min(d2, SegmentDistanceSquared(x, y, a, b));
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    const float d = std::min(1e9f, std::sqrt(d2));
    return inside ? -d : d;
}

}  // namespace DRUV_UI::PaintMath
