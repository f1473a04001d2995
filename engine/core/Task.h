#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Dispatcher.h"

namespace engine {

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

struct Void {};

template <class T>
class Task;

namespace detail {
template <class T>
struct TaskState {
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    std::optional<T> value;
    std::string error;
    int errorCode = 0;
    // Each takes the finished task; none holds the state itself, so a task that never completes
    // frees its state and its continuations with its last handle.
    std::vector<std::function<void(const Task<T>&)>> continuations;
};
}  // namespace detail

// Result of an asynchronous operation. Completion may happen on any thread; continuations
// always run later on the main thread, through the dispatcher, never inside `ContinueWith` or
// inside the completing call, even when the task is already done.
template <class T = Void>
class Task {
public:
    Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

    static Task FromResult(T value) {
        Task t;
        t.state_->status = TaskStatus::Completed;
        t.state_->value = std::move(value);
        return t;
    }
    static Task FromError(std::string message, int code = 0) {
        Task t;
        t.state_->status = TaskStatus::Faulted;
        t.state_->error = std::move(message);
        t.state_->errorCode = code;
        return t;
    }
    static Task Canceled() {
        Task t;
        t.state_->status = TaskStatus::Canceled;
        return t;
    }

    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // Valid once completed successfully.
    const T& Result() const {
        std::lock_guard lock(state_->mutex);
        return *state_->value;
    }
    std::optional<T> TryResult() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }
    std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    int ErrorCode() const {
        std::lock_guard lock(state_->mutex);
        return state_->errorCode;
    }

    // Runs `fn(task)` on the main thread once the task is done. Never at once: a task already
    // done queues `fn` on the dispatcher like one that completes later, so the code after this
    // call always runs before `fn`.
    void ContinueWith(std::function<void(const Task&)> fn) const {
        auto post = [fn = std::move(fn)](const Task& done) {
            MainThreadDispatcher::Post([fn, done] { fn(done); });
        };
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Pending) {
                state_->continuations.push_back(std::move(post));
                return;
            }
        }
        post(*this);
    }

    bool operator==(const Task& o) const { return state_ == o.state_; }

private:
    template <class U> friend class TaskCompletionSource;
    std::shared_ptr<detail::TaskState<T>> state_;
};

// The producer side of a Task. Thread-safe; the first completion wins.
template <class T = Void>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return task_; }
    bool TrySetResult(T value) {
        return Complete([&](detail::TaskState<T>& s) {
            s.status = TaskStatus::Completed;
            s.value = std::move(value);
        });
    }
    bool TrySetError(std::string message, int code = 0) {
        return Complete([&](detail::TaskState<T>& s) {
            s.status = TaskStatus::Faulted;
            s.error = std::move(message);
            s.errorCode = code;
        });
    }
    bool TrySetCanceled() {
        return Complete([](detail::TaskState<T>& s) { s.status = TaskStatus::Canceled; });
    }

private:
    template <class Fn>
    bool Complete(Fn&& set) {
        std::vector<std::function<void(const Task<T>&)>> continuations;
        {
            std::lock_guard lock(task_.state_->mutex);
            if (task_.state_->status != TaskStatus::Pending) return false;
            set(*task_.state_);
            continuations.swap(task_.state_->continuations);
        }
        for (auto& c : continuations) c(task_);
        return true;
    }
    Task<T> task_;
};

}  // namespace engine
