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
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int width, int height) {
    S().width = width < 0 ? 0 : width;
    S().height = height < 0 ? 0 : height;
}
Rect Screen::safeArea() {
    if (S().safeArea) return *S().safeArea;
    return {0.0f, 0.0f, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }
void Screen::ClearSafeArea() { S().safeArea.reset(); }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
float Screen::dpi() { return 160.0f; }
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
