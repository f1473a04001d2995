// varnholt: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/varnholt/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "game/data/LocalizationData.h"

namespace {

void PrintHelp() {
    std::puts(
        "usage: varnholt [options]\n"
        "  --headless         run without a window on the virtual clock\n"
        "  --frames N         stop after N frames (headless default: 60)\n"
        "  --screenshot FILE  write the last frame as a PNG (software renderer)\n"
        "  --data-dir DIR     app data folder (default $XDG_DATA_HOME/varnholt)\n"
        "  --help             this text");
}

// Accepts 0 to 100000000 and leaves out untouched on failure, so a caller's default survives. The
// copy is needed because strtol reads up to a terminating zero, which a string_view does not
// promise.
bool ParseInt(std::string_view s, int& out) {
    char* end = nullptr;
    const std::string copy(s);
    const long v = std::strtol(copy.c_str(), &end, 10);
    // An empty string leaves end at the start, and "12x" leaves it on the x, so both fail. The
    // upper limit also catches input too long for a long, which strtol clamps to the largest
    // value, and keeps the cast to int in range.
    if (end == copy.c_str() || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    // -1 means the option was not given, which keeps it apart from an explicit 0.
    int frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--screenshot --headless" names a file
        // "--headless".
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "varnholt: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames") {
            if (!ParseInt(next("--frames"), frames)) {
                std::fputs("varnholt: --frames needs a non-negative number\n", stderr);
                return 2;
            }
        } else if (arg == "--screenshot") {
            screenshot = next("--screenshot");
        } else if (arg == "--data-dir") {
            // Takes effect during parsing, ahead of the start-up hooks, one of which initialises
            // the save system.
            engine::AppPaths::SetDataDir(next("--data-dir"));
        } else {
            std::fprintf(stderr, "varnholt: unknown option %s\n", argv[i]);
            PrintHelp();
            return 2;
        }
    }

    // Hooks and scenes have to be registered before the first scene starts, since "Title" is found
    // by its name.
    varnholt::RegisterGame();
    engine::SceneManager::StartFirstScene("Title");

    int rc = 0;
    if (headless) {
        engine::HeadlessDriver::Options options;
        // Only a missing count becomes 60; "--frames 0" stays 0. The window branch passes -1
        // through instead.
        options.frames = frames < 0 ? 60 : frames;
        options.screenshot = screenshot;
        rc = engine::HeadlessDriver::Run(options);
        engine::World::SendApplicationQuit();
    } else {
        engine::WindowDriver::Options options;
        options.frames = frames;
        options.screenshot = screenshot;
        rc = engine::WindowDriver::Run(options);
    }
    return rc;
}
