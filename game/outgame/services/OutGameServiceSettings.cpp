/*
 * Loads the support address and page links from a JSON asset and checks each one before it
 * replaces the built-in default. Instance loads on first use and keeps the result until Reset.
 * Load starts from the defaults and fills the fields one by one, so a bad value does not affect
 * the others. A missing asset silently gives the defaults, while an unreadable one logs an error.
 */
#include "game/outgame/services/OutGameServiceSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Game::OutGame {

namespace {

std::optional<OutGameServiceSettings>& Kept() {
    static std::optional<OutGameServiceSettings> settings;
    return settings;
}

// ASCII ranges only, so the result does not depend on the locale and accented or Korean letters
// fail.
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void ReadChecked(const nlohmann::json& j, const char* key, bool (*valid)(const std::string&), std::string& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The type is tested first because get<std::string>() throws on a non-string. An absent key
    // keeps the default without a log entry.
    if (!it->is_string() || !valid(it->get<std::string>())) {
        engine::Log::Error(std::string("[OutGameServiceSettings] 잘못된 설정 값이라 기본값을 씁니다: ") + key);
        return;
    }
    field = it->get<std::string>();
}

}  // namespace

bool OutGameServiceSettings::IsValidMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || address.find('@', at + 1) != std::string::npos) return false;
    const std::string local = address.substr(0, at), domain = address.substr(at + 1);
    for (char c : local)
        if (!IsAlnum(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') return false;
    const size_t dot = domain.rfind('.');
    // At least two characters must follow the last dot: "x.yz" passes with 4 - 1 - 1 = 2, "x.y"
    // fails with 1.
    if (dot == std::string::npos || dot == 0 || domain.size() - dot - 1 < 2) return false;
    if (domain.front() == '-' || domain.front() == '.' || domain.find("..") != std::string::npos) return false;
    for (char c : domain)
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    return true;
}

bool OutGameServiceSettings::IsValidPageUrl(const std::string& url) {
    static constexpr std::string_view scheme = "https://";
    // The comparison is case-sensitive, and <= also rejects the scheme with nothing after it.
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    const size_t hostEnd = url.find_first_of("/?#", scheme.size());
    const std::string host = url.substr(scheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - scheme.size());
    if (host.empty()) return false;
    // Stricter than the check of the whole address below: a ':' or '@' in the host fails, so ports
    // and user names are refused.
    for (char c : host)
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    static constexpr std::string_view extra = "-._~:/?#[]@!$&'()*+,;=%";
    for (char c : url)
        if (!IsAlnum(c) && extra.find(c) == std::string_view::npos) return false;
    return true;
}

OutGameServiceSettings OutGameServiceSettings::Load() {
    OutGameServiceSettings settings;
    const auto text = engine::Resources::LoadText(AssetName);
    if (!text) return settings;
    // The false argument turns off exceptions; malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("[OutGameServiceSettings] 설정 파일을 읽을 수 없습니다.");
        return settings;
    }
    ReadChecked(j, "supportEmail", IsValidMailAddress, settings.supportEmail);
    ReadChecked(j, "termsUrl", IsValidPageUrl, settings.termsUrl);
    ReadChecked(j, "privacyUrl", IsValidPageUrl, settings.privacyUrl);
    return settings;
}

const OutGameServiceSettings& OutGameServiceSettings::Instance() {
    auto& kept = Kept();
    if (!kept) kept = Load();
    return *kept;
}

// Destroys the kept object, so a reference obtained from Instance must not be used afterwards.
void OutGameServiceSettings::Reset() { Kept().reset(); }

}  // namespace Game::OutGame
