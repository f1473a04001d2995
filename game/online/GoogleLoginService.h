#pragma once
#include <optional>
#include <string>

#include "game/online/LoginConfig.h"
#include "game/online/ProviderServiceBase.h"

namespace DRUV_Login::Runtime::Core {

// Google accounts: an ID token from the sign-in plugin, then a link to the signed-in guest, a
// switch to the account that owns the Google account, or a direct sign-in.
class GoogleLoginService : public ProviderServiceBase {
public:
    GoogleLoginService();

    LoginProvider Provider() const override { return LoginProvider::Google; }
    bool IsPlatformSupported() const { return true; }
    void Login(std::function<void(const std::string& uid, bool success)> onComplete) override;
    void LoginWithAccountSwitchInfo(SwitchCallback onComplete);
    // How long a token request waits for the sign-in's answer (real time).
    static constexpr double TokenWaitSeconds = 180.0;
    // The token, or "" on any failure or when no answer came in time (never faulted).
    engine::Task<std::string> GetGoogleIdTokenAsync();
    engine::Task<std::string> GetGoogleIdTokenAndroidAsync();
    void LinkWithCloudAuthAsync(const std::string& idToken, const std::string& accessToken, SwitchCallback onComplete);

    static std::shared_ptr<engine::cloud::ICloudAuth> GetCachedAuth();
    // The settings asset, loaded on first use and looked for again while it is missing.
    static const GoogleAuthConfig* GetConfig();
    static void EnsureBridgeReceiverExists();
    static void ResetConfigCache() { _configCache.reset(); }

private:
    static inline std::optional<GoogleAuthConfig> _configCache;
};

// Apple accounts. This platform has no way to obtain an Apple identity token: every sign-in
// fails at once with a warning.
class AppleLoginService : public ProviderServiceBase {
public:
    AppleLoginService();

    LoginProvider Provider() const override { return LoginProvider::Apple; }
    bool IsPlatformSupported() const { return true; }
    void Login(std::function<void(const std::string& uid, bool success)> onComplete) override;
    void LoginWithAccountSwitchInfo(SwitchCallback onComplete);
    engine::Task<engine::Void> LoginWithAppleOAuthAsync(SwitchCallback onComplete);
    void LinkWithCloudAuthAsync(const std::string& identityToken, SwitchCallback onComplete);

    static std::shared_ptr<engine::cloud::ICloudAuth> GetCachedAuth();
};

}  // namespace DRUV_Login::Runtime::Core
