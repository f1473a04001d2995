#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// Receives a call when the rectangle of its object changes size.
class IRectDimensionsListener {
public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// A UI rectangle: anchors (fractions of the parent rectangle), pivot (fraction of its own
// rectangle), anchored position (pivot relative to the anchor reference point) and size delta
// (size minus the anchor span). The local position follows these values; setting the local or
// world position moves the anchored position instead.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { isRect_ = true; }

    // Adds a RectTransform to `go` when it has a plain transform; returns it.
    static RectTransform* Ensure(GameObject* go);
    // A new object under `parent` that carries a RectTransform.
    static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // `t` as a RectTransform (null when it is a plain transform or null), without a cast through
    // its class chain.
    static RectTransform* Of(const Transform* t);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Edges relative to the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent (anchors 0..1, offsets 0).
    void StretchToParent();

    // In local space: position = -pivot × size, size = anchor span × parent size + size delta.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corner order: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Centre of the rectangle in world space.
    Vector3 WorldCenter() const;
    // True when a world point (projected on the rectangle's plane) lies inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    // The parent's rectangle size (zero without a RectTransform parent).
    Vector2 ParentSize() const;

protected:
    void OnTransformParentChanged() override;
    void OnLocalChanged() override;

private:
    void EnsureInit() const;
    Vector2 AnchorReference() const;
    void Apply();                      // writes the local position, notifies on size change
    void ParentResized();
    void NotifySizeChanged();
    // Anchors, pivot and size delta: what the layout reads besides the position and size.
    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
    void NoteShapeChange(const Shape& before);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 lastSize_{-1.0f, -1.0f};
    mutable Vector2 cachedSize_;
    mutable bool sizeValid_ = false;
    mutable bool initialized_ = false;
    bool applying_ = false;
};

inline RectTransform* RectTransform::Of(const Transform* t) {
    return t && t->isRect() ? static_cast<RectTransform*>(const_cast<Transform*>(t)) : nullptr;
}

}  // namespace engine
