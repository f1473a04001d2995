/*
 * Derives a UI rectangle's size and local position from its anchors, pivot, size delta and
 * anchored position. Setters first adopt the existing local position through EnsureInit, change
 * the fields, note a layout change where the shape differs, and end in Apply, which rewrites the
 * local position. When the size differs from the last one seen, NotifySizeChanged passes the
 * change to child rectangles and then to the object's listeners. In the other direction,
 * OnLocalChanged turns an outside move into a new anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Of(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

GameObject* RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    Ensure(go);
    return go;
}

// Setters call this before they change a field, because the adopted position is worked out against
// the anchors and pivot as they stand at that moment.
void RectTransform::EnsureInit() const {
    if (initialized_) return;
    initialized_ = true;
    // Adopt whatever local position the object had before it became a UI rectangle.
    anchoredPosition_ = localPosition().xy() - AnchorReference();
}

Vector2 RectTransform::ParentSize() const {
    if (auto* p = Of(parent())) return p->size();
    return {0.0f, 0.0f};
}

Vector2 RectTransform::AnchorReference() const {
    const auto* p = Of(parent());
    if (!p) return {0.0f, 0.0f};
    const Rect pr = p->rect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4, which in a parent rectangle from -100 to 100 is -20.
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureInit();
    return anchoredPosition_;
}

Rect RectTransform::rect() const {
    // The size is cached; every change of it or of the parent's size goes through Apply.
    if (!sizeValid_) {
        const Vector2 ps = ParentSize();
        cachedSize_ = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        sizeValid_ = true;
    }
    const Vector2 s = cachedSize_;
    // The origin of local space is the pivot: size 200 x 100 with pivot (0.5, 0) gives x -100 and
    // y 0.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::Apply() {
    EnsureInit();
    // Dropped before NotifySizeChanged reads size(), which would otherwise return the old value
    // and hide the change.
    sizeValid_ = false;
    const Vector2 ref = AnchorReference();
    const Vector3 lp = localPosition();
    const Vector3 next{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (!(next == lp)) {
        // Keeps OnLocalChanged from deriving the anchored position again from the value that was
        // just computed from it.
        applying_ = true;
        SetLocalPosition(next);
        applying_ = false;
    }
    NotifySizeChanged();
}

void RectTransform::NotifySizeChanged() {
    const Vector2 s = size();
    // An unchanged size ends the walk here, so a plain move doesn't visit the children.
    if (s == lastSize_) return;
    const bool first = lastSize_.x < 0.0f;
    // Stored before children and listeners run, so a listener that changes this rectangle again is
    // compared with the new size.
    lastSize_ = s;
    NoteLayoutChange();
    for (Transform* child : children())
        if (auto* rt = Of(child)) rt->ParentResized();
    // lastSize_ starts at -1, so the first measured size reaches the children but not the
    // listeners.
    if (first || !gameObject()) return;
    for (const auto& c : gameObject()->components())
        if (auto* l = detail::CastComponent<IRectDimensionsListener>(c.get()); l && c->enabled() && c->HasAwoken())
            l->OnRectTransformDimensionsChange();
}

void RectTransform::ParentResized() {
    EnsureInit();
    sizeValid_ = false;
    Apply();
}

void RectTransform::OnTransformParentChanged() {
    // Rectangle values are kept relative to the new parent (after a world-position-keeping
    // move they were already re-derived from the new local position).
    EnsureInit();
    Apply();
}

// For setters that write several fields at once. Anchored position is not part of Shape, so a call
// that only moves the rectangle notes nothing here.
void RectTransform::NoteShapeChange(const Shape& before) {
    if (!(CurrentShape() == before)) NoteLayoutChange();
}

void RectTransform::OnLocalChanged() {
    // Before initialization there is nothing to update: EnsureInit will read the local position
    // when it is first needed.
    if (applying_ || !initialized_) return;
    anchoredPosition_ = localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    EnsureInit();
    if (v == anchorMin_) return;
    anchorMin_ = v;
    NoteLayoutChange();
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    EnsureInit();
    if (v == anchorMax_) return;
    anchorMax_ = v;
    NoteLayoutChange();
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    EnsureInit();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    NoteLayoutChange();
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    EnsureInit();
    if (v == pivot_) return;
    pivot_ = v;
    NoteLayoutChange();
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureInit();
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    EnsureInit();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    NoteLayoutChange();
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 ap = anchoredPosition();
    // Anchored position 10, size delta 100 and pivot 0.5 give a lower edge at -40 and, in
    // offsetMax, an upper edge at 60.
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.0f - pivot_.x), ap.y + sizeDelta_.y * (1.0f - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    EnsureInit();
    const Shape before = CurrentShape();
    // Moves the lower edges and leaves the upper ones in place. With size delta 100, pivot 0.5 and
    // anchored position 0, setting -30 gives offset 20, size delta 80 and position 10: the edges
    // go from -50 and 50 to -30 and 50.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y)};
    NoteShapeChange(before);
    Apply();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    EnsureInit();
    const Shape before = CurrentShape();
    sizeDelta_ += offset;
    // The pivot moves by its own share of the growth, which leaves the lower edges where they
    // were.
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    NoteShapeChange(before);
    Apply();
}

void RectTransform::StretchToParent() {
    EnsureInit();
    const Shape before = CurrentShape();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    NoteShapeChange(before);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    EnsureInit();
    const Vector2 ps = ParentSize();
    const Shape before = CurrentShape();
    // Takes off the part the anchors already span: for a width of 150 in a parent 200 wide,
    // anchors 0 to 1 need a delta of -50, equal anchors need 150.
    if (axis == Axis::Horizontal) sizeDelta_.x = value - ps.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = value - ps.y * (anchorMax_.y - anchorMin_.y);
    NoteShapeChange(before);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    EnsureInit();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    const Shape before = CurrentShape();
    if (axis == 0) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = value;
        // The inset runs inwards from the edge, hence the minus sign at the right or top. Inset
        // 10, size 100 and pivot 0.5 put the pivot at -60 and the right edge at -10.
        anchoredPosition_.x = end ? -inset - value * (1.0f - pivot_.x) : inset + value * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = value;
        anchoredPosition_.y = end ? -inset - value * (1.0f - pivot_.y) : inset + value * pivot_.y;
    }
    NoteShapeChange(before);
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

Vector3 RectTransform::WorldCenter() const {
    const Rect r = rect();
    return TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Testing in local space takes the rectangle's rotation and scale into account; local z is
    // ignored and points on the edges count as inside.
    const Vector3 local = InverseTransformPoint(world);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
