#pragma once
#include "engine/core/Math.h"

namespace DRUV_UI {

class UIButton;

// Text colours that keep their hue but read on the face they are drawn on: contrast is the
// ratio of relative luminances (L1 + 0.05) / (L2 + 0.05), 4.5:1 being readable body text.
class ReadableTextColor {
public:
    static constexpr float MinContrast = 4.5f;

    static float RelativeLuminance(engine::Color c);
    static float ContrastRatio(engine::Color a, engine::Color b);
    // Hue in degrees, 0 to 360 (0 for greys).
    static float HueOf(engine::Color c);
    // `wanted`'s hue and saturation at the lightness nearest its own that stands out from
    // `background` by at least `minContrast`; `wanted` itself when it already does.
    static engine::Color On(engine::Color wanted, engine::Color background, float minContrast = MinContrast);
    // The colour at the centre of the button's face: its image's sprite pixel there, tinted by
    // the image's colour; `fallback` when the button has no drawn face.
    static engine::Color FaceOf(const UIButton* button, engine::Color fallback);
};

}  // namespace DRUV_UI
