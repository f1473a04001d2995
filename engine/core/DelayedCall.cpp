/*
 * Keeps a list of delayed and repeating calls and runs those whose time has come. Schedule adds a
 * record and hands back only its id, so a handle finds its call by search, and a call that is gone
 * is just not found. Cancelling by handle or owner only sets a flag; Tick skips flagged calls and
 * erases them at its end. The shared list has no lock, so scheduling, cancelling and ticking must
 * not overlap on different threads.
 */
#include "engine/core/DelayedCall.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call {
    uint64_t id = 0;
    std::function<void()> fn;
    double due = 0.0;
    double repeat = 0.0;
    bool realtime = false;
    const Object* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    bool cancelled = false;
};

struct CallState {
    std::vector<std::shared_ptr<Call>> calls;
    uint64_t nextId = 0;
};
CallState& Calls() {
    static CallState s;
    return s;
}

double Now(bool realtime) { return realtime ? Time::unscaledTime() : Time::time(); }

std::shared_ptr<Call> FindCall(uint64_t id) {
    for (auto& c : Calls().calls)
        if (c->id == id) return c;
    return nullptr;
}

}  // namespace

void CallHandle::Cancel() const {
    if (auto c = FindCall(id)) c->cancelled = true;
}

bool CallHandle::IsPending() const {
    auto c = FindCall(id);
    return c && !c->cancelled && (!c->ownerLife || c->ownerLife->alive);
}

CallHandle DelayedCalls::Schedule(std::function<void()> fn, double delaySeconds, double repeatSeconds,
                                  const Object* owner, bool realtime) {
    auto c = std::make_shared<Call>();
    c->id = ++Calls().nextId;
    c->fn = std::move(fn);
    // A negative delay counts as zero. The due time lies on the call's own clock, so Tick has to
    // compare it with that same clock.
    c->due = Now(realtime) + std::max(0.0, delaySeconds);
    c->repeat = repeatSeconds;
    c->realtime = realtime;
    c->owner = owner;
    if (owner) c->ownerLife = owner->Life();
    Calls().calls.push_back(c);
    return CallHandle{c->id};
}

// A null owner matches the calls scheduled without one.
void DelayedCalls::CancelAll(const Object* owner) {
    for (auto& c : Calls().calls)
        if (c->owner == owner) c->cancelled = true;
}

bool DelayedCalls::HasAny(const Object* owner) {
    for (auto& c : Calls().calls)
        if (c->owner == owner && !c->cancelled) return true;
    return false;
}

void DelayedCalls::CancelEverything() { Calls().calls.clear(); }

int DelayedCalls::PendingCount() {
    int n = 0;
    for (auto& c : Calls().calls) n += c->cancelled ? 0 : 1;
    return n;
}

void DelayedCalls::Tick() {
    // Calls run from this separate list because a call may schedule others, which can reallocate
    // the main list. Such new calls wait for the next Tick.
    std::vector<std::shared_ptr<Call>> due;
    for (auto& c : Calls().calls) {
        if (c->cancelled || (c->ownerLife && !c->ownerLife->alive)) {
            c->cancelled = true;
            continue;
        }
        if (Now(c->realtime) >= c->due) due.push_back(c);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });
    for (auto& c : due) {
        // Checked again, since an earlier call of this batch may have cancelled this one or
        // destroyed its owner.
        if (c->cancelled || (c->ownerLife && !c->ownerLife->alive)) continue;
        // Stepping from the old due time, not from now, keeps the rhythm. Due at 1.0 with repeat
        // 0.5 and ticked at 2.2, the call runs once and is due at 1.5, so the next Tick runs it
        // again. A one-shot is flagged before it runs, so it is dropped even if it throws.
        if (c->repeat > 0.0) c->due += c->repeat;
        else c->cancelled = true;
        try {
            auto fn = c->fn;  // the call may cancel itself
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("[DelayedCalls] call failed: ") + e.what());
        }
    }
    std::erase_if(Calls().calls, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine
