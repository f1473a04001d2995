/*
 * Scrolls content by changing its anchored position. Drags, the wheel and inertia go through
 * MoveContentTo, which holds locked axes, corrects the move with CalculateOffset and reports it
 * through onValueChanged; the normalized setters place the content directly. Bounds supplies both
 * rectangles in the viewport's local space for the correction and for the normalized positions.
 * LateUpdate measures velocity during a drag and spends it as inertia afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Bounds(Rect& view, Rect& bounds) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    view = v ? v->rect() : Rect{};
    bounds = {};
    if (!v || !c) return;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Start values beyond any expected corner, so the first corner replaces them. The result is
    // the axis-aligned box around all four corners, which also covers rotated or scaled content.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        const Vector3 p = v->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Vector2 pivot = c->pivot();
    // Content 60 wide in a view of 100 is widened by 40: pivot 0 adds it all on the right, pivot 1
    // all on the left, 0.5 adds 20 on each side.
    if (bounds.width < view.width) {
        const float diff = view.width - bounds.width;
        bounds.x -= diff * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        const float diff = view.height - bounds.height;
        bounds.y -= diff * pivot.y;
        bounds.height = view.height;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, b;
    Bounds(view, b);
    const float minX = b.xMin() + delta.x, maxX = b.xMax() + delta.x;
    const float minY = b.yMin() + delta.y, maxY = b.yMax() + delta.y;
    // Returns what must be added to delta to close a gap. With a view from 0 to 100 and content
    // from 0 to 300, a delta of 20 would open a gap on the left, so the offset is -20.
    if (horizontal) {
        if (minX > view.xMin()) offset.x = view.xMin() - minX;
        else if (maxX < view.xMax()) offset.x = view.xMax() - maxX;
    }
    if (vertical) {
        if (maxY < view.yMax()) offset.y = view.yMax() - maxY;
        else if (minY > view.yMin()) offset.y = view.yMin() - minY;
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vector2 target) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    Vector2 delta = target - current;
    delta += CalculateOffset(delta);
    // A move that was fully cancelled sends no event.
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    c->SetAnchoredPosition(current + delta);
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::LocalPointInView(Vector2 screen, Vector2& local) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), screen, canvas ? canvas->eventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // From the press point, so the content stays under the finger across the drag threshold.
    if (!LocalPointInView(e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    // The position saved before the drag must not count as drag speed, so the next LateUpdate only
    // records a new one.
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 local;
    if (!LocalPointInView(e.position, local)) return;
    // Measured from the start of the drag and not from the last event, so moves cut short at an
    // edge don't add up to a drift from the pointer.
    MoveContentTo(contentStart_ + (local - pointerStartLocal_));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    constexpr float kPixelsPerNotch = 40.0f;
    Vector2 d{0.0f, -e.scrollDelta.y * scrollSensitivity * kPixelsPerNotch};
    // With only horizontal scrolling the wheel drives x with the opposite sign: a scroll delta of
    // 1 at sensitivity 1 gives y -40, or x 40 here.
    if (horizontal && !vertical) d = {-d.y, 0.0f};
    MoveContentTo(content->anchoredPosition() + d);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 pos = c->anchoredPosition();
    if (dragging_) {
        if (hasPrev_ && dt > 0) {
            const Vector2 v = (pos - prevPosition_) / dt;
            // Smooths the speed over several frames: a frame of 0.02 s moves it a fifth of the way
            // to the new value.
            velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
        }
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f) && dt > 0) {
        // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0;
        const Vector2 before = c->anchoredPosition();
        MoveContentTo(before + velocity_ * dt);
        // Stopped by an edge: no more movement on that axis.
        const Vector2 after = c->anchoredPosition();
        if (std::fabs(after.x - (before.x + velocity_.x * dt)) > 0.01f) velocity_.x = 0;
        if (std::fabs(after.y - (before.y + velocity_.y * dt)) > 0.01f) velocity_.y = 0;
    } else if (!inertia) {
        velocity_ = {};
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view, b;
    Bounds(view, b);
    // With no hidden part there is no range to divide by, so the result is just one end or the
    // other.
    if (b.width <= view.width || mathf::Approximately(b.width, view.width)) return b.xMin() > view.xMin() ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -50 to 250 has 200 hidden, 50 of it on the left:
    // 0.25.
    return (view.xMin() - b.xMin()) / (b.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view, b;
    Bounds(view, b);
    if (b.height <= view.height || mathf::Approximately(b.height, view.height)) return b.yMin() > view.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - b.yMin()) / (b.height - view.height);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view, b;
    Bounds(view, b);
    const float hidden = axis == 0 ? b.width - view.width : b.height - view.height;
    // The inverse of the getters: value 0.25 with 200 hidden puts the content's lower edge 50
    // before the view's. The value is not clamped.
    const float targetMin = (axis == 0 ? view.xMin() : view.yMin()) - value * hidden;
    const float shift = targetMin - (axis == 0 ? b.xMin() : b.yMin());
    Vector2 ap = c->anchoredPosition();
    if (std::fabs(shift) < 0.01f) return;
    (axis == 0 ? ap.x : ap.y) += shift;
    c->SetAnchoredPosition(ap);
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_ = {};
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}

}  // namespace engine
