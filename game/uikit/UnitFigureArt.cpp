/*
 * Draws small cartoon figures for unit ids in plain code and turns them into textures and posed
 * portrait sprites. An id picks a drawer from the table in Looks, the drawer appends shapes to a
 * Figure, and Render turns the list into pixels. FigureTexture keeps the finished texture per id,
 * and PortraitFrame resamples that texture with a shift or a quarter turn for the pose. Shapes are
 * painted in the order they were added, so the order of calls inside a drawer decides what covers
 * what. Colours come from ColorFor, while the table's scale is only handed out by ScaleFor and
 * never changes the pixels.
 */
#include "game/uikit/UnitFigureArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"

namespace DRUV_UI {

using engine::Color;

namespace {

constexpr int W = UnitFigureArt::Width;
constexpr int H = UnitFigureArt::Height;

// Reach of the ink around the silhouette, in pixels. Render fades it over one pixel, so the ink is
// solid up to a distance of 3 and gone at 4.
constexpr float Outline = 3.5f;

// Multiplies the colour channels and leaves alpha alone. A factor above 1 brightens until a
// channel reaches 1: with k = 1.35, 0.6 becomes 0.81 but 0.8 stops at 1.0, which can shift the hue
// of strong colours.
Color Shade(Color c, float k) { return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a}; }

// One filled shape, as a signed distance in pixels (negative inside).
struct Shape {
    // The kind decides how the numbers below are read. Ellipse: centre (a, b), radii c and d. Box:
    // corners (a, b) and (c, d). Capsule: ends (a, b) and (c, d), radius w. Triangle: points (a,
    // b), (c, d) and (e, f).
    enum Kind { Ellipse, Box, Capsule, Triangle } kind = Ellipse;
    // Figure fills these by position in aggregate initialisation, so reordering the fields would
    // silently change the shapes.
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, w = 0;
    Color color;
    // Whether the shape adds to the ink silhouette. Ink lies under every fill, so the flag matters
    // for shapes that reach near or past the figure's edge; details such as eyes leave it off.
    bool outlined = true;

    // Gives the signed distance from a point to the edge, which Render uses twice: once for the
    // ink around the shape and once for the soft edge of its fill.
    float Distance(float x, float y) const {
        switch (kind) {
            case Ellipse: {
                // Scales the point so the ellipse becomes a unit circle, then turns the result
                // back into pixels with the shorter radius. That is exact for a circle; a
                // stretched ellipse reads low along its long axis, so its ink is wider there. With
                // radii 22 and 6, a point 11 pixels past the long tip has k = 1.5 and reads 3.
                // Both radii must be non-zero.
                const float nx = (x - a) / c, ny = (y - b) / d;
                const float k = std::sqrt(nx * nx + ny * ny);
                return (k - 1.0f) * std::min(c, d);
            }
            case Box: {
                // dx and dy tell how far the point lies past each pair of sides, negative between
                // them. For a box from (0, 0) to (10, 10), the point (13, 14) gives 3 and 4, so a
                // distance of 5, while the centre gives -5. The first corner must hold the smaller
                // coordinates, or the half sizes turn negative.
                const float dx = std::fabs(x - (a + c) * 0.5f) - (c - a) * 0.5f;
                const float dy = std::fabs(y - (b + d) * 0.5f) - (d - b) * 0.5f;
                const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
            }
            case Capsule: {
                const float px = x - a, py = y - b, vx = c - a, vy = d - b;
                const float len2 = vx * vx + vy * vy;
                // t is the nearest place on the segment, held between its two ends, which is what
                // rounds the caps. A segment of no length takes t = 0 and becomes a circle instead
                // of dividing by zero.
                const float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
                const float qx = px - vx * t, qy = py - vy * t;
                return std::sqrt(qx * qx + qy * qy) - w;
            }
            case Triangle: {
                const float xs[3] = {a, c, e}, ys[3] = {b, d, f};
                // dmin gathers the distance to the nearest of the three edges; it has no sign
                // until the side tests below are summed.
                float dmin = 1e9f;
                int sign = 0;
                for (int i = 0; i < 3; ++i) {
                    const int j = (i + 1) % 3;
                    const float ex = xs[j] - xs[i], ey = ys[j] - ys[i];
                    const float px = x - xs[i], py = y - ys[i];
                    const float len2 = ex * ex + ey * ey;
                    const float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
                    const float qx = px - ex * t, qy = py - ey * t;
                    dmin = std::min(dmin, std::sqrt(qx * qx + qy * qy));
                    // Each edge votes for the side the point is on. Three equal votes mean inside,
                    // and since both +3 and -3 are accepted, the corners may be given clockwise or
                    // anticlockwise.
                    sign += (ex * py - ey * px) > 0 ? 1 : -1;
                }
                return (sign == 3 || sign == -3) ? -dmin : dmin;
            }
        }
        // Reads as far outside, so a kind without a case would add neither ink nor fill.
        return 1e9f;
    }
};

// An ordered list of shapes in texture pixels, with y growing downwards. Later shapes paint over
// earlier ones, so drawers add what lies behind first.
class Figure {
public:
    void Ellipse(float cx, float cy, float rx, float ry, Color c, bool outlined = true) {
        shapes.push_back({Shape::Ellipse, cx, cy, rx, ry, 0, 0, 0, c, outlined});
    }
    void Box(float x0, float y0, float x1, float y1, Color c, bool outlined = true) {
        shapes.push_back({Shape::Box, x0, y0, x1, y1, 0, 0, 0, c, outlined});
    }
    // The width goes into the capsule's radius, so the stroke is twice as thick as the number: a
    // width of 5 draws a bar 10 pixels across, with round ends reaching 5 pixels past both points.
    void Line(float x0, float y0, float x1, float y1, float width, Color c, bool outlined = true) {
        shapes.push_back({Shape::Capsule, x0, y0, x1, y1, 0, 0, width, c, outlined});
    }
    // The corners can come in either winding, which lets drawers mirror a horn or an ear by
    // changing coordinates alone.
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, Color c, bool outlined = true) {
        shapes.push_back({Shape::Triangle, x0, y0, x1, y1, x2, y2, 0, c, outlined});
    }

    // Rasterises the list in two layers per pixel: first one ink layer for the whole silhouette,
    // then the fills in list order. Since the ink is below all fills, overlapping parts merge
    // without a line between them and the border shows only around the outside.
    std::shared_ptr<engine::Texture> Render(const std::string& name) const {
        auto texture = engine::Texture::Create(W, H, Color::Clear(), name);
        const Color ink = Color::Rgb(22, 18, 30);
        // Each shape's distance, found once per pixel for both the outline and the fill.
        std::vector<float> distance(shapes.size());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Distances are measured from the pixel's centre, so the half pixel ramps below
                // give even edges on all sides.
                const float px = x + 0.5f, py = y + 0.5f;
                float outline = 1e9f;
                for (size_t i = 0; i < shapes.size(); ++i) {
                    distance[i] = shapes[i].Distance(px, py);
                    // The smallest distance is the distance to the union of the outlined shapes,
                    // which is what makes a single border instead of one per shape.
                    if (shapes[i].outlined) outline = std::min(outline, distance[i]);
                }
                Color out = Color::Clear();
                // At a distance of 3.5 this is 0.5, half covered. Inside a shape the distance is
                // negative and the ink is solid, so the soft rim of a fill blends into ink and not
                // into empty pixels.
                const float oa = std::clamp(Outline + 0.5f - outline, 0.0f, 1.0f);
                if (oa > 0) out = {ink.r, ink.g, ink.b, oa};
                for (size_t i = 0; i < shapes.size(); ++i) {
                    const Shape& s = shapes[i];
                    // Coverage falls from 1 to 0 between half a pixel inside the edge and half a
                    // pixel outside it. It comes from the distance alone; the alpha of the shape's
                    // own colour is not used.
                    const float alpha = std::clamp(0.5f - distance[i], 0.0f, 1.0f);
                    // Besides saving work, this keeps na above zero for the divisions below.
                    if (alpha <= 0) continue;
                    const float ia = 1.0f - alpha;
                    // Source-over blending on colours that are not premultiplied, hence the
                    // division by the new alpha. A fill of 0.5 over an existing 0.5 gives 0.5 +
                    // 0.5 * 0.5 = 0.75.
                    const float na = alpha + out.a * ia;
                    out = {(s.color.r * alpha + out.r * out.a * ia) / na, (s.color.g * alpha + out.g * out.a * ia) / na,
                           (s.color.b * alpha + out.b * out.a * ia) / na, na};
                }
                // The texture starts clear, so pixels without any coverage can be left as they
                // are.
                if (out.a > 0) texture->SetPixel(x, y, out);
            }
        }
        texture->MarkChanged();
        return texture;
    }

    std::vector<Shape> shapes;
};

// Feet at y = H - 8; figures face right.
constexpr float Ground = H - 8.0f;

void Eyes(Figure& f, float cx, float cy, float gap, float r, Color white = Color::Rgb(250, 250, 250)) {
    // No eye part is outlined, so eyes add nothing to the silhouette. The pupils sit 0.35 r to the
    // right of the whites, which makes the figure look the way it faces.
    f.Ellipse(cx - gap, cy, r, r * 1.15f, white, false);
    f.Ellipse(cx + gap, cy, r, r * 1.15f, white, false);
    f.Ellipse(cx - gap + r * 0.35f, cy + r * 0.1f, r * 0.5f, r * 0.6f, Color::Rgb(20, 16, 26), false);
    f.Ellipse(cx + gap + r * 0.35f, cy + r * 0.1f, r * 0.5f, r * 0.6f, Color::Rgb(20, 16, 26), false);
}

// A standing figure: legs, body, head; returns the head centre.
void Humanoid(Figure& f, Color body, Color trim, Color skin, float scale = 1.0f, bool robe = false) {
    // The body's centre column. Drawers that add hats, hoods and gear place them around this 74
    // with plain numbers, so moving it would leave those parts behind.
    const float cx = 74;
    // Heights are measured up from Ground, so a larger scale grows the figure upwards while its
    // feet stay in place.
    const float hip = Ground - 38 * scale;
    if (robe) {
        // A robe is one triangle down to Ground that stands in for the legs and torso, with a
        // strip of trim over its middle.
        f.Tri(cx - 30 * scale, Ground, cx + 30 * scale, Ground, cx, hip - 40 * scale, body);
        f.Box(cx - 6 * scale, hip - 36 * scale, cx + 6 * scale, Ground, trim, false);
    } else {
        f.Line(cx - 10 * scale, hip, cx - 12 * scale, Ground - 4, 7 * scale, Shade(body, 0.6f));
        f.Line(cx + 10 * scale, hip, cx + 12 * scale, Ground - 4, 7 * scale, Shade(body, 0.6f));
        f.Box(cx - 20 * scale, hip - 44 * scale, cx + 20 * scale, hip + 4 * scale, body);
        f.Box(cx - 20 * scale, hip - 8 * scale, cx + 20 * scale, hip - 2 * scale, trim, false);
    }
    // The head centre ends up 38 + 62 = 100 scaled pixels above Ground. HeadY repeats this sum, so
    // the two must change together.
    f.Ellipse(cx, hip - 62 * scale, 20 * scale, 20 * scale, skin);
    Eyes(f, cx + 7 * scale, hip - 62 * scale, 7 * scale, 3.2f * scale);
}

// Height of the head centre that Humanoid draws for the same scale: Ground - 100 at scale 1,
// Ground - 120 at 1.2. A drawer has to pass the same scale to both, or hats and faces slide off
// the head.
float HeadY(float scale = 1.0f) { return Ground - 38 * scale - 62 * scale; }

// One row of the Looks table: the colour to fall back on, the display scale and the drawer.
struct UnitLook {
    Color main;
    // Reported through ScaleFor and not applied while drawing. It is separate from the scale a
    // drawer gives Humanoid: Boss_02 has 1.4 here while DrawLich builds its body at 1.15.
    float scale = 1.0f;
    // DrawFigure calls this without a null check, so every row in the table must name a drawer.
    void (*draw)(Figure&, Color) = nullptr;
};

// --- Heroes ---

void DrawWarrior(Figure& f, Color c) {
    // The pattern most figures here follow: Humanoid lays down the body in the colour passed in,
    // HeadY finds the head, and gear is painted over both. Gear beside the body uses fixed pixels
    // and does not follow the body's scale.
    Humanoid(f, c, Color::Rgb(240, 200, 90), Color::Rgb(238, 196, 160));
    const float hy = HeadY();
    f.Box(54, hy - 24, 94, hy - 10, Color::Rgb(170, 176, 190));  // helmet band
    f.Tri(70, hy - 24, 80, hy - 24, 74, hy - 44, Color::Rgb(230, 60, 50));  // plume
    f.Line(104, 112, 140, 58, 5, Color::Rgb(220, 226, 236));  // sword
    f.Line(98, 112, 112, 120, 4, Color::Rgb(150, 100, 50));
    f.Ellipse(44, 120, 20, 24, Color::Rgb(150, 40, 36));  // round shield
    f.Ellipse(44, 120, 7, 8, Color::Rgb(240, 200, 90), false);
}

// The robe flag leaves out the legs and torso. The hat's base at hy - 12 lies below the head's top
// at hy - 20, so the hat sits on the head with no gap, and the brim then covers its base.
void DrawMage(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(255, 220, 120), Color::Rgb(240, 200, 166), 1.0f, true);
    const float hy = HeadY();
    f.Tri(46, hy - 12, 102, hy - 12, 86, hy - 64, Shade(c, 0.8f));  // pointy hat
    f.Box(42, hy - 16, 106, hy - 8, Shade(c, 0.6f));
    f.Line(112, 160, 120, 70, 4, Color::Rgb(120, 80, 40));  // staff
    f.Ellipse(121, 62, 12, 12, Color::Rgb(255, 150, 40));
    f.Ellipse(121, 62, 6, 6, Color::Rgb(255, 240, 160), false);
}

// The smaller, paler ellipse painted over the halo leaves only a rim of the stronger gold showing.
void DrawPriest(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(230, 190, 80), Color::Rgb(240, 206, 176), 1.0f, true);
    const float hy = HeadY();
    f.Ellipse(74, hy - 30, 22, 6, Color::Rgb(255, 226, 110));  // halo
    f.Ellipse(74, hy - 30, 14, 2.5f, Color::Rgb(255, 250, 220), false);
    f.Line(114, 160, 114, 64, 4, Color::Rgb(210, 170, 70));  // cross staff
    f.Line(102, 78, 126, 78, 4, Color::Rgb(210, 170, 70));
}

// The hood is painted over the head and hides the eyes Humanoid drew, so the face and a second
// pair of eyes are added on top of it.
void DrawRogue(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(60, 40, 30), Color::Rgb(226, 186, 150));
    const float hy = HeadY();
    f.Tri(48, hy + 8, 100, hy + 8, 70, hy - 34, Shade(c, 0.8f));  // hood
    f.Ellipse(78, hy + 2, 14, 12, Color::Rgb(226, 186, 150), false);
    Eyes(f, 81, hy + 2, 6, 2.8f);
    f.Line(102, 116, 128, 98, 3.5f, Color::Rgb(220, 226, 236));  // daggers
    f.Line(46, 116, 24, 98, 3.5f, Color::Rgb(220, 226, 236));
}

// Both Humanoid and HeadY take 1.1 here. The helm covers the head with its eyes, and the dark slit
// runs to the right edge only, which keeps the facing readable.
void DrawKnight(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(220, 220, 230), Color::Rgb(190, 196, 210), 1.1f);
    const float hy = HeadY(1.1f);
    f.Box(52, hy - 24, 96, hy + 20, Color::Rgb(170, 180, 200));  // great helm
    f.Box(76, hy - 4, 96, hy + 2, Color::Rgb(30, 30, 40), false);
    f.Box(30, 84, 62, 150, Color::Rgb(60, 90, 170));  // tower shield
    f.Line(46, 94, 46, 140, 3, Color::Rgb(240, 220, 120), false);
    f.Line(104, 140, 150, 40, 4, Color::Rgb(200, 200, 210));  // lance
}

// The hood hides the normal face; a dark ellipse and two glowing dots replace it, placed right of
// the centre column so the figure still faces right.
void DrawDarkMage(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(150, 60, 200), Color::Rgb(200, 180, 200), 1.0f, true);
    const float hy = HeadY();
    f.Tri(46, hy + 14, 102, hy + 14, 74, hy - 36, Shade(c, 0.7f));  // deep hood
    f.Ellipse(78, hy + 4, 13, 12, Color::Rgb(20, 10, 30), false);
    f.Ellipse(74, hy + 4, 3, 3, Color::Rgb(255, 80, 200), false);
    f.Ellipse(86, hy + 4, 3, 3, Color::Rgb(255, 80, 200), false);
    f.Ellipse(118, 100, 15, 15, Color::Rgb(60, 20, 80));  // dark orb
    f.Ellipse(118, 100, 7, 7, Color::Rgb(200, 90, 255), false);
}

// The hourglass is two triangles whose tips meet at (114, 66). The sand is a smaller triangle
// inside the lower one and has to come after it to be seen.
void DrawTimeMage(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(250, 230, 140), Color::Rgb(236, 200, 170), 1.0f, true);
    const float hy = HeadY();
    f.Box(52, hy - 26, 96, hy - 16, Shade(c, 0.7f));  // flat cap
    f.Line(114, 160, 114, 80, 4, Color::Rgb(180, 150, 80));
    f.Tri(100, 50, 128, 50, 114, 66, Color::Rgb(240, 230, 200));  // hourglass
    f.Tri(100, 82, 128, 82, 114, 66, Color::Rgb(240, 230, 200));
    f.Tri(106, 78, 122, 78, 114, 70, Color::Rgb(240, 200, 80), false);
}

void DrawSummoner(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(250, 240, 160), Color::Rgb(236, 200, 170), 1.0f, true);
    const float hy = HeadY();
    // The theme table gives the summoner the mage's colour: its wide brim is a colour of its own,
    // so the two tell apart at a glance, not by shape alone.
    f.Ellipse(74, hy - 18, 24, 8, Color::Rgb(96, 168, 56));  // wide brim
    f.Box(98, 100, 126, 124, Color::Rgb(120, 70, 40));  // book
    f.Box(101, 103, 123, 121, Color::Rgb(250, 240, 210), false);
    f.Ellipse(130, 56, 12, 14, Color::Rgb(180, 255, 200));  // spirit
    f.Tri(122, 62, 138, 62, 128, 80, Color::Rgb(180, 255, 200));
    Eyes(f, 132, 54, 4, 2.2f);
}

void DrawGeomancer(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(120, 180, 90), Color::Rgb(220, 180, 140), 1.05f);
    const float hy = HeadY(1.05f);
    f.Ellipse(74, hy - 18, 22, 9, Color::Rgb(110, 150, 70));  // leaf band
    f.Ellipse(126, 104, 20, 17, Color::Rgb(140, 120, 100));  // boulder
    f.Ellipse(120, 98, 6, 4, Color::Rgb(180, 160, 140), false);
}

// The horns mirror each other around the column at 74: bases at 52 to 62 and 86 to 96, tips at 44
// and 104.
void DrawHexMage(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(80, 20, 60), Color::Rgb(220, 190, 200), 1.0f, true);
    const float hy = HeadY();
    f.Tri(52, hy - 12, 62, hy - 12, 44, hy - 46, Color::Rgb(60, 30, 40));  // horns
    f.Tri(86, hy - 12, 96, hy - 12, 104, hy - 46, Color::Rgb(60, 30, 40));
    f.Line(112, 160, 116, 80, 4, Color::Rgb(90, 60, 50));
    f.Ellipse(117, 70, 12, 11, Color::Rgb(240, 240, 220));  // skull
    f.Ellipse(113, 70, 3, 3, Color::Rgb(30, 10, 20), false);
    f.Ellipse(121, 70, 3, 3, Color::Rgb(30, 10, 20), false);
}

void DrawAlchemist(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(230, 160, 60), Color::Rgb(236, 200, 170));
    const float hy = HeadY();
    f.Box(56, hy - 10, 98, hy - 2, Color::Rgb(60, 50, 40), false);  // goggles strap
    f.Ellipse(80, hy - 6, 7, 7, Color::Rgb(120, 230, 255));
    f.Ellipse(94, hy - 6, 7, 7, Color::Rgb(120, 230, 255));
    f.Ellipse(118, 116, 14, 15, Color::Rgb(100, 255, 140));  // flask
    f.Box(113, 92, 123, 104, Color::Rgb(210, 230, 240));
}

// Does not use Humanoid, so the coordinates are absolute and HeadY has no meaning for this shape.
void DrawHeroSummon(Figure& f, Color c) {
    f.Ellipse(80, 110, 30, 32, c);
    f.Tri(56, 118, 104, 118, 70, 160, c);
    Eyes(f, 86, 104, 9, 4.5f);
    f.Ellipse(58, 80, 6, 6, Color::Rgb(255, 255, 220), false);
}

// --- Monsters ---

void DrawSlime(Figure& f, Color c) {
    f.Ellipse(76, Ground - 34, 48, 36, c);
    // The box spans the same 28 to 124 as the ellipse above it, 76 plus or minus 48, and squares
    // off the lower half so the blob rests flat. The shared ink layer hides the seam.
    f.Box(28, Ground - 34, 124, Ground, c);
    f.Ellipse(60, Ground - 50, 10, 7, Shade(c, 1.35f), false);
    Eyes(f, 84, Ground - 38, 12, 6);
}

// Shared body for four-legged figures. The body's height and most sizes follow the scale, but the
// legs always end at Ground - 2 and the columns of the legs, the head and the tail's tip are
// fixed, so a larger scale thickens and raises the animal more than it lengthens it.
void DrawQuadruped(Figure& f, Color c, float scale, bool tusks) {
    const float by = Ground - 44 * scale;
    f.Line(46, by, 42, Ground - 2, 6 * scale, Shade(c, 0.7f));
    f.Line(100, by, 104, Ground - 2, 6 * scale, Shade(c, 0.7f));
    f.Ellipse(74, by, 46 * scale, 24 * scale, c);
    f.Line(72 - 46 * scale, by - 6, 14, by - 24, 5 * scale, c);  // tail
    f.Ellipse(122, by - 18 * scale, 22 * scale, 18 * scale, c);  // head
    f.Tri(112, by - 30 * scale, 122, by - 32 * scale, 112, by - 52 * scale, Shade(c, 0.8f));  // ear
    f.Ellipse(142, by - 12 * scale, 10 * scale, 8 * scale, Shade(c, 1.15f));  // snout
    f.Ellipse(128, by - 22 * scale, 3.5f, 3.5f, Color::Rgb(250, 220, 60), false);
    if (tusks) f.Tri(140, by - 4, 146, by - 4, 150, by - 20, Color::Rgb(250, 250, 230));
}

void DrawWolf(Figure& f, Color c) { DrawQuadruped(f, c, 1.0f, false); }

void DrawGhost(Figure& f, Color c) {
    f.Ellipse(76, 86, 40, 40, c);
    f.Box(36, 86, 116, 140, c);
    // Four tatters of 20 pixels cover x = 36 to 116, exactly the width of the box. They start at y
    // = 138, two pixels above its lower edge, so no gap opens between them.
    for (int i = 0; i < 4; ++i) f.Tri(36 + i * 20.0f, 138, 56 + i * 20.0f, 138, 46 + i * 20.0f, 160, c);
    f.Ellipse(66, 84, 8, 11, Color::Rgb(20, 10, 30), false);
    f.Ellipse(92, 84, 8, 11, Color::Rgb(20, 10, 30), false);
    f.Ellipse(80, 110, 9, 6, Color::Rgb(20, 10, 30), false);
}

// The unit's colour goes in as the skin, while the clothes are fixed. The other figures with
// coloured skin pass it the same way.
void DrawOrc(Figure& f, Color c) {
    Humanoid(f, Color::Rgb(100, 70, 50), Color::Rgb(60, 40, 30), c, 1.15f);
    const float hy = HeadY(1.15f);
    f.Tri(84, hy + 12, 90, hy + 12, 88, hy + 2, Color::Rgb(250, 250, 230), false);
    f.Line(110, 150, 126, 52, 5, Color::Rgb(120, 80, 40));  // axe
    f.Tri(122, 48, 150, 56, 126, 86, Color::Rgb(190, 190, 200));
}

// The wings come first so that the body covers the corner where they meet.
void DrawBat(Figure& f, Color c) {
    f.Tri(74, 90, 8, 60, 30, 118, Shade(c, 0.8f));
    f.Tri(74, 90, 148, 60, 126, 118, Shade(c, 0.8f));
    f.Ellipse(76, 96, 22, 26, c);
    f.Tri(62, 76, 70, 74, 60, 54, c);
    f.Tri(82, 74, 90, 76, 92, 54, c);
    f.Ellipse(70, 90, 4, 4, Color::Rgb(255, 60, 60), false);
    f.Ellipse(84, 90, 4, 4, Color::Rgb(255, 60, 60), false);
}

void DrawWisp(Figure& f, Color c) {
    f.Ellipse(76, 100, 30, 34, c);
    f.Tri(50, 110, 102, 110, 60, 164, c);
    f.Ellipse(76, 100, 16, 18, Shade(c, 1.4f), false);
    Eyes(f, 82, 96, 8, 4);
}

// DrawSealGolem and DrawIronColossus build on this and place their details by its numbers: the
// torso from (32, 62) to (118, 126) and the eyes between y = 44 and 50. Moving either means moving
// those details too.
void DrawGolem(Figure& f, Color c) {
    f.Box(44, 120, 64, Ground, Shade(c, 0.75f));
    f.Box(86, 120, 106, Ground, Shade(c, 0.75f));
    f.Box(32, 62, 118, 126, c);
    f.Box(52, 30, 98, 66, Shade(c, 1.1f));
    f.Box(10, 66, 34, 128, Shade(c, 0.9f));
    f.Box(116, 66, 140, 128, Shade(c, 0.9f));
    f.Box(62, 44, 72, 50, Color::Rgb(120, 255, 220), false);
    f.Box(80, 44, 90, 50, Color::Rgb(120, 255, 220), false);
    f.Line(50, 84, 70, 104, 2, Shade(c, 0.6f), false);
}

// Adds a darker core and a slanting seam to the slime. Neither is outlined, so the silhouette
// stays that of DrawSlime.
void DrawSplitSlime(Figure& f, Color c) {
    DrawSlime(f, c);
    f.Ellipse(76, Ground - 20, 12, 10, Shade(c, 0.6f), false);
    f.Line(64, Ground - 60, 88, Ground - 8, 2, Shade(c, 0.6f), false);
}

// The crown's points go in first and its band last, so the band hides their bases.
// DrawGoblinChieftain adds to this figure and relies on the scale of 1.2.
void DrawOgreBoss(Figure& f, Color c) {
    Humanoid(f, Color::Rgb(120, 80, 50), Color::Rgb(80, 50, 30), c, 1.2f);
    const float hy = HeadY(1.2f);
    f.Tri(56, hy - 22, 64, hy - 22, 60, hy - 38, Color::Rgb(255, 210, 60));  // crown
    f.Tri(68, hy - 22, 80, hy - 22, 74, hy - 42, Color::Rgb(255, 210, 60));
    f.Tri(84, hy - 22, 92, hy - 22, 88, hy - 38, Color::Rgb(255, 210, 60));
    f.Box(54, hy - 24, 94, hy - 18, Color::Rgb(255, 210, 60));
    f.Line(110, 150, 130, 60, 8, Color::Rgb(110, 70, 40));
    f.Ellipse(132, 56, 16, 16, Color::Rgb(100, 64, 36));
}

void DrawLich(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(80, 255, 180), Color::Rgb(220, 226, 210), 1.15f, true);
    const float hy = HeadY(1.15f);
    f.Ellipse(80, hy, 5, 5, Color::Rgb(80, 255, 180), false);
    f.Ellipse(94, hy, 5, 5, Color::Rgb(80, 255, 180), false);
    f.Box(54, hy - 30, 94, hy - 20, Color::Rgb(200, 170, 60));
    f.Tri(54, hy - 30, 64, hy - 30, 58, hy - 48, Color::Rgb(200, 170, 60));
    f.Tri(84, hy - 30, 94, hy - 30, 90, hy - 48, Color::Rgb(200, 170, 60));
    f.Line(116, 160, 120, 56, 4, Color::Rgb(60, 50, 60));
    f.Ellipse(121, 48, 13, 13, Color::Rgb(80, 255, 180));
}

// Depth comes from the order alone: one wing before the body, so it lies behind, and the other
// after it, so it lies in front.
void DrawDragon(Figure& f, Color c) {
    f.Tri(60, 90, 10, 20, 30, 100, Shade(c, 0.7f));  // wing
    DrawQuadruped(f, c, 1.1f, false);
    f.Tri(70, 96, 110, 30, 96, 100, Shade(c, 0.85f));  // near wing
    f.Tri(140, 100, 158, 96, 152, 110, Color::Rgb(255, 200, 60), false);  // flame breath hint
    f.Tri(110, 84, 118, 84, 108, 66, Color::Rgb(250, 240, 220));  // horns
}

// The wings are added before Humanoid to stay behind the body. The skin is a brighter shade of the
// same colour, so body and head change together.
void DrawDemonLord(Figure& f, Color c) {
    f.Tri(74, 80, 4, 40, 20, 130, Color::Rgb(60, 10, 20));
    f.Tri(74, 80, 150, 30, 140, 120, Color::Rgb(60, 10, 20));
    Humanoid(f, c, Color::Rgb(255, 140, 40), Shade(c, 1.3f), 1.15f);
    const float hy = HeadY(1.15f);
    f.Tri(56, hy - 10, 66, hy - 16, 44, hy - 50, Color::Rgb(30, 20, 20));
    f.Tri(82, hy - 16, 92, hy - 10, 104, hy - 50, Color::Rgb(30, 20, 20));
    f.Line(112, 150, 132, 40, 4, Color::Rgb(40, 30, 30));
    f.Tri(120, 44, 150, 20, 138, 56, Color::Rgb(255, 120, 40));
}

void DrawSplitSummon(Figure& f, Color c) {
    f.Ellipse(76, Ground - 22, 32, 24, c);
    f.Box(44, Ground - 22, 108, Ground, c);
    Eyes(f, 84, Ground - 26, 9, 4.5f);
}

// The target is four discs of radius 34, 24, 13 and 5 that alternate between the unit's colour and
// cream. They must go from largest to smallest, as each would hide any smaller one below it.
void DrawDummy(Figure& f, Color c) {
    f.Box(68, 60, 82, Ground, Color::Rgb(140, 100, 60));
    f.Box(30, 76, 120, 88, Color::Rgb(140, 100, 60));
    f.Ellipse(75, 110, 34, 34, c);
    f.Ellipse(75, 110, 24, 24, Color::Rgb(250, 245, 230), false);
    f.Ellipse(75, 110, 13, 13, c, false);
    f.Ellipse(75, 110, 5, 5, Color::Rgb(250, 245, 230), false);
    f.Ellipse(75, 46, 18, 18, Color::Rgb(220, 190, 120));
}

// The ears take the same colour as the skin, so they merge with the head into one shape. The
// staff's top is at a fixed height and does not shrink with the 0.82 body.
void DrawGoblinShaman(Figure& f, Color c) {
    Humanoid(f, Color::Rgb(130, 70, 170), Color::Rgb(240, 200, 90), c, 0.82f, true);
    const float hy = HeadY(0.82f);
    f.Tri(54, hy - 4, 58, hy + 6, 30, hy - 8, c);  // ears
    f.Tri(90, hy - 4, 94, hy + 6, 118, hy - 8, c);
    f.Tri(58, hy - 12, 90, hy - 12, 70, hy - 40, Color::Rgb(130, 70, 170));  // hood
    f.Line(112, Ground - 2, 120, 70, 4, Color::Rgb(120, 80, 40));  // staff
    f.Ellipse(121, 62, 11, 11, Color::Rgb(190, 130, 255));
    f.Ellipse(121, 62, 5, 5, Color::Rgb(250, 235, 255), false);
}

void DrawChainBreaker(Figure& f, Color c) {
    Humanoid(f, Color::Rgb(120, 84, 60), Color::Rgb(70, 50, 36), c, 1.1f);
    const Color iron = Color::Rgb(190, 194, 206);
    // Each link steps 9 pixels outwards and 12 down: the left ones are at x = 36, 27 and 18, the
    // right ones at 112, 121 and 130. The shackles are added afterwards and cover the upper half
    // of the first links.
    for (int i = 0; i < 3; ++i) {
        f.Ellipse(36 - i * 9.0f, 96 + i * 12.0f, 6, 4.5f, iron);  // broken chain, left wrist
        f.Ellipse(112 + i * 9.0f, 96 + i * 12.0f, 6, 4.5f, iron);  // right wrist
    }
    f.Box(28, 86, 46, 96, iron);  // shackles
    f.Box(102, 86, 120, 96, iron);
}

// The hood hides the eyes from Humanoid, so two glowing dots are painted on it in their place.
void DrawSoulThief(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(40, 40, 60), Color::Rgb(60, 56, 70), 0.95f, true);
    const float hy = HeadY(0.95f);
    f.Tri(50, hy + 8, 98, hy + 8, 72, hy - 34, Shade(c, 0.8f));  // deep hood
    f.Ellipse(80, hy + 2, 3.5f, 3.5f, Color::Rgb(120, 255, 230), false);
    f.Ellipse(92, hy + 2, 3.5f, 3.5f, Color::Rgb(120, 255, 230), false);
    f.Ellipse(120, 112, 14, 14, Color::Rgb(120, 240, 255));  // stolen soul
    f.Ellipse(120, 112, 7, 7, Color::Rgb(235, 255, 255), false);
}

// The ghost's head reaches up to y = 46 and the mitre's base lies at 56, so the two overlap and
// the hat does not float.
void DrawWraithPriest(Figure& f, Color c) {
    DrawGhost(f, c);
    f.Tri(56, 56, 96, 56, 76, 12, Color::Rgb(236, 226, 250));  // mitre
    f.Box(72, 24, 80, 54, Color::Rgb(200, 170, 60), false);
    f.Line(124, Ground - 6, 128, 60, 4, Color::Rgb(90, 80, 100));  // crook
    f.Ellipse(132, 54, 9, 9, Color::Rgb(200, 170, 60));
}

void DrawSealGolem(Figure& f, Color c) {
    DrawGolem(f, c);
    // The disc sits at the centre of DrawGolem's torso, (75, 94). The inner disc in the body's
    // colour leaves a gold ring 7 pixels wide, and the bars reach 12 plus their round ends of 2.5,
    // just enough to join it.
    f.Ellipse(75, 94, 20, 20, Color::Rgb(240, 200, 80));  // seal on the chest
    f.Ellipse(75, 94, 13, 13, c, false);
    f.Line(75, 82, 75, 106, 2.5f, Color::Rgb(240, 200, 80), false);
    f.Line(63, 94, 87, 94, 2.5f, Color::Rgb(240, 200, 80), false);
}

void DrawCursedKnight(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(170, 90, 230), Shade(c, 1.25f), 1.05f);
    const float hy = HeadY(1.05f);
    f.Box(52, hy - 22, 96, hy + 18, Shade(c, 1.25f));  // closed helm
    f.Box(64, hy - 4, 94, hy + 2, Color::Rgb(200, 110, 255), false);  // glowing visor
    f.Tri(60, hy - 22, 88, hy - 22, 74, hy - 40, Color::Rgb(170, 90, 230));  // crest
    f.Line(108, 130, 138, 48, 6, Color::Rgb(120, 110, 140));  // cursed blade
    f.Line(100, 124, 118, 136, 5, Color::Rgb(170, 90, 230));
}

void DrawSilentMonk(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(120, 60, 30), Color::Rgb(236, 200, 160), 1.0f, true);
    const float hy = HeadY();
    f.Box(70, hy + 8, 96, hy + 12, Color::Rgb(120, 60, 30), false);  // sealed lips
    // Seven beads, 5 pixels apart from x = 60 to 90; every second one hangs 3 pixels lower.
    for (int i = 0; i < 7; ++i) f.Ellipse(60 + i * 5.0f, hy + 26 + (i % 2) * 3.0f, 3.5f, 3.5f, Color::Rgb(90, 50, 30), false);  // beads
    f.Line(112, Ground - 2, 112, 64, 4, Color::Rgb(150, 110, 60));  // staff
}

// The cape is added first so the body stands in front of it. The unit's colour shows in the cape,
// trim, collar and glass, while the clothes stay dark.
void DrawVampireNoble(Figure& f, Color c) {
    f.Tri(74, 58, 22, Ground, 126, Ground, Shade(c, 0.7f));  // cape
    Humanoid(f, Color::Rgb(40, 30, 46), c, Color::Rgb(232, 226, 236), 1.05f);
    const float hy = HeadY(1.05f);
    f.Tri(48, hy + 22, 100, hy + 22, 74, hy + 6, c);  // high collar
    f.Box(54, hy - 22, 94, hy - 12, Color::Rgb(40, 30, 46));  // slicked hair
    f.Tri(80, hy + 12, 84, hy + 12, 82, hy + 19, Color::Rgb(255, 255, 255), false);  // fangs
    f.Tri(88, hy + 12, 92, hy + 12, 90, hy + 19, Color::Rgb(255, 255, 255), false);
    f.Ellipse(114, 112, 9, 9, c);  // a glass of red
}

void DrawTimeThief(Figure& f, Color c) {
    Humanoid(f, c, Color::Rgb(240, 200, 90), Color::Rgb(230, 190, 150), 0.95f);
    const float hy = HeadY(0.95f);
    f.Box(58, hy - 6, 96, hy + 2, Color::Rgb(30, 24, 40), false);  // mask
    f.Tri(56, hy - 12, 94, hy - 12, 76, hy - 36, c);  // pointed cap
    const Color gold = Color::Rgb(240, 200, 90);
    f.Tri(108, 92, 136, 92, 122, 110, Color::Rgb(200, 240, 255));  // hourglass
    f.Tri(108, 128, 136, 128, 122, 110, Color::Rgb(200, 240, 255));
    f.Box(106, 88, 138, 93, gold);
    f.Box(106, 127, 138, 132, gold);
}

// The pack goes in before the body so that the body overlaps it.
void DrawCowardlyMerchant(Figure& f, Color c) {
    f.Ellipse(40, 112, 30, 34, Color::Rgb(160, 120, 70));  // the pack on his back
    Humanoid(f, c, Color::Rgb(120, 70, 30), Color::Rgb(240, 200, 160), 0.95f);
    const float hy = HeadY(0.95f);
    f.Box(52, hy - 24, 96, hy - 16, Color::Rgb(90, 60, 30));  // hat
    f.Box(60, hy - 42, 88, hy - 22, Color::Rgb(90, 60, 30));
    f.Ellipse(92, hy - 6, 4, 5, Color::Rgb(140, 210, 255), false);  // sweat
    f.Ellipse(116, 120, 10, 10, Color::Rgb(250, 210, 60));  // coin
    f.Ellipse(116, 120, 5, 5, Color::Rgb(200, 150, 30), false);
}

void DrawGoldenSprite(Figure& f, Color c) {
    f.Ellipse(52, 84, 26, 16, Color::Rgb(255, 250, 210));  // wings
    f.Ellipse(98, 80, 26, 16, Color::Rgb(255, 250, 210));
    f.Ellipse(76, 100, 18, 24, c);
    f.Ellipse(76, 72, 15, 15, Shade(c, 1.2f));
    Eyes(f, 82, 72, 6, 3);
    // Four sparkles at x = 40, 64, 88 and 112, alternating between y = 140 and 130.
    for (int i = 0; i < 4; ++i) f.Ellipse(40 + i * 24.0f, 140 - (i % 2) * 10.0f, 3.5f, 3.5f, Color::Rgb(255, 240, 150), false);  // sparkles
}

// Legs and head come before the shell, which covers their inner ends. The crystals come last and
// stand on top of it.
void DrawCrystalTortoise(Figure& f, Color c) {
    for (int i = 0; i < 2; ++i) {
        f.Box(40 + i * 52.0f, Ground - 26, 56 + i * 52.0f, Ground, Shade(c, 0.75f));
    }
    f.Ellipse(126, Ground - 36, 18, 14, Shade(c, 0.9f));  // head
    Eyes(f, 132, Ground - 40, 5, 3);
    f.Ellipse(74, Ground - 34, 52, 34, c);  // shell
    f.Box(22, Ground - 34, 126, Ground - 20, c);
    const Color crystal = Color::Rgb(180, 250, 255);
    f.Tri(42, Ground - 50, 58, Ground - 50, 48, Ground - 92, crystal);
    f.Tri(64, Ground - 60, 84, Ground - 60, 72, Ground - 112, crystal);
    f.Tri(90, Ground - 52, 106, Ground - 52, 100, Ground - 90, crystal);
}

// The ears need HeadY at 1.2, the scale DrawOgreBoss uses, and take the skin's colour to blend
// into the head.
void DrawGoblinChieftain(Figure& f, Color c) {
    DrawOgreBoss(f, c);
    const float hy = HeadY(1.2f);
    f.Tri(52, hy - 4, 56, hy + 8, 22, hy - 10, c);  // ears
    f.Tri(92, hy - 4, 96, hy + 8, 126, hy - 10, c);
}

void DrawCrystalDragon(Figure& f, Color c) {
    DrawDragon(f, c);
    const Color crystal = Color::Rgb(220, 255, 255);
    // Three spines, 12 pixels wide and 18 apart, starting at x = 50, 68 and 86.
    for (int i = 0; i < 3; ++i) f.Tri(50 + i * 18.0f, 100, 62 + i * 18.0f, 100, 56 + i * 18.0f, 78, crystal);
}

void DrawIronColossus(Figure& f, Color c) {
    DrawGolem(f, c);
    // The visor spans 56 to 94 by 40 to 50 and so hides both of the eyes DrawGolem painted.
    f.Box(56, 40, 94, 50, Color::Rgb(255, 80, 60), false);  // red visor over the eyes
    for (int i = 0; i < 4; ++i) {
        f.Ellipse(42 + i * 22.0f, 70, 3, 3, Shade(c, 1.4f), false);  // rivets
        f.Ellipse(42 + i * 22.0f, 118, 3, 3, Shade(c, 1.4f), false);
    }
}

// The drawer for ids that have no row in the table.
void DrawUnknown(Figure& f, Color c) { DrawSlime(f, c); }

// Heroes take their main colour from their theme colour (UnitFigureArt::ColorFor); theirs here
// is only what an id outside the theme table would wear.
const std::map<std::string, UnitLook, std::less<>>& Looks() {
    // Built on the first call and kept, so lookups share one table. The transparent comparator
    // std::less<> lets a string_view be looked up without building a string first.
    static const std::map<std::string, UnitLook, std::less<>> looks = {
        {"Hero_01", {Color::Rgb(200, 56, 48), 1.0f, DrawWarrior}},
        {"Hero_02", {Color::Rgb(236, 120, 40), 1.0f, DrawMage}},
        {"Hero_03", {Color::Rgb(246, 240, 226), 1.0f, DrawPriest}},
        {"Hero_04", {Color::Rgb(54, 120, 70), 1.0f, DrawRogue}},
        {"Hero_05", {Color::Rgb(120, 150, 200), 1.0f, DrawKnight}},
        {"Hero_06", {Color::Rgb(110, 50, 150), 1.0f, DrawDarkMage}},
        {"Hero_07", {Color::Rgb(40, 170, 170), 1.0f, DrawTimeMage}},
        {"Hero_08", {Color::Rgb(170, 210, 70), 1.0f, DrawSummoner}},
        {"Hero_09", {Color::Rgb(150, 110, 70), 1.0f, DrawGeomancer}},
        {"Hero_10", {Color::Rgb(200, 50, 140), 1.0f, DrawHexMage}},
        {"Hero_11", {Color::Rgb(60, 150, 230), 1.0f, DrawAlchemist}},
        {"Hero_08_Summon", {Color::Rgb(170, 255, 200), 0.7f, DrawHeroSummon}},
        {"Mon_01", {Color::Rgb(90, 200, 90), 0.9f, DrawSlime}},
        {"Mon_02", {Color::Rgb(130, 180, 80), 0.95f, DrawGoblinShaman}},
        {"Mon_03", {Color::Rgb(90, 160, 70), 1.05f, DrawOrc}},
        {"Mon_04", {Color::Rgb(150, 120, 170), 0.9f, DrawBat}},
        {"Mon_05", {Color::Rgb(160, 130, 100), 1.05f, DrawWolf}},
        {"Mon_06", {Color::Rgb(210, 150, 120), 1.0f, DrawChainBreaker}},
        {"Mon_07", {Color::Rgb(70, 110, 140), 1.0f, DrawSoulThief}},
        {"Mon_08", {Color::Rgb(180, 170, 230), 1.0f, DrawWraithPriest}},
        {"Mon_09", {Color::Rgb(160, 150, 140), 1.1f, DrawSealGolem}},
        {"Mon_10", {Color::Rgb(110, 180, 255), 0.95f, DrawWisp}},
        {"Mon_11", {Color::Rgb(100, 90, 130), 1.0f, DrawCursedKnight}},
        {"Mon_12", {Color::Rgb(220, 130, 50), 1.0f, DrawSilentMonk}},
        {"Mon_13", {Color::Rgb(190, 40, 60), 1.05f, DrawVampireNoble}},
        {"Mon_14", {Color::Rgb(120, 90, 190), 0.95f, DrawTimeThief}},
        {"Mon_15", {Color::Rgb(70, 140, 90), 0.95f, DrawCowardlyMerchant}},
        {"Mon_16", {Color::Rgb(240, 200, 60), 0.85f, DrawGoldenSprite}},
        {"Mon_17", {Color::Rgb(70, 120, 230), 1.0f, DrawSplitSlime}},
        {"Mon_18", {Color::Rgb(60, 170, 150), 1.0f, DrawCrystalTortoise}},
        {"Boss_01", {Color::Rgb(130, 175, 80), 1.45f, DrawGoblinChieftain}},
        {"Boss_02", {Color::Rgb(120, 80, 170), 1.4f, DrawLich}},
        {"Boss_03", {Color::Rgb(110, 220, 250), 1.45f, DrawCrystalDragon}},
        {"Boss_04", {Color::Rgb(130, 140, 160), 1.5f, DrawIronColossus}},
        {"Boss_05", {Color::Rgb(150, 30, 40), 1.45f, DrawDemonLord}},
        {"Mon_17_Summon", {Color::Rgb(110, 160, 250), 0.65f, DrawSplitSummon}},
        {"Mon_Dummy", {Color::Rgb(200, 60, 50), 1.0f, DrawDummy}},
    };
    return looks;
}


// Runs the drawer for the id. The colour always comes from ColorFor and not from the row itself,
// so a theme colour takes precedence over the one in the table.
void DrawFigure(Figure& figure, std::string_view unitStringId) {
    const auto& looks = Looks();
    if (const auto look = looks.find(unitStringId); look != looks.end()) {
        look->second.draw(figure, UnitFigureArt::ColorFor(unitStringId));
    } else {
        DrawUnknown(figure, UnitFigureArt::ColorFor(unitStringId));
    }
}

// Bilinear sample of a texture at (x, y) in pixels; clear outside.
Color Sample(const engine::Texture& t, float x, float y) {
    // A whole number means the centre of that pixel: x = 2.25 mixes pixel 2 at 0.75 with pixel 3
    // at 0.25. Floor matters left of zero, where a plain cast would turn -0.3 into 0 instead of
    // -1.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&t](int px, int py) {
        // Neighbours beyond the texture count as clear, so a figure that touches the border fades
        // out there.
        return px < 0 || py < 0 || px >= t.width() || py >= t.height() ? Color::Clear() : t.GetPixel(px, py);
    };
    const Color a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    const auto mix = [](const Color& p, const Color& q, float k) {
        // Weighting colour by alpha keeps the colour of clear pixels out of the result. Halfway
        // between opaque red and a clear pixel this gives red 0.5 and alpha 0.5, which the final
        // division turns back into full red at half alpha.
        return Color{p.r * p.a * (1 - k) + q.r * q.a * k, p.g * p.a * (1 - k) + q.g * q.a * k, p.b * p.a * (1 - k) + q.b * q.a * k,
                     p.a * (1 - k) + q.a * k};
    };
    const Color top = mix(a, b, fx), bottom = mix(c, d, fx);
    // mix premultiplies; blend the two rows the same way on premultiplied values.
    Color out{top.r * (1 - fy) + bottom.r * fy, top.g * (1 - fy) + bottom.g * fy, top.b * (1 - fy) + bottom.b * fy,
              top.a * (1 - fy) + bottom.a * fy};
    // Nothing to divide by when all four neighbours are clear.
    if (out.a <= 0.0f) return Color::Clear();
    return {out.r / out.a, out.g / out.a, out.b / out.a, out.a};
}

}  // namespace

// True only for ids with a row in the table. The other methods still answer for ids without one,
// with a slime figure and a scale of 1.
bool UnitFigureArt::HasLook(std::string_view unitStringId) { return Looks().count(unitStringId) > 0; }

// Draws the figure on the first request and returns the same texture afterwards. The map holds a
// reference for as long as the program runs, so callers share one object and a change to its
// pixels would show everywhere. Unlisted ids are stored too, one entry for each.
std::shared_ptr<engine::Texture> UnitFigureArt::FigureTexture(std::string_view unitStringId) {
    static std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> cache;
    if (auto it = cache.find(unitStringId); it != cache.end()) return it->second;
    Figure figure;
    DrawFigure(figure, unitStringId);
    auto texture = figure.Render("Unit_" + std::string(unitStringId));
    cache.emplace(std::string(unitStringId), texture);
    return texture;
}

// Tries three sources in order: the hero theme catalogue, the colour in the Looks table, then the
// placeholder colour for the id. DrawFigure calls this, so the colour is fixed into the cached
// texture when the figure is first drawn.
engine::Color UnitFigureArt::ColorFor(std::string_view unitStringId) {
    // A hero wears its theme colour, the one its board socket, links and icons show.
    using Game::Catalogs::Hero::HeroSoulThemeColorCatalog;
    // An id counts as themed when the catalogue's answer differs from its answer for the reference
    // key. If the two are equal, the search goes on to the table.
    if (HeroSoulThemeColorCatalog::GetThemeColorHex(unitStringId) != HeroSoulThemeColorCatalog::GetThemeColorHex(""))
        return HeroSoulThemeColorCatalog::GetThemeColor(unitStringId);
    const auto& looks = Looks();
    if (const auto it = looks.find(unitStringId); it != looks.end()) return it->second.main;
    return engine::PlaceholderArt::ColorFor(unitStringId);
}

// Display scale for whoever places the figure; the texture and the portraits are drawn without it.
// Ids without a row get 1.
float UnitFigureArt::ScaleFor(std::string_view unitStringId) {
    const auto& looks = Looks();
    if (const auto it = looks.find(unitStringId); it != looks.end()) return it->second.scale;
    return 1.0f;
}

// Builds one animation frame from the cached figure. The pose and frame number become a shift or a
// quarter turn, then each portrait pixel is looked up in the figure. The result is not cached
// here: each call makes a new texture and sprite, so a caller that needs a frame again should keep
// it.
std::shared_ptr<engine::Sprite> UnitFigureArt::PortraitFrame(std::string_view unitStringId, std::string_view pose, int frame,
                                                              const std::string& spriteName) {
    const std::shared_ptr<engine::Texture> figure = FigureTexture(unitStringId);
    constexpr int N = PortraitSize;
    auto texture = engine::Texture::Create(N, N, Color::Clear(), spriteName);
    // The whole figure fits the frame, feet near its bottom edge.
    const float scale = static_cast<float>(N - 8) / static_cast<float>(H - 8);
    // The lying poses must match exactly, while attack and skill need only match at the start, so
    // a suffix such as a number is accepted. A pose that fits no case is drawn standing still.
    const bool lying = pose == "die" || pose == "hide";
    const bool acting = pose.rfind("attack", 0) == 0 || pose.rfind("skill", 0) == 0;
    const float phase = static_cast<float>(frame) * 1.1f;  // consecutive frames differ
    // Idle breathes, moving bobs, acting lunges forward; lying sinks a little each frame.
    const float bob = pose == "idle" ? std::sin(phase) * 1.5f : (pose == "move" ? std::fabs(std::sin(phase)) * 4.0f : 0.0f);
    // Positive values move the figure right, the way it faces. The sine also swings back: frame 0
    // gives 0, frame 1 about 7.1 pixels and frame 4 about -7.6.
    const float lunge = acting ? std::sin(phase) * 8.0f : 0.0f;
    // One pixel per frame up to 8, so frame 3 sinks by 3 and frame 12 still by 8.
    const float sink = lying ? static_cast<float>(std::min(frame, 8)) : 0.0f;
    // The point in the portrait where the figure's feet are anchored. As y grows downwards, bob is
    // subtracted to lift the figure and sink is added to lower it.
    const float feetX = N * 0.5f + lunge, feetY = static_cast<float>(N - 4) + bob * -1.0f + sink;
    // Going over the portrait's pixels and asking where each one comes from fills every pixel
    // once, so scaling and turning leave no holes.
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Portrait pixel -> figure pixel (lying: turned a quarter, head to the right).
            float dx = (static_cast<float>(x) + 0.5f - feetX) / scale, dy = (static_cast<float>(y) + 0.5f - feetY) / scale;
            if (lying) {
                // Keeps the old dx, which is overwritten before dy needs it.
                const float ox = dx;
                dx = dy;
                dy = -ox;
                dy += static_cast<float>(H) * 0.22f;
            }
            // dx and dy are offsets from the feet in figure pixels. The 0.5 is taken off because
            // Sample counts from pixel centres: the middle of pixel 0 is 0.5 here and 0 there.
            const Color c = Sample(*figure, FeetX + dx - 0.5f, FeetFromTop + dy - 0.5f);
            if (c.a > 0.0f) texture->SetPixel(x, y, c);
        }
    }
    texture->MarkChanged();
    // The sprite covers the whole square texture, including the clear margin, so all frames have
    // the same size and a figure does not jump when they are swapped.
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(N), static_cast<float>(N)});
    sprite->name = spriteName;
    sprite->isPlaceholder = true;
    return sprite;
}

}  // namespace DRUV_UI
