#pragma once
#include <string>

#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_Login::Runtime::Data::LoginProvider;

// The login package's log lines, each beginning with PREFIX.
class LoginLogger {
public:
    static constexpr const char* PREFIX = "[LoginSystem] ";
    // The name of the cloud service in cloud lines.
    static constexpr const char* CloudServiceName = "Cloud";

    static void LogInfo(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogLoginSuccess(LoginProvider provider, const std::string& uid);
    static void LogLoginFailure(LoginProvider provider, const std::string& errorMessage);
    static void LogAccountLinkingSuccess(const std::string& fromUid, const std::string& toUid);
    static void LogAccountLinkingFailure(const std::string& fromUid, const std::string& toUid,
                                         const std::string& errorMessage);
    static void LogCloudOperation(const std::string& operation, const std::string& uid, bool success,
                                  const std::string& details = "");

    // An outside failure text fit for the log: e-mail addresses, tokens and anything after a
    // "password" word are replaced by "***".
    static std::string Scrub(const std::string& text);
};

}  // namespace DRUV_Login::Runtime::Core
