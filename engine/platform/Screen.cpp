/*
 * Stores the screen's size, orientation and optional safe area in one unsynchronised process-wide
 * state that the setters change and the getters read.
 */
#include "engine/platform/Screen.h"

#include <optional>

namespace engine {
namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
ScreenState& ScreenData() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return ScreenData().width; }
int Screen::height() { return ScreenData().height; }
void Screen::SetSize(int width, int height) {
    // Negative sizes become 0, so readers may meet a zero size but not a negative one.
    ScreenData().width = width < 0 ? 0 : width;
    ScreenData().height = height < 0 ? 0 : height;
}
Rect Screen::safeArea() {
    if (ScreenData().safeArea) return *ScreenData().safeArea;
    // Computed from the current size on each call, so without a set area it follows SetSize; a set
    // area does not.
    return {0.0f, 0.0f, static_cast<float>(ScreenData().width), static_cast<float>(ScreenData().height)};
}
void Screen::SetSafeArea(Rect area) { ScreenData().safeArea = area; }
void Screen::ClearSafeArea() { ScreenData().safeArea.reset(); }
ScreenOrientation Screen::orientation() { return ScreenData().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { ScreenData().orientation = o; }
float Screen::dpi() { return 160.0f; }
void Screen::Reset() { ScreenData() = ScreenState{}; }

}  // namespace engine
