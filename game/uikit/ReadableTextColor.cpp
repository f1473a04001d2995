/*
 * Moves a wanted text colour's lightness until it reads on a given background. On compares the two
 * colours by the luminance of their linearised channels; when the contrast falls short it converts
 * to hue, saturation and lightness, walks the lightness outward and converts each candidate back
 * until one passes. FaceOf supplies a background for text on a button, taken from the button's
 * image. The functions share no state, so they can be called in any order.
 */
#include "game/uikit/ReadableTextColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/uikit/UIButton.h"

namespace DRUV_UI {

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

struct Hsl {
    float h = 0, s = 0, l = 0;
};

Hsl ToHsl(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    Hsl out;
    out.l = (hi + lo) * 0.5f;
    const float d = hi - lo;
    // Greys leave with hue and saturation 0. For channels within 0 to 1 this also keeps both
    // divisions below away from a zero divisor.
    if (d <= 0.0f) return out;
    out.s = d / (1.0f - std::fabs(2.0f * out.l - 1.0f));
    // Adding 6 before the fmod wraps negative hues: red 1, green 0, blue 0.5 gives -0.5, then 5.5,
    // which is 330 degrees.
    if (hi == c.r) out.h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (hi == c.g) out.h = (c.b - c.r) / d + 2.0f;
    else out.h = (c.r - c.g) / d + 4.0f;
    out.h *= 60.0f;
    return out;
}

engine::Color FromHsl(Hsl v, float alpha) {
    const float c = (1.0f - std::fabs(2.0f * v.l - 1.0f)) * v.s;
    const float x = c * (1.0f - std::fabs(std::fmod(v.h / 60.0f, 2.0f) - 1.0f));
    const float m = v.l - c * 0.5f;
    float r = 0, g = 0, b = 0;
    if (v.h < 60) r = c, g = x;
    else if (v.h < 120) r = x, g = c;
    else if (v.h < 180) g = c, b = x;
    else if (v.h < 240) g = x, b = c;
    else if (v.h < 300) r = x, b = c;
    else r = c, b = x;
    return {std::clamp(r + m, 0.0f, 1.0f), std::clamp(g + m, 0.0f, 1.0f), std::clamp(b + m, 0.0f, 1.0f), alpha};
}

}  // namespace

float ReadableTextColor::RelativeLuminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ReadableTextColor::ContrastRatio(engine::Color a, engine::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float ReadableTextColor::HueOf(engine::Color c) { return ToHsl(c).h; }

engine::Color ReadableTextColor::On(engine::Color wanted, engine::Color background, float minContrast) {
    if (ContrastRatio(wanted, background) >= minContrast) return wanted;
    const Hsl base = ToHsl(wanted);
    // Lightness steps outward from the wanted one, both ways; black and white end the search.
    for (int step = 1; step <= 200; ++step) {
        // 200 steps of 0.005 span the whole lightness range from any start. The lighter candidate
        // is tried first, so it wins when both pass at the same distance: from 0.3 the order is
        // 0.305, 0.295, 0.31.
        const float delta = static_cast<float>(step) * 0.005f;
        for (const float l : {base.l + delta, base.l - delta}) {
            if (l < 0.0f || l > 1.0f) continue;
            const engine::Color candidate = FromHsl({base.h, base.s, l}, wanted.a);
            if (ContrastRatio(candidate, background) >= minContrast) return candidate;
        }
    }
    const engine::Color black{0, 0, 0, wanted.a}, white{1, 1, 1, wanted.a};
    // Reached when no tried lightness passes, as with a demand of 7 on a mid grey where black and
    // white each give about 4.6. The result may then stay below minContrast.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

engine::Color ReadableTextColor::FaceOf(const UIButton* button, engine::Color fallback) {
    if (!button) return fallback;
    const engine::Image* face = button->gameObject()->GetComponent<engine::Image>();
    if (!face || !face->sprite() || !face->sprite()->texture) return face ? face->color : fallback;
    const engine::Sprite& sprite = *face->sprite();
    const engine::Vector2 centre = sprite.rect.center();
    engine::Color pixel = sprite.texture->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    if (pixel.a <= 0.0f) return fallback;
    // A partly transparent centre counts with its full colour; a fully transparent one has already
    // given the fallback.
    pixel.a = 1.0f;
    return pixel * face->color;
}

}  // namespace DRUV_UI
