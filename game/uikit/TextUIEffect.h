#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace DRUV_UI {

// Three short tweens of the UI text on its object, each from a value back to the current one.
class TextUIEffect : public engine::Component {
public:
    float fadeDuration = 0.5f;
    std::string colorHex = "#9E5C60";
    float scaleAmount = 1.2f;

    void PlayFade();
    void PlayColor();
    void PlayScale();

    void Awake() override;
    engine::Color TargetColor() const { return targetColor; }

private:
    engine::Color targetColor = engine::Color::White();
};

}  // namespace DRUV_UI
