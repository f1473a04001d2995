#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales its root canvas to the screen. With ScaleWithScreenSize the canvas keeps the reference
// resolution's units (1080 × 1920, portrait). Expand (the default) keeps the whole reference
// area on screen (the smaller of the width and height ratios); MatchWidthOrHeight blends the
// two ratios in log space by matchWidthOrHeight (0 = width, 1 = height).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace engine
