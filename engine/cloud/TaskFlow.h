#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace engine::cloud {

namespace detail {
template <class T>
struct TaskValue;
template <class T>
struct TaskValue<Task<T>> {
    using type = T;
};
}  // namespace detail

// Completes `target` as `source` completed.
template <class T>
void Forward(const Task<T>& source, TaskCompletionSource<T> target) {
    if (source.IsCompletedSuccessfully()) target.TrySetResult(source.Result());
    else if (source.IsFaulted()) target.TrySetError(source.Error(), source.ErrorCode());
    else target.TrySetCanceled();
}

// When `task` is done, runs `next(task)` on the main thread; the answer is the task `next`
// returns. Chains cloud calls without blocking.
template <class T, class Next>
auto Then(const Task<T>& task, Next next) -> std::invoke_result_t<Next, const Task<T>&> {
    using Result = std::invoke_result_t<Next, const Task<T>&>;
    using U = typename detail::TaskValue<Result>::type;
    TaskCompletionSource<U> tcs;
    task.ContinueWith([tcs, next = std::move(next)](const Task<T>& done) mutable {
        Result follow = next(done);
        follow.ContinueWith([tcs](const Result& f) mutable { Forward(f, tcs); });
    });
    return tcs.GetTask();
}

}  // namespace engine::cloud
