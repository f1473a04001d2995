/*
 * Fits a panel's anchors to the screen's safe area and reports the top and bottom insets. Awake
 * finds the RectTransform and makes the first Refresh; Refresh compares the screen's area, size
 * and orientation with the last ones applied and calls ApplySafeArea on a difference or when
 * forced.
 */
#include "game/uikit/SafeArea.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace DRUV_UI {

SafeArea::SimDevice SafeArea::Sim = SafeArea::SimDevice::None;

void SafeArea::Awake() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->name);
        // The whole object is destroyed here, not just this component.
        engine::Destroy(gameObject());
        return;
    }
    Panel = rect;
    Refresh(false);
}

engine::Rect SafeArea::GetSafeArea() const { return engine::Screen::safeArea(); }

void SafeArea::Refresh(bool force) {
    const engine::Rect area = GetSafeArea();
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const engine::ScreenOrientation o = engine::Screen::orientation();
    if (force || !(area == LastSafeArea) || w != LastScreenWidth || h != LastScreenHeight || o != LastOrientation) {
        // The last values are recorded before the events in ApplySafeArea go out, so a listener
        // that calls Refresh(false) finds nothing changed and does not recurse.
        LastScreenWidth = w;
        LastScreenHeight = h;
        LastOrientation = o;
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    LastSafeArea = r;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // Guards the divisions below against a screen without size; the events are still sent in that
    // case.
    if (sw >= 1.0f && sh >= 1.0f) {
        const float left = ConformLeft ? r.x : 0.0f;
        const float bottom = ConformBottom ? r.y : 0.0f;
        const float right = ConformRight ? r.x + r.width : sw;
        const float top = ConformTop ? r.y + r.height : sh;
        // Anchors are fractions of the screen: on a height of 2000, an area with y 100 and height
        // 1800 gives 0.05 at the bottom and 0.95 at the top.
        const engine::Vector2 anchorMin{left / sw, bottom / sh};
        const engine::Vector2 anchorMax{right / sw, top / sh};
        const bool valid = anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0;
        if (valid && Panel) {
            Panel->SetAnchors(anchorMin, anchorMax);
            // With zero offsets the panel's edges lie exactly on the anchors.
            Panel->SetOffsetMin({0, 0});
            Panel->SetOffsetMax({0, 0});
        }
    }
    // The insets are in pixels and come from the area itself, so the Conform switches do not
    // affect them; the example above sends 100 to both events.
    onSafeAreaTop.Invoke(sh - r.height - r.y);
    onSafeAreaBottom.Invoke(r.y);
    if (Logging) {
        engine::Log::Info(engine::Format("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                                         gameObject()->name, r.x, r.y, r.width, r.height, engine::Screen::width(),
                                         engine::Screen::height()));
    }
}

}  // namespace DRUV_UI
