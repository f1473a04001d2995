#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;

// Handle of a delayed or repeating call; Cancel is safe at any time, also from the call itself.
struct CallHandle {
    uint64_t id = 0;
    void Cancel() const;
    bool IsPending() const;
    explicit operator bool() const { return IsPending(); }
};

// Calls run in the coroutine phase of a frame, in due-time order (ties by scheduling order).
class DelayedCalls {
public:
    // `owner` (optional): the call is dropped once the owner is destroyed.
    // `repeatSeconds` > 0 repeats; `realtime` uses unscaled time instead of the scaled clock.
    static CallHandle Schedule(std::function<void()> fn, double delaySeconds, double repeatSeconds = 0.0,
                               const Object* owner = nullptr, bool realtime = false);
    static void CancelAll(const Object* owner);
    static bool HasAny(const Object* owner);
    static void CancelEverything();
    static int PendingCount();
    static void Tick();
};

}  // namespace engine
