#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/Outcome.h"

namespace engine::cloud {

class EmbeddedCloud;
class SqliteStore;
struct StoredAccount;

// The authentication service of the embedded cloud. Passwords are kept only as Argon2id hashes.
class EmbeddedAuth : public ICloudAuth {
public:
    explicit EmbeddedAuth(std::shared_ptr<EmbeddedCloud> cloud);

    std::optional<CloudUser> CurrentUser() const override;
    Task<CloudUser> SignInAnonymously() override;
    Task<CloudUser> SignInWithEmailAndPassword(const std::string& email, const std::string& password) override;
    Task<CloudUser> CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) override;
    Task<CloudUser> SignInWithCredential(const AuthCredential& credential) override;
    Task<CloudUser> VerifyCredential(const AuthCredential& credential) override;
    Task<CloudUser> LinkWithCredential(const AuthCredential& credential) override;
    void SignOut() override;
    Task<Void> DeleteCurrentUser() override;

    static CloudUser ToUser(const StoredAccount& account);

    // The device's session, kept as a hosted SDK keeps its signed-in user across app starts: a
    // random token in the device's session file (owner-only, never logged), and in the cloud
    // only the token's hash with the account it opens. Worker thread only.
    // Makes `uid` the account this device resumes; the device's previous token is revoked. A
    // session file that cannot be written leaves the sign-in to this run (one warning).
    static Outcome<bool> BeginSession(EmbeddedCloud& cloud, SqliteStore& store, const std::string& uid);
    // Revokes the device's token and removes its file.
    static void EndSession(EmbeddedCloud& cloud, SqliteStore& store);
    // The account the device's token opens, if it still exists (a stale token is dropped); an
    // older file's single kept account is carried over into a session of this device.
    static std::optional<CloudUser> ResumeSession(EmbeddedCloud& cloud, SqliteStore& store);
    // "name@domain.tld" with no blanks: one '@', a non-empty local part, a dotted domain.
    static bool IsWellFormedEmail(const std::string& email);
    static constexpr size_t MinPasswordLength = 6;

private:
    std::shared_ptr<EmbeddedCloud> cloud_;
};

}  // namespace engine::cloud
