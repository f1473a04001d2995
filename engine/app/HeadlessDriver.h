#pragma once
#include <string>

namespace engine {

// Runs frames with no window on a virtual clock: each frame advances game time by 1/60 s
// (scaled by Time::timeScale) and the virtual UTC clock by 1/60 s, as fast as it can.
class HeadlessDriver {
public:
    struct Options {
        int frames = 60;            // negative: until Application::Quit
        std::string screenshot;     // PNG written after the last frame when set
        int width = 540;
        int height = 960;
    };
    // Returns the process exit code (0, or 1 when the screenshot could not be written).
    static int Run(const Options& options);
};

// Draws the current frame with the software renderer into a PNG (no display needed).
bool SaveScreenshot(const std::string& file);

}  // namespace engine
