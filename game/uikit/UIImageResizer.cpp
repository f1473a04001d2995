/*
 * Resizes an image's rect when it wakes and whenever its dimensions change. Both paths end in
 * Resize, whose own size change can report back to it, so a flag stops the nested call.
 */
#include "game/uikit/UIImageResizer.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/uikit/ScreenAspectUtil.h"

namespace DRUV_UI {

void UIImageResizer::Awake() { Resize(); }

void UIImageResizer::OnRectTransformDimensionsChange() { Resize(); }

void UIImageResizer::Resize() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (_resizing || !rect || !GetComponent<engine::Image>()) return;
    _resizing = true;  // setting the size reports a dimension change
    if (resizeMode == ResizeMode::Stretch) {
        rect->SetSizeDelta(referenceResolution);
    } else {
        // A screen without a size (not yet known) takes the aspect helper's portrait fallback.
        const int screenWidth = engine::Screen::width();
        const int screenHeight = engine::Screen::height();
        // The casts matter: as integers, 1080 / 1920 would give 0.
        const float a = screenWidth > 0 && screenHeight > 0
                            ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight)
                            : ScreenAspectUtil::FallbackPortraitAspect;
        const float r = referenceResolution.x / referenceResolution.y;
        engine::Vector2 size = rect->sizeDelta();
        // With the reference 1080x1920 (r = 0.5625), a rect of that size and a screen aspect of
        // 0.75, Fit widens to 1440x1920 and Fill lowers the height to 1440.
        const bool widen = resizeMode == ResizeMode::Fit ? a > r : a < r;
        if (widen) size.x = a * size.y;
        else size.y = size.x / a;
        rect->SetSizeDelta(size);
    }
    _resizing = false;
}

}  // namespace DRUV_UI
