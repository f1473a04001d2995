#pragma once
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

}  // namespace DRUV_UI::PaintMath
