#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// App-level services: quit request, opening web and mail addresses, the app's version.
// (Frame rate, vertical sync and sleep timeout live in engine::Display.)
class Application {
public:
    // Asks the driver to end the main loop after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Opens an https or mailto address with the desktop's handler (xdg-open, started with an
    // argument vector, never through a shell). Other schemes and malformed addresses are refused
    // with a warning. Characters outside the URL character set are percent-encoded first.
    static bool OpenURL(std::string_view url);
    // The address as it would be handed to the opener, or nullopt when it is refused.
    static std::optional<std::string> SanitizeUrl(std::string_view url);
    // Replaces the opener (tests record instead of starting a program); nullptr restores it.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static std::string version();
    static void SetVersion(std::string version);
    // The app's package id ("com.varnholt.game").
    static std::string identifier();
    static void SetIdentifier(std::string identifier);
};

// System clipboard. The window driver connects it to SDL; without one it keeps the text itself.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
    static void SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

// Device vibration: the desktop has none, so each request is logged.
class Vibration {
public:
    static void Vibrate(int milliseconds = 100);
    static int RequestCount();
    static void ResetCount();
};

}  // namespace engine
