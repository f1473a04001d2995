/*
 * Plays a timeline of child tweens and callbacks by rendering it at a given time, forwards or
 * backwards. Edits fill items_ and stretch duration until the first GotoPosition at or past the
 * delay sets started, after which CanEdit refuses them. GotoPosition turns the position into a
 * time within the loop, and Render brings the items to that time, using touched and done to tell
 * what was already shown. User callbacks can kill the sequence midway, so killed is tested again
 * after them.
 */
#include "engine/anim/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool SequenceCore::CanEdit() const {
    if (killed || started) {
        Log::Warning("[Sequence] A running or dead sequence cannot be changed.");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit()) return false;
    if (!tween || tween.get() == this || tween->killed || tween->sequenced || tween->started || tween->position > 0.0f) {
        Log::Warning("[Sequence] Only a new tween that is not in another sequence can be added.");
        return false;
    }
    if (at < 0.0f) at = 0.0f;
    float span = tween->TotalSpan();
    if (tween->Infinite()) {
        Log::Warning("[Sequence] A nested tween cannot loop forever; it plays one loop.");
        tween->loops = 1;
        // The span is read again because the first reading was taken while the tween still looped
        // forever.
        span = tween->TotalSpan();
    }
    tween->sequenced = true;
    Item item;
    item.start = at;
    item.span = span;
    item.tween = tween;
    items_.push_back(std::move(item));
    lastInsert_ = at;
    // Only an item that ends later stretches the timeline: with duration 2.5, a span of 2 at 1
    // gives 3, while a span of 1 at 0 leaves 2.5.
    duration = std::max(duration, at + span);
    return true;
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (!CanEdit() || !callback) return;
    Item item;
    item.start = at < 0.0f ? 0.0f : at;
    item.callback = std::move(callback);
    // lastInsert_ stays as it was, so a Join after a callback still lines up with the last tween.
    items_.push_back(std::move(item));
    duration = std::max(duration, item.start);
}

void SequenceCore::AppendInterval(float seconds) {
    if (!CanEdit()) return;
    if (seconds > 0.0f) duration += seconds;
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanEdit() || seconds <= 0.0f) return;
    for (Item& item : items_) item.start += seconds;
    lastInsert_ += seconds;
    duration += seconds;
}

void SequenceCore::GotoPosition(float pos) {
    const float local = pos - delay;
    if (local < 0.0f) return;
    started = true;
    int loopIndex = 0;
    float progress = 0.0f;
    LoopProgress(local, loopIndex, progress);
    const float inner = Easing::Evaluate(ease, progress) * duration;
    if (lastLoop_ >= 0 && loopIndex != lastLoop_) {
        // Finish the loop that was running, then start the new one from its beginning.
        const bool previousReversed = loopType == LoopType::Yoyo && (lastLoop_ % 2) == 1;
        // An odd yoyo loop runs backwards and so finishes at 0; the others finish at duration.
        // Without this step, items near the end of the old loop could be skipped.
        Render(previousReversed ? 0.0f : duration);
        if (killed) return;
        if (loopType == LoopType::Restart) Rewind();
    }
    lastLoop_ = loopIndex;
    Render(inner);
}

void SequenceCore::Render(float t) {
    // Items are fixed once the sequence runs, so indices stay valid across callbacks.
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            if (!item.done && t >= item.start) {
                item.done = true;
                // The copy keeps the function alive while it runs, even if the callback leads to
                // Release, which destroys the items.
                std::function<void()> callback = item.callback;
                callback();
            } else if (item.done && t < item.start) {
                item.done = false;  // played backwards past it (yoyo); fires again going forward
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed || child.TargetGone()) continue;
        if (t < item.start) {
            if (item.touched) {
                child.position = 0.0f;
                // Seeking to the delay gives the child a local time of 0 and so shows its start
                // value; seeking to 0 would be ignored by a child with a delay.
                child.GotoPosition(child.delay);
                item.touched = false;
                item.done = false;
                child.completed = false;
            }
            continue;
        }
        const float local = t - item.start;
        if (item.done && local >= item.span) continue;  // already shows its end
        item.touched = true;
        const float childPos = std::min(local, item.span);
        child.position = childPos;
        child.GotoPosition(childPos);
        if (killed) return;
        if (child.onUpdate && child.started) {
            std::function<void()> update = child.onUpdate;
            update();
            if (killed) return;
        }
        if (local >= item.span) {
            item.done = true;
            child.completed = true;
            if (child.onComplete && !child.TargetGone()) {
                std::function<void()> complete = child.onComplete;
                complete();
            }
        } else {
            item.done = false;
            child.completed = false;
        }
    }
}

void SequenceCore::Rewind() {
    // Walks backwards so that when several tweens drive the same value, the earliest added writes
    // its start value last and wins.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.done = false;
        if (!item.tween || !item.touched) continue;
        item.touched = false;
        TweenCore& child = *item.tween;
        child.completed = false;
        if (child.killed || child.TargetGone()) continue;
        child.position = 0.0f;
        child.GotoPosition(child.delay);
    }
}

void SequenceCore::MarkKilled() {
    killed = true;
    for (Item& item : items_)
        if (item.tween) item.tween->MarkKilled();
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The items are moved out first, so items_ is already empty while the children let go of their
    // callbacks.
    std::vector<Item> items;
    items.swap(items_);
    for (Item& item : items)
        if (item.tween) item.tween->Release();
}

}  // namespace engine
