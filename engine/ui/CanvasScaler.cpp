/*
 * Computes a canvas's scale factor from the screen size, falling back to 1 for sizes that are not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float sx = w / referenceResolution.x;
    const float sy = h / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            const float lw = std::log2(sx), lh = std::log2(sy);
            // Blending exponents makes opposite ratios cancel: sx 2 and sy 0.5 with t 0.5 give 2^0
            // = 1, where a plain average gives 1.25.
            return std::pow(2.0f, lw + (lh - lw) * t);
        }
    }
}

}  // namespace engine
