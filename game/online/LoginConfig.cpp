/*
 * Turns JSON text assets into plain settings structs. LoadAsset yields a parsed object or nothing,
 * and the Read helpers then copy single keys into variables that already hold a default, so a
 * missing or mistyped key leaves the variable as it was. LoginConfig and GoogleAuthConfig are read
 * afresh on each Load, while LoginSettingsData keeps its first successful load in a process-wide
 * slot until ResetInstance empties it.
 */
#include "game/online/LoginConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace DRUV_Login::Runtime::Core {
namespace {

using nlohmann::json;

std::optional<LoginSettingsData>& SettingsInstance() {
    static std::optional<LoginSettingsData> instance;
    return instance;
}

// An asset that is not there gives nothing and no log line from here; text that is not a JSON
// object gives nothing and an error line.
std::optional<json> LoadAsset(const char* name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) return std::nullopt;
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error(std::string("[LoginConfig] 설정 파일을 읽을 수 없습니다: ") + name);
        return std::nullopt;
    }
    return j;
}

// An explicit null clears the default, so that LoginManager::Configured falls back to its own
// text; a number or other type is ignored.
void ReadText(const json& j, const char* key, std::optional<std::string>& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) field.reset();
    else if (it->is_string()) field = it->get<std::string>();
}

void ReadText(const json& j, const char* key, std::string& field) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) field = it->get<std::string>();
}

template <class T>
void ReadValue(const json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else {
        // The range check keeps a value from being cut to 32 bits: 3000000000 for maxLoginAttempts
        // leaves the default 3. A value such as 5.0 is parsed as a float and is ignored too.
        if (it->is_number_integer()) {
            const int64_t v = it->get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) field = static_cast<T>(v);
        }
    }
}

}  // namespace

std::optional<LoginConfig> LoginConfig::Load() {
    auto j = LoadAsset(AssetName);
    if (!j) return std::nullopt;
    LoginConfig c;
    ReadText(*j, "errorGuestLoginFailed", c.errorGuestLoginFailed);
    ReadText(*j, "errorEmailLoginFailed", c.errorEmailLoginFailed);
    ReadText(*j, "errorAccountCreationFailed", c.errorAccountCreationFailed);
    ReadText(*j, "errorAccountLinkingFailed", c.errorAccountLinkingFailed);
    ReadText(*j, "errorGoogleLoginFailed", c.errorGoogleLoginFailed);
    ReadText(*j, "errorAppleLoginFailed", c.errorAppleLoginFailed);
    ReadText(*j, "errorGoogleAccountLinkingFailed", c.errorGoogleAccountLinkingFailed);
    ReadText(*j, "errorAppleAccountLinkingFailed", c.errorAppleAccountLinkingFailed);
    ReadText(*j, "successLogin", c.successLogin);
    ReadText(*j, "successAccountCreation", c.successAccountCreation);
    ReadText(*j, "successAccountLinking", c.successAccountLinking);
    ReadText(*j, "successGoogleLogin", c.successGoogleLogin);
    ReadText(*j, "successAppleLogin", c.successAppleLogin);
    ReadValue(*j, "minPasswordLength", c.minPasswordLength);
    ReadValue(*j, "requireSpecialChars", c.requireSpecialChars);
    ReadValue(*j, "requireNumbers", c.requireNumbers);
    ReadValue(*j, "requireLetters", c.requireLetters);
    ReadValue(*j, "enableAutoLogin", c.enableAutoLogin);
    ReadValue(*j, "enableAccountLinking", c.enableAccountLinking);
    ReadValue(*j, "maxLoginAttempts", c.maxLoginAttempts);
    return c;
}

std::optional<GoogleAuthConfig> GoogleAuthConfig::Load() {
    auto j = LoadAsset(AssetName);
    if (!j) return std::nullopt;
    GoogleAuthConfig c;
    ReadText(*j, "googleWebClientId", c.googleWebClientId);
    ReadText(*j, "iosClientId", c.iosClientId);
    return c;
}

const LoginSettingsData* LoginSettingsData::Instance() {
    auto& _instance = SettingsInstance();
    // The pointer leads into the static slot, so it must not be held across ResetInstance.
    if (_instance) return &*_instance;
    auto j = LoadAsset(AssetName);
    if (!j) {
        engine::Log::Warning("[LoginSettingsData] Resources 폴더에 'LoginSettingsData' 파일이 존재하지 않습니다.");
        return nullptr;
    }
    LoginSettingsData d;
    ReadValue(*j, "useLogin", d.useLogin);
    // Starts at 0, so an asset without the key gets the enumerator numbered 0, whatever the
    // struct's initializer says.
    int32_t provider = 0;
    ReadValue(*j, "defaultLoginProvider", provider);
    d.defaultLoginProvider = static_cast<LoginProvider>(provider);
    _instance = d;
    return &*_instance;
}

void LoginSettingsData::ResetInstance() { SettingsInstance().reset(); }

}  // namespace DRUV_Login::Runtime::Core
