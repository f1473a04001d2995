/*
 * Builds the login error value; the factories each fix an error code and wrap a short detail in a
 * user-facing sentence. The message is held twice, in the std::runtime_error base for what() and
 * in UserMessage.
 */
#include "game/online/LoginException.h"

#include "game/online/LoginLogger.h"

namespace DRUV_Login::Runtime::Core {

// Leaves ErrorCode unset, unlike the errors the factories build.
LoginException::LoginException(LoginProvider provider, const std::string& userMessage, std::exception_ptr innerException)
    : std::runtime_error(userMessage), Provider(provider), UserMessage(userMessage), InnerException(innerException) {}

LoginException::LoginException(LoginProvider provider, const std::string& userMessage, std::string errorCode,
                               std::exception_ptr innerException)
    : std::runtime_error(userMessage),
      Provider(provider),
      UserMessage(userMessage),
      ErrorCode(std::move(errorCode)),
      InnerException(innerException) {}

LoginException LoginException::CloudError(LoginProvider provider, const std::string& operation,
                                          std::exception_ptr innerException) {
    // An operation of "저장" gives "Cloud 저장 작업 중 오류가 발생했습니다."
    return LoginException(provider, std::string(LoginLogger::CloudServiceName) + " " + operation + " 작업 중 오류가 발생했습니다.",
                          "CLOUD_ERROR", innerException);
}

LoginException LoginException::NetworkError(LoginProvider provider, const std::string& operation) {
    return LoginException(provider, "네트워크 연결을 확인해주세요. (" + operation + ")", "NETWORK_ERROR");
}

LoginException LoginException::AuthenticationError(LoginProvider provider, const std::string& details) {
    return LoginException(provider, "인증에 실패했습니다. " + details, "AUTH_ERROR");
}

// Both uids are ignored, so the message carries no account id unless details does, and the
// provider is given as Guest whichever account was being linked.
LoginException LoginException::AccountLinkingError(const std::string& /*fromUid*/, const std::string& /*toUid*/,
                                                   const std::string& details) {
    return LoginException(LoginProvider::Guest, "계정 연동에 실패했습니다. " + details, "LINKING_ERROR");
}

}  // namespace DRUV_Login::Runtime::Core
