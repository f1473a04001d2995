#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/ICloudAuth.h"

namespace engine::cloud {

class EmbeddedCloud;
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
    // "name@domain.tld" with no blanks: one '@', a non-empty local part, a dotted domain.
    static bool IsWellFormedEmail(const std::string& email);
    static constexpr size_t MinPasswordLength = 6;

private:
    std::shared_ptr<EmbeddedCloud> cloud_;
};

}  // namespace engine::cloud
