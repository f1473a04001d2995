/*
 * Turns a sprite, or a flat colour, into the triangles of a canvas graphic and offers the sprite's
 * size to the layout. PopulateMesh takes the area from DrawingRect and hands it to one of three
 * builders, which append vertices in local space. AddMeshInputs lists the values that decide
 * whether a kept mesh still holds, so whatever the builders read has to be added there too.
 * Setters that affect the preferred size also mark the layout; the fill amount shows up through
 * the mesh inputs alone.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Point where a ray from c at `angleDeg` leaves the rectangle r.
Vector2 RayToRect(Vector2 c, float angleDeg, Rect r) {
    // The smallest distance over the sides the ray heads for is where it leaves. From the corner
    // (0, 0) of a 100 by 50 rectangle at 45 degrees, x allows 141.4 and y 70.7, so the point is
    // (50, 50).
    const float rad = angleDeg * mathf::Deg2Rad;
    const float dx = std::cos(rad), dy = std::sin(rad);
    float t = 1e30f;
    // Components within 1e-6 count as zero. The sine of 180 degrees can come out as a tiny
    // negative float, and with c on the bottom edge that would give a distance of 0 and collapse
    // the ray onto c.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    // When no side limits the ray, or the nearest limit lies behind it, the result is c itself.
    if (t > 1e29f || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    // Compared by pointer, so setting the sprite already held marks no layout, even if its rect
    // was edited.
    if (value == sprite_) return;
    sprite_ = std::move(value);
    NoteLayoutChange();
}

// The value is kept as given; the code that divides by it uses 1 in place of zero or a negative.
void Image::SetPixelsPerUnitMultiplier(float value) {
    if (value == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = value;
    NoteLayoutChange();
}

// The layout is not marked, because the preferred size does not depend on the fill.
void Image::SetFillAmount(float v) { fillAmount_ = mathf::Clamp01(v); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    const float m = pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f;
    // With both anchors at one point the size delta is the whole size rather than an addition to a
    // stretched span. A 200 by 100 sprite at multiplier 2 gives 100 by 50.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->rect.width / m, sprite_->rect.height / m});
}

float Image::preferredWidth() const {
    // 0 is a real size to the layout, unlike a negative one, which would mean "not set".
    if (!sprite_) return 0;
    return sprite_->rect.width / (pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f);
}
float Image::preferredHeight() const {
    if (!sprite_) return 0;
    return sprite_->rect.height / (pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f);
}

// Needs a rectTransform; PopulateMesh checks for one first. With preserveAspect the side that is
// too long is shortened and the slack is split by the pivot: a square sprite in 200 by 100 with
// pivot x 0.5 becomes 100 by 100, moved right by 50. Empty sizes skip this, which keeps zero out
// of the divisions.
Rect Image::DrawingRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (preserveAspect && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 && r.height > 0) {
        const float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        const float rectRatio = r.width / r.height;
        const Vector2 pv = rt->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    return r;
}

void Image::PopulateMesh(DrawBatch& mesh, const UiMeshContext&) {
    if (!rectTransform()) return;
    mesh.texture = sprite_ ? sprite_->texture : nullptr;
    const Rect r = DrawingRect();
    switch (type) {
        case Type::Sliced:
            // Without a border only the centre cell would have any area, and fillCenter could drop
            // it, so a single quad is drawn instead.
            if (sprite_ && (sprite_->border.x > 0 || sprite_->border.y > 0 || sprite_->border.z > 0 || sprite_->border.w > 0)) {
                AddSliced(mesh, r);
                return;
            }
            AddSimple(mesh, r);
            return;
        case Type::Filled:
            AddFilled(mesh, r);
            return;
        default:
            AddSimple(mesh, r);
    }
}

void Image::AddMeshInputs(MeshInputs& in) const {
    Graphic::AddMeshInputs(in);
    // DrawingRect places a shortened rectangle by the pivot.
    if (const RectTransform* rt = rectTransform()) in.Add(rt->pivot());
    in.Add(static_cast<const void*>(sprite_.get()));
    // A sprite can change behind an unchanged pointer, so the values that the UVs and slice widths
    // come from are compared as well.
    if (sprite_) {
        const Texture* tex = sprite_->texture.get();
        in.Add(static_cast<const void*>(tex));
        in.Add(tex ? tex->width() : 0);
        in.Add(tex ? tex->height() : 0);
        in.Add(sprite_->rect);
        in.Add(sprite_->border);
    }
    // Each setting gets its own bits. Filled (3), Radial360 (4), origin 2, clockwise and
    // fillCenter on give 3 + 64 + 512 + 65536 + 131072 = 197187.
    in.Add(static_cast<int>(type) | static_cast<int>(fillMethod) << 4 | (fillOrigin & 0xff) << 8 |
           static_cast<int>(fillClockwise) << 16 | static_cast<int>(fillCenter) << 17 | static_cast<int>(preserveAspect) << 18);
    // The packed word keeps just the low 8 bits of the origin, so the full value follows.
    in.Add(fillOrigin);
    in.Add(pixelsPerUnitMultiplier_);
    in.Add(fillAmount_);
}

void Image::AddSimple(DrawBatch& mesh, Rect r) const {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    mesh.AddQuad(corners, color, sprite_ ? sprite_->uvMin() : Vector2{0, 0}, sprite_ ? sprite_->uvMax() : Vector2{1, 1});
}

void Image::AddSliced(DrawBatch& mesh, Rect r) const {
    // The multiplier thins the drawn borders, while the UV cuts below stay in unscaled pixels: the
    // same part of the sprite is shown, only smaller.
    const float m = pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f;
    const Vector4 b = sprite_->border;  // left, bottom, right, top (pixels)
    float left = b.x / m, right = b.z / m, bottom = b.y / m, top = b.w / m;
    // Shrink the borders when the rectangle is smaller than they are.
    if (left + right > r.width && left + right > 0) {
        // Both borders shrink by one factor. Borders of 30 and 10 in a width of 20 give k = 0.5,
        // so 15 and 5, and the middle column has no width left.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Vector2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
    const float tw = sprite_->texture ? static_cast<float>(sprite_->texture->width()) : 1.0f;
    const float th = sprite_->texture ? static_cast<float>(sprite_->texture->height()) : 1.0f;
    const float us[4] = {uv0.x, uv0.x + b.x / tw, uv1.x - b.z / tw, uv1.x};
    // v runs downwards: the bottom row of the rectangle is the largest v.
    const float vs[4] = {uv1.y, uv1.y - b.y / th, uv0.y + b.w / th, uv0.y};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (!fillCenter && ix == 1 && iy == 1) continue;
            // Cells without area, from a missing border or a fully squeezed middle, add no quad.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            const Vector2 c[4] = {{xs[ix], ys[iy]}, {xs[ix], ys[iy + 1]}, {xs[ix + 1], ys[iy + 1]}, {xs[ix + 1], ys[iy]}};
            mesh.AddQuad(c, color, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]});
        }
    }
}

void Image::AddFilled(DrawBatch& mesh, Rect r) const {
    const float amount = fillAmount_;
    if (amount <= 0.0f) return;
    const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2{0, 0};
    const Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2{1, 1};
    // Takes the UV from the place within the full rectangle, so a partial shape shows the matching
    // part of the sprite instead of squeezing all of it in. v is reversed, as it runs downwards.
    auto uvAt = [&](Vector2 p) -> Vector2 {
        const float fx = r.width > 0 ? mathf::Clamp01((p.x - r.x) / r.width) : 0;
        const float fy = r.height > 0 ? mathf::Clamp01((p.y - r.y) / r.height) : 0;
        return {uv0.x + (uv1.x - uv0.x) * fx, uv1.y + (uv0.y - uv1.y) * fy};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            // With amount 0.25, width 200 and origin 1, the quad is 50 wide against the right edge
            // and shows the last quarter of the u range.
            f.width = r.width * amount;
            if (fillOrigin == 1) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * amount;
            if (fillOrigin == 1) f.y = r.yMax() - f.height;
        }
        const Vector2 c[4] = {{f.xMin(), f.yMin()}, {f.xMin(), f.yMax()}, {f.xMax(), f.yMax()}, {f.xMax(), f.yMin()}};
        const Vector2 a = uvAt(c[1]), b = uvAt(c[3]);
        mesh.AddQuad(c, color, {a.x, a.y}, {b.x, b.y});
        return;
    }
    // Radial: a fan from a centre point, sweeping `sweep` degrees from `start`.
    Vector2 centre = r.center();
    float start = -90.0f, sweep = 360.0f;
    // Keeps the index within the four-entry tables below.
    const int o = fillOrigin & 3;
    if (fillMethod == FillMethod::Radial360) {
        // Angles are in degrees, anticlockwise from the x axis, so -90 points down.
        const float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f};
        start = starts[o];
    } else if (fillMethod == FillMethod::Radial180) {
        sweep = 180.0f;
        // The centre is the middle of a side and the start angle runs along that side: origin 0
        // sweeps clockwise from 180 over 90 to 0.
        const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        centre = centres[o];
        start = starts[o];
    } else {
        sweep = 90.0f;
        const Vector2 centres[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = centres[o];
        start = starts[o];
    }
    const float dir = fillClockwise ? -1.0f : 1.0f;
    // Anti-clockwise fills start from the other end of the same range.
    if (!fillClockwise && sweep < 360.0f) start -= sweep;
    const float total = sweep * amount;
    // One step spans at most 3 degrees: a quarter of Radial360 is 90 degrees, so 30 steps and 31
    // rim points.
    const int steps = std::max(2, static_cast<int>(std::ceil(total / 3.0f)));
    // Indices count from the vertices already in the mesh; base is the fan's centre and base + 1
    // its first rim point.
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({centre, color, uvAt(centre)});
    for (int i = 0; i <= steps; ++i) {
        const float ang = start + dir * total * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 p = RayToRect(centre, ang, r);
        mesh.vertices.push_back({p, color, uvAt(p)});
    }
    for (int i = 0; i < steps; ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + 1 + i);
        mesh.indices.push_back(base + 2 + i);
    }
}

}  // namespace engine
