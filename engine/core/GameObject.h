#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// What another layer keeps for one object (the UI's sorted components), dropped with it.
struct ObjectCache {
    virtual ~ObjectCache() = default;
};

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
        return detail::FindComponent<T>(components_);
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        detail::AppendComponents<T>(components_, out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return detail::FindComponentInChildren<T>(this, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return detail::FindComponentsInChildren<T>(this, includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return detail::FindComponentInParent<T>(this, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* ParentObject() const;
    // Bumped whenever a component is added or removed.
    uint32_t componentsVersion() const { return componentsVersion_; }
    std::unique_ptr<ObjectCache>& cache() const { return cache_; }

private:
    friend class World;
    friend class LifecycleAccess;
    friend class Transform;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> component, uint32_t typeId, bool runsUpdate, bool runsLateUpdate);
    void ReplaceTransform(std::unique_ptr<Transform> transform, uint32_t typeId);
    void RefreshActiveInHierarchy();
    void NoteComponentsChanged();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::string sceneName_;
    size_t worldIndex_ = 0;
    uint32_t componentsVersion_ = 0;
    mutable std::unique_ptr<ObjectCache> cache_;
};

}  // namespace engine

