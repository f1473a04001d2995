#pragma once
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace engine::cloud {

// The desktop stand-in of the phone's Google sign-in: it "signs in" the local Google account
// and answers with an ID token that the embedded cloud accepts. Tests choose the account or
// make the next request fail.
class GoogleSignInStandIn {
public:
    struct Account {
        std::string subject = "local-google-account";
        std::string email = "player@example.com";
        std::string displayName = "Player";
    };

    // An ID token for the current account; faulted when no embedded cloud runs or a failure
    // was asked for. Continuations run on the main thread.
    static Task<std::string> RequestIdToken();

    static void SetAccount(Account account);
    static Account CurrentAccount();
    // The next request fails with this error text.
    static void FailNextRequest(std::string error);
    static void Reset();
};

}  // namespace engine::cloud
