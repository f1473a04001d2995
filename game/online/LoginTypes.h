#pragma once
#include <cstdint>
#include <string>

namespace DRUV_Login::Runtime::Data {

// The sign-in providers, stored as 32-bit integers.
enum class LoginProvider : int32_t {
    Guest = 0,
    EmailPassword = 1,
    Google = 2,
    Apple = 3,
};

// The enumeration name ("Guest", "EmailPassword" ...), or the number for any other value.
std::string LoginProviderName(LoginProvider provider);

// The answer of the e-mail service's operations.
struct LoginResult {
    bool Success = false;
    std::string UID;
    LoginProvider Provider = LoginProvider::Guest;
    std::string ErrorMessage;

    static LoginResult SuccessResult(std::string uid, LoginProvider provider) {
        return LoginResult{true, std::move(uid), provider, ""};
    }
    static LoginResult FailureResult(std::string errorMessage, LoginProvider provider) {
        return LoginResult{false, "", provider, std::move(errorMessage)};
    }
};

// The signed-in user as a provider service reports it; empty texts stand for missing values.
struct LoginUserInfo {
    std::string UID;
    std::string Email;
    std::string DisplayName;
    std::string PhotoURL;
    LoginProvider Provider = LoginProvider::Guest;
};

}  // namespace DRUV_Login::Runtime::Data
