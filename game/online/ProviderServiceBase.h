#pragma once
#include <memory>
#include <string>

#include "engine/cloud/AuthCredential.h"
#include "engine/cloud/ICloudAuth.h"
#include "game/online/ILoginService.h"

namespace DRUV_Login::Runtime::Core {

// What the e-mail, Google and Apple services share: the shared authentication handle, logout,
// deletion, the current id, the cloud document deletion and the user info.
class ProviderServiceBase : public ILoginService {
public:
    using SwitchCallback = std::function<void(const std::string& uid, bool success, bool isAccountSwitch)>;

    bool IsAvailable() const override { return _auth != nullptr; }
    // Signs out when someone is signed in (true); false when nobody is.
    void Logout(std::function<void(bool success)> onComplete) override;
    // Deletes the document users/{uid}, then the authentication user. False when there is no
    // account id, or when the authentication user could not be deleted (it stays signed in).
    void DeleteAccount(std::function<void(bool success)> onComplete) override;
    engine::Task<std::optional<LoginUserInfo>> GetUserInfoAsync() override;
    // The signed-in user's id, else the login manager's, else "".
    std::string GetCurrentUid() const;
    static engine::Task<bool> DeleteUserDataFromCloud(const std::string& uid);

    const std::shared_ptr<engine::cloud::ICloudAuth>& Auth() const { return _auth; }

protected:
    struct LogTarget {
        std::string prefix;
        bool throughLoginLogger = false;
        void Info(const std::string& message) const;
        void Warning(const std::string& message) const;
        void Error(const std::string& message) const;
    };
    // `logPrefix` begins every log line ("[EmailLoginService] "); `throughLoginLogger` adds the
    // login package's prefix in front of it.
    ProviderServiceBase(std::string logPrefix, bool throughLoginLogger);

    void LogInfo(const std::string& message) const { _log.Info(message); }
    void LogWarning(const std::string& message) const { _log.Warning(message); }
    void LogError(const std::string& message) const { _log.Error(message); }

    // Links the credential to the signed-in guest (uid, true, false). When another account owns
    // it, that account is checked first, then the guest's authentication user goes and the
    // account is signed in (uid, true, true); without a guest it signs in directly (also a
    // switch). Every failure: ("", false, false).
    void LinkWithCloudAuth(const engine::cloud::AuthCredential& credential, SwitchCallback onComplete) {
        LinkWithCloudAuth(_auth, _log, credential, std::move(onComplete));
    }
    static void LinkWithCloudAuth(std::shared_ptr<engine::cloud::ICloudAuth> auth, LogTarget log,
                                  const engine::cloud::AuthCredential& credential, SwitchCallback onComplete);

    std::shared_ptr<engine::cloud::ICloudAuth> _auth;
    LogTarget _log;
};

}  // namespace DRUV_Login::Runtime::Core
