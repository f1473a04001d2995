/*
 * Derives the ratio from the safe area first and the whole screen second, checking each height
 * before dividing; 1080 by 1920 gives 0.5625.
 */
#include "game/uikit/ScreenAspectUtil.h"

#include "engine/platform/Screen.h"

namespace DRUV_UI {

float ScreenAspectUtil::GetWidthOverHeight() {
    const engine::Rect safe = engine::Screen::safeArea();
    if (safe.width > 0.01f && safe.height > 0.01f) return safe.width / safe.height;
    const int h = engine::Screen::height();
    if (h <= 0) return FallbackPortraitAspect;
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(h);
}

}  // namespace DRUV_UI
