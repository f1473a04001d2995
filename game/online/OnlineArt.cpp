/*
 * Draws the mail icons and rank medals pixel by pixel into transparent textures. For each pixel a
 * distance function tells how far it lies from a shape's outline, Coverage turns that into an
 * opacity, and Over lays the colour on what is already there, so shapes must be drawn back to
 * front. Finish then wraps the texture in a sprite, which a static map keeps for later calls with
 * the same key.
 */
#include "game/online/OnlineArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Game::Online {
namespace {

using engine::Color;

// The ramp is one pixel wide, which smooths edges: a distance of -0.5 or less gives 1, 0 gives
// 0.5, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a rounded box centred at (cx, cy) with half sizes (hx, hy).
float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root counts outside the box, the min term inside. For the envelope body, point (118, 72)
    // gives 10 + 0 - 10 = 0, right on the edge, and the centre gives 0 - 28 - 10 = -38.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Clamping rounds the stroke's ends. The points a and b must differ, since their squared
    // distance is the divisor.
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - dx * t, ey = py - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

// Colours are not premultiplied, so the mix is divided by the resulting alpha: a half-covered
// pixel over a clear one keeps its full colour at alpha 0.5 instead of darkening.
Color Over(Color dst, Color src, float a) {
    a *= src.a;
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return Color::Clear();
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    return Color{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

std::shared_ptr<engine::Sprite> Finish(const std::shared_ptr<engine::Texture>& tex, const std::string& name) {
    tex->MarkChanged();
    auto sprite = engine::Sprite::Create(tex, engine::Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    sprite->name = name;
    return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> OnlineArt::MailIcon(const std::string& name, bool done) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // The suffix keeps the open and closed icons of one name apart. The sprite is shared, so
    // changing it would show wherever it is used.
    auto& slot = cache[name + (done ? "#1" : "#0")];
    if (slot) return slot;
    constexpr int S = 128;
    auto tex = engine::Texture::Create(S, S, Color::Clear(), name);
    const Color paper = done ? Color{0.62f, 0.66f, 0.74f, 1} : Color{1.0f, 0.95f, 0.82f, 1};
    const Color edge = done ? Color{0.36f, 0.40f, 0.50f, 1} : Color{0.72f, 0.52f, 0.24f, 1};
    const Color seal = Color{0.86f, 0.22f, 0.22f, 1};
    const Color check = Color{0.30f, 0.82f, 0.42f, 1};
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            Color c = Color::Clear();
            const float body = RoundBox(fx, fy, 64, 72, 54, 38, 10);
            c = Over(c, edge, Coverage(body));
            c = Over(c, paper, Coverage(body + 4));
            // The flap: closed points down to the middle, opened stands above the body.
            const float flapTipY = done ? 8.0f : 80.0f;
            const float flap = std::min(Segment(fx, fy, 14, 38, 64, flapTipY), Segment(fx, fy, 114, 38, 64, flapTipY));
            // Strokes are 6 wide. The closed flap is cut to the body, while the opened one must
            // reach above it.
            c = Over(c, edge, Coverage(flap - 3.0f) * (done ? 1.0f : (body < 0 ? 1.0f : 0.0f)));
            if (!done) {
                const float dx = fx - 64, dy = fy - 80;
                // Centred on the closed flap's tip and drawn after it, so the seal covers the
                // joint.
                c = Over(c, seal, Coverage(std::sqrt(dx * dx + dy * dy) - 13));
            } else {
                const float mark = std::min(Segment(fx, fy, 44, 76, 58, 90), Segment(fx, fy, 58, 90, 86, 58));
                c = Over(c, check, Coverage(mark - 6.0f));
            }
            tex->SetPixel(x, y, c);
        }
    slot = Finish(tex, name);
    return slot;
}

std::shared_ptr<engine::Sprite> OnlineArt::Medal(int rank) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    auto& slot = cache[rank];
    if (slot) return slot;
    constexpr int S = 96;
    // Any rank other than 1 or 2 takes the third pair of colours.
    const Color face = rank == 1 ? Color{1.0f, 0.80f, 0.25f, 1} : rank == 2 ? Color{0.82f, 0.86f, 0.92f, 1} : Color{0.85f, 0.55f, 0.30f, 1};
    const Color rim = rank == 1 ? Color{0.70f, 0.46f, 0.08f, 1} : rank == 2 ? Color{0.46f, 0.52f, 0.62f, 1} : Color{0.52f, 0.28f, 0.12f, 1};
    auto tex = engine::Texture::Create(S, S, Color::Clear(), "Medal_" + std::to_string(rank));
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - 48, dy = y + 0.5f - 48;
            const float d = std::sqrt(dx * dx + dy * dy);
            Color c = Over(Color::Clear(), rim, Coverage(d - 44));
            // Radius 37 inside 44 leaves a rim 7 pixels wide.
            c = Over(c, face, Coverage(d - 37));
            // A soft highlight at the top left.
            const float hx = x + 0.5f - 36, hy = y + 0.5f - 34;
            c = Over(c, Color{1, 1, 1, 0.35f}, Coverage(std::sqrt(hx * hx + hy * hy) - 12) * (d < 37 ? 1.0f : 0.0f));
            tex->SetPixel(x, y, c);
        }
    slot = Finish(tex, "Medal_" + std::to_string(rank));
    return slot;
}

}  // namespace Game::Online
