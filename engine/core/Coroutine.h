#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Child };

struct RoutineState;

struct WaitState {
    WaitKind kind = WaitKind::None;
    int setFrame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
};

}  // namespace detail

// The return type of a coroutine function: `Routine Fade() { co_await WaitForSeconds(1); }`.
// Nothing runs until it is started (Component::StartCoroutine or Coroutines::Start).
class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        std::weak_ptr<detail::RoutineState> state;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // `co_await Child()` inside a routine starts the child with the same owner and waits for it.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

// A started routine. Stoppable; `co_await` on it waits until it finishes.
class Coroutine {
public:
    Coroutine() = default;
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    void Stop() const;
    uint64_t Id() const;
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class Coroutines;
    friend struct Routine::Awaiter;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

// Scheduler of all routines. Resumes waiting routines once per frame (end-of-frame waits in
// their own phase). A routine whose owner is destroyed or deactivated is stopped.
class Coroutines {
public:
    static Coroutine Start(Routine routine, Component* owner = nullptr);
    static void StopAll(const Component* owner);
    static void StopAllEverywhere();
    static int RunningCount();
    // Frame phases (called by World).
    static void Tick();
    static void TickEndOfFrame();

    // Used by awaiters.
    static void SetWait(std::coroutine_handle<> h, detail::WaitState wait);
};

// Awaitables.
struct WaitWhileAwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitWhileAwaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct EndOfFrame : WaitWhileAwaitBase {
    void await_suspend(Routine::Handle h) const;
};
// Scaled game time (a time scale of 0 holds it).
struct WaitForSeconds : WaitWhileAwaitBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};
// Real time, independent of the time scale.
struct WaitForSecondsRealtime : WaitWhileAwaitBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};
// Checked once per frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until `task` is done or `timeoutSeconds` of real time have passed; the result tells
// whether it finished. The task keeps running after a timeout.
template <class T>
struct WaitForTask {
    WaitForTask(Task<T> t, double timeoutSeconds = -1.0) : task(std::move(t)), timeout(timeoutSeconds) {}
    Task<T> task;
    double timeout;
    bool await_ready() const { return task.IsCompleted(); }
    void await_suspend(Routine::Handle h) const;
    bool await_resume() const { return task.IsCompleted(); }
};

template <class T>
auto operator co_await(Task<T> task) {
    return WaitForTask<T>(std::move(task));
}

struct Routine::Awaiter {
    Routine child;
    Coroutine started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
    std::shared_ptr<detail::RoutineState> state;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

double RealtimeNow();
double ScaledNow();

template <class T>
void WaitForTask<T>::await_suspend(Routine::Handle h) const {
    detail::WaitState w;
    w.kind = detail::WaitKind::Until;
    Task<T> t = task;
    if (timeout >= 0.0) {
        const double deadline = RealtimeNow() + timeout;
        w.predicate = [t, deadline] { return t.IsCompleted() || RealtimeNow() >= deadline; };
    } else {
        w.predicate = [t] { return t.IsCompleted(); };
    }
    Coroutines::SetWait(h, std::move(w));
}

}  // namespace engine
