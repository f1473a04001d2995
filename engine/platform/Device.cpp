/*
 * Answers questions about locale, hardware and system, consulting an override first wherever one
 * can be set. The overrides and the vibration handler are file-level globals without a lock, so
 * setting and reading them belongs on one thread. Language and region are parsed from the
 * environment on each call; nothing is cached.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::optional<std::string> g_language;
std::optional<std::string> g_region;
std::function<void()> g_vibrationHandler;
std::optional<RuntimePlatform> g_platform;
std::optional<std::string> g_model;
std::optional<std::string> g_system;

// The first variable that is set, non-empty and neither "C" nor "POSIX" wins, so LANG counts only
// when the three before it give nothing.
std::string LocaleString() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "en_US";
}
}  // namespace

std::string Device::Language() {
    if (g_language) return *g_language;
    std::string s = LocaleString();
    std::string out;
    // Stops at the first non-letter, so "ko_KR.UTF-8" gives "ko". Fewer than two letters, as from
    // "C.UTF-8", falls back to "en".
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out.size() >= 2 ? out.substr(0, 2) : "en";
}

std::string Device::Region() {
    if (g_region) return *g_region;
    const std::string s = LocaleString();
    const auto sep = s.find_first_of("_-");
    if (sep == std::string::npos) return "";
    std::string out;
    // For "ko_KR.UTF-8" this starts at "K" and the dot ends it, giving "KR".
    for (size_t i = sep + 1; i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])); ++i)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    return out;
}

// Replaces both values at once: leaving out the region drops an earlier region override, and
// Region() goes back to the environment.
void Device::SetLanguageOverride(std::optional<std::string> language, std::optional<std::string> region) {
    g_language = std::move(language);
    g_region = std::move(region);
}

RuntimePlatform Device::Platform() { return g_platform.value_or(RuntimePlatform::Other); }

void Device::SetPlatformOverride(std::optional<RuntimePlatform> platform) { g_platform = platform; }

void Device::SetModelOverride(std::optional<std::string> model) { g_model = std::move(model); }

void Device::SetOperatingSystemOverride(std::optional<std::string> system) { g_system = std::move(system); }

std::string Device::Model() {
    if (g_model) return *g_model;
    utsname u{};
    if (uname(&u) == 0) return std::string(u.machine) + " desktop";
    return "desktop";
}

std::string Device::OperatingSystem() {
    if (g_system) return *g_system;
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

void Device::Vibrate() {
    if (g_vibrationHandler) g_vibrationHandler();
}

void Device::SetVibrationHandler(std::function<void()> handler) { g_vibrationHandler = std::move(handler); }

}  // namespace engine
