/*
 * Turns a list of points into one triangle batch and submits it with the renderer's material.
 * Drawing first settles the final point list, in world space and closed if looping, because the
 * running lengths, the edge vertices and the rounding fans all index into that list. Distance
 * along the line, as a fraction from 0 to 1, drives width, colour and the u texture coordinate
 * alike.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// A negative count empties the line; shrinking keeps the leading points.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

// An index outside the current count is ignored, so the count has to be set before the points.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::Draw(const WorldDrawContext& ctx) {
    std::vector<Vector3> pts;
    for (const Vector3& p : positions_) pts.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
    // Repeating the first point makes the closing segment count towards the length: three points
    // become four entries. Two points are left as a plain segment.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = along.back();
    DrawBatch batch;
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) {
        // When all points coincide the total is 0, and t stays 0 rather than dividing by it.
        const float t = total > 0 ? along[static_cast<size_t>(i)] / total : 0.0f;
        const float width = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        // Direction through the point: the mean of the neighbouring segments.
        const Vector3 prev = pts[static_cast<size_t>(std::max(0, i - 1))];
        // The clamped indices make an end point use its single segment as its direction.
        const Vector3 next = pts[static_cast<size_t>(std::min(n - 1, i + 1))];
        Vector2 dir = (next - prev).xy().Normalized();
        // If the neighbours coincide, as when the line doubles back on itself, there is no
        // direction; the x axis stands in so that the strip keeps its width.
        if (dir.x == 0.0f && dir.y == 0.0f) dir = {1, 0};
        const Vector2 normal{-dir.y, dir.x};
        const Vector3 p = pts[static_cast<size_t>(i)];
        const Vector3 left{p.x + normal.x * width * 0.5f, p.y + normal.y * width * 0.5f, p.z};
        const Vector3 right{p.x - normal.x * width * 0.5f, p.y - normal.y * width * 0.5f, p.z};
        const Color c = colorGradient.Evaluate(t);
        batch.vertices.push_back({ctx.ToScreen(left), c, {t, 0.0f}});
        batch.vertices.push_back({ctx.ToScreen(right), c, {t, 1.0f}});
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int a = i * 2;
        // Point i owns vertices 2i (left) and 2i + 1 (right). Segment 1 gives the triangles 2, 3,
        // 4 and 3, 5, 4.
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) batch.indices.push_back(k);
    }
    // Rounded ends and corners: fans around the point, out from the strip's edge.
    const auto fan = [&](size_t i, float fromAngle, float sweep, int vertices) {
        const float t = total > 0 ? along[i] / total : 0.0f;
        const float radius = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * 0.5f;
        const Color c = colorGradient.Evaluate(t);
        const Vector3 p = pts[i];
        const int centre = static_cast<int>(batch.vertices.size());
        batch.vertices.push_back({ctx.ToScreen(p), c, {t, 0.5f}});
        for (int k = 0; k < vertices; ++k) {
            // The last vertex lands exactly on the end of the sweep. The divisor is why callers
            // ask for at least two vertices.
            const float a = fromAngle + sweep * static_cast<float>(k) / static_cast<float>(vertices - 1);
            batch.vertices.push_back({ctx.ToScreen({p.x + std::cos(a) * radius, p.y + std::sin(a) * radius, p.z}), c, {t, 0.5f}});
            if (k > 0) {
                for (int v : {centre, centre + k, centre + k + 1}) batch.indices.push_back(v);
            }
        }
    };
    const auto angleOf = [&](size_t from, size_t to) {
        const Vector2 d = (pts[to] - pts[from]).xy();
        return d.x == 0.0f && d.y == 0.0f ? 0.0f : std::atan2(d.y, d.x);
    };
    constexpr float kPi = 3.14159265f;
    const bool closed = loop && positions_.size() > 2;
    if (numCapVertices > 1 && !closed) {
        const size_t last = pts.size() - 1;
        // For a line heading right, this sweeps from 90 to 270 degrees, the side facing away from
        // the line; the other cap sweeps from -90 to 90.
        fan(0, angleOf(0, 1) + kPi * 0.5f, kPi, numCapVertices);
        fan(last, angleOf(last - 1, last) - kPi * 0.5f, kPi, numCapVertices);
    }
    if (numCornerVertices > 1) {
        for (size_t i = 1; i + 1 < pts.size(); ++i) fan(i, 0.0f, 2.0f * kPi, numCornerVertices);
    }
    ctx.Submit(batch, material.get());
}

}  // namespace engine
