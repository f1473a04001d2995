/*
 * Obtains a Google ID token through the Android bridge and hands it, as a credential, to the
 * linking code of the base class; the Apple service offers the same entry points. A token request
 * ends in a string, where empty means failure, so the login step has a single case to test.
 * Answer, error and timeout race for one completion source and the first to arrive decides.
 * Asynchronous steps capture copies of the client and the log target instead of the service.
 */
#include "game/online/GoogleLoginService.h"

#include "engine/core/DelayedCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/online/GoogleAuthAndroidBridge.h"
#include "game/online/GuestLoginService.h"
#include "game/online/LoginLogger.h"

namespace DRUV_Login::Runtime::Core {

using engine::Task;
using engine::TaskCompletionSource;

GoogleLoginService::GoogleLoginService() : ProviderServiceBase("[GoogleLoginService] ", true) {
    const GoogleAuthConfig* config = GetConfig();
    // The warning needs both ids to be empty. With just the iOS id set, the constructor stays
    // silent and leaves the bridge untouched.
    if (!config || (config->googleWebClientId.empty() && config->iosClientId.empty())) {
        LogWarning("Google 설정 또는 클라이언트 ID가 없습니다.");
        return;
    }
    if (!config->googleWebClientId.empty()) {
        GoogleAuthAndroidBridge::Initialize(config->googleWebClientId);
        EnsureBridgeReceiverExists();
    }
}

std::shared_ptr<engine::cloud::ICloudAuth> GoogleLoginService::GetCachedAuth() { return GuestLoginService::GetCachedAuth(); }

// The pointer refers to the static cache, so it must not be kept across ResetConfigCache.
const GoogleAuthConfig* GoogleLoginService::GetConfig() {
    if (!_configCache) _configCache = GoogleAuthConfig::Load();
    return _configCache ? &*_configCache : nullptr;
}

void GoogleLoginService::EnsureBridgeReceiverExists() {
    engine::GameObject* go = engine::World::Find(GoogleAuthAndroidBridge::ReceiverObjectName);
    // The name alone is not enough: an object without the receiver component could not take the
    // answer, so another one is created.
    if (go && go->GetComponent<GoogleAuthAndroidBridgeReceiver>()) return;
    engine::GameObject* created = engine::GameObject::Create(GoogleAuthAndroidBridge::ReceiverObjectName);
    created->AddComponent<GoogleAuthAndroidBridgeReceiver>();
    engine::DontDestroyOnLoad(created);
}

Task<std::string> GoogleLoginService::GetGoogleIdTokenAsync() { return GetGoogleIdTokenAndroidAsync(); }

Task<std::string> GoogleLoginService::GetGoogleIdTokenAndroidAsync() {
    TaskCompletionSource<std::string> tcs;
    const GoogleAuthConfig* config = GetConfig();
    if (!config || config->googleWebClientId.empty()) {
        LogError("Google 웹 클라이언트 ID가 설정되지 않았습니다.");
        tcs.TrySetResult("");
        return tcs.GetTask();
    }
    const LogTarget log = _log;
    // A sign-in that never answers must not hold the account operations forever.
    engine::DelayedCalls::Schedule(
        [tcs, log]() mutable {
            // TrySetResult succeeds just for the first result, so a timer that fires after an
            // answer changes nothing and logs nothing.
            if (tcs.TrySetResult("")) log.Error("Google 로그인 응답 시간이 초과되었습니다.");
        },
        TokenWaitSeconds, 0.0, nullptr, /*realtime=*/true);
    try {
        // The receiver comes first because SignIn refuses to start without one. Initialize is
        // repeated in case the constructor's attempt failed; after a success it returns at once.
        EnsureBridgeReceiverExists();
        GoogleAuthAndroidBridge::Initialize(config->googleWebClientId);
        GoogleAuthAndroidBridge::SignIn(
            [tcs, log](const std::string& token) mutable {
                if (token.empty()) log.Error("빈 ID Token을 받았습니다.");
                tcs.TrySetResult(token);
            },
            [tcs, log](const std::string& error) mutable {
                log.Error("ID Token 요청 실패: " + LoginLogger::Scrub(error));
                // Errors become an empty token rather than a faulted task. This also covers
                // SignIn's immediate refusals, which call this callback before SignIn returns.
                tcs.TrySetResult("");
            });
    } catch (const std::exception& e) {
        LogError(std::string("ID Token 요청 시작 실패: ") + e.what());
        tcs.TrySetResult("");
    }
    return tcs.GetTask();
}

void GoogleLoginService::LoginWithAccountSwitchInfo(SwitchCallback onComplete) {
    // Each early exit reports an empty uid with both flags false, and a null callback is
    // tolerated.
    auto fail = [onComplete] {
        if (onComplete) onComplete("", false, false);
    };
    if (!_auth) {
        LogError("인증 클라이언트가 초기화되지 않았습니다.");
        return fail();
    }
    auto auth = _auth;
    const LogTarget log = _log;
    GetGoogleIdTokenAsync().ContinueWith([auth, log, onComplete, fail](const Task<std::string>& t) {
        // The result is read only from a successful task; anything else is folded into the
        // empty-token case.
        const std::string token = t.IsCompletedSuccessfully() ? t.Result() : "";
        if (token.empty()) {
            log.Error("Google ID Token을 얻지 못했습니다.");
            return fail();
        }
        LinkWithCloudAuth(auth, log, engine::cloud::AuthCredential::Google(token, ""), onComplete);
    });
}

// Drops the third flag for callers that don't need it, and blanks the uid on failure so that no id
// accompanies a false.
void GoogleLoginService::Login(std::function<void(const std::string& uid, bool success)> onComplete) {
    LoginWithAccountSwitchInfo([onComplete](const std::string& uid, bool success, bool) {
        if (onComplete) onComplete(success ? uid : "", success);
    });
}

// Entry for callers that already hold tokens: it skips the plugin and the timeout and goes
// straight to linking.
void GoogleLoginService::LinkWithCloudAuthAsync(const std::string& idToken, const std::string& accessToken,
                                                SwitchCallback onComplete) {
    LinkWithCloudAuth(engine::cloud::AuthCredential::Google(idToken, accessToken), std::move(onComplete));
}

AppleLoginService::AppleLoginService() : ProviderServiceBase("[AppleLoginService] ", true) {}

std::shared_ptr<engine::cloud::ICloudAuth> AppleLoginService::GetCachedAuth() { return GuestLoginService::GetCachedAuth(); }

void AppleLoginService::LoginWithAccountSwitchInfo(SwitchCallback onComplete) {
    if (!_auth) {
        LogError("인증 클라이언트가 초기화되지 않았습니다.");
        if (onComplete) onComplete("", false, false);
        return;
    }
    LoginWithAppleOAuthAsync(std::move(onComplete));
}

void AppleLoginService::Login(std::function<void(const std::string& uid, bool success)> onComplete) {
    LoginWithAccountSwitchInfo([onComplete](const std::string& uid, bool success, bool) {
        if (onComplete) onComplete(success ? uid : "", success);
    });
}

// The outcome travels through the callback, which runs before this method returns; the task is
// already complete and carries no result of its own.
Task<engine::Void> AppleLoginService::LoginWithAppleOAuthAsync(SwitchCallback onComplete) {
    LoginLogger::LogWarning("[AppleLoginService] Android Apple 로그인 구현 필요");
    if (onComplete) onComplete("", false, false);
    return Task<engine::Void>::FromResult(engine::Void{});
}

void AppleLoginService::LinkWithCloudAuthAsync(const std::string& identityToken, SwitchCallback onComplete) {
    // The identity token fills both token arguments of the credential.
    LinkWithCloudAuth(engine::cloud::AuthCredential::OAuth(engine::cloud::AuthCredential::AppleProvider, identityToken,
                                                           identityToken),
                      std::move(onComplete));
}

}  // namespace DRUV_Login::Runtime::Core
