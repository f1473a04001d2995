/*
 * Runs coroutines in steps driven by the frame. Start registers a shared state and runs the first
 * step; an awaiter then stores a WaitState in the promise, and Tick or TickEndOfFrame resumes the
 * routine once that wait is met. Finishing destroys the coroutine frame but only marks the state
 * done, so handles and waiting routines can still query it. Compact later drops done states from
 * the list.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    // Lets OwnerGone test the owner without touching `owner`, which may dangle by then. Null for a
    // routine without owner.
    std::shared_ptr<ObjectLife> ownerLife;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    uint64_t id = 0;
    // The routine this one awaits through `co_await Child()`: part of this routine, so it stops with it.
    std::shared_ptr<RoutineState> nested;
};

}  // namespace detail

namespace {

using detail::RoutineState;
using detail::WaitKind;

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineState>> routines;
    uint64_t nextId = 0;
};
SchedulerState& Sched() {
    static SchedulerState s;
    return s;
}

void Stop(RoutineState& s);

void Finish(RoutineState& s) {
    if (s.done) return;
    s.done = true;
    if (s.handle) {
        // The handle is cleared and `done` set before destroy(), because destructors of the
        // routine's locals may call Stop on this same state again.
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
    if (auto nested = std::move(s.nested)) Stop(*nested);
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->running || !s->handle) return;
    // Drops the old wait and its predicate. A step that suspends without setting a new one stays
    // at None and is resumed by the next Tick.
    s->handle.promise().wait = {};
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stopRequested) Finish(*s);
}

void Stop(RoutineState& s) {
    if (s.done) return;
    // A frame cannot be destroyed while it executes, so a routine that stops itself runs on to its
    // next suspension, where Resume finishes it.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Finish(s);
}

bool OwnerGone(const RoutineState& s) { return s.ownerLife && !s.ownerLife->alive; }

bool Ready(const detail::WaitState& w) {
    const int frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return frame > w.setFrame;
        case WaitKind::EndOfFrame: return false;
        // The frame test comes first: WaitForSeconds(0) set in frame 10 resumes in frame 11 at the
        // earliest, never within the same frame.
        case WaitKind::ScaledSeconds: return frame > w.setFrame && Time::time() >= w.until;
        case WaitKind::RealSeconds: return frame > w.setFrame && Time::unscaledTime() >= w.until;
        case WaitKind::Until:
        case WaitKind::Child: return frame > w.setFrame && (!w.predicate || w.predicate());
    }
    return true;
}

void Compact() {
    auto& v = Sched().routines;
    std::erase_if(v, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

}  // namespace

// Returning normally takes the routine to its final suspension, so a failed routine counts as done
// and a parent awaiting it simply continues.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Coroutine] routine failed: ") + e.what());
    } catch (...) {
        Log::Error("[Coroutine] routine failed");
    }
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

bool Routine::Awaiter::await_suspend(Routine::Handle parent) {
    Component* owner = nullptr;
    if (auto ps = parent.promise().state.lock()) owner = ps->ownerLife && ps->ownerLife->alive ? ps->owner : nullptr;
    started = Coroutines::Start(std::move(child), owner);
    // The child ended in its first step; returning false lets the parent go on without suspending.
    if (started.IsDone()) return false;
    // Finish follows this link, so a stop requested while the child took its first step still
    // reaches the child once the parent suspends.
    if (auto ps = parent.promise().state.lock()) ps->nested = started.state_;
    detail::WaitState w;
    w.kind = WaitKind::Child;
    w.setFrame = Time::frameCount() - 1;  // a child that ends this frame releases the parent at once
    auto cs = started.state_;
    w.predicate = [cs] { return cs->done; };
    Coroutines::SetWait(parent, std::move(w));
    return true;
}

bool Coroutine::IsRunning() const { return state_ && !state_->done; }
void Coroutine::Stop() const {
    if (state_) engine::Stop(*state_);
}
uint64_t Coroutine::Id() const { return state_ ? state_->id : 0; }
Coroutine::Awaiter Coroutine::operator co_await() const { return Awaiter{state_}; }
bool Coroutine::Awaiter::await_ready() const { return !state || state->done; }
// Unlike `co_await Child()`, this sets no `nested` link: stopping the waiting routine leaves the
// awaited one running.
void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
    detail::WaitState w;
    w.kind = WaitKind::Child;
    w.setFrame = Time::frameCount() - 1;
    auto cs = state;
    w.predicate = [cs] { return cs->done; };
    Coroutines::SetWait(h, std::move(w));
}

Coroutine Coroutines::Start(Routine routine, Component* owner) {
    auto handle = routine.Release();
    if (!handle) return Coroutine();
    auto s = std::make_shared<RoutineState>();
    s->handle = handle;
    s->owner = owner;
    if (owner) s->ownerLife = owner->Life();
    s->id = ++Sched().nextId;
    // Must be set before Resume, since a child awaited in the first step finds its owner through
    // it.
    handle.promise().state = s;
    Sched().routines.push_back(s);
    Resume(s);  // the first step runs now, up to its first suspension
    return Coroutine(s);
}

void Coroutines::StopAll(const Component* owner) {
    // Without this check, null would match all routines that have no owner.
    if (!owner) return;
    for (auto& s : Sched().routines)
        if (s->owner == owner && !s->done) Stop(*s);
}

void Coroutines::StopAllEverywhere() {
    // Iterates a copy, since destroying a frame may start routines; those are not stopped here.
    auto all = Sched().routines;
    for (auto& s : all) Stop(*s);
    Compact();
}

int Coroutines::RunningCount() {
    int n = 0;
    for (auto& s : Sched().routines) n += s->done ? 0 : 1;
    return n;
}

void Coroutines::Tick() {
    // Steps may start routines and grow the list, so a copy is walked; newcomers are first looked
    // at in the next call.
    const auto snapshot = Sched().routines;
    for (const auto& s : snapshot) {
        if (s->done) continue;
        if (OwnerGone(*s)) {
            Stop(*s);
            continue;
        }
        if (!s->handle || !Ready(s->handle.promise().wait)) continue;
        Resume(s);
    }
    Compact();
}

void Coroutines::TickEndOfFrame() {
    const auto snapshot = Sched().routines;
    for (const auto& s : snapshot) {
        if (s->done || !s->handle) continue;
        if (OwnerGone(*s)) {
            Stop(*s);
            continue;
        }
        // A routine that awaits EndOfFrame again in this step is not visited twice, so it waits
        // for the next call.
        if (s->handle.promise().wait.kind == WaitKind::EndOfFrame) Resume(s);
    }
    Compact();
}

void Coroutines::SetWait(std::coroutine_handle<> h, detail::WaitState wait) {
    auto typed = Routine::Handle::from_address(h.address());
    // Zero means unset, as WaitForTask leaves it. Child waits are exempt: in frame 1 they store 1
    // - 1 = 0 on purpose, and replacing it with 1 would hold the parent for another frame.
    if (wait.setFrame == 0 && wait.kind != WaitKind::Child) wait.setFrame = Time::frameCount();
    typed.promise().wait = std::move(wait);
}

namespace {
detail::WaitState MakeWait(WaitKind kind, double until = 0.0) {
    detail::WaitState w;
    w.kind = kind;
    w.setFrame = Time::frameCount();
    w.until = until;
    return w;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { Coroutines::SetWait(h, MakeWait(WaitKind::NextFrame)); }
void EndOfFrame::await_suspend(Routine::Handle h) const { Coroutines::SetWait(h, MakeWait(WaitKind::EndOfFrame)); }
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is fixed once: awaiting 1.5 seconds at time 3.0 gives 4.5, and the first later
    // frame at or past that resumes.
    Coroutines::SetWait(h, MakeWait(WaitKind::ScaledSeconds, Time::time() + seconds));
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Coroutines::SetWait(h, MakeWait(WaitKind::RealSeconds, Time::unscaledTime() + seconds));
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto w = MakeWait(WaitKind::Until);
    w.predicate = predicate;
    Coroutines::SetWait(h, std::move(w));
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    auto w = MakeWait(WaitKind::Until);
    auto p = predicate;
    // `p` is not empty here, because await_ready lets an empty predicate through without
    // suspending.
    w.predicate = [p] { return !p(); };
    Coroutines::SetWait(h, std::move(w));
}

double RealtimeNow() { return Time::unscaledTime(); }
double ScaledNow() { return Time::time(); }

}  // namespace engine
