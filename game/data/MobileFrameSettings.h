#pragma once
#include <cstdint>

namespace DRUV_System {

// The frame-rate preference and the display defaults of the app.
class MobileFrameSettings {
public:
    static constexpr int32_t DefaultTargetFrameRate = 60;
    static constexpr int32_t LowPowerTargetFrameRate = 30;
    static constexpr const char* PrefKey = "DRUV_TargetFrameRate";

    // 30 stays 30; anything else is 60.
    static int32_t SanitizeTargetFrameRate(int32_t fps);
    static int32_t GetSavedOrDefaultTargetFrameRate();
    // The screen never sleeps and vertical sync is off.
    static void ApplySleepAndVsyncDefaults();
    static void ApplyTargetFrameRate(int32_t fps);
    static void ApplySavedOrDefault();
    static void SaveAndApplyTargetFrameRate(int32_t fps);
};

}  // namespace DRUV_System
