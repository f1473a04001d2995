#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_Login::Runtime::Data::LoginProvider;

// The login package's settings asset "LoginConfig": the result texts handed to completions and
// OnLoginFailed, and whether start-up signs in automatically. A new asset has these values.
struct LoginConfig {
    std::optional<std::string> errorGuestLoginFailed = "게스트 로그인에 실패했습니다.";
    std::optional<std::string> errorEmailLoginFailed = "이메일 로그인에 실패했습니다.";
    std::optional<std::string> errorAccountCreationFailed = "계정 생성에 실패했습니다.";
    std::optional<std::string> errorAccountLinkingFailed = "계정 연동에 실패했습니다.";
    std::optional<std::string> errorGoogleLoginFailed = "Google 로그인에 실패했습니다.";
    std::optional<std::string> errorAppleLoginFailed = "Apple 로그인에 실패했습니다.";
    std::optional<std::string> errorGoogleAccountLinkingFailed = "Google 계정 연동에 실패했습니다.";
    std::optional<std::string> errorAppleAccountLinkingFailed = "Apple 계정 연동에 실패했습니다.";
    std::optional<std::string> successLogin = "로그인 성공";
    std::optional<std::string> successAccountCreation = "계정 생성 성공";
    std::optional<std::string> successAccountLinking = "계정 연동 성공";
    std::optional<std::string> successGoogleLogin = "Google 로그인 성공";
    std::optional<std::string> successAppleLogin = "Apple 로그인 성공";
    int32_t minPasswordLength = 6;
    bool requireSpecialChars = false;
    bool requireNumbers = true;
    bool requireLetters = true;
    bool enableAutoLogin = true;
    bool enableAccountLinking = true;
    int32_t maxLoginAttempts = 3;

    static constexpr const char* AssetName = "LoginConfig";
    // The asset from the resources; nothing when it is missing or unreadable (logged). Fields
    // the asset leaves out keep their defaults; a text set to null is missing (callers use
    // their own text).
    static std::optional<LoginConfig> Load();
};

// The Google settings asset "GoogleAuthConfig": the deployment's OAuth client ids.
struct GoogleAuthConfig {
    std::string googleWebClientId;
    std::string iosClientId;

    static constexpr const char* AssetName = "GoogleAuthConfig";
    static std::optional<GoogleAuthConfig> Load();
};

// The settings asset "LoginSettingsData"; nothing reads its fields.
struct LoginSettingsData {
    bool useLogin = false;
    LoginProvider defaultLoginProvider = LoginProvider::Guest;

    static constexpr const char* AssetName = "LoginSettingsData";
    // The loaded asset, or null with a warning while it is missing (looked for on every call).
    static const LoginSettingsData* Instance();
    static void ResetInstance();
};

}  // namespace DRUV_Login::Runtime::Core
