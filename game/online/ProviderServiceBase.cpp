/*
 * Carries out the account steps that login providers share: signing out, deleting the account,
 * reading the signed-in user and attaching a credential to a guest. The service takes one
 * authentication handle at construction, and its asynchronous continuations capture that handle
 * and a copy of the log target by value instead of `this`. Linking is the longest path: try to
 * link the guest, and if the credential belongs to another account, verify it, remove the guest
 * and sign in to that account. Outcomes reach the caller through callbacks.
 */
#include "game/online/ProviderServiceBase.h"

#include "engine/cloud/CloudError.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/online/GuestLoginService.h"
#include "game/online/LoginLogger.h"
#include "game/online/LoginManager.h"
#include "game/player/CloudSaveService.h"

namespace DRUV_Login::Runtime::Core {

using engine::Task;

// The cached handle is read once here. If it is null at this moment, IsAvailable() reports false,
// and nothing in this class fetches it again later.
ProviderServiceBase::ProviderServiceBase(std::string logPrefix, bool throughLoginLogger)
    : _auth(GuestLoginService::GetCachedAuth()), _log{std::move(logPrefix), throughLoginLogger} {}

void ProviderServiceBase::LogTarget::Info(const std::string& message) const {
    if (throughLoginLogger) LoginLogger::LogInfo(prefix + message);
    else engine::Log::Info(prefix + message);
}
void ProviderServiceBase::LogTarget::Warning(const std::string& message) const {
    if (throughLoginLogger) LoginLogger::LogWarning(prefix + message);
    else engine::Log::Warning(prefix + message);
}
void ProviderServiceBase::LogTarget::Error(const std::string& message) const {
    if (throughLoginLogger) LoginLogger::LogError(prefix + message);
    else engine::Log::Error(prefix + message);
}

void ProviderServiceBase::Logout(std::function<void(bool success)> onComplete) {
    if (_auth && _auth->CurrentUser()) {
        _auth->SignOut();
        LogInfo("로그아웃 완료");
        if (onComplete) onComplete(true);
        return;
    }
    LogError("로그아웃 실패: 로그인된 사용자가 없습니다.");
    if (onComplete) onComplete(false);
}

std::string ProviderServiceBase::GetCurrentUid() const {
    if (_auth && _auth->CurrentUser()) return _auth->CurrentUid();
    // Without an authentication user the login manager may still know an id, so a non-empty result
    // does not prove that someone is signed in. DeleteAccount checks that separately.
    if (LoginManager* m = LoginManager::Instance(); m && !m->CurrentUid().empty()) return m->CurrentUid();
    return "";
}

Task<bool> ProviderServiceBase::DeleteUserDataFromCloud(const std::string& uid) {
    return DRUV_SaveSystem::Runtime::Core::CloudSaveService::DeleteUserDataAsync(uid);
}

// The id is taken before anything is deleted, and the document goes first, while the user is still
// signed in. When the matching user is present, the reported result is that of removing the user;
// otherwise it is that of removing the document.
void ProviderServiceBase::DeleteAccount(std::function<void(bool success)> onComplete) {
    const std::string uid = GetCurrentUid();
    if (uid.empty()) {
        LogError("계정 삭제 실패: 계정 ID가 없습니다.");
        if (onComplete) onComplete(false);
        return;
    }
    auto auth = _auth;
    const LogTarget log = _log;  // the service may be gone when the answers arrive
    DeleteUserDataFromCloud(uid).ContinueWith([auth, uid, log, onComplete](const Task<bool>& docDeleted) {
        // The session can change while the document is being deleted. Comparing the id again keeps
        // DeleteCurrentUser from removing a different account that has signed in meanwhile.
        if (!auth || !auth->CurrentUser() || auth->CurrentUid() != uid) {
            // No authentication user to remove: the deletion happened when the document went.
            const bool ok = docDeleted.IsCompletedSuccessfully() && docDeleted.Result();
            if (!ok) log.Error("계정 삭제 실패: 사용자 문서를 삭제하지 못했습니다.");
            if (onComplete) onComplete(ok);
            return;
        }
        auth->DeleteCurrentUser().ContinueWith([log, onComplete](const Task<engine::Void>& d) {
            if (!d.IsCompletedSuccessfully()) {
                log.Error("계정 삭제 실패: " + LoginLogger::Scrub(d.Error()));
                if (onComplete) onComplete(false);
                return;
            }
            if (onComplete) onComplete(true);
        });
    });
}

// Reads local state and returns a task that is already completed; nullopt stands both for a
// missing handle and for nobody signed in.
Task<std::optional<LoginUserInfo>> ProviderServiceBase::GetUserInfoAsync() {
    if (!_auth) return Task<std::optional<LoginUserInfo>>::FromResult(std::nullopt);
    auto user = _auth->CurrentUser();
    if (!user) return Task<std::optional<LoginUserInfo>>::FromResult(std::nullopt);
    LoginUserInfo info{user->uid, user->email, user->displayName, user->photoUrl, Provider()};
    return Task<std::optional<LoginUserInfo>>::FromResult(info);
}

namespace {

using engine::cloud::CloudUser;

// Calls `done` without testing it, so callers must pass a non-empty function. Success is reported
// as a switch, and a completed sign-in with an empty uid counts as a failure.
void SignInWithCredential(const std::shared_ptr<engine::cloud::ICloudAuth>& auth,
                          const engine::cloud::AuthCredential& credential, const ProviderServiceBase::SwitchCallback& done,
                          const std::function<void(const std::string&)>& logError) {
    auth->SignInWithCredential(credential).ContinueWith([done, logError](const Task<CloudUser>& t) {
        if (t.IsCanceled()) {
            logError("기존 계정 로그인이 취소되었습니다.");
            done("", false, false);
        } else if (t.IsFaulted()) {
            const std::string error = t.Error().empty() ? "Unknown error" : LoginLogger::Scrub(t.Error());
            logError("기존 계정 로그인 실패: " + error);
            done("", false, false);
        } else if (!t.Result().uid.empty()) {
            done(t.Result().uid, true, true);
        } else {
            done("", false, false);
        }
    });
}

}  // namespace

void ProviderServiceBase::LinkWithCloudAuth(std::shared_ptr<engine::cloud::ICloudAuth> auth, LogTarget log,
                                            const engine::cloud::AuthCredential& credential, SwitchCallback onComplete) {
    // Wraps the caller's callback so that the steps below can report without testing for an empty
    // function.
    auto done = [onComplete](const std::string& uid, bool success, bool isSwitch) {
        if (onComplete) onComplete(uid, success, isSwitch);
    };
    if (!auth) return done("", false, false);
    auto logError = [log](const std::string& m) { log.Error(m); };
    LoginManager* manager = LoginManager::Instance();
    // Linking needs a signed-in user whom the login manager knows as a guest. With nobody signed
    // in, or with a user of another provider, the credential signs in directly.
    const bool fromGuest = auth->CurrentUser() && manager && manager->CurrentProvider() == LoginProvider::Guest;
    if (!fromGuest) return SignInWithCredential(auth, credential, done, logError);

    auth->LinkWithCredential(credential).ContinueWith([auth, credential, done, log, logError](const Task<CloudUser>& link) {
        if (link.IsCompletedSuccessfully()) {
            if (link.Result().uid.empty()) return done("", false, false);
            // The last argument is false because the guest's account stays in use and has merely
            // gained a credential.
            return done(link.Result().uid, true, false);
        }
        // A conflict is recognised by either text or by the error code; one match is enough.
        // Lower-casing lets "Credential-Already-In-Use" match as well.
        const std::string m = engine::StringUtil::ToLowerInvariant(link.Error());
        const bool inUse = m.find("credential is already associated") != std::string::npos ||
                           m.find("credential-already-in-use") != std::string::npos ||
                           link.ErrorCode() == static_cast<int>(engine::cloud::AuthError::CredentialAlreadyInUse);
        if (!inUse) {
            log.Error("계정 연동 실패: " + LoginLogger::Scrub(link.Error()));
            return done("", false, false);
        }
        // Another account owns the credential: make sure it answers before the guest goes.
        auth->VerifyCredential(credential).ContinueWith([auth, credential, done, log, logError](const Task<CloudUser>& check) {
            if (!check.IsCompletedSuccessfully()) {
                log.Error("기존 계정 확인 실패: " + LoginLogger::Scrub(check.Error()));
                return done("", false, false);
            }
            // Read the id now: once the user is deleted, the handle can no longer supply it for
            // ForgetStoredAccountId.
            const std::string guest = auth->CurrentUid();
            auth->DeleteCurrentUser().ContinueWith([auth, credential, done, log, logError, guest](const Task<engine::Void>& del) {
                if (del.IsCompletedSuccessfully()) {
                    LoginManager::ForgetStoredAccountId(guest);
                } else {
                    log.Warning("게스트 계정 삭제 실패 (무시): " + LoginLogger::Scrub(del.Error()));
                    // The guest is still signed in after a failed deletion, so the session is
                    // ended here before the other account signs in. Its stored id is kept, since
                    // the account still exists.
                    auth->SignOut();
                }
                SignInWithCredential(auth, credential, done, logError);
            });
        });
    });
}

}  // namespace DRUV_Login::Runtime::Core
