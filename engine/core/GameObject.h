#pragma once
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
            ReplaceTransform(std::move(owned));
        } else {
            AttachComponent(std::move(owned));
        }
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !IsRemoved(c.get())) return p;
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
            if (auto* p = dynamic_cast<T*>(c.get()); p && !IsRemoved(c.get())) out.push_back(p);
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
    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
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

