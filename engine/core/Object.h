#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared liveness flag of an engine object. Weak handles keep it, never the object.
struct ObjectLife {
    bool alive = true;
    uint32_t id = 0;
};

// Base of scene objects and components. Destroyed objects read as absent through Ref<T>.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    uint32_t GetInstanceID() const { return life_->id; }
    // False once destroyed (memory is released at the end of the frame of the destroy).
    bool IsAlive() const { return life_->alive; }
    // True from the Destroy call on; the object still works until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    std::string name;

protected:
    friend class World;
    friend class LifecycleAccess;
    std::shared_ptr<ObjectLife> life_;
    bool destroyPending_ = false;
};

// Weak handle to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->Life() : nullptr), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.LifeBlock()), ptr_(other.RawUnchecked()) {}

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { life_.reset(); ptr_ = nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // Not `const T*`: that would tie with the built-in comparison through `operator T*`.
    bool operator==(T* p) const { return get() == p; }

    const std::shared_ptr<ObjectLife>& LifeBlock() const { return life_; }
    T* RawUnchecked() const { return ptr_; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

// Weak handle to an engine object seen through one of its interfaces (a component that also
// implements I): reads as null once the object is destroyed.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // An interface pointer that is not an engine object gives an empty handle.
    InterfaceRef(I* p) {
        if (const auto* object = dynamic_cast<const Object*>(p)) {
            life_ = object->Life();
            ptr_ = p;
        }
    }

    I* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

private:
    std::shared_ptr<ObjectLife> life_;
    I* ptr_ = nullptr;
};

// True when the object is given and not destroyed.
template <class T>
bool IsAlive(const T* p) {
    return p != nullptr && p->IsAlive();
}

}  // namespace engine
