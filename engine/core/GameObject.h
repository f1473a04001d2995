#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;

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

}  // namespace detail

// A scene object: a transform in the tree plus components. Owned by the World.
class GameObject : public Object {
public:
    // Creates an active object under `parent` (or at the scene root). With `rect`, it carries a
    // RectTransform from the start (the UI layer registers that type).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    std::string tag;
    int layer = 0;
    // Name of the scene this object belongs to ("DontDestroyOnLoad" once kept).
    const std::string& sceneName() const { return sceneName_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(owned), detail::ComponentTypeId<T>());
        } else {
            AttachComponent(std::move(owned), detail::ComponentTypeId<T>(), detail::HasOwnUpdate<T>(),
                            detail::HasOwnLateUpdate<T>());
        }
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = detail::CastComponent<T>(c.get()); p && !IsRemoved(c.get())) return p;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = detail::CastComponent<T>(c.get()); p && !IsRemoved(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            for (T* p : go->GetComponents<T>()) out.push_back(p);
            return false;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* p = go->GetComponent<T>()) return p;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* ParentObject() const;

private:
    friend class World;
    friend class LifecycleAccess;
    friend class Transform;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> component, uint32_t typeId, bool runsUpdate, bool runsLateUpdate);
    void ReplaceTransform(std::unique_ptr<Transform> transform, uint32_t typeId);
    static bool IsRemoved(const Component* c);
    // Visits this object and its descendants depth first; stops when `fn` returns true.
    bool VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& fn) const;
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::string sceneName_;
    size_t worldIndex_ = 0;
};

}  // namespace engine

