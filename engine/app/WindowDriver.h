#pragma once
#include <string>

namespace engine {

// Opens a resizable window and plays at a fixed 60 updates per second of real time; the game
// clock advances through World::Step, so Time::timeScale speeds it up or stops it.
class WindowDriver {
public:
    struct Options {
        std::string title = "Varnholt";
        int width = 540;
        int height = 960;
        int frames = -1;            // negative: until the window closes or Application::Quit
        std::string screenshot;     // PNG of the last frame when set
    };
    static int Run(const Options& options);
};

}  // namespace engine
