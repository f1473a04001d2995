/*
 * Implements the scene object's active state, its component list and the walks over components up
 * and down the tree. The active flag in the hierarchy is stored, not computed on reading, so
 * SetActive pushes a change down through all descendants before it tells the World. Component 0 is
 * the transform, and every component keeps a direct pointer to it, which is why swapping the
 * transform means repairing the tree links and all those pointers.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::CreateObject(std::move(name), parent);
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Taken before the refresh overwrites it, so the World can compare the old state with the new
    // one.
    const bool was = activeInHierarchy_;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    transform_->NoteLayoutTreeChange();
    transform_->NoteChanged();
    World::OnActiveChanged(this, was);
}

// Reads the parent's stored flag, so a parent must be refreshed before its children; the recursion
// keeps that order. A child with activeSelf_ true under an inactive parent gets false here and
// regains true when the parent comes back.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (p == nullptr || p->gameObject()->activeInHierarchy_);
    for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

const detail::ComponentList& detail::ComponentsOf(const GameObject* go) { return go->components(); }

// Depth-first, parent before children; the first callback that returns true stops the whole walk,
// and the result tells whether one did.
bool detail::VisitSubtreeComponents(const GameObject* go, bool includeInactive,
                                    const std::function<bool(const ComponentList&)>& fn) {
    // Everything below an inactive object is inactive too, so the whole branch can be skipped.
    if (!includeInactive && !go->activeInHierarchy()) return false;
    if (fn(go->components())) return true;
    for (Transform* child : go->transform()->children())
        if (VisitSubtreeComponents(child->gameObject(), includeInactive, fn)) return true;
    return false;
}

void detail::VisitParentComponents(const GameObject* go, bool includeInactive,
                                   const std::function<bool(const ComponentList&)>& fn) {
    for (; go; go = go->ParentObject()) {
        // Skips just this object: an ancestor can still be active when the object below it is not.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (fn(go->components())) return;
    }
}

void GameObject::NoteComponentsChanged() {
    ++componentsVersion_;
    transform_->NoteChanged();
}

uint32_t detail::NextComponentTypeId() {
    static uint32_t next = 0;
    // Ids start at 1, so 0 is not the id of a first type.
    return ++next;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t typeId, bool runsUpdate, bool runsLateUpdate) {
    // The pointer stays valid after the move below, because only ownership goes to the list. The
    // World is told last, when the component has its links and is in the list.
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    raw->typeId_ = typeId;
    raw->runsUpdate_ = runsUpdate;
    raw->runsLateUpdate_ = runsLateUpdate;
    raw->name = name;
    components_.push_back(std::move(component));
    transform_->NoteLayoutChange();
    NoteComponentsChanged();
    World::OnComponentAttached(raw);
}

// Swaps in another kind of transform while keeping the object's place in the tree, its local pose
// and its layout state. The old transform must stay alive until all of that has been copied.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, uint32_t typeId) {
    Transform* old = transform_;
    Transform* fresh = replacement.get();
    fresh->gameObject_ = this;
    fresh->typeId_ = typeId;
    fresh->isTransform_ = true;
    fresh->awoken_ = true;
    fresh->name = name;
    fresh->parent_ = old->parent_;
    fresh->children_ = old->children_;
    fresh->localPosition_ = old->localPosition_;
    fresh->localEuler_ = old->localEuler_;
    fresh->localScale_ = old->localScale_;
    fresh->layoutEpoch_ = old->layoutEpoch_;
    fresh->layoutEpochSeen_ = old->layoutEpochSeen_;
    fresh->layoutControllers_ = old->layoutControllers_;
    fresh->layoutControllersBelow_ = old->layoutControllersBelow_;
    if (fresh->parent_) {
        // Overwriting the entry in place keeps the sibling order.
        for (auto& c : fresh->parent_->children_)
            if (c == old) c = fresh;
    }
    for (Transform* child : fresh->children_) child->parent_ = fresh;
    old->parent_ = nullptr;
    old->children_.clear();
    // Tells holders of the life record that the old transform is gone, before it is destroyed.
    old->life_->alive = false;
    transform_ = fresh;
    // This assignment destroys the old transform, so `old` must not be used from here on.
    components_[0] = std::move(replacement);  // the transform is always the first component
    for (auto& c : components_)
        if (c) c->transform_ = fresh;
    fresh->NoteLayoutChange();
    fresh->MarkChanged();
    NoteComponentsChanged();
}

}  // namespace engine
