/*
 * Forwards timeline-building calls to a SequenceCore, which holds the items and decides whether an
 * edit is allowed. Each call returns the same handle for chaining even when the core refused the
 * edit, and does nothing when the handle has no core.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/SequenceCore.h"
#include "engine/anim/TweenRegistry.h"

namespace engine {
namespace {
// The cast is unchecked; it holds because the private constructor is given a SequenceCore by
// Create.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) { return static_cast<SequenceCore*>(core.get()); }
}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenRegistry::Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    // The core's duration is the current end of the timeline, trailing intervals included, so
    // appending after a 2 second tween and a 1 second interval starts at 3.
    if (core_) AsSequence(core_)->Insert(core_->duration, tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) AsSequence(core_)->Insert(AsSequence(core_)->LastInsertTime(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (core_) AsSequence(core_)->Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) AsSequence(core_)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) AsSequence(core_)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) AsSequence(core_)->InsertCallback(core_->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core_) AsSequence(core_)->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
