/*
 * Answers sign-in requests from one process-wide account and one optional pending failure, both
 * guarded by a mutex. RequestIdToken copies that state under the lock and then posts the answer to
 * the main thread, so a later SetAccount or Reset does not alter a request already made.
 */
#include "engine/cloud/GoogleSignInStandIn.h"

#include <mutex>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"

namespace engine::cloud {
namespace {
struct StandInState {
    std::mutex mutex;
    GoogleSignInStandIn::Account account;
    std::optional<std::string> failNext;
};
StandInState& StandIn() {
    // Built on first use; the language makes this initialization thread-safe.
    static StandInState s;
    return s;
}
}  // namespace

Task<std::string> GoogleSignInStandIn::RequestIdToken() {
    StandInState& s = StandIn();
    Account account;
    std::optional<std::string> fail;
    {
        std::lock_guard lock(s.mutex);
        account = s.account;
        // The swap takes the pending error and leaves none behind, so one FailNextRequest fails
        // exactly one request.
        fail.swap(s.failNext);
    }
    TaskCompletionSource<std::string> tcs;
    auto cloud = CloudServices::Embedded();
    // Answer through the dispatcher, as the phone's sign-in answers from outside the frame.
    MainThreadDispatcher::Post([tcs, cloud, account, fail]() mutable {
        // The requested failure is checked first, so it is reported even when no embedded cloud
        // runs.
        if (fail) tcs.TrySetError(*fail);
        else if (!cloud) tcs.TrySetError("Google sign-in is not available");
        else tcs.TrySetResult(cloud->IssueGoogleIdToken(account.subject, account.email, account.displayName));
    });
    return tcs.GetTask();
}

void GoogleSignInStandIn::SetAccount(Account account) {
    std::lock_guard lock(StandIn().mutex);
    StandIn().account = std::move(account);
}

GoogleSignInStandIn::Account GoogleSignInStandIn::CurrentAccount() {
    std::lock_guard lock(StandIn().mutex);
    return StandIn().account;
}

void GoogleSignInStandIn::FailNextRequest(std::string error) {
    std::lock_guard lock(StandIn().mutex);
    StandIn().failNext = std::move(error);
}

void GoogleSignInStandIn::Reset() {
    std::lock_guard lock(StandIn().mutex);
    StandIn().account = Account{};
    StandIn().failNext.reset();
}

}  // namespace engine::cloud
