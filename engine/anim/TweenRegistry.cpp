/*
 * Keeps the top-level tweens in one process-wide state and advances them once a frame. New tweens
 * wait in `added` until the next outermost Update, which moves them to `active`, steps each one,
 * finishes those at their end and sweeps out the dead. Killing only marks a tween; its list entry
 * goes later, in Sweep, so callbacks can create or kill tweens during the walk.
 */
#include "engine/anim/TweenRegistry.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct RegistryState {
    std::vector<std::shared_ptr<TweenCore>> active;
    std::vector<std::shared_ptr<TweenCore>> added;  // created since the last step; run from the next one
    int updating = 0;
    bool hooked = false;
};

RegistryState& R() {
    static RegistryState state;
    return state;
}

// Runs on each Add but registers only once; a second frame hook would step every tween twice a
// frame.
void HookTweens() {
    auto& r = R();
    if (r.hooked) return;
    r.hooked = true;
    World::AddFrameHook(FramePhase::AfterUpdate, [] { TweenRegistry::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    World::AddResetHook([] { TweenRegistry::Clear(); });
}

// One step of a top-level tween.
void Step(TweenCore& t, float dt, bool& finished) {
    finished = false;
    if (t.killed || t.sequenced) return;
    // Tested before `paused`, so a paused tween also dies with its target, and before
    // GotoPosition, whose setter may use that target. No callbacks run.
    if (t.TargetGone()) {
        t.MarkKilled();
        return;
    }
    if (t.paused) return;
    const double total = t.TotalSpan();
    double pos = t.position + static_cast<double>(dt);
    const bool done = !t.Infinite() && pos >= total;
    // Clamping lands the last step exactly on the end: with a total of 1.5, position 1.4 plus 0.2
    // becomes 1.5.
    if (done) pos = total;
    t.position = pos;
    t.GotoPosition(static_cast<float>(pos));
    if (t.killed) return;
    if (t.onUpdate && t.started) {
        // Runs a copy, because the callback may replace `onUpdate` through its own handle while it
        // is executing.
        std::function<void()> update = t.onUpdate;
        update();
        if (t.killed) return;
    }
    finished = done;
}

}  // namespace

void TweenRegistry::Add(std::shared_ptr<TweenCore> core) {
    if (!core) return;
    HookTweens();
    R().added.push_back(std::move(core));
}

void TweenRegistry::Update(float scaledDelta, float unscaledDelta) {
    auto& r = R();
    // Only the outermost call moves tweens over. A callback that calls Update again must not grow
    // `active` under the outer walk.
    if (r.updating == 0 && !r.added.empty()) {
        for (auto& t : r.added)
            if (!t->killed && !t->sequenced) r.active.push_back(std::move(t));
        r.added.clear();
    }
    ++r.updating;
    // Tweens created meanwhile go to `added`, so this walk sees a fixed list.
    const size_t count = r.active.size();
    // The second bound matters when a callback calls Clear, which empties `active`; `keep` holds
    // the current tween alive through that.
    for (size_t i = 0; i < count && i < r.active.size(); ++i) {
        std::shared_ptr<TweenCore> keep = r.active[i];
        bool finished = false;
        Step(*keep, keep->unscaledTime ? unscaledDelta : scaledDelta, finished);
        if (finished && !keep->killed) Finish(*keep);
    }
    --r.updating;
    // A nested call must not compact the list, since that would shift entries under the outer
    // index.
    if (r.updating == 0) Sweep();
}

// Compacts both lists in order. Tweens nested since they were added are dropped here too, as their
// sequence keeps its own reference. Release comes last, when the lists are consistent again.
void TweenRegistry::Sweep() {
    auto& r = R();
    std::vector<std::shared_ptr<TweenCore>> dead;
    auto split = [&dead](std::vector<std::shared_ptr<TweenCore>>& list) {
        size_t w = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            auto& t = list[i];
            if (t->killed) {
                dead.push_back(std::move(t));
            } else if (!t->sequenced) {
                if (w != i) list[w] = std::move(t);
                ++w;
            }
        }
        list.resize(w);
    };
    split(r.active);
    split(r.added);
    for (auto& t : dead)
        if (!t->sequenced) t->Release();  // a nested tween is released by its sequence
}

// Marks first, so a Kill made inside `onKill` returns at once. The callback is moved to a local
// and therefore runs at most once, even if it replaces the stored one.
void TweenRegistry::KillNow(TweenCore& t) {
    if (t.killed) return;
    t.MarkKilled();
    std::function<void()> onKill = std::move(t.onKill);
    t.onKill = nullptr;
    if (onKill) onKill();
}

void TweenRegistry::Finish(TweenCore& t) {
    if (t.killed || t.completed) return;
    // Set before the callback, so calling Complete from `onComplete` does nothing. If the callback
    // kills the tween, the KillNow below returns early and `onKill` does not run again.
    t.completed = true;
    std::function<void()> onComplete = std::move(t.onComplete);
    t.onComplete = nullptr;
    if (onComplete) onComplete();
    KillNow(t);
}

void TweenRegistry::Complete(TweenCore& t) {
    if (t.killed || t.completed || t.sequenced) return;
    if (t.TargetGone()) {
        t.MarkKilled();
        return;
    }
    if (t.Infinite()) t.loops = 1;  // an endless tween completes at the end of one loop
    // Includes the delay: an endless tween with delay 0.5 and duration 2 ends at 2.5.
    const float end = t.TotalSpan();
    t.position = end;
    t.GotoPosition(end);
    if (t.killed) return;
    Finish(t);
}

void TweenRegistry::Kill(TweenCore& t, bool complete) {
    if (t.killed || t.sequenced) return;
    if (complete) {
        Complete(t);
        // Still alive here when Complete refused because the tween is already completed, as in a
        // Kill from its own `onComplete`; it is then killed without completing twice.
        if (t.killed) return;
    }
    KillNow(t);
}

int TweenRegistry::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    auto& r = R();
    // Matches are collected before any callback runs, because a callback may add tweens and
    // reallocate the lists. The result counts these matches.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto* list : {&r.active, &r.added})
        for (const auto& t : *list)
            if (!t->killed && !t->sequenced && match(*t)) hits.push_back(t);
    for (const auto& t : hits) Kill(*t, complete);
    return static_cast<int>(hits.size());
}

int TweenRegistry::KillTarget(uint32_t targetId, bool complete) {
    if (targetId == 0) return 0;
    return KillWhere([targetId](const TweenCore& t) { return t.targetId == targetId; }, complete);
}

int TweenRegistry::KillId(std::string_view id, bool complete) {
    // An empty id would match every tween that was never given one.
    if (id.empty()) return 0;
    return KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenRegistry::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

int TweenRegistry::CompleteTarget(uint32_t targetId) {
    if (targetId == 0) return 0;
    auto& r = R();
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto* list : {&r.active, &r.added})
        for (const auto& t : *list)
            if (!t->killed && !t->sequenced && t->targetId == targetId) hits.push_back(t);
    for (const auto& t : hits) Complete(*t);
    return static_cast<int>(hits.size());
}

bool TweenRegistry::HasTarget(uint32_t targetId) {
    if (targetId == 0) return false;
    auto& r = R();
    // Searches `added` as well, so a tween counts from its creation, before its first step.
    for (const auto* list : {&r.active, &r.added})
        for (const auto& t : *list)
            if (!t->killed && !t->sequenced && t->targetId == targetId && !t->TargetGone()) return true;
    return false;
}

int TweenRegistry::ActiveCount() {
    auto& r = R();
    int n = 0;
    for (const auto* list : {&r.active, &r.added})
        for (const auto& t : *list)
            if (!t->killed && !t->sequenced && !t->TargetGone()) ++n;
    return n;
}

void TweenRegistry::Clear() {
    auto& r = R();
    std::vector<std::shared_ptr<TweenCore>> all;
    all.swap(r.active);
    for (auto& t : r.added) all.push_back(std::move(t));
    r.added.clear();
    for (auto& t : all) t->MarkKilled();
    // During a walk a callback may still be on the stack, so Release is not called then.
    if (r.updating == 0)
        for (auto& t : all) t->Release();
}

}  // namespace engine
