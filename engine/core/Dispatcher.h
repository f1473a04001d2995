#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Queue of callbacks that run on the main thread during the next frame. Post is thread-safe.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> fn);
    // Runs what was posted before the call; callbacks posted meanwhile wait for the next drain.
    static int Drain();
    static bool IsMainThread();
    // Marks the calling thread as the main thread (done by World at start).
    static void BindToCurrentThread();
    static size_t PendingCount();
    static void Clear();
};

}  // namespace engine
