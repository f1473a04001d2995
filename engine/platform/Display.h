#pragma once

namespace engine {

// Display settings the game asks for; the window driver reads them each frame.
class Display {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static constexpr int DefaultTargetFrameRate = -1;  // the driver's own rate

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // NeverSleep, SystemSetting, or seconds.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
