#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_Login::Runtime::Data::LoginProvider;

// The login package's error: a provider, the user message (also the exception's message) and
// an error code. Failures travel as completions; nothing throws it today.
class LoginException : public std::runtime_error {
public:
    LoginException(LoginProvider provider, const std::string& userMessage, std::exception_ptr innerException = nullptr);
    LoginException(LoginProvider provider, const std::string& userMessage, std::string errorCode,
                   std::exception_ptr innerException = nullptr);

    LoginProvider Provider;
    std::string UserMessage;
    std::optional<std::string> ErrorCode;
    std::exception_ptr InnerException;

    static LoginException CloudError(LoginProvider provider, const std::string& operation,
                                     std::exception_ptr innerException = nullptr);
    static LoginException NetworkError(LoginProvider provider, const std::string& operation);
    static LoginException AuthenticationError(LoginProvider provider, const std::string& details);
    static LoginException AccountLinkingError(const std::string& fromUid, const std::string& toUid,
                                              const std::string& details);
};

}  // namespace DRUV_Login::Runtime::Core
