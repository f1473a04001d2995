/*
 * Triggers device vibration if the stored player setting allows it. The named methods check the
 * setting and then pass an intensity to the shared overload.
 */
#include "game/data/VibrationUtil.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"

namespace DRUV_System {

// A missing setting counts as on.
bool VibrationUtil::IsVibrationEnabled() { return engine::Prefs::GetInt(PrefKey, 1) == 1; }

void VibrationUtil::Vibrate() {
    if (IsVibrationEnabled()) Vibrate(VibrationIntensity::Medium);
}

void VibrationUtil::VibrateLight() {
    if (IsVibrationEnabled()) Vibrate(VibrationIntensity::Light);
}

void VibrationUtil::VibrateStrong() {
    if (IsVibrationEnabled()) Vibrate(VibrationIntensity::Strong);
}

// Does not look at the setting itself; callers that must respect it check first.
void VibrationUtil::Vibrate(VibrationIntensity intensity) {
    const int32_t value = static_cast<int32_t>(intensity);
    if (value < 0 || value > 2) return;
    // A failed vibration is logged and goes no further, so it cannot interrupt the caller.
    try {
        engine::Device::Vibrate();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[VibrationUtil] 진동 실행 중 에러 발생: ") + e.what());
    } catch (...) {
        engine::Log::Warning("[VibrationUtil] 진동 실행 중 에러 발생: unknown error");
    }
}

}  // namespace DRUV_System
