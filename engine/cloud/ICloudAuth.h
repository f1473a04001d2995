#pragma once
#include <optional>
#include <string>

#include "engine/cloud/AuthCredential.h"
#include "engine/cloud/CloudUser.h"
#include "engine/core/Task.h"

namespace engine::cloud {

// A cloud authentication service with one shared client. The signed-in user is kept across
// restarts. Every operation but the reads and SignOut is asynchronous with its continuations
// on the main thread; failures end the task faulted with an AuthError code and its words.
class ICloudAuth {
public:
    virtual ~ICloudAuth() = default;

    virtual std::optional<CloudUser> CurrentUser() const = 0;
    std::string CurrentUid() const {
        auto u = CurrentUser();
        return u ? u->uid : std::string();
    }

    // A new anonymous account, signed in.
    virtual Task<CloudUser> SignInAnonymously() = 0;
    virtual Task<CloudUser> SignInWithEmailAndPassword(const std::string& email, const std::string& password) = 0;
    // A new e-mail account, signed in.
    virtual Task<CloudUser> CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) = 0;
    // Signs in to the account of the credential; a Google credential of an unknown account
    // creates that account.
    virtual Task<CloudUser> SignInWithCredential(const AuthCredential& credential) = 0;
    // The account the credential proves, without signing in or changing the signed-in user;
    // faulted as a sign-in with it would be (wrong password, unknown account, bad token).
    virtual Task<CloudUser> VerifyCredential(const AuthCredential& credential) = 0;
    // Adds the credential to the signed-in account (which keeps its id).
    virtual Task<CloudUser> LinkWithCredential(const AuthCredential& credential) = 0;
    virtual void SignOut() = 0;
    // Deletes the signed-in account, its document users/{uid} with it, and signs out.
    virtual Task<Void> DeleteCurrentUser() = 0;
};

}  // namespace engine::cloud
