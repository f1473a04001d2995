/*
 * Stores the frame-rate choice in the preferences and applies it to the display together with the
 * sleep and vertical sync defaults. Both reading and applying pass through the same sanitizer, so
 * only 30 or 60 reaches the display.
 */
#include "game/data/MobileFrameSettings.h"

#include "engine/platform/Display.h"
#include "engine/platform/Prefs.h"

namespace DRUV_System {

// For example 30 gives 30, while 45, 120, 0 and negative values give 60.
int32_t MobileFrameSettings::SanitizeTargetFrameRate(int32_t fps) {
    return fps == LowPowerTargetFrameRate ? LowPowerTargetFrameRate : DefaultTargetFrameRate;
}

int32_t MobileFrameSettings::GetSavedOrDefaultTargetFrameRate() {
    if (!engine::Prefs::HasKey(PrefKey)) return DefaultTargetFrameRate;
    return SanitizeTargetFrameRate(engine::Prefs::GetInt(PrefKey, DefaultTargetFrameRate));
}

void MobileFrameSettings::ApplySleepAndVsyncDefaults() {
    engine::Display::SetSleepTimeout(engine::Display::NeverSleep);
    engine::Display::SetVSyncCount(0);
}

void MobileFrameSettings::ApplyTargetFrameRate(int32_t fps) {
    engine::Display::SetTargetFrameRate(SanitizeTargetFrameRate(fps));
}

void MobileFrameSettings::ApplySavedOrDefault() {
    ApplySleepAndVsyncDefaults();
    ApplyTargetFrameRate(GetSavedOrDefaultTargetFrameRate());
}

void MobileFrameSettings::SaveAndApplyTargetFrameRate(int32_t fps) {
    // Sanitized before saving, so the stored value matches the applied one; the second pass in
    // ApplyTargetFrameRate leaves it unchanged.
    const int32_t sanitized = SanitizeTargetFrameRate(fps);
    engine::Prefs::SetInt(PrefKey, sanitized);
    engine::Prefs::Save();
    ApplySleepAndVsyncDefaults();
    ApplyTargetFrameRate(sanitized);
}

}  // namespace DRUV_System
