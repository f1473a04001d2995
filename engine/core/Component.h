#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Coroutine;
struct CallHandle;

// A behaviour attached to a GameObject. Lifecycle as a scene engine gives it:
// Awake (first activation), OnEnable, Start (before the first Update), Update, LateUpdate,
// OnDisable, OnDestroy (only after Awake), application pause and quit.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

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
    // The id of the component's type (see GameObject's look-ups; 0 when not made by AddComponent).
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

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
