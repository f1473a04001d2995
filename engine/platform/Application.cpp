/*
 * Holds the app-level state in one process-wide struct and opens web and mail addresses. OpenURL
 * passes each address through SanitizeUrl, and only the cleaned text reaches the installed opener
 * or, without one, a spawned xdg-open. The clipboard likewise prefers installed callbacks and
 * falls back to a string kept here. Quitting just sets a flag, which stays set until
 * ClearQuitRequest.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// An empty `opener`, `clipGet` or `clipSet` means the built-in behaviour is used.
struct AppState {
    bool quit = false;
    std::function<bool(const std::string&)> opener;
    std::string version = "1.0.0";
    std::string identifier = "com.varnholt.game";
    std::function<std::string()> clipGet;
    std::function<void(const std::string&)> clipSet;
    std::string clipboard;
    int vibrations = 0;
};
AppState& AppData() {
    static AppState s;
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Characters allowed to stand as they are in a URL (unreserved, reserved and '%').
bool IsUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[': case ']':
        case '@': case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
        case ';': case '=': case '%':
            return true;
        default:
            return false;
    }
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool SpawnOpener(const std::string& url) {
    // The argument vector needs writable, null-terminated strings, hence the local copies, and a
    // null pointer to mark its end.
    std::vector<char*> argv;
    std::string prog = "xdg-open";
    std::string arg = url;
    argv.push_back(prog.data());
    argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("[Application] could not start xdg-open");
        return false;
    }
    // Waits for the child so it does not stay behind as a zombie; detached, so the caller is not
    // held up. The exit status is dropped: true from this function means started, not opened.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

void Application::Quit() { AppData().quit = true; }
bool Application::IsQuitRequested() { return AppData().quit; }
void Application::ClearQuitRequest() { AppData().quit = false; }

std::optional<std::string> Application::SanitizeUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
        // The host part ends at the first of these characters, or at the end of the text. An '@'
        // is refused only before that point, where it would put user info ahead of the real host;
        // in a path or query it passes.
        const size_t hostEnd = rest.find_first_of("/?#");
        const std::string_view host = rest.substr(0, hostEnd);
        if (host.empty() || host.find('@') != std::string_view::npos) return std::nullopt;
    } else if (StartsWithNoCase(url, "mailto:")) {
        rest = url.substr(7);
        // A leading '?' means there are header fields but no recipient.
        if (rest.empty() || rest.front() == '?') return std::nullopt;
    } else {
        return std::nullopt;
    }
    std::string out;
    out.reserve(url.size());
    static const char* kHex = "0123456789ABCDEF";
    // Walks the whole address, scheme included. A space (0x20) becomes "%20", an existing "%2F"
    // stays, and the last character of "100%" turns into "%25". Cleaning a result again changes
    // nothing, since each '%' in it then starts a valid escape.
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A '%' that does not start an escape is encoded itself.
        const bool strayPercent = c == '%' && !(i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]));
        if (IsUrlChar(c) && !strayPercent) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Application::OpenURL(std::string_view url) {
    const auto safe = SanitizeUrl(url);
    if (!safe) {
        Log::Warning("[Application] refused to open an address that is not https or mailto");
        return false;
    }
    if (AppData().opener) return AppData().opener(*safe);
    return SpawnOpener(*safe);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { AppData().opener = std::move(opener); }

std::string Application::version() { return AppData().version; }
void Application::SetVersion(std::string version) { AppData().version = std::move(version); }
std::string Application::identifier() { return AppData().identifier; }
void Application::SetIdentifier(std::string identifier) { AppData().identifier = std::move(identifier); }

// Each direction checks its own callback, so the two must be installed together; with only one
// set, reads and writes would go to different places.
std::string Clipboard::GetText() { return AppData().clipGet ? AppData().clipGet() : AppData().clipboard; }
void Clipboard::SetText(const std::string& text) {
    if (AppData().clipSet) AppData().clipSet(text);
    else AppData().clipboard = text;
}
// Passing two empty functions returns to the stored string, which still holds the last text set
// without a backend.
void Clipboard::SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    AppData().clipGet = std::move(get);
    AppData().clipSet = std::move(set);
}

void Vibration::Vibrate(int milliseconds) {
    ++AppData().vibrations;
    Log::Info("[Vibration] vibrate " + std::to_string(milliseconds) + " ms");
}
int Vibration::RequestCount() { return AppData().vibrations; }
void Vibration::ResetCount() { AppData().vibrations = 0; }

}  // namespace engine
