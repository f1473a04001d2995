#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation (about z, in degrees; x and y kept for completeness) and scale in a tree.
// UI objects carry a RectTransform, which derives from this.
class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Finds a descendant by name or by a "a/b/c" path of child names.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this object excluded).
    Transform* FindDeep(std::string_view name) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotationZ() const;  // world rotation about z in degrees
    void SetRotationZ(float degrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    // Bumped whenever this transform or an ancestor changes (cheap dirty checks for renderers).
    uint64_t Version() const;

    // Layout marking. The layout pass reads an object's rectangle and layout elements when the
    // object or its parent carries a layout controller; a change of those marks the object, and
    // a mark grows `layoutEpoch` of the object and of each ancestor, so a layout root sees any
    // change below it by comparing its epoch with the one its last pass saw.
    uint64_t layoutEpoch() const { return layoutEpoch_; }
    uint64_t layoutEpochSeen() const { return layoutEpochSeen_; }
    void SetLayoutEpochSeen(uint64_t epoch) { layoutEpochSeen_ = epoch; }
    // A change of what a pass reads of this object (rectangle, active state, components).
    void NoteLayoutChange() {
        if (layoutControllers_ > 0 || (parent_ && parent_->layoutControllers_ > 0)) MarkLayout();
    }
    // A change of this object's place, activity or existence: also read when a controller
    // anywhere below it (the pass collects the controllers under the root).
    void NoteLayoutTreeChange() {
        if (layoutControllersBelow_ > 0 || (parent_ && parent_->layoutControllers_ > 0)) MarkLayout();
    }
    // Marks this object unconditionally.
    void MarkLayout();
    // Counts a layout controller registered on this object (+1) or unregistered (-1); marks.
    void AddLayoutController(int delta);
    int layoutControllers() const { return layoutControllers_; }
    int layoutControllersBelow() const { return layoutControllersBelow_; }
    // Stamps from one counter that only grows: the last change of this transform's world
    // placement (it or an ancestor moved, turned, scaled or was re-parented), and the last change
    // at or below it (placement, children and their order, active state, components, their
    // enabled state, destroys). A renderer keeps its work while both stay the same.
    uint64_t placementStamp() const { return placementStamp_; }
    uint64_t subtreeStamp() const { return subtreeStamp_; }
    // The last change anywhere of parents, component lists, enabled states or destroys.
    static uint64_t StructureStamp();
    // Records a change at this object that is not a move (see subtreeStamp).
    void NoteChanged();
    // Whether this is a UI rectangle (a RectTransform), known without a cast.
    bool isRect() const { return isRect_; }

protected:
    virtual void OnTransformParentChanged() {}
    virtual void OnLocalChanged() {}
    void MarkChanged();
    bool isRect_ = false;  // set by RectTransform

private:
    friend class GameObject;
    friend class World;
    friend class LifecycleAccess;
    friend struct TransformAccess;
    void DetachFromParent();
    // Adds `delta` to the controller count below this object and its ancestors.
    void AddLayoutControllersBelow(int delta);
    void InvalidatePlacement(uint64_t stamp);
    const float* world() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
    uint64_t version_ = 1;
    uint64_t layoutEpoch_ = 1;  // a new root lays out on its first frame
    uint64_t layoutEpochSeen_ = 0;
    int layoutControllers_ = 0;       // registered on this object
    int layoutControllersBelow_ = 0;  // registered on this object and its descendants
    uint64_t placementStamp_ = 0;
    uint64_t subtreeStamp_ = 0;
    // The world matrix (2D affine a c tx / b d ty, plus a z offset), kept until a placement change.
    mutable float world_[7] = {1, 0, 0, 1, 0, 0, 0};
    mutable bool worldValid_ = false;
};

}  // namespace engine
