#pragma once
#include <string>

#include "engine/core/Task.h"
#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_Login::Runtime::Data::LoginProvider;

// Records, after an e-mail, Google or Apple sign-in or link, which platform the account uses
// and when it last signed in: in the local user record and in the cloud document users/{uid}.
class AccountLinker {
public:
    // The local record only ("email" for an e-mail link); always true.
    static engine::Task<bool> UpdateUserDataAfterLinkingAsync(const std::string& uid, LoginProvider provider);
    // The local record and the cloud fields "Platform" and "LastLoginAt"; whether the cloud update
    // succeeded (it fails when the document does not exist).
    static engine::Task<bool> UpdatePlatformInfoAsync(const std::string& uid, LoginProvider provider);

    // The stored platform text of a provider: its name in lower case.
    static std::string PlatformText(LoginProvider provider);

private:
    static void WriteLocal(const std::string& platform);
};

}  // namespace DRUV_Login::Runtime::Core
