/*
 * Runs the game in an SDL window: each pass of the loop turns pending SDL events into queued input
 * and application messages, steps the world by 1/60 s, then sleeps until the next deadline.
 * Drawing goes through a filter wrapped around the window backend, which the event pump
 * invalidates when the window's pixels may be stale. Setup and teardown mirror each other, and the
 * backends are detached before the window and SDL's subsystems go away.
 */
#include "engine/app/WindowDriver.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/UnchangedFrameFilter.h"

namespace engine {
namespace {

// The Android back button acts as Escape and keypad Enter as Return. Other keys are still
// reported, as Other; typed characters arrive separately as text input events.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_TAB: return KeyCode::Tab;
        default: return KeyCode::Other;
    }
}

// SDL's y runs down; ours runs up.
Vector2 ToScreen(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

// Drains the whole queue before the frame is stepped. Returns false on a quit event, leaving any
// later events unread.
bool PumpEvents(UnchangedFrameFilter& frames) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Takes effect at once, so pointer events later in the same queue are flipped
                    // with the new height.
                    Screen::SetSize(e.window.data1, e.window.data2);
                    frames.Invalidate();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // The window's pixels may be gone: draw the next frame even if unchanged.
                    frames.Invalidate();
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) World::SendApplicationPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::SendApplicationFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::SendApplicationFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) World::SendApplicationPause(true);
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as mouse events under this id. They are dropped here
                // and for buttons below, as the finger events already deliver them and a touch
                // would otherwise count twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueueMouseMove(ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0 and right is 1; the middle and any side buttons all become 2.
                Input::QueueMouseButton(e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2,
                                        e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL:
                Input::QueueScroll(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window with y running down. On a 960 high
                // screen a y of 0.25 becomes 720.
                const Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                                (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
                break;
            }
            case SDL_KEYDOWN:
                Input::QueueKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

int WindowDriver::Run(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[App] cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    auto window = WindowRenderBackend::Create(options.title, options.width, options.height);
    if (!window) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    // Uses the size the window really got, which may differ from the one asked for.
    Screen::SetSize(w, h);
    Clipboard::SetBackend(
        [] {
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            // SDL hands over ownership of the text, so it is freed once copied; a null result has
            // become an empty string.
            SDL_free(text);
            return out;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    SDL_StartTextInput();
    // Frames identical to the last one shown are not drawn or presented again.
    UnchangedFrameFilter frames(*window);
    // The filter lives on this stack frame, so it must be detached before the function returns.
    Graphics::SetBackend(&frames);

    using clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = clock::now();
    int rc = 0;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!PumpEvents(frames)) break;
        World::Step(1.0 / 60.0);
        if (Application::IsQuitRequested()) break;
        // Deadlines advance by a fixed step rather than from the current time, so a sleep that
        // overruns shortens the next wait instead of slowing the game. Up to 5 steps late, about
        // 83 ms, frames run without sleeping until they catch up; beyond that the schedule
        // restarts from now.
        next += step;
        const auto now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else if (now - next > step * 5) next = now;  // fell behind: do not try to catch up
    }
    // Drawn before the quit message, so the picture does not show what quit handlers change. A
    // failure only sets the exit code; the teardown still runs.
    if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot)) rc = 1;
    World::SendApplicationQuit();
    // Must come before the window is reset, as the filter draws into it.
    Graphics::SetBackend(nullptr);
    Clipboard::SetBackend(nullptr, nullptr);
    SDL_StopTextInput();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return rc;
}

}  // namespace engine
