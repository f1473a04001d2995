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

protected:
    virtual void OnTransformParentChanged() {}
    virtual void OnLocalChanged() {}
    void MarkChanged();

private:
    friend class GameObject;
    friend class World;
    friend class LifecycleAccess;
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
    uint64_t version_ = 1;
};

}  // namespace engine
