#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace DRUV_UI {

enum class ResizeMode { Fit = 0, Fill = 1, Stretch = 2 };

// Fits its image's size to the screen's aspect (or stretches it to the reference resolution).
class UIImageResizer : public engine::Component, public engine::IRectDimensionsListener {
public:
    ResizeMode resizeMode = ResizeMode::Fit;
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};

    void Resize();

    void Awake() override;
    void OnRectTransformDimensionsChange() override;

private:
    bool _resizing = false;
};

}  // namespace DRUV_UI
