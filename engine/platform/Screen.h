#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// The display the game draws to, in pixels. The drivers keep it current; tests set it.
// The safe area is the part not covered by notches; it is the whole screen unless set.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Rectangle in pixels, origin at the bottom-left corner.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static float dpi();
    static void Reset();
};

}  // namespace engine
