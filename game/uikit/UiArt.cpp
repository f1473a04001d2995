/*
 * Draws the interface's sprites in code instead of loading them. Each public method builds a key,
 * looks it up in a cache and, on a miss, has Paint call a painter function once per pixel.
 * Painters stack layers from back to front with Over, using signed distances to shapes, negative
 * inside, as input to Cover. Fixed icons use a plain name as key, while panels, glows and rays
 * take theirs from their values. DrawnResourceIcon maps a sprite name from the data tables to one
 * of these drawings.
 */
#include "game/uikit/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/data/GameDataManager.h"
#include "game/data/PurchaseTable.h"
#include "game/data/ResourcePathTable.h"
#include "game/uikit/PaintMath.h"
#include "game/uikit/TableArt.h"
#include "game/uikit/UiPalette.h"

namespace DRUV_UI {

using engine::Color;

namespace {

using PaintMath::Clamp01;
using PaintMath::Cover;
using PaintMath::Mix;
using PaintMath::Over;
using PaintMath::PolygonDistance;

// Signed distance to a rounded rectangle with centre (cx, cy) and half sizes hw and hh: negative
// inside, 0 on the edge. With hw = hh = 20 and r = 5, a point 20 right of the centre has qx = 5
// and qy = -15, giving 5 + 0 - 5 = 0; the centre itself gives -20. The radius r must not exceed
// either half size.
float RoundRectDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r);
    const float qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

using Painter = std::function<Color(float x, float y)>;

// Builds a texture and a sprite covering all of it. The default border is zero; Panel passes one
// so that its corners can keep their size.
std::shared_ptr<engine::Sprite> Paint(const std::string& name, int w, int h, const Painter& painter,
                                      engine::Vector4 border = {}) {
    auto texture = engine::Texture::Create(w, h, Color::Clear(), name);
    // The painter gets pixel centres, so column 0 is x = 0.5. Since it runs for each pixel, a
    // 128x128 icon means 16384 calls, which is why results are cached.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, painter(x + 0.5f, y + 0.5f));
    // Comes after the last SetPixel, so that the change reported covers the whole picture.
    texture->MarkChanged();
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    sprite->name = name;
    sprite->border = border;
    return sprite;
}

// Runs make only for a key without a sprite. The map is static and holds shared pointers, so a
// sprite made once lives until the program ends and callers with the same key share it.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // References into a std::map survive later insertions, so slot stays valid even if make adds
    // other entries.
    auto& slot = cache[key];
    if (!slot) slot = make();
    return slot;
}

// Joins the kind and its values, as in "glow_1.000000_0.500000". With six decimals, 0.0000001 and
// 0 give the same text and so the same sprite.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string k = kind;
    for (float v : values) {
        k += '_';
        k += std::to_string(v);
    }
    return k;
}

// The sprite of a kind and its values. The values' bits find it again without formatting its
// name; bits not seen before are named by Key, and the name decides which sprite they share.
std::shared_ptr<engine::Sprite> CachedByValues(const char* kind, std::initializer_list<float> values,
                                               const std::function<std::shared_ptr<engine::Sprite>(const std::string& key)>& make) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> byBits;
    std::string bits = kind;
    // Ends the kind's text, so its letters can't run into the bytes of the first value. The values
    // need no separators, as each takes the same number of bytes.
    bits.push_back('\0');
    for (const float v : values) bits.append(reinterpret_cast<const char*>(&v), sizeof v);
    auto& slot = byBits[bits];
    if (!slot) {
        // Reached only for new bits, so the text is formatted once per distinct set of values.
        // Cached may still return a sprite made earlier under the same name.
        const std::string key = Key(kind, values);
        slot = Cached(key, [&] { return make(key); });
    }
    return slot;
}

constexpr int kIcon = 128;

// A coin of two tones with a rim, a raised inner disc and a highlight.
Color CoinPixel(float x, float y, Color light, Color dark, Color rim, Color mark) {
    const float c = kIcon / 2.0f;
    const float dx = x - c, dy = y - c;
    const float r = std::sqrt(dx * dx + dy * dy);
    Color out = Color::Clear();
    out = Over(out, Color{0, 0, 0, 0.35f}, Cover(std::sqrt(dx * dx + (dy - 5) * (dy - 5)) - 58));  // shadow
    out = Over(out, rim, Cover(r - 56));
    // Runs from 0 at y = 10 to 1 at y = 118, so y = 64 gives 0.5. Smaller y is nearer the top,
    // which puts the light tone there.
    const float shade = Clamp01((y - 10) / 108.0f);
    out = Over(out, Mix(light, dark, shade), Cover(r - 49));
    // The product leaves only the band between radius 34 and 38. Its gradient runs opposite to the
    // face's, which makes the inner disc look raised.
    out = Over(out, Mix(dark, light, shade * 0.8f), Cover(r - 38) * (1 - Cover(r - 34)));  // inner ring
    // A four-pointed star stamped in the middle.
    std::vector<engine::Vector2> star;
    for (int i = 0; i < 8; ++i) {
        // Eight points 45 degrees apart, starting straight up: i = 0 gives (64, 40), i = 1 about
        // (70.4, 57.6). Long and short radii alternate, which forms the four tips.
        const float a = 3.14159265f * i / 4.0f - 3.14159265f / 2.0f;
        const float rr = (i % 2 == 0) ? 24.0f : 9.0f;
        star.push_back({c + rr * std::cos(a), c + rr * std::sin(a)});
    }
    out = Over(out, mark, Cover(PolygonDistance(x, y, star)));
    // Highlight arc at the upper left.
    const float hx = x - (c - 16), hy = y - (c - 18);
    // The second factor keeps the highlight within radius 47, inside the face's 49, so it doesn't
    // spill onto the rim.
    out = Over(out, Color{1, 1, 1, 0.35f}, Cover(std::sqrt(hx * hx + hy * hy) - 18) * Cover(r - 47));
    return out;
}

}  // namespace

// A rounded panel that can be stretched: the corners sit inside the sprite's border and a small
// middle part fills the rest. rimWidth must stay below radius + 4, since at that value the
// gradient's divisor becomes zero.
std::shared_ptr<engine::Sprite> UiArt::Panel(Color top, Color bottom, Color rim, int radius, int rimWidth) {
    // Everything that changes the pixels must be listed here, or two different panels would share
    // one sprite.
    const std::initializer_list<float> values = {top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a, rim.r,
                                                 rim.g, rim.b, rim.a, static_cast<float>(radius), static_cast<float>(rimWidth)};
    return CachedByValues("panel", values, [&](const std::string& key) {
        // The borders of radius + 3 leave a middle of two pixels: radius 20 gives a size of 48,
        // and 48 - 2 * 23 = 2.
        const int size = radius * 2 + 8;
        const float half = size / 2.0f;
        return Paint(key, size, size,
                     [=](float x, float y) {
                         // Half a size less one pixel keeps the outline off the texture's edge,
                         // leaving room for its soft border.
                         const float outer = RoundRectDistance(x, y, half, half, half - 1, half - 1, radius);
                         // The radius shrinks with the rectangle, so the rim keeps an even width
                         // round the corners; at least 1 remains when the rim is as wide as the
                         // radius.
                         const float inner = RoundRectDistance(x, y, half, half, half - 1 - rimWidth,
                                                               half - 1 - rimWidth, std::max(1, radius - rimWidth));
                         Color out = Over(Color::Clear(), rim, Cover(outer));
                         const Color fill = Mix(top, bottom, Clamp01((y - rimWidth) / (size - 2.0f * rimWidth)));
                         out = Over(out, fill, Cover(inner));
                         // A thin light line just inside the rim at the top edge.
                         const float gloss = Cover(inner) * (1 - Cover(inner + 3)) * Clamp01(1 - (y - rimWidth) / 6.0f);
                         // For a rim of 3 the light is at full strength at y = 3, half at y = 6
                         // and gone at y = 9.
                         return Over(out, Color{1, 1, 1, 0.25f}, gloss);
                     },
                     engine::Vector4{static_cast<float>(radius + 3), static_cast<float>(radius + 3),
                                     static_cast<float>(radius + 3), static_cast<float>(radius + 3)});
    });
}

std::shared_ptr<engine::Sprite> UiArt::Inset(int radius) {
    return Panel(UiPalette::kInsetTop, UiPalette::kInsetBottom, UiPalette::kInsetRim, radius, 3);
}

// A round glow that fades to clear at the texture's edge. Only the alpha varies.
std::shared_ptr<engine::Sprite> UiArt::Glow(Color color) {
    return CachedByValues("glow", {color.r, color.g, color.b, color.a}, [&](const std::string& key) {
        return Paint(key, 128, 128, [=](float x, float y) {
            const float dx = (x - 64) / 64, dy = (y - 64) / 64;
            // Squared below, so the light gathers in the middle: halfway out t is 0.5 and a
            // quarter of the alpha remains.
            const float t = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            return Color{color.r, color.g, color.b, color.a * t * t};
        });
    });
}

// A burst of twelve rays for placing behind something, clear at its centre and at its rim.
std::shared_ptr<engine::Sprite> UiArt::Rays(Color color) {
    return CachedByValues("rays", {color.r, color.g, color.b, color.a}, [&](const std::string& key) {
        return Paint(key, 256, 256, [=](float x, float y) {
            const float dx = x - 128, dy = y - 128;
            const float r = std::sqrt(dx * dx + dy * dy) / 128;
            const float a = std::atan2(dy, dx);
            // The absolute cosine of six times the angle peaks every 30 degrees, and the sixth
            // power narrows each peak: 5 degrees off it about 0.42 is left, 15 degrees off
            // nothing.
            const float ray = std::pow(std::fabs(std::cos(a * 6)), 6.0f);
            // Rises over the first quarter of the radius and then falls to the rim: r = 0.1 gives
            // 0.9 * 0.4 = 0.36, r = 0.25 gives 0.75.
            const float fade = Clamp01(1 - r) * Clamp01(r * 4);
            return Color{color.r, color.g, color.b, color.a * ray * fade};
        });
    });
}

std::shared_ptr<engine::Sprite> UiArt::CoinIcon() {
    // The colours are fixed, so the bare name is enough as key. Changing them needs no new key,
    // but a second colour set does, as RunCoinIcon shows.
    return Cached("coin", [] {
        return Paint("coin", kIcon, kIcon, [](float x, float y) {
            return CoinPixel(x, y, Color{1.0f, 0.89f, 0.42f, 1}, Color{0.93f, 0.62f, 0.13f, 1},
                             Color{0.62f, 0.36f, 0.06f, 1}, Color{1.0f, 0.97f, 0.78f, 1});
        });
    });
}

std::shared_ptr<engine::Sprite> UiArt::RunCoinIcon() {
    return Cached("runcoin", [] {
        return Paint("runcoin", kIcon, kIcon, [](float x, float y) {
            return CoinPixel(x, y, Color{1.0f, 0.66f, 0.45f, 1}, Color{0.82f, 0.31f, 0.20f, 1},
                             Color{0.45f, 0.14f, 0.10f, 1}, Color{1.0f, 0.92f, 0.80f, 1});
        });
    });
}

std::shared_ptr<engine::Sprite> UiArt::GemIcon() {
    return Cached("gem", [] {
        return Paint("gem", kIcon, kIcon, [](float x, float y) {
            // A cut gem: crown facets above the girdle, a pavilion point below.
            const std::vector<engine::Vector2> outline = {{30, 40}, {46, 22}, {82, 22}, {98, 40}, {64, 108}};
            const std::vector<engine::Vector2> table = {{46, 40}, {54, 26}, {74, 26}, {82, 40}};
            const std::vector<engine::Vector2> left = {{30, 40}, {64, 108}, {46, 40}};
            const std::vector<engine::Vector2> right = {{98, 40}, {82, 40}, {64, 108}};
            Color out = Color::Clear();
            std::vector<engine::Vector2> shadow = outline;
            for (auto& p : shadow) p.y += 5;
            out = Over(out, Color{0, 0, 0, 0.35f}, Cover(PolygonDistance(x, y, shadow) - 2));
            // The same outline grown by 3 pixels gives the dark border, as the body painted next
            // covers all but that edge.
            out = Over(out, Color{0.17f, 0.20f, 0.55f, 1}, Cover(PolygonDistance(x, y, outline) - 3));
            // This base colour stays visible in the middle of the pavilion and beside the table,
            // where no facet is painted over it.
            out = Over(out, Color{0.45f, 0.55f, 1.0f, 1}, Cover(PolygonDistance(x, y, outline)));
            out = Over(out, Color{0.30f, 0.36f, 0.92f, 1}, Cover(PolygonDistance(x, y, left)));
            out = Over(out, Color{0.62f, 0.80f, 1.0f, 1}, Cover(PolygonDistance(x, y, right)));
            out = Over(out, Color{0.80f, 0.92f, 1.0f, 1}, Cover(PolygonDistance(x, y, table)));
            const float sx = x - 58, sy = y - 32;
            return Over(out, Color{1, 1, 1, 0.9f}, Cover(std::sqrt(sx * sx + sy * sy) - 4));
        });
    });
}

std::shared_ptr<engine::Sprite> UiArt::StaminaIcon() {
    return Cached("stamina", [] {
        return Paint("stamina", kIcon, kIcon, [](float x, float y) {
            const float dx = x - 64, dy = y - 64;
            const float r = std::sqrt(dx * dx + dy * dy);
            Color out = Color::Clear();
            out = Over(out, Color{0, 0, 0, 0.35f}, Cover(std::sqrt(dx * dx + (dy - 5) * (dy - 5)) - 58));
            out = Over(out, Color{0.10f, 0.36f, 0.22f, 1}, Cover(r - 56));
            // Measured over the whole icon, not the disc, so the face shows only the middle of the
            // gradient. The bolt below, from y = 16 to 112, likewise runs from 0.125 to 0.875.
            out = Over(out, Mix(Color{0.45f, 0.90f, 0.50f, 1}, Color{0.16f, 0.62f, 0.36f, 1}, Clamp01(y / 128)),
                       Cover(r - 50));
            const std::vector<engine::Vector2> bolt = {{72, 16}, {38, 70}, {60, 70}, {52, 112}, {90, 54}, {68, 54}, {80, 16}};
            std::vector<engine::Vector2> boltShadow = bolt;
            // Moves the copy only; the bolt itself is painted afterwards and hides most of it.
            for (auto& p : boltShadow) p.y += 4;
            out = Over(out, Color{0.05f, 0.25f, 0.12f, 0.6f}, Cover(PolygonDistance(x, y, boltShadow)));
            out = Over(out, Mix(Color{1.0f, 0.98f, 0.70f, 1}, Color{1.0f, 0.80f, 0.25f, 1}, Clamp01(y / 128)),
                       Cover(PolygonDistance(x, y, bolt)));
            return out;
        });
    });
}

std::shared_ptr<engine::Sprite> UiArt::PlusBadge() {
    return Cached("plus", [] {
        return Paint("plus", 96, 96, [](float x, float y) {
            const float dx = x - 48, dy = y - 48;
            const float r = std::sqrt(dx * dx + dy * dy);
            Color out = Over(Color::Clear(), Color{0.10f, 0.30f, 0.12f, 1}, Cover(r - 44));
            out = Over(out, Mix(Color{0.55f, 0.92f, 0.40f, 1}, Color{0.22f, 0.65f, 0.25f, 1}, Clamp01(y / 96)),
                       Cover(r - 39));
            // The smaller of two distances is the union of both bars. At (48, 66) the flat bar
            // gives 12 and the upright one -4, so the point counts as inside. One Cover call for
            // both avoids blending the crossing twice.
            const float bar = std::min(RoundRectDistance(x, y, 48, 48, 22, 6, 4), RoundRectDistance(x, y, 48, 48, 6, 22, 4));
            return Over(out, Color{1, 1, 1, 1}, Cover(bar));
        });
    });
}

// Drawn on the first call and shared from then on. It returns a texture instead of a sprite, and
// the left and right edge columns match, so copies can be laid end to end along x.
std::shared_ptr<engine::Texture> UiArt::RailChevronTile() {
    static const std::shared_ptr<engine::Texture> tile = [] {
        constexpr int w = 48, h = 24;
        auto texture = engine::Texture::Create(w, h, Color::Clear(), "rail_chevron");
        // Points towards larger x, with its tip at 40 and its notch at 27. Even with the outline
        // of 1.5 it spans 12.5 to 41.5, clear of both ends of the 48 pixel tile.
        const std::vector<engine::Vector2> chevron = {{14, 1}, {27, 1}, {40, 12}, {27, 23}, {14, 23}, {27, 12}};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // The body: dim, darker along both edges so the lane keeps a crisp outline.
                const float edge = std::min(py, h - py);
                Color out{0.60f, 0.60f, 0.64f, 1};
                // Row 0 (edge 0.5) is fully dark, row 2 (edge 2.5) is 0.6 of the way to the body
                // colour, and from row 3 on the body shows unchanged.
                out = Mix(Color{0.16f, 0.16f, 0.20f, 1}, out, Clamp01((edge - 1.0f) / 2.5f));
                const float d = PolygonDistance(px, py, chevron);
                out = Over(out, Color{0.10f, 0.10f, 0.14f, 1}, Cover(d - 1.5f));
                out = Over(out, Color{1, 1, 1, 1}, Cover(d));
                texture->SetPixel(x, y, out);
            }
        }
        texture->MarkChanged();
        return texture;
    }();
    return tile;
}

namespace {

// A glyph of a status icon: filled polygons and discs, with holes cut in the badge's colour.
struct StatusGlyph {
    Color badge;
    // In pixels of the 128 pixel icon, with y growing downwards. All are painted before the discs,
    // so a hole can cut into them.
    std::vector<std::vector<engine::Vector2>> shapes;
    std::vector<engine::Vector4> discs;  // x, y, radius, 1 for a hole in the badge colour
    int arrow = 0;                        // +1 an up arrow, -1 a down arrow in the corner
};

// Corners go round the edge in order, as a polygon needs; a crosswise order would fold it into a
// bow tie.
std::vector<engine::Vector2> Rect4(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const std::map<std::string, StatusGlyph, std::less<>>& StatusGlyphs() {
    const std::vector<std::vector<engine::Vector2>> sword = {
        {{58, 20}, {70, 20}, {72, 80}, {56, 80}}, Rect4(40, 80, 88, 90), Rect4(58, 90, 70, 108)};
    const std::vector<engine::Vector2> shield = {{34, 26}, {94, 26}, {94, 62}, {64, 106}, {34, 62}};
    // Built once and never changed, so references to its glyphs stay valid. std::less<> lets find
    // take a string_view without building a string.
    static const std::map<std::string, StatusGlyph, std::less<>> glyphs = {
        {"B_AttackUp", {Color{0.80f, 0.36f, 0.18f, 1}, sword, {}, 1}},
        {"B_DefUp", {Color{0.26f, 0.48f, 0.80f, 1}, {shield}, {}, 1}},
        {"B_Shield", {Color{0.20f, 0.62f, 0.78f, 1}, {shield}, {{64, 56, 12, 1}}}},
        {"B_Evasion", {Color{0.30f, 0.66f, 0.52f, 1}, {Rect4(30, 36, 98, 48), Rect4(42, 58, 106, 70), Rect4(26, 80, 86, 92)}, {}}},
        {"B_Taunt", {Color{0.86f, 0.56f, 0.14f, 1}, {{{54, 22}, {74, 22}, {70, 78}, {58, 78}}}, {{64, 96, 10, 0}}}},
        {"B_Haste", {Color{0.18f, 0.66f, 0.70f, 1},
                     {{{28, 30}, {46, 30}, {74, 64}, {46, 98}, {28, 98}, {56, 64}}, {{62, 30}, {80, 30}, {108, 64}, {80, 98}, {62, 98}, {90, 64}}},
                     {}}},
        {"B_Summon", {Color{0.50f, 0.70f, 0.24f, 1}, {{{64, 52}, {96, 108}, {32, 108}}}, {{64, 38, 16, 0}}}},
        {"B_MaxHpUp", {Color{0.30f, 0.64f, 0.30f, 1}, {{{28, 58}, {100, 58}, {64, 102}}}, {{47, 50, 19, 0}, {81, 50, 19, 0}}, 1}},
        {"B_Reflect", {Color{0.56f, 0.48f, 0.82f, 1}, {{{24, 64}, {56, 34}, {56, 54}, {104, 54}, {104, 74}, {56, 74}, {56, 94}}}, {}}},
        {"D_Curse", {Color{0.48f, 0.22f, 0.62f, 1}, {Rect4(46, 70, 82, 100)}, {{64, 54, 28, 0}, {52, 54, 8, 1}, {76, 54, 8, 1}}}},
        {"D_Poison", {Color{0.40f, 0.60f, 0.16f, 1}, {{{44, 70}, {84, 70}, {64, 20}}}, {{64, 78, 24, 0}, {56, 80, 6, 1}}}},
        {"D_Silence", {Color{0.62f, 0.24f, 0.42f, 1},
                       {{{32, 44}, {44, 32}, {96, 84}, {84, 96}}, {{84, 32}, {96, 44}, {44, 96}, {32, 84}}},
                       {}}},
        {"D_Mark", {Color{0.80f, 0.22f, 0.20f, 1}, {Rect4(60, 18, 68, 110), Rect4(18, 60, 110, 68)}, {{64, 64, 30, 0}, {64, 64, 21, 1}, {64, 64, 8, 0}}}},
        {"D_AttackDown", {Color{0.66f, 0.20f, 0.22f, 1}, sword, {}, -1}},
        {"D_Slow", {Color{0.42f, 0.36f, 0.66f, 1}, {{{36, 22}, {92, 22}, {64, 64}}, {{36, 106}, {92, 106}, {64, 64}}}, {}}},
        {"D_Seal", {Color{0.40f, 0.40f, 0.48f, 1}, {Rect4(38, 60, 90, 104)}, {{64, 58, 22, 0}, {64, 58, 13, 1}, {64, 84, 7, 1}}}},
    };
    return glyphs;
}

}  // namespace

std::shared_ptr<engine::Sprite> UiArt::StatusIcon(std::string_view statusKey) {
    const auto& glyphs = StatusGlyphs();
    const auto it = glyphs.find(statusKey);
    // An unknown key gives null and leaves the cache untouched, which lets DrawnResourceIcon go on
    // to its other icons.
    if (it == glyphs.end()) return nullptr;
    const StatusGlyph& g = it->second;
    const std::string name = "status_" + it->first;
    return Cached(name, [&] {
        return Paint(name, kIcon, kIcon, [&g](float x, float y) {
            const float dx = x - 64, dy = y - 64;
            const float r = std::sqrt(dx * dx + dy * dy);
            Color out = Over(Color::Clear(), Color{0.06f, 0.06f, 0.10f, 1}, Cover(r - 62));
            // Darkens to 60 percent at the bottom: a channel of 0.80 is 0.64 at y = 64.
            out = Over(out, Mix(g.badge, Color{g.badge.r * 0.6f, g.badge.g * 0.6f, g.badge.b * 0.6f, 1}, Clamp01(y / 128)),
                       Cover(r - 56));
            const Color ink{1, 1, 1, 1};
            for (const auto& shape : g.shapes) out = Over(out, ink, Cover(PolygonDistance(x, y, shape)));
            // List order matters, as later discs cover earlier ones. D_Mark paints radius 30 in
            // ink, cuts 21 out and adds 8 in ink, which leaves a ring with a dot; the cut also
            // removes its crossbars there.
            for (const engine::Vector4& d : g.discs) {
                const float ex = x - d.x, ey = y - d.y;
                out = Over(out, d.w > 0 ? g.badge : ink, Cover(std::sqrt(ex * ex + ey * ey) - d.z));
            }
            if (g.arrow != 0) {
                // The up arrow has its tip above its base and the down arrow the reverse, both in
                // the lower right corner.
                const float tip = g.arrow > 0 ? 74.0f : 112.0f, base = g.arrow > 0 ? 104.0f : 82.0f;
                const std::vector<engine::Vector2> arrow = {{98, tip}, {118, base}, {78, base}};
                // The dark edge, 4 pixels wide, sets the arrow off from the badge. It is needed
                // beyond the badge too: the up arrow's corner (118, 104) lies about 67 from the
                // centre, outside the rim's 62.
                out = Over(out, Color{0.06f, 0.06f, 0.10f, 1}, Cover(PolygonDistance(x, y, arrow) - 4));
                out = Over(out, g.arrow > 0 ? Color{1.0f, 0.86f, 0.30f, 1} : Color{1.0f, 0.45f, 0.45f, 1},
                           Cover(PolygonDistance(x, y, arrow)));
            }
            return out;
        });
    });
}

// Finds the drawing for a sprite name by asking which table row uses that name as its icon path.
// The first match wins, and names without one go to TableArt.
std::shared_ptr<engine::Sprite> UiArt::DrawnResourceIcon(std::string_view spriteName) {
    auto* data = Game::GameDataManager::Instance();
    // An empty name must stop here, or it would match a row whose icon path is empty.
    if (!data || spriteName.empty()) return nullptr;
    const auto iconOf = [&](const char* resourceId) {
        const auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(resourceId);
        // A missing row counts as no match, so an incomplete table only moves the search on.
        return row && row->IconPath == spriteName;
    };
    // Having a glyph isn't enough: the row with that id must also name the same icon. The string
    // copy supplies the terminating zero that a string_view doesn't promise.
    if (auto status = StatusIcon(spriteName); status && iconOf(std::string(spriteName).c_str())) return status;
    if (iconOf("Coin")) return CoinIcon();
    if (iconOf("Gem")) return GemIcon();
    if (iconOf("Stamina")) return StaminaIcon();
    // The purchase table can give stamina a different icon path from the resource table, and both
    // lead to the same drawing.
    if (const auto offer = data->GetDataByStringId<DRUV_table::Data::PurchaseTable>("Stamina"); offer && offer->IconPath == spriteName)
        return StaminaIcon();
    return TableArt::ForIcon(spriteName);
}

}  // namespace DRUV_UI
