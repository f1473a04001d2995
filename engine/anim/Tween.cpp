/*
 * Lets game code configure and stop a tween through chained calls on a shared core. Setters write
 * straight into the core, where the registry's next step reads them; on an empty or killed handle
 * they change nothing and still return the handle. Kill and Complete go through the registry,
 * which runs the callbacks in order.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenRegistry.h"
#include "engine/core/Object.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (Editable()) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once started, since the delay is part of `position` and the total span.
    if (Editable() && !core_->started) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Editable() && !core_->started) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (Editable()) core_->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (!Editable()) return *this;
    if (target) {
        // Both fields belong together: TargetGone treats an id without a live token as a destroyed
        // target.
        core_->targetId = target->GetInstanceID();
        core_->targetLife = target->Life();
    } else {
        core_->targetId = 0;
        core_->targetLife.reset();
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (Editable()) core_->id = std::move(id);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Editable()) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (Editable()) core_->onKill = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Editable()) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::From() {
    if (Editable()) core_->MakeFrom();
    return *this;
}

Tween& Tween::Pause() {
    if (Editable()) core_->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (Editable()) core_->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) TweenRegistry::Kill(*core_, complete);
}

void Tween::Complete() {
    if (core_) TweenRegistry::Complete(*core_);
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (!includeLoops) return core_->duration;
    // Checked before multiplying, as an endless tween stores -1 in `loops`.
    if (core_->Infinite()) return -1.0f;
    return core_->duration * static_cast<float>(core_->loops);
}

}  // namespace engine
