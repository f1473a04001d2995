#include "engine/cloud/EmbeddedAuth.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/SqliteStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::cloud {
namespace {

using Domain = EmbeddedCloud::Domain;
using UserOutcome = Outcome<CloudUser>;

template <class T = CloudUser>
Outcome<T> Fail(AuthError code, const std::string& text) {
    return Outcome<T>::Fail(code, text);
}

const char* kInvalidEmail = "invalid email: the e-mail address is badly formatted";
const char* kWrongPassword = "wrong password: the password is invalid for this account";
const char* kUserNotFound = "user not found: there is no account for this e-mail address";
const char* kWeakPassword = "weak password: the password must be at least 6 characters long";
const char* kEmailInUse = "email already in use: the e-mail address is already used by another account";
const char* kCredentialInUse =
    "credential-already-in-use: this credential is already associated with a different user account";
const char* kNotAllowed = "operation not allowed: this sign-in provider is not enabled";
const char* kInvalidCredential = "invalid credential: the supplied credential is malformed or has expired";
const char* kNoUser = "no signed-in user: this operation needs a signed-in user";
const char* kAlreadyLinked = "provider already linked: the account already has a credential of this provider";
const char* kTooManyRequests =
    "too many requests: sign-in with this e-mail address is paused after repeated failed attempts; try again later";

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A 28-character account id of letters and digits.
std::string NewUid() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string uid(28, 'x');
    for (char& c : uid) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return uid;
}

std::optional<std::string> HashPassword(const std::string& password, PasswordHashCost cost) {
    char hash[crypto_pwhash_STRBYTES];
    const unsigned long long ops =
        cost == PasswordHashCost::Minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = cost == PasswordHashCost::Minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(hash);
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Finds the account of `email` and checks its password, under the cloud's slow-down of
// repeated wrong passwords: a refused address is not checked at all.
Outcome<StoredAccount> CheckPassword(EmbeddedCloud& cloud, SqliteStore& store, const std::string& email,
                                     const std::string& password, int64_t nowMs) {
    if (!EmbeddedAuth::IsWellFormedEmail(email)) return Fail<StoredAccount>(AuthError::InvalidEmail, kInvalidEmail);
    const std::string key = Lower(email);
    auto found = store.FindAccountByEmail(key);
    if (!found.Succeeded()) return Outcome<StoredAccount>::FailFrom(found);
    if (!*found.value) return Fail<StoredAccount>(AuthError::UserNotFound, kUserNotFound);
    if (cloud.PasswordAttemptRefusedUntil(key, nowMs))
        return Fail<StoredAccount>(AuthError::TooManyRequests, kTooManyRequests);
    const bool right = VerifyPassword((*found.value)->passwordHash, password);
    cloud.RecordPasswordAttempt(key, right, nowMs);
    if (!right) return Fail<StoredAccount>(AuthError::WrongPassword, kWrongPassword);
    return Outcome<StoredAccount>::Ok(std::move(**found.value));
}

// Makes `uid` the signed-in account, in the device's session and in the cloud's memory.
UserOutcome SignInAs(EmbeddedCloud& cloud, SqliteStore& store, const std::string& uid) {
    auto account = store.FindAccountByUid(uid);
    if (!account.Succeeded()) return UserOutcome::FailFrom(account);
    if (!*account.value) return Fail(AuthError::UserNotFound, kUserNotFound);
    auto saved = EmbeddedAuth::BeginSession(cloud, store, uid);
    if (!saved.Succeeded()) return UserOutcome::FailFrom(saved);
    CloudUser user = EmbeddedAuth::ToUser(**account.value);
    cloud.SetCurrentUser(user);
    return UserOutcome::Ok(std::move(user));
}

// ---- the device's session file ----

constexpr size_t kTokenBytes = 32;

std::string NewSessionToken() {
    unsigned char raw[kTokenBytes];
    randombytes_buf(raw, sizeof raw);
    std::string out(sodium_base64_ENCODED_LEN(sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(raw, sizeof raw);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string HashToken(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool IsTokenText(const std::string& text) {
    if (text.size() < 40 || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// The token the device keeps; nothing when there is no file or it holds no token. A link in the
// file's place is not followed.
std::optional<std::string> ReadSessionToken(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    char buffer[128];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    std::string text(buffer, static_cast<size_t>(n));
    sodium_memzero(buffer, sizeof buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!IsTokenText(text)) return std::nullopt;
    return text;
}

// Writes the token through an owner-only temporary file renamed into place. The folder is the
// cloud's own and is not made again: a data folder removed meanwhile stays removed.
bool WriteSessionToken(const std::filesystem::path& file, const std::string& token) {
    std::error_code ec;
    const std::filesystem::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    const std::string text = token + "\n";
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

}  // namespace

Outcome<bool> EmbeddedAuth::BeginSession(EmbeddedCloud& cloud, SqliteStore& store, const std::string& uid) {
    const std::string token = NewSessionToken();
    const std::string hash = HashToken(token);
    auto inserted = store.InsertSession(hash, uid, Clock::UtcNowSeconds());
    if (!inserted.Succeeded()) return inserted;
    const std::string previous = cloud.SessionTokenHash();
    if (!WriteSessionToken(cloud.SessionFile(), token)) {
        // The next start must not resume the account signed in before.
        store.DeleteSession(hash);
        EndSession(cloud, store);
        Log::Warning("[EmbeddedCloud] The session file could not be written; this sign-in lasts until the app ends.");
        return Outcome<bool>::Ok(true);
    }
    cloud.SessionTokenHash() = hash;
    if (!previous.empty() && previous != hash) store.DeleteSession(previous);
    store.ClearLegacySession();
    return Outcome<bool>::Ok(true);
}

void EmbeddedAuth::EndSession(EmbeddedCloud& cloud, SqliteStore& store) {
    std::string& hash = cloud.SessionTokenHash();
    if (!hash.empty()) store.DeleteSession(hash);
    hash.clear();
    store.ClearLegacySession();
    std::error_code ec;
    std::filesystem::remove(cloud.SessionFile(), ec);
}

std::optional<CloudUser> EmbeddedAuth::ResumeSession(EmbeddedCloud& cloud, SqliteStore& store) {
    std::error_code ec;
    if (auto token = ReadSessionToken(cloud.SessionFile())) {
        const std::string hash = HashToken(*token);
        auto uid = store.FindSessionUid(hash);
        if (!uid.Succeeded()) return std::nullopt;  // unanswered: the file stays for the next start
        if (*uid.value) {
            auto account = store.FindAccountByUid(**uid.value);
            if (!account.Succeeded()) return std::nullopt;
            if (*account.value) {
                cloud.SessionTokenHash() = hash;
                return ToUser(**account.value);
            }
        }
        // Revoked, or its account is gone.
        store.DeleteSession(hash);
        std::filesystem::remove(cloud.SessionFile(), ec);
        return std::nullopt;
    }
    auto legacy = store.ReadLegacySessionUid();
    if (!legacy) return std::nullopt;
    auto account = store.FindAccountByUid(*legacy);
    if (!account.Succeeded()) return std::nullopt;
    if (!*account.value) {
        store.ClearLegacySession();
        return std::nullopt;
    }
    BeginSession(cloud, store, *legacy);
    return ToUser(**account.value);
}

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<EmbeddedCloud> cloud) : cloud_(std::move(cloud)) {}

CloudUser EmbeddedAuth::ToUser(const StoredAccount& a) {
    CloudUser u;
    u.uid = a.uid;
    u.email = a.email;
    u.displayName = a.displayName;
    u.photoUrl = a.photoUrl;
    u.isAnonymous = a.anonymous;
    if (!a.passwordHash.empty()) u.providers.push_back(AuthCredential::PasswordProvider);
    for (const auto& p : a.providers) u.providers.push_back(p);
    return u;
}

bool EmbeddedAuth::IsWellFormedEmail(const std::string& email) {
    if (email.size() > 254) return false;
    for (unsigned char c : email)
        if (c <= ' ' || c == 0x7f) return false;
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = email.substr(at + 1);
    const size_t dot = domain.find('.');
    return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

std::optional<CloudUser> EmbeddedAuth::CurrentUser() const { return cloud_->CurrentUser(); }

Task<CloudUser> EmbeddedAuth::SignInAnonymously() {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const int64_t now = Clock::UtcNowSeconds();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, now](SqliteStore& store) {
        StoredAccount a;
        a.uid = NewUid();
        a.anonymous = true;
        a.createdAt = now;
        auto inserted = store.InsertAccount(a);
        if (!inserted.Succeeded()) return UserOutcome::FailFrom(inserted);
        return SignInAs(*cloud, store, a.uid);
    });
}

Task<CloudUser> EmbeddedAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password) {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const int64_t nowMs = Clock::UtcNowMilliseconds();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, email, password, nowMs](SqliteStore& store) {
        auto account = CheckPassword(*cloud, store, email, password, nowMs);
        if (!account.Succeeded()) return UserOutcome::FailFrom(account);
        return SignInAs(*cloud, store, account.value->uid);
    });
}

Task<CloudUser> EmbeddedAuth::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const int64_t now = Clock::UtcNowSeconds();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, email, password, now](SqliteStore& store) {
        if (!IsWellFormedEmail(email)) return Fail(AuthError::InvalidEmail, kInvalidEmail);
        if (password.size() < MinPasswordLength) return Fail(AuthError::WeakPassword, kWeakPassword);
        auto found = store.FindAccountByEmail(Lower(email));
        if (!found.Succeeded()) return UserOutcome::FailFrom(found);
        if (*found.value) return Fail(AuthError::EmailAlreadyInUse, kEmailInUse);
        auto hash = HashPassword(password, cloud->HashCost());
        if (!hash) return Fail(AuthError::Failure, "internal error: the password could not be hashed");
        StoredAccount a;
        a.uid = NewUid();
        a.email = Lower(email);
        a.passwordHash = *hash;
        a.createdAt = now;
        auto inserted = store.InsertAccount(a);
        if (!inserted.Succeeded()) return UserOutcome::FailFrom(inserted);
        return SignInAs(*cloud, store, a.uid);
    });
}

Task<CloudUser> EmbeddedAuth::SignInWithCredential(const AuthCredential& credential) {
    if (credential.provider == AuthCredential::PasswordProvider)
        return SignInWithEmailAndPassword(credential.email, credential.password);
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const int64_t now = Clock::UtcNowSeconds();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, credential, now](SqliteStore& store) {
        if (credential.provider != AuthCredential::GoogleProvider) return Fail(AuthError::OperationNotAllowed, kNotAllowed);
        auto identity = cloud->VerifyGoogleIdToken(credential.idToken);
        if (!identity) return Fail(AuthError::InvalidCredential, kInvalidCredential);
        auto owner = store.FindUidByProvider(AuthCredential::GoogleProvider, identity->subject);
        if (!owner.Succeeded()) return UserOutcome::FailFrom(owner);
        if (*owner.value) return SignInAs(*cloud, store, **owner.value);
        // A Google account seen for the first time gets a new account of its own.
        StoredAccount a;
        a.uid = NewUid();
        a.displayName = identity->displayName;
        a.createdAt = now;
        auto result = store.InTransaction([&]() -> Outcome<bool> {
            if (!identity->email.empty()) {
                auto taken = store.FindAccountByEmail(Lower(identity->email));
                if (!taken.Succeeded()) return Outcome<bool>::FailFrom(taken);
                if (!*taken.value) a.email = Lower(identity->email);
            }
            auto inserted = store.InsertAccount(a);
            if (!inserted.Succeeded()) return inserted;
            return store.LinkProvider(AuthCredential::GoogleProvider, identity->subject, a.uid);
        });
        if (!result.Succeeded()) return UserOutcome::FailFrom(result);
        return SignInAs(*cloud, store, a.uid);
    });
}

Task<CloudUser> EmbeddedAuth::VerifyCredential(const AuthCredential& credential) {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const int64_t nowMs = Clock::UtcNowMilliseconds();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, credential, nowMs](SqliteStore& store) {
        if (credential.provider == AuthCredential::PasswordProvider) {
            auto account = CheckPassword(*cloud, store, credential.email, credential.password, nowMs);
            if (!account.Succeeded()) return UserOutcome::FailFrom(account);
            return UserOutcome::Ok(ToUser(*account.value));
        }
        if (credential.provider != AuthCredential::GoogleProvider) return Fail(AuthError::OperationNotAllowed, kNotAllowed);
        auto identity = cloud->VerifyGoogleIdToken(credential.idToken);
        if (!identity) return Fail(AuthError::InvalidCredential, kInvalidCredential);
        auto owner = store.FindUidByProvider(AuthCredential::GoogleProvider, identity->subject);
        if (!owner.Succeeded()) return UserOutcome::FailFrom(owner);
        if (!*owner.value) return Fail(AuthError::UserNotFound, kUserNotFound);
        auto account = store.FindAccountByUid(**owner.value);
        if (!account.Succeeded()) return UserOutcome::FailFrom(account);
        if (!*account.value) return Fail(AuthError::UserNotFound, kUserNotFound);
        return UserOutcome::Ok(ToUser(**account.value));
    });
}

Task<CloudUser> EmbeddedAuth::LinkWithCredential(const AuthCredential& credential) {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const std::string uid = CurrentUid();
    return cloud_->Submit<CloudUser>(Domain::Auth, [cloud, credential, uid](SqliteStore& store) {
        if (uid.empty()) return Fail(AuthError::NoSignedInUser, kNoUser);
        auto current = store.FindAccountByUid(uid);
        if (!current.Succeeded()) return UserOutcome::FailFrom(current);
        if (!*current.value) return Fail(AuthError::NoSignedInUser, kNoUser);
        const StoredAccount& me = **current.value;

        if (credential.provider == AuthCredential::PasswordProvider) {
            if (!IsWellFormedEmail(credential.email)) return Fail(AuthError::InvalidEmail, kInvalidEmail);
            if (credential.password.size() < MinPasswordLength) return Fail(AuthError::WeakPassword, kWeakPassword);
            if (!me.passwordHash.empty()) return Fail(AuthError::ProviderAlreadyLinked, kAlreadyLinked);
            auto taken = store.FindAccountByEmail(Lower(credential.email));
            if (!taken.Succeeded()) return UserOutcome::FailFrom(taken);
            if (*taken.value && (*taken.value)->uid != uid) return Fail(AuthError::EmailAlreadyInUse, kEmailInUse);
            auto hash = HashPassword(credential.password, cloud->HashCost());
            if (!hash) return Fail(AuthError::Failure, "internal error: the password could not be hashed");
            auto updated = store.UpdateAccountIdentity(uid, Lower(credential.email), *hash, false);
            if (!updated.Succeeded()) return UserOutcome::FailFrom(updated);
            return SignInAs(*cloud, store, uid);
        }
        if (credential.provider != AuthCredential::GoogleProvider) return Fail(AuthError::OperationNotAllowed, kNotAllowed);

        auto identity = cloud->VerifyGoogleIdToken(credential.idToken);
        if (!identity) return Fail(AuthError::InvalidCredential, kInvalidCredential);
        auto owner = store.FindUidByProvider(AuthCredential::GoogleProvider, identity->subject);
        if (!owner.Succeeded()) return UserOutcome::FailFrom(owner);
        if (*owner.value && **owner.value != uid) return Fail(AuthError::CredentialAlreadyInUse, kCredentialInUse);
        if (*owner.value || std::find(me.providers.begin(), me.providers.end(), AuthCredential::GoogleProvider) !=
                                me.providers.end())
            return Fail(AuthError::ProviderAlreadyLinked, kAlreadyLinked);
        auto linked = store.InTransaction([&]() -> Outcome<bool> {
            auto l = store.LinkProvider(AuthCredential::GoogleProvider, identity->subject, uid);
            if (!l.Succeeded()) return l;
            std::string email = me.email;
            if (email.empty() && !identity->email.empty()) {
                auto taken = store.FindAccountByEmail(Lower(identity->email));
                if (!taken.Succeeded()) return Outcome<bool>::FailFrom(taken);
                if (!*taken.value) email = Lower(identity->email);
            }
            return store.UpdateAccountIdentity(uid, email, me.passwordHash, false);
        });
        if (!linked.Succeeded()) return UserOutcome::FailFrom(linked);
        return SignInAs(*cloud, store, uid);
    });
}

void EmbeddedAuth::SignOut() {
    cloud_->SetCurrentUser(std::nullopt);
    cloud_->Submit<Void>(
        Domain::Auth,
        [cloud = cloud_.get()](SqliteStore& store) {
            EndSession(*cloud, store);
            return Outcome<Void>::Ok(Void{});
        },
        /*applyKnobs=*/false);
}

Task<Void> EmbeddedAuth::DeleteCurrentUser() {
    EmbeddedCloud* cloud = cloud_.get();  // jobs never keep the cloud alive: it joins their thread
    const std::string uid = CurrentUid();
    return cloud_->Submit<Void>(Domain::Auth, [cloud, uid](SqliteStore& store) {
        if (uid.empty()) return Fail<Void>(AuthError::NoSignedInUser, kNoUser);
        auto deleted = store.DeleteAccount(uid);
        if (!deleted.Succeeded()) return Outcome<Void>::FailFrom(deleted);
        auto current = cloud->CurrentUser();
        if (current && current->uid == uid) {
            cloud->SetCurrentUser(std::nullopt);
            EndSession(*cloud, store);
        }
        return Outcome<Void>::Ok(Void{});
    });
}

}  // namespace engine::cloud
