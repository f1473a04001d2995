#pragma once

namespace DRUV_UI {

// Width-to-height ratio of the usable screen and the wide band test.
class ScreenAspectUtil {
public:
    static constexpr float DefaultWideAspectThreshold = 0.65f;
    static constexpr float FallbackPortraitAspect = 0.5625f;

    // The safe area's ratio when it has a size; else the screen's (0.5625 with no height).
    static float GetWidthOverHeight();
    static bool IsWide(float threshold = DefaultWideAspectThreshold) { return GetWidthOverHeight() >= threshold; }
    static bool IsWide(float widthOverHeight, float threshold) { return widthOverHeight >= threshold; }
    static bool DidWideBandChange(float previousWidthOverHeight, float nextWidthOverHeight, float threshold) {
        return (nextWidthOverHeight >= threshold) != (previousWidthOverHeight >= threshold);
    }
};

}  // namespace DRUV_UI
