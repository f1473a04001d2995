#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Routine;
class Coroutine;
struct CallHandle;

namespace detail {

// Dense ids of component types (0: unknown), given out on a type's first AddComponent.
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

// What casting a component of each type to T gives, learned on the first look-up: the pointer
// offset, or that it is no T. The same for every object of a type, so a look-up by type costs
// an index instead of a cast through the component's class chain.
inline constexpr int32_t kCastUnknown = INT32_MIN;
inline constexpr int32_t kCastNone = INT32_MIN + 1;
template <class T>
std::vector<int32_t>& CastOffsets() {
    static std::vector<int32_t> offsets;
    return offsets;
}
template <class T, class C>
T* CastComponent(C* c) {
    const uint32_t type = c->componentTypeId();
    std::vector<int32_t>& offsets = CastOffsets<T>();
    if (type != 0 && type < offsets.size()) {
        const int32_t offset = offsets[type];
        if (offset == kCastNone) return nullptr;
        if (offset != kCastUnknown) return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + offset));
    }
    T* p = dynamic_cast<T*>(c);
    if (type != 0) {
        if (offsets.size() <= type) offsets.resize(type + 1, kCastUnknown);
        const std::ptrdiff_t offset = p ? reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(c) : 0;
        offsets[type] = p && offset > kCastNone && offset <= INT32_MAX ? static_cast<int32_t>(offset) : p ? kCastUnknown : kCastNone;
    }
    return p;
}

// Whether a component type has its own Update or LateUpdate (the frame walks only those). A
// name that is overloaded counts as its own.
template <class C>
constexpr bool IsComponentBase(void (C::*)()) {
    return std::is_same_v<C, Component>;
}
template <class T>
constexpr bool HasOwnUpdate() {
    if constexpr (requires { IsComponentBase(&T::Update); }) return !IsComponentBase(&T::Update);
    else return true;
}
template <class T>
constexpr bool HasOwnLateUpdate() {
    if constexpr (requires { IsComponentBase(&T::LateUpdate); }) return !IsComponentBase(&T::LateUpdate);
    else return true;
}

// The look-ups by type of GameObject and Component, written over component lists so that a
// component's own look-ups need no GameObject definition.
using ComponentList = std::vector<std::unique_ptr<Component>>;
const ComponentList& ComponentsOf(const GameObject* go);
// Visits the component lists of `go` and its descendants depth first, skipping inactive objects
// and their subtrees unless `includeInactive`; stops when `fn` returns true (and returns true).
bool VisitSubtreeComponents(const GameObject* go, bool includeInactive, const std::function<bool(const ComponentList&)>& fn);
// Visits the component lists of `go` and its ancestors, nearest first, skipping inactive objects
// unless `includeInactive`; stops when `fn` returns true.
void VisitParentComponents(const GameObject* go, bool includeInactive, const std::function<bool(const ComponentList&)>& fn);

template <class T>
T* FindComponent(const ComponentList& components);
template <class T>
void AppendComponents(const ComponentList& components, std::vector<T*>& out);
template <class T>
T* FindComponentInChildren(const GameObject* go, bool includeInactive) {
    T* found = nullptr;
    VisitSubtreeComponents(go, includeInactive, [&](const ComponentList& components) {
        found = FindComponent<T>(components);
        return found != nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindComponentsInChildren(const GameObject* go, bool includeInactive) {
    std::vector<T*> out;
    VisitSubtreeComponents(go, includeInactive, [&](const ComponentList& components) {
        AppendComponents<T>(components, out);
        return false;
    });
    return out;
}
template <class T>
T* FindComponentInParent(const GameObject* go, bool includeInactive) {
    T* found = nullptr;
    VisitParentComponents(go, includeInactive, [&](const ComponentList& components) {
        found = FindComponent<T>(components);
        return found != nullptr;
    });
    return found;
}

}  // namespace detail

// A behaviour attached to a GameObject. Lifecycle as a scene engine gives it:
// Awake (first activation), OnEnable, Start (before the first Update), Update, LateUpdate,
// OnDisable, OnDestroy (only after Awake), application pause and quit.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return detail::FindComponent<T>(detail::ComponentsOf(gameObject_));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return detail::FindComponentInChildren<T>(gameObject_, includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return detail::FindComponentInParent<T>(gameObject_, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return detail::FindComponentsInChildren<T>(gameObject_, includeInactive);
    }

    // Routines owned by this component; they stop when its object is deactivated or it is destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Delayed calls on the scaled clock (cancelled when the component is destroyed).
    CallHandle Invoke(std::function<void()> fn, float delaySeconds);
    CallHandle InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool HasAwoken() const { return awoken_; }
    // The id of the component's type (see the look-ups above; 0 when not made by AddComponent).
    uint32_t componentTypeId() const { return typeId_; }
    bool HasStarted() const { return started_; }

protected:
    // Marks the layout when this object's rectangle or layout elements are read by a layout pass
    // (a setting that changes a layout element's size calls this).
    void NoteLayoutChange() const;

private:
    friend class GameObject;
    friend class World;
    friend class LifecycleAccess;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's transform, kept by the object
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
    bool started_ = false;
    bool isTransform_ = false;
    bool runsUpdate_ = true;      // its type has its own Update
    bool runsLateUpdate_ = true;  // its type has its own LateUpdate
    uint32_t typeId_ = 0;
    int behaviourIndex_ = -1;
};

namespace detail {

// A component that is destroyed or being destroyed is not found.
inline bool IsRemovedComponent(const Component* c) { return c->IsDestroyPending() || !c->IsAlive(); }

template <class T>
T* FindComponent(const ComponentList& components) {
    for (const auto& c : components)
        if (auto* p = CastComponent<T>(c.get()); p && !IsRemovedComponent(c.get())) return p;
    return nullptr;
}
template <class T>
void AppendComponents(const ComponentList& components, std::vector<T*>& out) {
    for (const auto& c : components)
        if (auto* p = CastComponent<T>(c.get()); p && !IsRemovedComponent(c.get())) out.push_back(p);
}

}  // namespace detail

}  // namespace engine
