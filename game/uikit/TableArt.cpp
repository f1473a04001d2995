/*
 * Paints icons for table rows in code. ForIcon trims a sprite name, RecipeFor finds the table row
 * that uses it and describes the picture as a Recipe, and Draw renders that at 128 x 128. Shapes
 * are signed distances, negative inside; Cover turns a distance into soft coverage and Over lays a
 * colour on what is already there, so painting order decides what shows. TutorialPicture composes
 * the same icons and glyphs on a larger canvas. Both keep finished sprites in one cache, and both
 * depend on GameDataManager having an instance for their table icons.
 */
#include "game/uikit/TableArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/RelicData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TableIconArt.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "game/uikit/PaintMath.h"
#include "game/uikit/UnitFigureArt.h"

namespace DRUV_UI {

using engine::Color;
using engine::Vector2;

namespace {

// The shapes below are written in these pixels with (64, 64) as the centre, so changing this
// number alone would move the canvas edge without scaling the drawings.
constexpr int kSize = 128;

using PaintMath::Clamp01;
using PaintMath::Cover;
using PaintMath::Mix;
using PaintMath::Over;
using PaintMath::PolygonDistance;
using PaintMath::SegmentDistance;
// Alpha is left alone, so a darkened shade stays as opaque as its source.
Color Scale(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }
Color Hex(std::string_view hex) { return DRUV_Data::CommonPreset::HexToColor(hex); }
// The hue wraps, so 1.25 equals 0.25. There i is 1 and f is 0.5; with s 0.55 and v 0.72 the result
// is about {0.52, 0.72, 0.32}, a yellowish green.
Color Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float i = std::floor(h * 6.0f), f = h * 6.0f - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// Angles run clockwise on screen because y points down, so a start of -90 puts the first corner on
// top. For centre (64, 64) and r 44 that corner is (64, 20).
std::vector<Vector2> RegularPolygon(float cx, float cy, float r, int n, float startDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = (startDeg + 360.0f * i / n) * engine::mathf::PI / 180.0f;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Corners alternate between the outer and inner radius, two per point. A star of 4 points has 8
// corners 45 degrees apart, and a smaller inner radius makes it more pointed.
std::vector<Vector2> Star(float cx, float cy, float outer, float inner, int points, float startDeg = -90.0f) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (startDeg + 180.0f * i / points) * engine::mathf::PI / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A picture as signed distance: shapes added and cut in order, in 128 x 128 icon pixels (y down),
// through a placement (offset, scale, turn) so a glyph can be reused smaller or turned.
class Glyph {
public:
    struct Placement {
        float x = 0, y = 0, scale = 1, turnDeg = 0;
    };

    // Applies to shapes added from now on; earlier ones are already mapped. It replaces the
    // placement instead of combining with it, so a glyph that calls Place itself, like Dagger,
    // would drop a placement set by its caller. Glyphs that use it end with Place({}) so that
    // shapes added next are not shifted.
    void Place(Placement p) { place_ = p; }
    // Map moves only points, so lengths such as radii and widths have to be scaled here
    // separately.
    void Disc(float cx, float cy, float r, bool cut = false) { Add(Kind::Disc, {Map(cx, cy)}, r * place_.scale, 0, cut); }
    void Ring(float cx, float cy, float r, float w, bool cut = false) {
        Add(Kind::Ring, {Map(cx, cy)}, r * place_.scale, w * place_.scale, cut);
    }
    // The width travels in the r slot and is halved when measured. Distance to a segment gives
    // round ends, so a line reaches w / 2 beyond each end point.
    void Line(float x0, float y0, float x1, float y1, float w, bool cut = false) {
        Add(Kind::Line, {Map(x0, y0), Map(x1, y1)}, w * place_.scale, 0, cut);
    }
    void Poly(std::vector<Vector2> pts, bool cut = false) {
        for (Vector2& p : pts) p = Map(p.x, p.y);
        Add(Kind::Poly, std::move(pts), 0, 0, cut);
    }
    void PolyRing(std::vector<Vector2> pts, float w, bool cut = false) {
        for (Vector2& p : pts) p = Map(p.x, p.y);
        Add(Kind::PolyRing, std::move(pts), 0, w * place_.scale, cut);
    }
    // The arc from a0 to a1 degrees (clockwise on screen, 0 = right, -90 = up), w wide.
    void Arc(float cx, float cy, float r, float a0, float a1, float w, bool cut = false) {
        // One straight piece per 12 degrees, at least four: the question mark's 235 degrees give
        // 19 pieces. The round ends of the lines cover the joints.
        const int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 12.0f));
        for (int i = 0; i < steps; ++i) {
            const float t0 = (a0 + (a1 - a0) * i / steps) * engine::mathf::PI / 180.0f;
            const float t1 = (a0 + (a1 - a0) * (i + 1) / steps) * engine::mathf::PI / 180.0f;
            Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), w, cut);
        }
    }
    void Rect(float x0, float y0, float x1, float y1, bool cut = false) { Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, cut); }

    // Plays the shapes in the order they were added, because a cut affects only what came before
    // it. A point 3 inside a solid (-3) and 2 inside a cut (-2) becomes max(-3, 2) = 2, so
    // outside. A later solid can fill the hole again, as the pupil in Eye does. With no shapes the
    // result is 1e9, far outside.
    float Distance(float x, float y) const {
        float d = 1e9f;
        for (const Op& op : ops_) {
            const float od = op.Distance(x, y);
            d = op.cut ? std::max(d, -od) : std::min(d, od);
        }
        return d;
    }
    bool empty() const { return ops_.empty(); }

private:
    enum class Kind { Disc, Ring, Line, Poly, PolyRing };
    struct Op {
        Kind kind;
        std::vector<Vector2> pts;
        // For Disc and Ring r is the radius, for Line the full width; w is the band width of Ring
        // and PolyRing.
        float r = 0, w = 0;
        bool cut = false;
        float Distance(float x, float y) const {
            switch (kind) {
                case Kind::Disc: return std::hypot(x - pts[0].x, y - pts[0].y) - r;
                // The band lies half inside and half outside the radius: r 38 with w 9 covers 33.5
                // to 42.5.
                case Kind::Ring: return std::fabs(std::hypot(x - pts[0].x, y - pts[0].y) - r) - w * 0.5f;
                case Kind::Line: return SegmentDistance(x, y, pts[0], pts[1]) - r * 0.5f;
                case Kind::Poly: return PolygonDistance(x, y, pts);
                case Kind::PolyRing: return std::fabs(PolygonDistance(x, y, pts)) - w * 0.5f;
            }
            return 1e9f;
        }
    };
    // Scales and turns around (64, 64) and shifts last, so the offset itself is neither scaled nor
    // turned. With scale 0.92 and turn 40, the sword's tip (64, 12) lands near (94.7, 27.4): a
    // positive turn is clockwise.
    Vector2 Map(float x, float y) const {
        const float a = place_.turnDeg * engine::mathf::PI / 180.0f;
        const float dx = (x - 64.0f) * place_.scale, dy = (y - 64.0f) * place_.scale;
        return {64.0f + place_.x + dx * std::cos(a) - dy * std::sin(a), 64.0f + place_.y + dx * std::sin(a) + dy * std::cos(a)};
    }
    void Add(Kind kind, std::vector<Vector2> pts, float r, float w, bool cut) {
        ops_.push_back({kind, std::move(pts), r, w, cut});
    }
    std::vector<Op> ops_;
    Placement place_;
};

// ---- the glyph library ----

void Sword(Glyph& g) {
    g.Poly({{58, 22}, {64, 12}, {70, 22}, {70, 78}, {58, 78}});
    g.Line(40, 82, 88, 82, 8);
    g.Line(64, 86, 64, 104, 8);
    g.Disc(64, 110, 7);
}
// Sword sets no placement of its own, so it follows the one given here and the same shapes serve
// for both blades.
void Swords(Glyph& g) {
    g.Place({0, 0, 0.92f, 40});
    Sword(g);
    g.Place({0, 0, 0.92f, -40});
    Sword(g);
    g.Place({});
}
// Cranium and jaw come before the cuts, otherwise the jaw would fill the lower part of the nose
// and teeth gaps again.
void Skull(Glyph& g) {
    g.Disc(64, 60, 30);
    g.Rect(48, 68, 80, 96);
    g.Disc(52, 60, 8, true);
    g.Disc(76, 60, 8, true);
    g.Poly({{64, 70}, {69, 80}, {59, 80}}, true);
    g.Line(58, 86, 58, 98, 3, true);
    g.Line(70, 86, 70, 98, 3, true);
}
// The skull is shrunk and lowered by 14 to make room; its centre (64, 60) moves to y 74.4. The
// crown is added after the reset, in plain coordinates.
void CrownedSkull(Glyph& g) {
    g.Place({0, 14, 0.9f, 0});
    Skull(g);
    g.Place({});
    g.Poly({{36, 44}, {34, 16}, {50, 30}, {64, 12}, {78, 30}, {94, 16}, {92, 44}});
    g.Disc(64, 30, 4, true);
}
void Campfire(Glyph& g) {
    g.Line(30, 104, 98, 86, 10);
    g.Line(30, 86, 98, 104, 10);
    g.Poly({{64, 14}, {84, 44}, {90, 64}, {82, 80}, {64, 88}, {46, 80}, {38, 64}, {44, 44}, {54, 52}});
    g.Poly({{64, 50}, {74, 64}, {72, 76}, {64, 80}, {56, 76}, {54, 64}}, true);
}
void Pouch(Glyph& g) {
    g.Disc(64, 82, 30);
    g.Poly({{50, 58}, {78, 58}, {72, 46}, {56, 46}});
    g.Poly({{52, 46}, {38, 24}, {56, 32}, {64, 20}, {72, 32}, {90, 24}, {76, 46}});
    g.Line(48, 52, 80, 52, 5, true);
}
void CoinBag(Glyph& g) {
    Pouch(g);
    g.Ring(64, 84, 13, 4, true);
    g.Line(64, 77, 64, 91, 4, true);
}
// Angles past 360 are fine, as they only go into sine and cosine. The hook ends at 400, which is
// 40 degrees, near (79, 57), just where the next line picks it up.
void Question(Glyph& g) {
    g.Arc(64, 44, 20, 165, 400, 11);
    g.Line(79, 57, 64, 68, 11);
    g.Line(64, 68, 64, 78, 11);
    g.Disc(64, 100, 8);
}
// The triangle's top edge runs from 31 to 97, almost the full 30 to 98 span of the two discs, so
// the sides pass into the point without a visible step.
void Heart(Glyph& g) {
    g.Disc(48, 50, 18);
    g.Disc(80, 50, 18);
    g.Poly({{31, 56}, {97, 56}, {64, 102}});
}
void HeartPlus(Glyph& g) {
    Heart(g);
    g.Line(64, 46, 64, 80, 7, true);
    g.Line(47, 63, 81, 63, 7, true);
}
void Shield(Glyph& g) { g.Poly({{32, 24}, {96, 24}, {96, 62}, {64, 108}, {32, 62}}); }
void ShieldPlus(Glyph& g) {
    Shield(g);
    g.Line(64, 38, 64, 82, 8, true);
    g.Line(44, 56, 84, 56, 8, true);
}
void Cross(Glyph& g) {
    g.Line(64, 20, 64, 108, 14);
    g.Line(36, 50, 92, 50, 14);
}
void Flame(Glyph& g) {
    g.Poly({{64, 12}, {88, 46}, {96, 70}, {86, 96}, {64, 108}, {42, 96}, {32, 70}, {40, 46}, {52, 58}});
    g.Poly({{64, 60}, {76, 76}, {74, 92}, {64, 98}, {54, 92}, {52, 76}}, true);
}
void Bolt(Glyph& g) { g.Poly({{74, 12}, {36, 70}, {60, 70}, {50, 116}, {94, 52}, {70, 52}, {84, 12}}); }
void Sparkle(Glyph& g) {
    g.Poly(Star(58, 66, 46, 12, 4));
    g.Poly(Star(96, 28, 16, 5, 4));
}
void Burst(Glyph& g) {
    g.Poly(Star(64, 64, 50, 22, 8, -90));
    g.Disc(64, 64, 10, true);
}
void Droplet(Glyph& g) {
    g.Disc(64, 80, 26);
    g.Poly({{64, 16}, {87, 70}, {41, 70}});
    g.Disc(54, 82, 6, true);
}
// The upper lid goes left to right through 17 points, the lower one back through 15. It leaves out
// both corners, which the upper lid already has, so the outline has no doubled points.
void Eye(Glyph& g) {
    std::vector<Vector2> lens;
    for (int i = 0; i <= 16; ++i) lens.push_back({18.0f + 92.0f * i / 16, 64.0f - 30.0f * std::sin(engine::mathf::PI * i / 16)});
    for (int i = 15; i > 0; --i) lens.push_back({18.0f + 92.0f * i / 16, 64.0f + 30.0f * std::sin(engine::mathf::PI * i / 16)});
    g.Poly(lens);
    g.Disc(64, 64, 18, true);
    g.Disc(64, 64, 10);
}
void Hourglass(Glyph& g) {
    g.Poly({{40, 24}, {88, 24}, {64, 64}});
    g.Poly({{64, 64}, {88, 104}, {40, 104}});
    g.Line(32, 20, 96, 20, 8);
    g.Line(32, 108, 96, 108, 8);
}
void Clock(Glyph& g) {
    g.Ring(64, 64, 38, 9);
    g.Line(64, 64, 64, 38, 7);
    g.Line(64, 64, 84, 64, 7);
}
// Winds 2.1 turns while the radius grows from about 4 to 49. Each piece starts where the last
// ended, and the first starts at the centre.
void Spiral(Glyph& g) {
    float px = 64, py = 64;
    for (int i = 1; i <= 36; ++i) {
        const float t = i * (4.2f * engine::mathf::PI / 36.0f);
        const float r = 4.0f + 3.4f * t;
        const float x = 64 + r * std::cos(t), y = 64 + r * std::sin(t);
        g.Line(px, py, x, y, 8);
        px = x;
        py = y;
    }
}
// The outlines are stroked, not filled, so the links keep their openings. Each placement is given
// in full because they do not add up.
void Chain(Glyph& g) {
    g.Place({-20, 20, 1, -45});
    g.PolyRing({{48, 52}, {80, 52}, {80, 76}, {48, 76}}, 8);
    g.Place({20, -20, 1, -45});
    g.PolyRing({{48, 52}, {80, 52}, {80, 76}, {48, 76}}, 8);
    g.Place({0, 0, 1, 45});
    g.PolyRing({{50, 54}, {78, 54}, {78, 74}, {50, 74}}, 8);
    g.Place({});
}
void Haste(Glyph& g) {
    g.Poly({{22, 28}, {42, 28}, {70, 64}, {42, 100}, {22, 100}, {50, 64}});
    g.Poly({{58, 28}, {78, 28}, {106, 64}, {78, 100}, {58, 100}, {86, 64}});
}
void Rewind(Glyph& g) {
    g.Poly({{64, 28}, {64, 100}, {22, 64}});
    g.Poly({{106, 28}, {106, 100}, {64, 64}});
}
void Amplify(Glyph& g) {
    g.Poly({{64, 14}, {104, 54}, {24, 54}});
    g.Poly({{64, 56}, {104, 96}, {24, 96}});
    g.Rect(48, 96, 80, 112);
}
void Crosshair(Glyph& g) {
    g.Ring(64, 64, 34, 8);
    g.Line(64, 14, 64, 42, 7);
    g.Line(64, 86, 64, 114, 7);
    g.Line(14, 64, 42, 64, 7);
    g.Line(86, 64, 114, 64, 7);
    g.Disc(64, 64, 7);
}
void Tower(Glyph& g) {
    g.Rect(40, 44, 88, 108);
    g.Rect(34, 26, 50, 46);
    g.Rect(56, 26, 72, 46);
    g.Rect(78, 26, 94, 46);
    g.Disc(64, 90, 9, true);
    g.Rect(55, 90, 73, 110, true);
    g.Rect(59, 56, 69, 70, true);
}
void Ankh(Glyph& g) {
    g.PolyRing({{52, 20}, {76, 20}, {80, 40}, {64, 56}, {48, 40}}, 9);
    g.Line(64, 56, 64, 110, 11);
    g.Line(36, 64, 92, 64, 11);
}
// Three wedges, 120 degrees apart, point inwards. Their tips stop at radius 26 and the core ends
// at 15, which leaves a gap of 11. `side` is a quarter turn from the wedge's direction and spreads
// its base by 15 either way.
void Absorb(Glyph& g) {
    g.Disc(64, 64, 15);
    for (int i = 0; i < 3; ++i) {
        const float a = (-90.0f + 120.0f * i) * engine::mathf::PI / 180.0f, side = a + engine::mathf::PI / 2;
        const float tx = 64 + 26 * std::cos(a), ty = 64 + 26 * std::sin(a);
        const float bx = 64 + 50 * std::cos(a), by = 64 + 50 * std::sin(a);
        g.Poly({{tx, ty}, {bx + 15 * std::cos(side), by + 15 * std::sin(side)}, {bx - 15 * std::cos(side), by - 15 * std::sin(side)}});
    }
}
void Coin(Glyph& g) {
    g.Disc(64, 64, 40);
    g.Ring(64, 64, 30, 4, true);
    g.Poly(Star(64, 64, 20, 7, 4), true);
}
void Bomb(Glyph& g) {
    g.Disc(60, 74, 34);
    g.Line(82, 46, 96, 30, 7);
    g.Poly(Star(102, 22, 14, 5, 6));
    g.Disc(48, 62, 7, true);
}
void Meteor(Glyph& g) {
    g.Disc(78, 78, 26);
    g.Line(22, 22, 66, 66, 12);
    g.Line(18, 58, 56, 84, 7);
    g.Line(58, 18, 84, 56, 7);
    g.Disc(70, 72, 7, true);
}
void Stone(Glyph& g) {
    g.Poly({{30, 80}, {40, 46}, {66, 30}, {94, 42}, {104, 74}, {86, 100}, {48, 102}});
    g.Line(58, 46, 70, 70, 4, true);
    g.Line(70, 70, 64, 88, 4, true);
}
// The blade is laid out along x and turned by -45 with its vein. The stem follows the reset, so
// its end points are plain icon pixels.
void Leaf(Glyph& g) {
    g.Place({4, -4, 1, -45});
    std::vector<Vector2> lens;
    for (int i = 0; i <= 12; ++i) lens.push_back({20.0f + 88.0f * i / 12, 64.0f - 28.0f * std::sin(engine::mathf::PI * i / 12)});
    for (int i = 11; i > 0; --i) lens.push_back({20.0f + 88.0f * i / 12, 64.0f + 28.0f * std::sin(engine::mathf::PI * i / 12)});
    g.Poly(lens);
    g.Line(26, 64, 100, 64, 4, true);
    g.Place({});
    g.Line(18, 110, 36, 92, 7);
}
// A crescent: the second disc is cut, and its offset to the upper right decides where the thick
// side stays.
void Moon(Glyph& g) {
    g.Disc(60, 64, 42);
    g.Disc(82, 50, 36, true);
}
// The body ends at y 100 and the three cut discs are centred at 106 with radius 10, so they bite
// up to y 96 and leave a scalloped hem.
void Ghost(Glyph& g) {
    g.Disc(64, 52, 30);
    g.Rect(34, 52, 94, 100);
    g.Disc(44, 106, 10, true);
    g.Disc(64, 106, 10, true);
    g.Disc(84, 106, 10, true);
    g.Disc(54, 52, 7, true);
    g.Disc(76, 52, 7, true);
}
void Dagger(Glyph& g) {
    g.Place({0, 0, 1, 35});
    g.Poly({{64, 12}, {74, 28}, {70, 74}, {58, 74}, {54, 28}});
    g.Line(44, 78, 84, 78, 8);
    g.Line(64, 82, 64, 102, 8);
    g.Disc(64, 108, 7);
    g.Place({});
}
void Staff(Glyph& g) {
    g.Line(36, 114, 76, 44, 9);
    g.Poly(Star(82, 34, 28, 9, 4));
}
void HexStar(Glyph& g) {
    g.Poly(Star(64, 66, 50, 20, 5));
    g.Disc(64, 68, 9, true);
}
void Potion(Glyph& g) {
    g.Disc(64, 82, 30);
    g.Rect(54, 34, 74, 60);
    g.Rect(46, 24, 82, 36);
    g.Line(40, 80, 88, 80, 4, true);
    g.Disc(56, 94, 5, true);
}
void Chalice(Glyph& g) {
    g.Poly({{30, 24}, {98, 24}, {88, 58}, {64, 72}, {40, 58}});
    g.Line(64, 70, 64, 96, 9);
    g.Poly({{40, 108}, {88, 108}, {80, 94}, {48, 94}});
    g.Line(36, 36, 92, 36, 4, true);
}
void Book(Glyph& g) {
    g.Poly({{30, 26}, {96, 26}, {96, 104}, {30, 104}});
    g.Line(42, 28, 42, 102, 5, true);
    g.Line(46, 94, 92, 94, 4, true);
    g.Poly(Star(70, 58, 16, 6, 4), true);
}
void Cloak(Glyph& g) {
    g.Poly({{64, 14}, {94, 42}, {106, 110}, {22, 110}, {34, 42}});
    g.Disc(64, 50, 14, true);
    g.Line(64, 70, 64, 110, 4, true);
}
void Armour(Glyph& g) {
    g.Poly({{34, 26}, {52, 34}, {76, 34}, {94, 26}, {104, 50}, {88, 62}, {86, 106}, {42, 106}, {40, 62}, {24, 50}});
    g.Disc(64, 26, 14, true);
    g.Line(64, 50, 64, 98, 4, true);
    g.Line(48, 76, 80, 76, 4, true);
}
void Gem(Glyph& g) {
    g.Poly({{26, 46}, {44, 24}, {84, 24}, {102, 46}, {64, 108}});
    g.Line(26, 46, 102, 46, 3, true);
    g.Line(50, 46, 64, 104, 3, true);
    g.Line(78, 46, 64, 104, 3, true);
}
void Ring(Glyph& g) {
    g.Ring(64, 76, 28, 12);
    g.Poly({{64, 14}, {82, 34}, {64, 54}, {46, 34}});
}
void TwistedRing(Glyph& g) {
    g.Ring(64, 76, 28, 12);
    g.Disc(64, 34, 18);
    g.Arc(64, 34, 9, 0, 300, 4, true);
}
void Socket(Glyph& g) {
    g.PolyRing(RegularPolygon(64, 64, 44, 6, -90), 9);
    g.Line(64, 44, 64, 84, 10);
    g.Line(44, 64, 84, 64, 10);
}
// From 180 to 360 passes through 270, which is up, so this is the upper half of the circle. The
// two amulets share it.
void AmuletChain(Glyph& g) { g.Arc(64, 48, 32, 180, 360, 6); }
void Amulet(Glyph& g) {
    AmuletChain(g);
    g.Disc(64, 86, 20);
    g.Poly({{64, 52}, {82, 80}, {46, 80}});
    g.Disc(64, 86, 9, true);
}
void TriangleAmulet(Glyph& g) {
    AmuletChain(g);
    g.Poly({{64, 50}, {94, 106}, {34, 106}});
    g.Poly({{64, 74}, {76, 96}, {52, 96}}, true);
}
void Orb(Glyph& g) {
    g.Disc(64, 54, 32);
    g.Poly({{40, 108}, {88, 108}, {78, 86}, {50, 86}});
    g.Disc(52, 42, 8, true);
}
void Crystal(Glyph& g) {
    g.Poly({{64, 10}, {88, 40}, {80, 110}, {48, 110}, {40, 40}});
    g.Line(64, 18, 64, 102, 4, true);
}
void StarCrystal(Glyph& g) {
    Crystal(g);
    g.Poly(Star(64, 64, 16, 6, 5), true);
}
// The skull's cuts act on the ring too, since it was added first. At scale 0.72 they stay well
// inside the ring's inner edge at radius 47, so the ring stays whole.
void Aura(Glyph& g) {
    g.Ring(64, 64, 50, 6);
    g.Place({0, 2, 0.72f, 0});
    Skull(g);
    g.Place({});
}
void Banner(Glyph& g) {
    g.Line(34, 16, 34, 112, 8);
    g.Poly({{38, 20}, {100, 20}, {86, 46}, {100, 72}, {38, 72}});
    g.Poly(Star(62, 46, 12, 5, 5), true);
}
void Buckler(Glyph& g) {
    g.Disc(64, 64, 44);
    g.Ring(64, 64, 32, 4, true);
    g.Disc(64, 64, 12);
}
// The extra width argument means it does not fit the glyph table's function type; it is a building
// piece. It follows the caller's placement, which is how Sprout shapes its leaves.
void Lens(Glyph& g, float halfWidth) {
    std::vector<Vector2> lens;
    for (int i = 0; i <= 12; ++i) lens.push_back({20.0f + 88.0f * i / 12, 64.0f - halfWidth * std::sin(engine::mathf::PI * i / 12)});
    for (int i = 11; i > 0; --i) lens.push_back({20.0f + 88.0f * i / 12, 64.0f + halfWidth * std::sin(engine::mathf::PI * i / 12)});
    g.Poly(lens);
}
// Turns of 200 and -20 mirror each other across the vertical, and scale 0.5 shortens each 88 pixel
// leaf to 44.
void Sprout(Glyph& g) {
    g.Line(64, 112, 64, 52, 8);
    g.Place({-22, -30, 0.5f, 200});
    Lens(g, 30);
    g.Place({22, -30, 0.5f, -20});
    Lens(g, 30);
    g.Place({});
    g.Line(34, 112, 94, 112, 8);
}
void Axe(Glyph& g) {
    g.Line(40, 112, 76, 24, 9);
    g.Poly({{66, 30}, {100, 16}, {112, 50}, {100, 80}, {80, 60}});
}
void Hammer(Glyph& g) {
    g.Line(58, 112, 64, 50, 10);
    g.Poly({{30, 26}, {96, 26}, {96, 54}, {30, 54}});
    g.Line(44, 40, 82, 40, 4, true);
}
// The handles are half circles: 90 to 270 bulges left, -90 to 90 bulges right.
void Urn(Glyph& g) {
    g.Disc(64, 76, 30);
    g.Rect(52, 34, 76, 52);
    g.Rect(42, 26, 86, 36);
    g.Rect(48, 98, 80, 110);
    g.Arc(36, 62, 12, 90, 270, 6);
    g.Arc(92, 62, 12, -90, 90, 6);
    g.Line(38, 76, 90, 76, 4, true);
}
void Infinity(Glyph& g) {
    g.Ring(42, 64, 22, 10);
    g.Ring(86, 64, 22, 10);
}
void Feather(Glyph& g) {
    g.Place({0, 0, 1, -50});
    std::vector<Vector2> vane;
    for (int i = 0; i <= 12; ++i) vane.push_back({26.0f + 84.0f * i / 12, 64.0f - 24.0f * std::sin(engine::mathf::PI * i / 12)});
    for (int i = 11; i > 0; --i) vane.push_back({26.0f + 84.0f * i / 12, 64.0f + 24.0f * std::sin(engine::mathf::PI * i / 12)});
    g.Poly(vane);
    g.Line(30, 64, 106, 64, 3, true);
    g.Line(6, 64, 30, 64, 6);
    g.Place({});
}
void Rings(Glyph& g) {
    g.Disc(64, 64, 10);
    g.Ring(64, 64, 28, 7);
    g.Ring(64, 64, 46, 7);
}
void Exclaim(Glyph& g) {
    g.Poly({{54, 18}, {74, 18}, {70, 80}, {58, 80}});
    g.Disc(64, 100, 10);
}
void Slashes(Glyph& g) {
    g.Line(24, 88, 64, 28, 9);
    g.Line(42, 102, 84, 40, 9);
    g.Line(62, 112, 104, 52, 9);
}
void Tree(Glyph& g) {
    g.Poly({{64, 10}, {92, 50}, {36, 50}});
    g.Poly({{64, 32}, {100, 80}, {28, 80}});
    g.Poly({{64, 56}, {108, 100}, {20, 100}});
    g.Rect(56, 98, 72, 118);
}
void Play(Glyph& g) { g.Poly({{48, 36}, {92, 64}, {48, 92}}); }
void Helmet(Glyph& g) {
    g.Disc(64, 60, 36);
    g.Rect(28, 60, 100, 96);
    g.Rect(44, 66, 58, 96, true);
    g.Rect(70, 66, 84, 96, true);
    g.Line(64, 20, 64, 100, 8);
}

// Links the glyph names used in the recipe tables to their drawing functions. A name with no entry
// here raises no error: Draw leaves the glyph empty and only the frame appears. The transparent
// comparator lets a string_view be looked up without a copy.
const std::map<std::string, void (*)(Glyph&), std::less<>>& Glyphs() {
    static const std::map<std::string, void (*)(Glyph&), std::less<>> glyphs = {
        {"sword", Sword}, {"swords", Swords}, {"skull", Skull}, {"crowned_skull", CrownedSkull}, {"campfire", Campfire},
        {"pouch", Pouch}, {"coin_bag", CoinBag}, {"question", Question}, {"heart", Heart}, {"heart_plus", HeartPlus},
        {"shield", Shield}, {"shield_plus", ShieldPlus}, {"cross", Cross}, {"flame", Flame}, {"bolt", Bolt},
        {"sparkle", Sparkle}, {"burst", Burst}, {"droplet", Droplet}, {"eye", Eye}, {"hourglass", Hourglass},
        {"clock", Clock}, {"spiral", Spiral}, {"chain", Chain}, {"haste", Haste}, {"rewind", Rewind},
        {"amplify", Amplify}, {"crosshair", Crosshair}, {"tower", Tower}, {"ankh", Ankh}, {"absorb", Absorb},
        {"coin", Coin}, {"bomb", Bomb}, {"meteor", Meteor}, {"stone", Stone}, {"leaf", Leaf}, {"moon", Moon},
        {"ghost", Ghost}, {"dagger", Dagger}, {"staff", Staff}, {"hex_star", HexStar}, {"potion", Potion},
        {"chalice", Chalice}, {"book", Book}, {"cloak", Cloak}, {"armour", Armour}, {"gem", Gem}, {"ring", Ring},
        {"twisted_ring", TwistedRing}, {"socket", Socket}, {"amulet", Amulet}, {"triangle_amulet", TriangleAmulet},
        {"orb", Orb}, {"crystal", Crystal}, {"star_crystal", StarCrystal}, {"aura", Aura}, {"banner", Banner},
        {"buckler", Buckler}, {"sprout", Sprout}, {"axe", Axe}, {"hammer", Hammer}, {"urn", Urn},
        {"infinity", Infinity}, {"feather", Feather}, {"rings", Rings}, {"exclaim", Exclaim}, {"slashes", Slashes},
        {"play", Play}, {"helmet", Helmet}, {"tree", Tree},
    };
    return glyphs;
}

// ---- what each table row is drawn with ----

// Ability souls by id: what the soul does.
const std::map<std::string, std::string, std::less<>>& SoulGlyphs() {
    // RecipeFor gives an id that is not listed the "sparkle" glyph.
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Soul_01", "sword"}, {"Soul_02", "burst"}, {"Soul_03", "sparkle"}, {"Soul_04", "shield"},
        {"Soul_05", "heart_plus"}, {"Soul_06", "heart"}, {"Soul_07", "haste"}, {"Soul_08", "coin"},
        {"Soul_09", "bomb"}, {"Soul_10", "flame"}, {"Soul_11", "chain"}, {"Soul_12", "droplet"},
        {"Soul_13", "rewind"}, {"Soul_14", "eye"}, {"Soul_15", "amplify"}, {"Soul_16", "crosshair"},
        {"Soul_17", "tower"}, {"Soul_18", "hourglass"}, {"Soul_19", "spiral"}, {"Soul_20", "ankh"},
        {"Soul_21", "absorb"},
    };
    return m;
}
// Items by id: the kind of thing it is.
const std::map<std::string, std::string, std::less<>>& ItemGlyphs() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Item_01", "chalice"}, {"Item_02", "amulet"}, {"Item_03", "socket"}, {"Item_04", "book"},
        {"Item_05", "stone"}, {"Item_06", "aura"}, {"Item_07", "cloak"}, {"Item_08", "potion"},
        {"Item_09", "shield_plus"}, {"Item_10", "armour"}, {"Item_11", "triangle_amulet"}, {"Item_12", "pouch"},
        {"Item_13", "gem"}, {"Item_14", "ring"}, {"Item_15", "chain"}, {"Item_16", "orb"},
        {"Item_17", "twisted_ring"}, {"Item_18", "crystal"},
    };
    return m;
}
// An unlisted relic gets "star_crystal", the glyph the relic shard uses too.
const std::map<std::string, std::string, std::less<>>& RelicGlyphs() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Relic_01", "banner"}, {"Relic_02", "buckler"}, {"Relic_03", "sprout"}, {"Relic_04", "eye"},
        {"Relic_05", "axe"}, {"Relic_06", "hourglass"}, {"Relic_07", "coin"}, {"Relic_08", "hammer"},
        {"Relic_09", "orb"}, {"Relic_10", "amulet"}, {"Relic_11", "urn"}, {"Relic_12", "infinity"},
        {"Relic_13", "feather"},
    };
    return m;
}
// Hero portraits by class, class buffs and skills by id.
const std::map<std::string, std::string, std::less<>>& ClassGlyphs() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Warrior", "sword"}, {"Magic", "staff"}, {"Priest", "cross"}, {"Rogue", "dagger"},
        {"Knight", "shield"}, {"DarkMagic", "moon"}, {"TimeMagic", "hourglass"}, {"Summoner", "ghost"},
        {"Geomancer", "stone"}, {"HexMagic", "hex_star"}, {"Alchemist", "potion"},
    };
    return m;
}
// Keyed by the hero's id, since the buff icon is a column of the hero's row and has no id of its
// own.
const std::map<std::string, std::string, std::less<>>& BuffGlyphs() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Hero_01", "swords"}, {"Hero_02", "eye"}, {"Hero_03", "cross"}, {"Hero_04", "dagger"},
        {"Hero_05", "tower"}, {"Hero_06", "droplet"}, {"Hero_07", "clock"}, {"Hero_08", "ghost"},
        {"Hero_09", "leaf"}, {"Hero_10", "skull"}, {"Hero_11", "coin"},
    };
    return m;
}
// Keys are hero id plus skill slot, the same form from which RecipeFor derives the theme colour
// and the pips.
const std::map<std::string, std::string, std::less<>>& SkillGlyphs() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"Hero_01_01", "burst"}, {"Hero_01_02", "amplify"}, {"Hero_01_03", "spiral"},
        {"Hero_02_01", "flame"}, {"Hero_02_02", "meteor"}, {"Hero_02_03", "sparkle"},
        {"Hero_03_01", "heart_plus"}, {"Hero_03_02", "cross"}, {"Hero_03_03", "shield"},
        {"Hero_04_01", "dagger"}, {"Hero_04_02", "slashes"}, {"Hero_04_03", "moon"},
        {"Hero_05_01", "shield"}, {"Hero_05_02", "sword"}, {"Hero_05_03", "exclaim"},
        {"Hero_06_01", "bolt"}, {"Hero_06_02", "moon"}, {"Hero_06_03", "droplet"},
        {"Hero_07_01", "rewind"}, {"Hero_07_02", "clock"}, {"Hero_07_03", "haste"},
        {"Hero_08_01", "ghost"}, {"Hero_08_02", "rings"}, {"Hero_08_03", "burst"},
        {"Hero_09_01", "stone"}, {"Hero_09_02", "leaf"}, {"Hero_09_03", "armour"},
        {"Hero_10_01", "bolt"}, {"Hero_10_02", "skull"}, {"Hero_10_03", "hex_star"},
        {"Hero_11_01", "potion"}, {"Hero_11_02", "chalice"}, {"Hero_11_03", "bomb"},
    };
    return m;
}
// Stages by id: where the run takes place, on its own colour.
struct StageArt {
    const char* id;
    const char* hex;
    const char* glyph;
};
// A stage that is not listed gets the tree on green, the same look as Stage_01.
constexpr StageArt kStages[] = {
    {"Stage_01", "#4E8F3A", "tree"},  {"Stage_02", "#4E7F86", "ghost"}, {"Stage_03", "#4F6FD0", "crystal"},
    {"Stage_04", "#6E6A78", "tower"}, {"Stage_05", "#C0452E", "flame"},
};
// The exploration map's node kinds, one hue and picture each.
struct NodeArt {
    const char* id;
    const char* hex;
    const char* glyph;
};
// The ids name rows of ResourcePathTable. The icon name to match is read from the row, so renaming
// an icon in the table needs no change here.
constexpr NodeArt kNodes[] = {
    {"Node_Normal_Battle", "#E04848", "swords"}, {"Node_Boss_Battle", "#9A3FD0", "crowned_skull"},
    {"Node_Rest", "#4FC46A", "campfire"},        {"Node_Shop", "#E0A82E", "coin_bag"},
    {"Node_Event", "#4F8FF0", "question"},
};

// The silhouette tells kinds of rows apart: hexagons for souls and shards, squares for items,
// class buffs and stages, octagons for relics, the badge for ads, and discs for map nodes,
// portraits and skills.
enum class Frame { Disc, Hexagon, Square, Octagon, Badge };

// Describes either a heap or a framed picture. Once pile is set, Draw leaves out frame, glyph,
// figure, pips and arrow; otherwise pileCount has no effect on the picture.
struct Recipe {
    std::string key;      // cache key and the picture's name
    std::string glyph;    // a glyph of the library, or "" for a drawn pile
    Frame frame = Frame::Disc;
    Color color;
    std::string figure;   // a hero's portrait: its one figure (UnitFigureArt) instead of a glyph
    int pips = 0;         // hero skill slot marks
    bool upArrow = false; // class buffs
    enum class Pile { None, Coins, Gems } pile = Pile::None;
    int pileCount = 0;
};

float FrameDistance(Frame frame, float x, float y) {
    switch (frame) {
        case Frame::Disc: return std::hypot(x - 64, y - 64) - 58;
        case Frame::Hexagon: {
            // Built on the first call and kept, because this function runs for each pixel, twice
            // over for the shadow.
            static const std::vector<Vector2> hexagon = RegularPolygon(64, 64, 62, 6, -90);
            return PolygonDistance(x, y, hexagon);
        }
        case Frame::Octagon: {
            static const std::vector<Vector2> octagon = RegularPolygon(64, 64, 62, 8, 22.5f);
            return PolygonDistance(x, y, octagon);
        }
        case Frame::Square:
        case Frame::Badge: {
            // A rounded box: the corner radius is taken off the half sizes and given back at the
            // end. For the badge at (64, 106), qx is -38 and qy is 18, so the result is 18 - 18 =
            // 0, right on the lower edge.
            const float hw = 56, hh = frame == Frame::Badge ? 42 : 56, r = 18;
            const float qx = std::fabs(x - 64) - (hw - r), qy = std::fabs(y - 64) - (hh - r);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        }
    }
    return 1e9f;
}

// Painted from the outside in: dark rim, face 3 pixels smaller, a groove at 0.6 of the radius, and
// a highlight to the upper left. The face's gradient runs from 0 at the top of the coin to 1 at
// its bottom.
Color SmallCoin(Color out, float x, float y, float cx, float cy, float r) {
    const float d = std::hypot(x - cx, y - cy);
    out = Over(out, Color{0.45f, 0.25f, 0.04f, 1}, Cover(d - r));
    out = Over(out, Mix(Color{1.0f, 0.90f, 0.45f, 1}, Color{0.92f, 0.60f, 0.12f, 1}, Clamp01((y - cy + r) / (2 * r))), Cover(d - r + 3));
    out = Over(out, Color{0.80f, 0.50f, 0.08f, 1}, Cover(std::fabs(d - r * 0.6f) - 1.2f));
    return Over(out, Color{1, 1, 1, 0.45f}, Cover(std::hypot(x - cx + r * 0.35f, y - cy + r * 0.35f) - r * 0.25f));
}

// One gem's facets, centred on (cx, cy) at scale s.
struct GemShape {
    std::vector<Vector2> outline, left, right, table;
    // Corners are given in icon pixels around (64, 64) and moved to the gem's own centre. At s
    // 0.46 the corner (30, 40) lies 15.6 left of and 11 above it. The three facets leave part of
    // the outline free, where the body colour shows.
    GemShape(float cx, float cy, float s) {
        auto at = [&](float px, float py) { return Vector2{cx + (px - 64) * s, cy + (py - 64) * s}; };
        outline = {at(30, 40), at(46, 22), at(82, 22), at(98, 40), at(64, 108)};
        left = {at(30, 40), at(64, 108), at(46, 40)};
        right = {at(98, 40), at(82, 40), at(64, 108)};
        table = {at(46, 40), at(54, 26), at(74, 26), at(82, 40)};
    }
};

// The outline grown by 2 pixels forms the dark edge. The facets are painted last, so that the body
// colour does not hide them.
Color SmallGem(Color out, float x, float y, const GemShape& gem) {
    out = Over(out, Color{0.12f, 0.14f, 0.45f, 1}, Cover(PolygonDistance(x, y, gem.outline) - 2));
    out = Over(out, Color{0.45f, 0.55f, 1.0f, 1}, Cover(PolygonDistance(x, y, gem.outline)));
    out = Over(out, Color{0.30f, 0.36f, 0.92f, 1}, Cover(PolygonDistance(x, y, gem.left)));
    out = Over(out, Color{0.62f, 0.80f, 1.0f, 1}, Cover(PolygonDistance(x, y, gem.right)));
    return Over(out, Color{0.85f, 0.94f, 1.0f, 1}, Cover(PolygonDistance(x, y, gem.table)));
}

// Heaps of up to ten pieces, from the bottom row up.
constexpr Vector2 kPile[] = {{36, 94}, {92, 94}, {64, 74}, {64, 100}, {26, 70}, {102, 70}, {46, 52}, {82, 52}, {64, 36}, {64, 60}};

// Renders one recipe into a new texture and names the sprite after its key. Shapes are prepared
// before the pixel loop, which runs 16,384 times; inside it each pixel is built from the back
// layer to the front.
std::shared_ptr<engine::Sprite> Draw(const Recipe& r) {
    Glyph glyph;
    if (!r.glyph.empty()) {
        if (auto it = Glyphs().find(r.glyph); it != Glyphs().end()) it->second(glyph);
    }
    const Color base = r.color;
    // A figure stands on a dark disc inside its colour's rim, so a body of that colour reads.
    const bool figure = !r.figure.empty();
    const Color top = figure ? Scale(base, 0.30f) : Mix(base, Color::White(), 0.18f);
    const Color bottom = figure ? Scale(base, 0.16f) : Scale(base, 0.62f);
    const Color rim = figure ? base : Scale(base, 0.32f);
    const std::shared_ptr<engine::Sprite> figureFrame =
        figure ? UnitFigureArt::PortraitFrame(r.figure, "idle", 0, r.key + "_figure") : nullptr;
    const Color ink{1.0f, 0.97f, 0.90f, 1}, inkEdge{0.07f, 0.06f, 0.10f, 0.9f};
    // The shapes that do not change from pixel to pixel, made once.
    const std::vector<Vector2> arrow = {{100, 74}, {120, 102}, {80, 102}};
    // A small heap sits higher, with larger pieces, so it fills the icon as well.
    const int pieces = std::min(r.pileCount, 10);
    // Three pieces give a lift of -21 and a growth of 1.28, so coins have a radius of about 28
    // instead of 22. Ten pieces give 0 and 1. The cap at ten matches the number of places in
    // kPile.
    const float lift = -(10 - pieces) * 3.0f, grow = 1.0f + (10 - pieces) * 0.04f;
    std::vector<GemShape> gems;
    if (r.pile == Recipe::Pile::Gems)
        for (int i = 0; i < pieces; ++i) gems.emplace_back(kPile[i].x, kPile[i].y + lift + 4, 0.46f * grow);
    auto texture = engine::Texture::Create(kSize, kSize, Color::Clear(), r.key);
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            // Samples the pixel's centre, which keeps shapes placed around 64 symmetrical.
            const float x = px + 0.5f, y = py + 0.5f;
            Color out = Color::Clear();
            if (r.pile == Recipe::Pile::None) {
                const float f = FrameDistance(r.frame, x, y);
                // Sampling 4 pixels higher shifts the shape down by 4, and the -1 grows it by one
                // pixel: a soft drop shadow that the rim then covers except at the lower edge.
                out = Over(out, Color{0, 0, 0, 0.35f}, Cover(FrameDistance(r.frame, x, y - 4) - 1));
                out = Over(out, rim, Cover(f));
                // The fill starts 5 pixels inside the outline, which leaves that much of the rim
                // visible.
                out = Over(out, Mix(top, bottom, Clamp01((y - 8) / 112.0f)), Cover(f + 5));
                // Lights only the band between 5 and 9 pixels inside the edge. The last factor
                // falls from 1 at y 6 to 0 at y 36, so the shine stays near the top.
                out = Over(out, Color{1, 1, 1, 0.18f}, Cover(f + 5) * (1 - Cover(f + 9)) * Clamp01(1 - (y - 6) / 30.0f));
                if (figureFrame && figureFrame->texture) {
                    // The figure scaled into the disc, clipped to it.
                    const engine::Texture& t = *figureFrame->texture;
                    // Goes backwards from icon pixel to figure pixel: the figure is drawn at 0.82
                    // of its size with its centre at (64, 60). Near the rim this leaves the
                    // texture, as x 5.5 gives about -7, hence the range check.
                    const int fx = static_cast<int>((x - 64.0f) / 0.82f + 64.0f), fy = static_cast<int>((y - 60.0f) / 0.82f + 64.0f);
                    if (fx >= 0 && fy >= 0 && fx < t.width() && fy < t.height()) {
                        const Color c = t.GetPixel(fx, fy);
                        out = Over(out, Color{c.r, c.g, c.b, 1.0f}, c.a * Cover(f + 5));
                    }
                }
                if (!glyph.empty()) {
                    // Measured once and used twice. The wider edge goes first, so it shows only as
                    // a 4.5 pixel outline around the ink.
                    const float d = glyph.Distance(x, y);
                    out = Over(out, inkEdge, Cover(d - 4.5f));
                    out = Over(out, ink, Cover(d));
                }
                for (int i = 0; i < r.pips; ++i) {
                    // Centres the row of marks on x 64 with a spacing of 16: three stand at 48, 64
                    // and 80, two at 56 and 72.
                    const float cx = 64 + (i - (r.pips - 1) * 0.5f) * 16, cy = 114;
                    out = Over(out, inkEdge, Cover(std::hypot(x - cx, y - cy) - 8));
                    out = Over(out, Color{1.0f, 0.86f, 0.35f, 1}, Cover(std::hypot(x - cx, y - cy) - 5));
                }
                if (r.upArrow) {
                    out = Over(out, inkEdge, Cover(PolygonDistance(x, y, arrow) - 4));
                    out = Over(out, Color{1.0f, 0.86f, 0.30f, 1}, Cover(PolygonDistance(x, y, arrow)));
                }
            } else {
                // Dividing the axes by 1.6 and 0.5 turns a circle of 24 into a flat ellipse about
                // 38 wide and 12 high each way, the shadow on the ground.
                out = Over(out, Color{0, 0, 0, 0.30f}, Cover(std::hypot((x - 64) / 1.6f, (y - 112) / 0.5f) - 24));
                // From the top of the heap down, so the front pieces lie over the back ones.
                for (int i = pieces - 1; i >= 0; --i) {
                    out = r.pile == Recipe::Pile::Coins ? SmallCoin(out, x, y, kPile[i].x, kPile[i].y + lift, 22 * grow)
                                                        : SmallGem(out, x, y, gems[static_cast<size_t>(i)]);
                }
            }
            texture->SetPixel(px, py, out);
        }
    }
    texture->MarkChanged();
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(kSize), static_cast<float>(kSize)});
    sprite->name = r.key;
    return sprite;
}

std::string Trim(std::string_view s) { return Game::Catalogs::CatalogText::Trim(s); }

// Scans the whole table and the first row with the icon wins. Only the row's side is trimmed, so
// `icon` must come in trimmed already, which ForIcon and GlyphOf see to.
template <class Row>
std::shared_ptr<const Row> RowByIcon(Game::GameDataManager& data, std::string_view icon) {
    for (const auto& row : data.GetAllData<Row>())
        if (row && Trim(row->IconPath) == icon) return row;
    return nullptr;
}

std::string Lookup(const std::map<std::string, std::string, std::less<>>& m, std::string_view id, std::string_view fallback) {
    if (auto it = m.find(id); it != m.end()) return it->second;
    return std::string(fallback);
}

// How a pile grows: the rank of the pack's largest amount among the packs of its currency.
int PileCount(Game::GameDataManager& data, std::string_view icon, std::string_view currency) {
    std::map<std::string, int> largest;
    for (const auto& row : data.GetAllData<DRUV_table::Data::PurchaseTable>()) {
        if (!row || Trim(row->RewardItemId) != currency) continue;
        // A new icon starts at 0 here, so an icon sold in several packs ends up with its largest
        // amount.
        int& v = largest[Trim(row->IconPath)];
        v = std::max(v, row->RewardItemValue);
    }
    const auto self = largest.find(std::string(icon));
    // An icon that no pack of this currency uses gets the smallest heap.
    if (self == largest.end()) return 3;
    int rank = 0;
    // Counts strictly smaller amounts, so equal ones share a rank. With largest amounts of 100,
    // 500 and 1200 the ranks are 0, 1 and 2 and the heaps 3, 6 and 10; a fourth, bigger pack stays
    // at 10.
    for (const auto& [name, amount] : largest)
        if (amount < self->second) ++rank;
    constexpr int counts[] = {3, 6, 10};
    return counts[std::min(rank, 2)];
}

// Tries the tables in a fixed order and returns at the first match, so an icon name used in two
// tables gets the look of the earlier branch. Nothing is drawn here, which lets GlyphOf answer
// from the same decision.
std::optional<Recipe> RecipeFor(std::string_view name) {
    auto* data = Game::GameDataManager::Instance();
    // The empty name is turned away early because it would match any row whose icon path is blank.
    if (!data || name.empty()) return std::nullopt;
    using namespace DRUV_table::Data;
    Recipe r;
    r.key = "table_" + std::string(name);
    for (const NodeArt& node : kNodes) {
        const auto row = data->GetDataByStringId<ResourcePathTable>(node.id);
        if (row && Trim(row->IconPath) == name) {
            r.glyph = node.glyph;
            r.color = Hex(node.hex);
            return r;
        }
    }
    // Captures `name`, so the answer is about the icon being resolved and the caller supplies only
    // the resource id. A missing row counts as no match.
    const auto resourceIcon = [&](const char* id) {
        const auto row = data->GetDataByStringId<ResourcePathTable>(id);
        return row && Trim(row->IconPath) == name;
    };
    if (resourceIcon("Ads")) {
        r.glyph = "play";
        r.frame = Frame::Badge;
        r.color = Hex("#F08A24");
        return r;
    }
    // The shards by their resource row or by a pull offer that grants them.
    const auto shardIcon = [&](const char* id) {
        if (resourceIcon(id)) return true;
        for (const auto& pack : data->GetAllData<PurchaseTable>())
            if (pack && Trim(pack->RewardItemId) == id && Trim(pack->IconPath) == name) return true;
        return false;
    };
    if (shardIcon("HeroShard")) {
        r.glyph = "helmet";
        r.frame = Frame::Hexagon;
        r.color = Hex("#3FB8B0");
        return r;
    }
    if (shardIcon("RelicShard")) {
        r.glyph = "star_crystal";
        r.frame = Frame::Hexagon;
        r.color = Hex("#C07A2C");
        return r;
    }
    if (const auto soul = RowByIcon<AbilitySoulData>(*data, name)) {
        r.glyph = Lookup(SoulGlyphs(), Trim(soul->StringId), "sparkle");
        r.frame = Frame::Hexagon;
        r.color = Game::Catalogs::AbilitySoul::AbilitySoulTypeCatalog::GetThemeColor(soul.get());
        return r;
    }
    if (const auto item = RowByIcon<ItemData>(*data, name)) {
        r.glyph = Lookup(ItemGlyphs(), Trim(item->StringId), "gem");
        r.frame = Frame::Square;
        // A rarity that has no colour of its own falls back to this grey blue before the shade for
        // the id is applied.
        const Color rarity = Game::TableIconArt::RarityColor(item->Rarity).value_or(Hex("#8FA3B0"));
        r.color = Game::TableIconArt::ShadeForId(rarity, Trim(item->StringId));
        return r;
    }
    if (const auto relic = RowByIcon<RelicData>(*data, name)) {
        const std::string id = Trim(relic->StringId);
        r.glyph = Lookup(RelicGlyphs(), id, "star_crystal");
        r.frame = Frame::Octagon;
        // Collects the digits of the id, so "Relic_07" gives 7. An id without digits stays at 0
        // and takes the starting hue.
        int index = 0;
        for (const char c : id)
            if (c >= '0' && c <= '9') index = index * 10 + (c - '0');
        // Steps around the colour wheel by the golden ratio, which keeps neighbouring ids far
        // apart: 7 lands on hue 0.396 and 8 on 0.014 after Hsv has wrapped them.
        r.color = Hsv(0.07f + 0.61803f * index, 0.55f, 0.72f);
        return r;
    }
    for (const auto& hero : data->GetAllData<HeroData>()) {
        if (!hero) continue;
        const std::string id = Trim(hero->StringId);
        const Color theme = Game::Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(hero.get());
        // Tested before the buff icon, so a name used in both columns shows the portrait.
        if (Trim(hero->IconPath) == name) {
            // The hero itself, as the field and every portrait draw it, on its colour's rim.
            r.figure = id;
            // Not a name in the glyph library, so Draw adds no ink over the figure. It is there
            // for GlyphOf to report.
            r.glyph = "figure_" + id;
            r.color = theme;
            return r;
        }
        if (Trim(hero->IconBuffPath) == name) {
            r.glyph = Lookup(BuffGlyphs(), id, "sparkle");
            r.frame = Frame::Square;
            r.color = theme;
            r.upArrow = true;
            return r;
        }
    }
    if (const auto skill = RowByIcon<SkillData>(*data, name)) {
        const std::string id = Trim(skill->StringId);
        r.glyph = Lookup(SkillGlyphs(), id, "burst");
        // "Hero_07_02": the hero's theme colour, the slot's marks.
        const size_t last = id.rfind('_');
        const std::string heroId = last == std::string::npos ? id : id.substr(0, last);
        r.color = Game::Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(heroId);
        // Reads the number after the last underscore, so "02" gives two marks. Text that is not a
        // number gives 0, and a slot above 3 is held at 3.
        r.pips = last == std::string::npos ? 0 : std::clamp(std::atoi(id.c_str() + last + 1), 0, 3);
        return r;
    }
    if (const auto stage = RowByIcon<StageData>(*data, name)) {
        const std::string id = Trim(stage->StringId);
        // Set first as the default; the loop below replaces both glyph and colour when the id is
        // listed.
        r.glyph = "tree";
        r.color = Hex("#4E8F3A");
        for (const StageArt& art : kStages)
            if (id == art.id) {
                r.glyph = art.glyph;
                r.color = Hex(art.hex);
            }
        r.frame = Frame::Square;
        return r;
    }
    for (const auto& pack : data->GetAllData<PurchaseTable>()) {
        if (!pack || Trim(pack->IconPath) != name) continue;
        const std::string currency = Trim(pack->RewardItemId);
        // Moves on instead of giving up, as a later pack may use the same icon for one of the two
        // currencies.
        if (currency != "Coin" && currency != "Gem") continue;
        r.glyph.clear();
        r.pile = currency == "Coin" ? Recipe::Pile::Coins : Recipe::Pile::Gems;
        r.pileCount = PileCount(*data, name, currency);
        return r;
    }
    return std::nullopt;
}

std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& Cache() {
    // Pictures stay for the whole run. A key holds only the icon name or the page, so a picture
    // once drawn does not follow later changes to its row. The prefixes "table_" and "tutorial_"
    // keep the two kinds apart.
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    return cache;
}

}  // namespace

// The recipe is worked out on each call, even for a cached picture, since the key and the check
// that a row still uses the name come from it. An unknown name gives null and leaves no entry in
// the cache. Callers share the one sprite.
std::shared_ptr<engine::Sprite> TableArt::ForIcon(std::string_view spriteName) {
    const std::optional<Recipe> recipe = RecipeFor(Trim(spriteName));
    if (!recipe) return nullptr;
    auto& slot = Cache()[recipe->key];
    if (!slot) slot = Draw(*recipe);
    return slot;
}

// Tells what would be drawn without drawing it: a library name, "figure_Hero_01" for a portrait or
// "coins_6" for a heap. Unknown names give an empty string.
std::string TableArt::GlyphOf(std::string_view spriteName) {
    const std::optional<Recipe> recipe = RecipeFor(Trim(spriteName));
    if (!recipe) return "";
    if (recipe->pile != Recipe::Pile::None)
        return std::string(recipe->pile == Recipe::Pile::Coins ? "coins_" : "gems_") + std::to_string(recipe->pileCount);
    return recipe->glyph;
}

// ---- tutorial pictures ----

namespace {

constexpr int kPicW = 680, kPicH = 420;

// The finger is 18 wide with a round end, so its tip is at (58, 11). Whoever places the hand has
// to count from there, not from the centre of its box.
void Hand(Glyph& g) {
    // A pointing hand, finger up.
    g.Line(58, 20, 58, 70, 18);
    g.Poly({{44, 62}, {96, 58}, {104, 96}, {88, 116}, {56, 116}, {40, 92}});
    g.Line(70, 62, 70, 74, 3, true);
    g.Line(82, 62, 82, 76, 3, true);
}

// Layers of one picture, painted in order.
class Picture {
public:
    // Pixels lie row by row, at y * 680 + x. The cast comes first so the product is computed as
    // size_t.
    Picture() : pixels_(static_cast<size_t>(kPicW) * kPicH, Color::Clear()) {}

    // A sprite scaled to `size` pixels around (cx, cy), sampled bilinearly.
    void Blit(const std::shared_ptr<engine::Sprite>& sprite, float cx, float cy, float size, float alpha = 1.0f) {
        // Icons that could not be resolved arrive as null and are simply left out, so a page is
        // still painted with gaps in its data.
        if (!sprite || !sprite->texture) return;
        const engine::Texture& t = *sprite->texture;
        // Clips the square to the canvas, both ends included, so sprites may hang over the edge.
        const int x0 = std::max(0, static_cast<int>(cx - size / 2)), x1 = std::min(kPicW - 1, static_cast<int>(cx + size / 2));
        const int y0 = std::max(0, static_cast<int>(cy - size / 2)), y1 = std::min(kPicH - 1, static_cast<int>(cy + size / 2));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Texel centres lie at halves, hence the -0.5. The middle of a 128 pixel sprite
                // gives 63.5, an even blend of texels 63 and 64. Width and height are both
                // stretched to `size`.
                const float u = ((x + 0.5f) - (cx - size / 2)) / size * t.width() - 0.5f;
                const float v = ((y + 0.5f) - (cy - size / 2)) / size * t.height() - 0.5f;
                // Floor, not a cast: at the left edge u can be below 0, and -0.3 has to give -1
                // with a rest of 0.7. The lookup below clamps the index back into the texture.
                const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
                const float fu = u - iu, fv = v - iv;
                auto at = [&](int px, int py) { return t.GetPixel(std::clamp(px, 0, t.width() - 1), std::clamp(py, 0, t.height() - 1)); };
                // Premultiplied mix of the four texels.
                Color sum{0, 0, 0, 0};
                const float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
                const Color c[4] = {at(iu, iv), at(iu + 1, iv), at(iu, iv + 1), at(iu + 1, iv + 1)};
                // Weighting by alpha keeps the colour stored in clear texels out of the edges.
                // Half opaque red and half clear black sum to r 0.5 and a 0.5, and the later
                // division brings back full red.
                for (int k = 0; k < 4; ++k) {
                    sum.r += c[k].r * c[k].a * w[k];
                    sum.g += c[k].g * c[k].a * w[k];
                    sum.b += c[k].b * c[k].a * w[k];
                    sum.a += c[k].a * w[k];
                }
                // Skips fully clear spots, which also keeps the division below from dividing by
                // zero.
                if (sum.a <= 0.0f) continue;
                Color& dst = pixels_[static_cast<size_t>(y) * kPicW + x];
                dst = Over(dst, Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}, sum.a * alpha);
            }
    }
    // A glyph of the library placed with its 128-pixel box centred on (cx, cy) at `size` pixels.
    void Ink(const Glyph& g, float cx, float cy, float size, Color ink, Color edge, float edgeWidth = 4.0f) {
        // Canvas pixels per glyph unit, 0.86 at size 110. The point is divided by it to reach
        // glyph space, and the distance is multiplied by it to return, so edgeWidth is in canvas
        // pixels at any size.
        const float k = size / 128.0f;
        Each([&](float x, float y, Color& dst) {
            const float d = g.Distance((x - cx) / k + 64, (y - cy) / k + 64) * k;
            dst = Over(dst, edge, Cover(d - edgeWidth));
            dst = Over(dst, ink, Cover(d));
        });
    }
    // Takes a distance in canvas pixels and tests it over the whole canvas, 285,600 pixels per
    // call, so joining parts into one shape saves time. The function is used only during the call,
    // which makes capturing locals by reference fine.
    void Shape(const std::function<float(float, float)>& distance, Color fill) {
        Each([&](float x, float y, Color& dst) { dst = Over(dst, fill, Cover(distance(x, y))); });
    }
    // Copies the layers into a new texture and leaves the picture itself unchanged.
    std::shared_ptr<engine::Sprite> Finish(const std::string& name) const {
        auto texture = engine::Texture::Create(kPicW, kPicH, Color::Clear(), name);
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x) texture->SetPixel(x, y, pixels_[static_cast<size_t>(y) * kPicW + x]);
        texture->MarkChanged();
        auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(kPicW), static_cast<float>(kPicH)});
        sprite->name = name;
        return sprite;
    }

private:
    // Passes pixel centres and a reference to the stored colour, which the callback paints over in
    // place.
    void Each(const std::function<void(float, float, Color&)>& f) {
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x) f(x + 0.5f, y + 0.5f, pixels_[static_cast<size_t>(y) * kPicW + x]);
    }
    std::vector<Color> pixels_;
};

const Color kInk{1.0f, 0.97f, 0.90f, 1}, kEdge{0.07f, 0.06f, 0.10f, 0.9f}, kPath{0.90f, 0.85f, 0.55f, 1};

// Without tables or without the row the id itself is returned, so the caller still has a name to
// look up.
std::string IconOf(const char* resourceId) {
    auto* data = Game::GameDataManager::Instance();
    const auto row = data ? data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(resourceId) : nullptr;
    return row ? Trim(row->IconPath) : std::string(resourceId);
}

std::vector<std::string> HeroIcons() {
    std::vector<std::string> out;
    // Takes the first three rows that are not null, in table order. The list may be shorter, so
    // users check its size.
    if (auto* data = Game::GameDataManager::Instance())
        for (const auto& hero : data->GetAllData<DRUV_table::Data::HeroData>())
            if (hero && out.size() < 3) out.push_back(Trim(hero->IconPath));
    return out;
}

// Picks by position in the table, not by id. An index past the end, a null row or missing tables
// give an empty name, for which ForIcon returns null.
std::string FirstSoulIcon(size_t index) {
    if (auto* data = Game::GameDataManager::Instance()) {
        const auto souls = data->GetAllData<DRUV_table::Data::AbilitySoulData>();
        if (index < souls.size() && souls[index]) return Trim(souls[index]->IconPath);
    }
    return "";
}

// A straight path of dashes from a to b.
void Dashes(Picture& pic, Vector2 a, Vector2 b, float width, Color color) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    // About 26 pixels per slot and at least one: a length of 200 gives 7 slots of 28.6, with a
    // dash of 15.7 in each before its round ends.
    const int n = std::max(1, static_cast<int>(len / 26));
    Glyph g;
    for (int i = 0; i < n; ++i) {
        const float t0 = (i + 0.2f) / n, t1 = (i + 0.75f) / n;
        g.Line(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1, width);
    }
    // The dashes are joined in one glyph and painted in a single pass, so a half clear colour does
    // not get darker where round ends meet.
    pic.Shape([&](float x, float y) { return g.Distance(x, y); }, color);
}

// A rail with chevrons from a to b, as the board draws links.
void Rail(Picture& pic, Vector2 a, Vector2 b, Color from, Color to) {
    // Divides by the length, so a and b must be different points.
    const float len = std::hypot(b.x - a.x, b.y - a.y), dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;
    pic.Shape([&](float x, float y) { return SegmentDistance(x, y, a, b) - 13; }, kEdge);
    // The gradient is built from short pieces, each in the colour of its own middle. The dark bed
    // before it is 3 pixels wider on each side and remains as an outline.
    for (float t = 0; t < 1.0f; t += 0.05f) {
        const Vector2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, q{a.x + (b.x - a.x) * (t + 0.05f), a.y + (b.y - a.y) * (t + 0.05f)};
        pic.Shape([&](float x, float y) { return SegmentDistance(x, y, p, q) - 10; }, Mix(from, to, t + 0.025f));
    }
    // Chevrons start 30 pixels from a, repeat every 36 and stop 20 short of b. The 186 pixel rail
    // of page 3 gets four, at 30, 66, 102 and 138.
    for (float s = 30; s + 20 < len; s += 36) {
        const float cx = a.x + dx * s, cy = a.y + dy * s;
        // The tip lies 6 ahead along the rail and the two arms 8 back and 9 to either side, so the
        // chevrons point from a to b in any direction.
        const std::vector<Vector2> chevron = {{cx - dx * 8 - dy * 9, cy - dy * 8 + dx * 9}, {cx + dx * 6, cy + dy * 6},
                                               {cx - dx * 8 + dy * 9, cy - dy * 8 - dx * 9}};
        Glyph g;
        g.Line(chevron[0].x, chevron[0].y, chevron[1].x, chevron[1].y, 6);
        g.Line(chevron[1].x, chevron[1].y, chevron[2].x, chevron[2].y, 6);
        pic.Shape([&](float x, float y) { return g.Distance(x, y); }, Color{1, 1, 1, 1});
    }
}

void HexSocket(Picture& pic, float cx, float cy, float r, Color rim) {
    const auto hex = RegularPolygon(cx, cy, r, 6, -90);
    pic.Shape([&](float x, float y) { return PolygonDistance(x, y, hex); }, Color{0.10f, 0.11f, 0.18f, 1});
    // Shifting by 4 before taking the absolute value puts the band inside the hexagon, from its
    // edge to 8 pixels in, so the rim does not enlarge the socket.
    pic.Shape([&](float x, float y) { return std::fabs(PolygonDistance(x, y, hex) + 4) - 4; }, rim);
}

// Paints one page from back to front and returns null for a page it does not know. Missing heroes
// and icons turn into null sprites that Blit passes over.
std::shared_ptr<engine::Sprite> DrawTutorial(int page) {
    Picture pic;
    const std::vector<std::string> heroes = HeroIcons();
    auto hero = [&](size_t i) { return TableArt::ForIcon(i < heroes.size() ? heroes[i] : ""); };
    Glyph hand;
    Hand(hand);
    switch (page) {
        case 1: {
            // Three heroes stand ready on the party's plinth; a finger taps the stage's start.
            const std::vector<Vector2> plinth = {{70, 300}, {610, 300}, {640, 360}, {40, 360}};
            pic.Shape([&](float x, float y) { return PolygonDistance(x, y, plinth); }, Color{0.30f, 0.26f, 0.20f, 1});
            // The columns are at x 160, 340 and 520; the marks on the plinth below use the same
            // formula and must move along with them.
            for (size_t i = 0; i < 3; ++i) pic.Blit(hero(i), 160.0f + 180.0f * i, 200, 170);
            for (size_t i = 0; i < 3; ++i) {
                const float cx = 160.0f + 180.0f * i;
                pic.Shape([&](float x, float y) { return std::hypot(x - cx, y - 335) - 14; }, kEdge);
                pic.Shape([&](float x, float y) { return std::hypot(x - cx, y - 335) - 10; }, Color{1.0f, 0.86f, 0.35f, 1});
            }
            Glyph banner;
            Banner(banner);
            pic.Ink(banner, 600, 90, 120, kInk, kEdge);
            break;
        }
        case 2: {
            // The map: from the node just cleared, the next wave offers battle, rest, shop and
            // event; the boss waits at the top. A finger marks the shop.
            const Vector2 start{340, 360}, boss{340, 62};
            const Vector2 next[4] = {{120, 215}, {266, 215}, {414, 215}, {560, 215}};
            // Paths go first so that the icons painted later cover their ends. Each stop gets a
            // bright path from the start and a fainter one on to the boss.
            for (const Vector2& n : next) {
                Dashes(pic, start, n, 8, kPath);
                Dashes(pic, n, boss, 6, Color{0.55f, 0.52f, 0.62f, 0.8f});
            }
            // Drawn at 0.55 opacity so the node already cleared steps back behind the open ones.
            pic.Blit(TableArt::ForIcon(IconOf("Node_Normal_Battle")), start.x, start.y, 90, 0.55f);
            const char* kinds[4] = {"Node_Normal_Battle", "Node_Rest", "Node_Shop", "Node_Event"};
            for (int i = 0; i < 4; ++i) pic.Blit(TableArt::ForIcon(IconOf(kinds[i])), next[i].x, next[i].y, 112);
            pic.Blit(TableArt::ForIcon(IconOf("Node_Boss_Battle")), boss.x, boss.y, 110);
            // The offset refers to the centre of the hand. At size 110 the fingertip ends up about
            // 39 right of and 46 below the shop's centre, just outside its disc.
            pic.Ink(hand, next[2].x + 44, next[2].y + 92, 110, kInk, kEdge);
            break;
        }
        case 3: {
            // The board: a soul is dragged from the strip onto an empty socket; a placed soul's
            // link runs to the hero, its chevrons pointing the way the effect flows.
            const float r = 78;
            const Vector2 heroAt{110, 120}, soulAt{420, 120}, emptyAt{265, 300};
            HexSocket(pic, heroAt.x, heroAt.y, r, Color{0.45f, 0.85f, 0.75f, 1});
            HexSocket(pic, soulAt.x, soulAt.y, r, Color{0.85f, 0.40f, 0.40f, 1});
            HexSocket(pic, emptyAt.x, emptyAt.y, r, Color{1.0f, 0.86f, 0.40f, 1});
            pic.Blit(hero(1), heroAt.x, heroAt.y, 110);
            pic.Blit(TableArt::ForIcon(FirstSoulIcon(0)), soulAt.x, soulAt.y, 110);
            // Starts and ends 62 pixels from the centres, inside the sockets' radius of 78, and is
            // painted after them, so it visibly reaches into both. It runs from the soul to the
            // hero, and this order sets the chevrons' direction.
            Rail(pic, {soulAt.x - 62, soulAt.y}, {heroAt.x + 62, heroAt.y}, Color{0.90f, 0.40f, 0.40f, 1}, Color{0.45f, 0.85f, 0.75f, 1});
            // The dragged soul, with its trail from the strip at the right.
            const Vector2 from{640, 390}, held{emptyAt.x + 40, emptyAt.y + 10};
            Dashes(pic, from, {held.x + 60, held.y + 30}, 7, Color{1.0f, 0.86f, 0.40f, 0.9f});
            pic.Shape([&](float x, float y) { return std::hypot(x - from.x, y - from.y) - 12; }, Color{1.0f, 0.86f, 0.40f, 0.9f});
            pic.Blit(TableArt::ForIcon(FirstSoulIcon(3)), held.x, held.y, 110, 0.92f);
            pic.Ink(hand, held.x + 46, held.y + 48, 100, kInk, kEdge);
            break;
        }
        case 4: {
            // The battle plays out: the party on the left strikes the boss on the right.
            pic.Shape([&](float x, float y) {
                // The ground is a box rounded by 20, so it spans 20 to 660 in x and 310 to 410 in
                // y. The heroes, centred at y 290 with size 110, overlap its top edge.
                const float qx = std::fabs(x - 340) - 300, qy = std::fabs(y - 360) - 30;
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 20;
            }, Color{0.22f, 0.28f, 0.20f, 1});
            for (size_t i = 0; i < 3; ++i) pic.Blit(hero(i), 80.0f + 105.0f * i, 290, 110);
            pic.Blit(TableArt::ForIcon(IconOf("Node_Boss_Battle")), 560, 230, 220);
            Glyph clash;
            Burst(clash);
            // The larger burst goes first and the swords are laid over it at the same centre.
            pic.Ink(clash, 400, 200, 130, Color{1.0f, 0.86f, 0.35f, 1}, kEdge);
            Glyph swords;
            Swords(swords);
            pic.Ink(swords, 400, 200, 80, kInk, kEdge, 3);
            break;
        }
        default: return nullptr;
    }
    return pic.Finish("tutorial_" + std::to_string(page));
}

}  // namespace

// Pages run from 1 to 4. Other numbers are refused before the cache is touched, so they leave no
// empty entry behind.
std::shared_ptr<engine::Sprite> TableArt::TutorialPicture(int page) {
    if (page < 1 || page > 4) return nullptr;
    // Drawn without the tables the page would lack its icons: kept only once they are there.
    if (!Game::GameDataManager::Instance()) return DrawTutorial(page);
    // DrawTutorial adds icons to this same map through ForIcon while `slot` is held. That works
    // because std::map keeps references valid when other entries are inserted; a container that
    // moves its elements would break it.
    auto& slot = Cache()["tutorial_" + std::to_string(page)];
    if (!slot) slot = DrawTutorial(page);
    return slot;
}

}  // namespace DRUV_UI
