/*
 * Signs guests in and out, keeps their cloud document in place and deletes their account. Login
 * reuses a signed-in user after checking its document, or signs in anonymously and creates one. A
 * flag in Prefs links the operations: logout and deletion set it, and the next Login then refuses
 * to reuse a session and starts a new guest, clearing the flag once the new document exists.
 * Callbacks get a uid together with success and an empty string otherwise.
 */
#include "game/online/GuestLoginService.h"

#include <exception>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/online/LoginLogger.h"
#include "game/online/LoginManager.h"
#include "game/player/CloudGameDataFactory.h"
#include "game/player/CloudSaveService.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Data::CloudGameDataFactory;
using engine::Prefs;
using engine::Task;

// A separate flag marks the lookup as done, so a null client is remembered too and is not looked
// up again until ResetCachedAuth.
std::shared_ptr<engine::cloud::ICloudAuth> GuestLoginService::GetCachedAuth() {
    if (!_authInitialized) {
        _cachedAuth = engine::cloud::CloudServices::Auth();
        _authInitialized = true;
    }
    return _cachedAuth;
}

void GuestLoginService::ResetCachedAuth() {
    _cachedAuth.reset();
    _authInitialized = false;
}

void GuestLoginService::Login(std::function<void(const std::string& uid, bool success)> onComplete) {
    auto fail = [onComplete] {
        if (onComplete) onComplete("", false);
    };
    try {
        auto auth = GetCachedAuth();
        if (!auth) return fail();
        // With the flag set, a session that is still open belongs to the account being left
        // behind, so it is signed out rather than reused.
        if (IsAfterAccountDeletion()) {
            if (auth->CurrentUser()) {
                auth->SignOut();
                // The new sign-in waits 0.1 seconds after the sign-out, in real time. Login has
                // returned by then, so the callback comes later.
                engine::DelayedCalls::Schedule([onComplete] { SignInFresh(true, onComplete); }, 0.1, 0.0, nullptr,
                                               /*realtime=*/true);
                return;
            }
            return SignInFresh(true, onComplete);
        }
        if (auto user = auth->CurrentUser()) {
            const std::string uid = user->uid;
            // The session exists already, so only its document is checked and, if absent, created.
            // SaveLocalData is not called on this path.
            EnsureGuestUserDocument(uid).ContinueWith([uid, onComplete](const Task<bool>& ok) {
                const bool done = ok.IsCompletedSuccessfully() && ok.Result();
                if (onComplete) onComplete(done ? uid : "", done);
            });
            return;
        }
        SignInFresh(false, onComplete);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GuestLoginService] 로그인 중 예외 발생: ") + LoginLogger::Scrub(e.what()));
        fail();
    }
}

void GuestLoginService::SignInFresh(bool afterDeletion, std::function<void(const std::string&, bool)> onComplete) {
    // The client is fetched again because this may run from the delayed call, after the cache has
    // been reset.
    auto auth = GetCachedAuth();
    if (!auth) {
        if (onComplete) onComplete("", false);
        return;
    }
    auth->SignInAnonymously().ContinueWith([afterDeletion, onComplete](const Task<engine::cloud::CloudUser>& t) {
        if (!t.IsCompletedSuccessfully()) {
            engine::Log::Error("[GuestLoginService] 로그인 중 예외 발생: " + LoginLogger::Scrub(t.Error()));
            if (onComplete) onComplete("", false);
            return;
        }
        const std::string uid = t.Result().uid;
        // Signing in alone is not success: without its document the guest is reported as a
        // failure, although the authentication user now exists.
        CreateGuestUserDocumentAndSave(uid, afterDeletion, true).ContinueWith([uid, afterDeletion, onComplete](const Task<bool>& ok) {
            const bool done = ok.IsCompletedSuccessfully() && ok.Result();
            // A failed attempt leaves the flag set, so the next Login again starts fresh. After a
            // success SaveLocalData has normally removed the key already, and this call finds
            // nothing to do.
            if (done && afterDeletion) ClearAccountDeletionFlag();
            if (onComplete) onComplete(done ? uid : "", done);
        });
    });
}

// Local data is written only after the cloud has confirmed the document, so a failed creation
// leaves the stored uid as it was. Exceptions thrown while starting the request become a false
// result.
Task<bool> GuestLoginService::CreateGuestUserDocumentAndSave(const std::string& uid, bool isAfterDeletion,
                                                             bool saveToLocal) {
    try {
        const auto document = CloudGameDataFactory::CreateNewGuestCloudDocument();
        engine::TaskCompletionSource<bool> tcs;
        CloudSaveService::CreateUserDataAsync(uid, &document).ContinueWith([tcs, uid, isAfterDeletion, saveToLocal](const Task<bool>& t) mutable {
            if (t.IsCompletedSuccessfully() && t.Result()) {
                if (saveToLocal) SaveLocalData(uid, isAfterDeletion);
                engine::Log::Info("[GuestLoginService] 게스트 사용자 문서 생성 완료: " + uid);
                tcs.TrySetResult(true);
            } else {
                engine::Log::Error("[GuestLoginService] 게스트 사용자 문서 생성 실패: " + uid);
                tcs.TrySetResult(false);
            }
        });
        return tcs.GetTask();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GuestLoginService] 게스트 사용자 문서 생성 중 예외 발생: ") + LoginLogger::Scrub(e.what()));
        return Task<bool>::FromResult(false);
    }
}

void GuestLoginService::SaveLocalData(const std::string& uid, bool isAfterDeletion) {
    Prefs::SetString(UID_PREFS_KEY, uid);
    if (isAfterDeletion) Prefs::DeleteKey(GUEST_ACCOUNT_DELETED_KEY);
    // One Save follows both changes, so the new uid and the removal of the flag are written out
    // together.
    Prefs::Save();
}

// Yields true when the document is there or has just been created, and false without a database.
Task<bool> GuestLoginService::EnsureGuestUserDocument(const std::string& uid) {
    auto db = engine::cloud::CloudServices::Database();
    if (!db) return Task<bool>::FromResult(false);
    engine::TaskCompletionSource<bool> tcs;
    db->Get(CloudSaveService::UsersCollection, uid).ContinueWith([tcs, uid](const Task<engine::cloud::DocumentSnapshot>& t) mutable {
        // A failed read must not be taken for a missing document; creating one here could replace
        // a player's existing data.
        if (!t.IsCompletedSuccessfully()) {
            engine::Log::Error("[GuestLoginService] 사용자 문서 확인 중 예외 발생: " + LoginLogger::Scrub(t.Error()));
            tcs.TrySetResult(false);
            return;
        }
        if (t.Result().Exists()) {
            tcs.TrySetResult(true);
            return;
        }
        // Both flags are false: the player was signed in before, so neither the stored uid nor the
        // deletion flag is touched.
        CreateGuestUserDocumentAndSave(uid, false, false).ContinueWith([tcs](const Task<bool>& c) mutable {
            tcs.TrySetResult(c.IsCompletedSuccessfully() && c.Result());
        });
    });
    return tcs.GetTask();
}

// Succeeds even when nobody is signed in. The cleanup also sets the deletion flag, so the next
// Login creates a new guest instead of resuming this one.
void GuestLoginService::Logout(std::function<void(bool success)> onComplete) {
    try {
        auto auth = GetCachedAuth();
        if (auth && auth->CurrentUser()) auth->SignOut();
        CleanupLocalData();
        if (onComplete) onComplete(true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GuestLoginService] 로그아웃 중 예외 발생: ") + LoginLogger::Scrub(e.what()));
        if (onComplete) onComplete(false);
    }
}

void GuestLoginService::CleanupLocalData() {
    Prefs::DeleteKey(UID_PREFS_KEY);
    Prefs::SetInt(GUEST_ACCOUNT_DELETED_KEY, 1);
    Prefs::Save();
}

// A missing key reads as 0 and so means no deletion.
bool GuestLoginService::IsAfterAccountDeletion() { return Prefs::GetInt(GUEST_ACCOUNT_DELETED_KEY, 0) == 1; }

void GuestLoginService::ClearAccountDeletionFlag() {
    // Without the key there is nothing to remove, which spares a needless Save.
    if (!Prefs::HasKey(GUEST_ACCOUNT_DELETED_KEY)) return;
    Prefs::DeleteKey(GUEST_ACCOUNT_DELETED_KEY);
    Prefs::Save();
}

// The catch covers exceptions thrown while the request starts; a later failure arrives in the
// returned task.
Task<bool> GuestLoginService::DeleteUserDataFromCloud(const std::string& uid) {
    try {
        return CloudSaveService::DeleteUserDataAsync(uid);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GuestLoginService] 사용자 데이터 삭제 중 예외 발생: ") + LoginLogger::Scrub(e.what()));
        return Task<bool>::FromResult(false);
    }
}

void GuestLoginService::DeleteAccount(std::function<void(bool success)> onComplete) {
    try {
        auto auth = GetCachedAuth();
        std::string uid;
        // The signed-in user takes precedence over the manager's uid, which serves accounts
        // without an authentication session. If neither gives an id, nothing is deleted and the
        // callback gets false.
        if (auth && auth->CurrentUser()) uid = auth->CurrentUid();
        else if (LoginManager* m = LoginManager::Instance()) uid = m->CurrentUid();
        if (uid.empty()) {
            if (onComplete) onComplete(false);
            return;
        }
        // The document is removed first, while the user who owns it is still signed in.
        DeleteUserDataFromCloud(uid).ContinueWith([auth, uid, onComplete](const Task<bool>& docDeleted) {
            // Checked again because the session may have changed while the document was being
            // deleted. DeleteCurrentUser takes no id, so without the comparison it could remove a
            // different account.
            if (!auth || !auth->CurrentUser() || auth->CurrentUid() != uid) {
                // No authentication user to remove: the deletion happened when the document went.
                const bool ok = docDeleted.IsCompletedSuccessfully() && docDeleted.Result();
                if (ok) CleanupLocalData();
                else engine::Log::Error("[GuestLoginService] 계정 삭제 실패: 사용자 문서를 삭제하지 못했습니다.");
                if (onComplete) onComplete(ok);
                return;
            }
            auth->DeleteCurrentUser().ContinueWith([onComplete](const Task<engine::Void>& d) {
                if (!d.IsCompletedSuccessfully()) {
                    // The account still exists: report it, keep it signed in so it can be retried.
                    engine::Log::Error("[GuestLoginService] 계정 삭제 중 예외 발생: " + LoginLogger::Scrub(d.Error()));
                    if (onComplete) onComplete(false);
                    return;
                }
                // Local data is cleared only after the user is gone; clearing it earlier would
                // make the next Login abandon an account that still exists.
                CleanupLocalData();
                if (onComplete) onComplete(true);
            });
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GuestLoginService] 계정 삭제 중 예외 발생: ") + LoginLogger::Scrub(e.what()));
        if (onComplete) onComplete(false);
    }
}

// An empty optional means there is no client or nobody signed in, and the task itself is already
// complete. The name and provider are fixed values; just the uid comes from the session.
Task<std::optional<LoginUserInfo>> GuestLoginService::GetUserInfoAsync() {
    auto auth = GetCachedAuth();
    if (!auth) return Task<std::optional<LoginUserInfo>>::FromResult(std::nullopt);
    auto user = auth->CurrentUser();
    if (!user) return Task<std::optional<LoginUserInfo>>::FromResult(std::nullopt);
    LoginUserInfo info;
    info.UID = user->uid;
    info.DisplayName = "Guest Player";
    info.Provider = LoginProvider::Guest;
    return Task<std::optional<LoginUserInfo>>::FromResult(info);
}

}  // namespace DRUV_Login::Runtime::Core
