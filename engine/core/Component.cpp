/*
 * Keeps a component's enabled flag and hands its routines and delayed calls to the shared
 * schedulers. They are registered with `this` as owner, which is how StopAllCoroutines,
 * CancelInvoke and IsInvoking later pick out this component's own. Without an object the flag can
 * still change, but nothing is notified.
 */
#include "engine/core/Component.h"

#include "engine/core/Coroutine.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    NoteLayoutChange();
    if (gameObject_) {
        gameObject_->transform()->NoteChanged();
        World::OnComponentEnabledChanged(this);
    }
}

void Component::NoteLayoutChange() const {
    if (gameObject_ && gameObject_->transform()) gameObject_->transform()->NoteLayoutChange();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && enabledCalled_;
}

Coroutine Component::StartCoroutine(Routine routine) {
    // The caller then gets an empty handle whose IsDone() is true, and `routine` is destroyed
    // without running a step.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyPending()) {
        // As the engine this mirrors does: a routine cannot start on an inactive object.
        return Coroutine();
    }
    return Coroutines::Start(std::move(routine), this);
}

void Component::StopCoroutine(const Coroutine& coroutine) { coroutine.Stop(); }
void Component::StopAllCoroutines() { Coroutines::StopAll(this); }

CallHandle Component::Invoke(std::function<void()> fn, float delaySeconds) {
    return DelayedCalls::Schedule(std::move(fn), delaySeconds, 0.0, this);
}

CallHandle Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
    // Zero or negative intervals become 0.0, the value Invoke passes, so InvokeRepeating(fn, 2,
    // -1) schedules just as Invoke(fn, 2) does.
    return DelayedCalls::Schedule(std::move(fn), delaySeconds, repeatSeconds > 0.0f ? repeatSeconds : 0.0, this);
}

void Component::CancelInvoke() { DelayedCalls::CancelAll(this); }
bool Component::IsInvoking() const { return DelayedCalls::HasAny(this); }

}  // namespace engine
