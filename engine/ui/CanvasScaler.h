#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales its root canvas to the screen. With ScaleWithScreenSize the canvas keeps the reference
// resolution's units (1080 × 1920, portrait) and the scale comes from the screen's width and
// height, blended in log space by matchWidthOrHeight (0 = width, 1 = height).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace engine
