/*
 * Keeps a number inside a range, shows it through the anchors of the fill and handle rectangles,
 * and turns pointer positions back into that number. Value changes meet in Set, which clamps,
 * updates the rectangles and then notifies; the range setters run it again with the current value.
 * Presses and drags become a 0 to 1 position along the track and end in the same place. A record
 * of the last anchors written lets repeated updates stop early.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The limits are sorted first, so a range given backwards (min 10, max 0) still clamps to
    // 0..10. In the default rounding mode halves go to the even number: 2.5 becomes 2, 3.5 becomes
    // 4.
    float c = mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) c = std::nearbyint(c);
    return c;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    // Clamps the current value again: with value 8, a new maximum of 5 stores 5 and notifies. If
    // the value still fits, listeners hear nothing, but the rectangles are rewritten because its
    // share of the range has moved.
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // A range without length has no position to compute, so the value counts as sitting at the
    // start.
    if (mathf::Approximately(min_, max_)) return 0.0f;
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::LerpUnclamped(min_, max_, mathf::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    const bool changed = next != value_;
    value_ = next;
    // The anchors are updated before the event, so a listener sees the new value already shown and
    // may call SetValue itself.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

bool Slider::StillShown(const RectTransform* fill, const RectTransform* handle) const {
    // Same inputs and anchors as written: the anchors this call would write are those.
    if (!shown_.valid || shown_.value != value_ || shown_.min != min_ || shown_.max != max_ || shown_.direction != direction ||
        shown_.fill != fill || shown_.handle != handle)
        return false;
    // Compares the live anchors too, so a rectangle moved by other code is written again even when
    // the value is the same.
    if (fill && !(fill->anchorMin() == shown_.fillMin && fill->anchorMax() == shown_.fillMax)) return false;
    if (handle && !(handle->anchorMin() == shown_.handleMin && handle->anchorMax() == shown_.handleMax)) return false;
    return true;
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.get();
    RectTransform* handle = handleRect.get();
    if (StillShown(fill, handle)) return;
    const int ax = axis();
    const float n = normalizedValue();
    if (fill) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // Only the component along the slider's axis is changed; the anchors of the other axis go
        // back as they were read.
        float& lo = ax == 0 ? amin.x : amin.y;
        float& hi = ax == 0 ? amax.x : amax.y;
        // A reversed fill grows from the far edge: n = 0.25 spans 0.75 to 1, where the normal
        // direction spans 0 to 0.25.
        if (reversed()) {
            lo = 1.0f - n;
            hi = 1.0f;
        } else {
            lo = 0.0f;
            hi = n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (handle) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        // Both handle anchors get the same number, which pins the handle to a point on the track.
        const float at = reversed() ? 1.0f - n : n;
        (ax == 0 ? amin.x : amin.y) = at;
        (ax == 0 ? amax.x : amax.y) = at;
        handle->SetAnchors(amin, amax);
    }
    // Read back after both writes: the handle may be the fill itself or under it.
    shown_.valid = true;
    shown_.value = value_;
    shown_.min = min_;
    shown_.max = max_;
    shown_.direction = direction;
    shown_.fill = fill;
    shown_.handle = handle;
    if (fill) {
        shown_.fillMin = fill->anchorMin();
        shown_.fillMax = fill->anchorMax();
    }
    if (handle) {
        shown_.handleMin = handle->anchorMin();
        shown_.handleMax = handle->anchorMax();
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* container = nullptr;
    // The handle's parent is the track; the fill's parent serves only when there is no handle or
    // its parent is not a RectTransform.
    if (RectTransform* h = handleRect.get()) container = dynamic_cast<RectTransform*>(h->parent());
    if (!container) {
        if (RectTransform* f = fillRect.get()) container = dynamic_cast<RectTransform*>(f->parent());
    }
    if (!container) return;
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, canvas ? canvas->eventCamera() : nullptr, local))
        return;
    const Rect r = container->rect();
    const float size = axis() == 0 ? r.width : r.height;
    // A track without extent would divide by zero below, so the value stays as it is.
    if (size <= 0) return;
    // For a track with r.x = -100 and width 200, local.x = 50 gives 150 / 200 = 0.75; a reversed
    // slider then takes 0.25.
    float t = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
