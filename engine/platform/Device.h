#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The kind of device the app runs on. This desktop build is `Other` unless told otherwise.
enum class RuntimePlatform { Other, Android, IPhone };

// Device facts the game reads. Each can be overridden (tests, command line).
class Device {
public:
    // Two-letter interface language in lower case ("ko", "en", ...), from LANGUAGE/LC_ALL/LANG.
    static std::string Language();
    // Region in upper case ("KR", "TW", ...), or "" when unknown.
    static std::string Region();
    static void SetLanguageOverride(std::optional<std::string> language, std::optional<std::string> region = {});
    static RuntimePlatform Platform();
    // Replaces the reported platform; nullopt restores the real one.
    static void SetPlatformOverride(std::optional<RuntimePlatform> platform);
    static std::string Model();
    static std::string OperatingSystem();
    // Replace the reported model and system text; nullopt restores the real ones.
    static void SetModelOverride(std::optional<std::string> model);
    static void SetOperatingSystemOverride(std::optional<std::string> system);
    // One vibration of the device's default pattern. A desktop has none, so it calls the
    // handler when one is set (tests); a handler's exception reaches the caller.
    static void Vibrate();
    static void SetVibrationHandler(std::function<void()> handler);
};

}  // namespace engine
