#include "engine/app/HeadlessDriver.h"

#include <sys/stat.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

bool SaveScreenshot(const std::string& file) {
    // Only a regular file is ever replaced; a link is not followed (nor replaced), and a device,
    // a pipe or a folder stays what it is.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::Error("[App] screenshot not written: " + file + " exists and is not a regular file");
        return false;
    }
    SoftwareRenderBackend backend(Screen::width(), Screen::height());
    if (!backend.valid()) return false;
    Graphics::RenderTo(backend);
    if (!backend.SavePng(file)) return false;
    Log::Info("[App] screenshot written to " + file);
    return true;
}

int HeadlessDriver::Run(const Options& options) {
    constexpr double kStep = 1.0 / 60.0;
    Screen::SetSize(options.width, options.height);
    AudioSystem::UseNullBackend();  // no sound without a window
    ScopedVirtualClock clock;
    // No one sees a headless frame: the frames are not drawn, and a screenshot draws its own.
    RenderBackend* previous = Graphics::backend();
    Graphics::SetBackend(nullptr);
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        World::Step(kStep);
        clock->AdvanceSeconds(kStep);
        if (Application::IsQuitRequested()) break;
    }
    int rc = 0;
    if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot)) rc = 1;
    Graphics::SetBackend(previous);
    return rc;
}

}  // namespace engine
