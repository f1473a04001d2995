#include "engine/core/Dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct DispatchState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::thread::id mainThread = std::this_thread::get_id();
};
DispatchState& Dispatch() {
    static DispatchState s;
    return s;
}
// The state records the thread that first touches it as the main thread. Touch it during static
// initialisation, which runs on the process's main thread, so that a worker thread posting a
// task's continuation before the first frame can never be taken for the main thread.
const bool g_boundAtStartup = (Dispatch(), true);
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> fn) {
    if (!fn) return;
    auto& s = Dispatch();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(fn));
}

int MainThreadDispatcher::Drain() {
    auto& s = Dispatch();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("[MainThreadDispatcher] callback failed: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThreadDispatcher::IsMainThread() { return std::this_thread::get_id() == Dispatch().mainThread; }

void MainThreadDispatcher::BindToCurrentThread() { Dispatch().mainThread = std::this_thread::get_id(); }

size_t MainThreadDispatcher::PendingCount() {
    auto& s = Dispatch();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThreadDispatcher::Clear() {
    auto& s = Dispatch();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
}

}  // namespace engine
