#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace Game::Online {

// A task that completes (on the main thread) with `fn(done)` once `task` is done, whatever
// its outcome: the services turn every failure into their stated result this way.
template <class T, class Fn>
auto Settle(const engine::Task<T>& task, Fn fn) -> engine::Task<std::invoke_result_t<Fn, const engine::Task<T>&>> {
    using U = std::invoke_result_t<Fn, const engine::Task<T>&>;
    engine::TaskCompletionSource<U> tcs;
    task.ContinueWith([tcs, fn = std::move(fn)](const engine::Task<T>& done) mutable { tcs.TrySetResult(fn(done)); });
    return tcs.GetTask();
}

}  // namespace Game::Online
