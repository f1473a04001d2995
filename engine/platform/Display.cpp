/*
 * Holds three process-wide display settings as separate atomics, so each can be read and written
 * from different threads without a lock, though the three do not change as one unit.
 */
#include "engine/platform/Display.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_targetFrameRate{Display::DefaultTargetFrameRate};
std::atomic<int> g_vSyncCount{1};
std::atomic<int> g_sleepTimeout{Display::SystemSetting};
}  // namespace

int Display::TargetFrameRate() { return g_targetFrameRate; }
void Display::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate = framesPerSecond; }
int Display::VSyncCount() { return g_vSyncCount; }
// A negative count is stored as 0, so readers never see one.
void Display::SetVSyncCount(int count) { g_vSyncCount = count < 0 ? 0 : count; }
int Display::SleepTimeout() { return g_sleepTimeout; }
void Display::SetSleepTimeout(int timeout) { g_sleepTimeout = timeout; }

void Display::Reset() {
    g_targetFrameRate = DefaultTargetFrameRate;
    g_vSyncCount = 1;
    g_sleepTimeout = SystemSetting;
}

}  // namespace engine
