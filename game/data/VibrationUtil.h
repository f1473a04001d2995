#pragma once
#include <cstdint>

namespace DRUV_System {

// Haptic feedback, switched by the "VibrationEnabled" preference.
class VibrationUtil {
public:
    enum class VibrationIntensity : int32_t { Light = 0, Medium = 1, Strong = 2 };
    static constexpr const char* PrefKey = "VibrationEnabled";

    // The preference (default 1) equals 1.
    static bool IsVibrationEnabled();
    // When enabled: Medium, Light, Strong.
    static void Vibrate();
    static void VibrateLight();
    static void VibrateStrong();
    // One vibration of the device's default pattern for 0..2, nothing for other values; does not
    // read the preference. A platform error is logged as a warning.
    static void Vibrate(VibrationIntensity intensity);
};

}  // namespace DRUV_System
