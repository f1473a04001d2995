#pragma once
#include <string>

#include "game/online/ProviderServiceBase.h"

namespace DRUV_Login::Runtime::Core {

// E-mail and password accounts: sign-in (which switches to the e-mail's account), sign-up as a
// new account or by linking the e-mail to the signed-in guest, and the Korean messages of
// authentication failures. No failure leaves the service as anything but a failure result.
class EmailLoginService : public ProviderServiceBase {
public:
    EmailLoginService();

    LoginProvider Provider() const override { return LoginProvider::EmailPassword; }
    // An e-mail account cannot be signed in without its credentials: fails at once.
    void Login(std::function<void(const std::string& uid, bool success)> onComplete) override;

    engine::Task<LoginResult> LoginWithEmailPasswordAsync(const std::string& email, const std::string& password);
    // Links to the guest when `existingUid` is given and the manager's provider is Guest.
    engine::Task<LoginResult> CreateAccountWithEmailPasswordAsync(const std::string& email, const std::string& password,
                                                                  const std::string& existingUid);
    // Links the e-mail to the guest `existingUid`. When the e-mail belongs to another account, that
    // account's password is checked first; only then is the guest given up and the account signed in.
    engine::Task<LoginResult> CreateAccountWithLinkingAsync(const std::string& email, const std::string& password,
                                                            const std::string& existingUid);

    // The message of an authentication failure, by the words of its text (first match wins).
    static std::string GetAuthErrorMessage(const std::string& errorText);
    // Whether a failed link means the credential belongs to another account.
    static bool IsCredentialInUse(const std::string& errorText, int errorCode, bool emailWordsCount);

    static std::shared_ptr<engine::cloud::ICloudAuth> GetCachedAuth();
};

}  // namespace DRUV_Login::Runtime::Core
