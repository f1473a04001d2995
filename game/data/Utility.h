#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace DRUV_System {

// Result of the stamina recovery formula.
struct StaminaRecovery {
    int32_t stamina = 0;
    double secondsToNext = 0.0;
    bool operator==(const StaminaRecovery&) const = default;
};

// Time in UTC Unix seconds (read through engine::Clock), the daily reset rule, stamina recovery,
// timer texts and main-thread dispatch.
class Utility {
public:
    static constexpr int64_t SecondsPerDay = 86400;

    static int64_t GetCurrentUnixTime();
    static int64_t GetTodayMidnightUtc();
    // Always later than now.
    static int64_t GetNextMidnightUtc();
    // A count is set back to 0 on the first check on a later UTC date than the stored reset
    // time; the reset time then becomes today's midnight. A time of 0 is only stamped.
    static void CheckAndResetDailyCount(int32_t& currentCount, int64_t& lastResetTime);

    // Points gained since `lastUpdateTime`, one per `rechargeSeconds`, up to `maxStamina`, and the
    // seconds to the next point (0 when full). A recharge of 0 or less recovers nothing, and a
    // clock that reads earlier than `lastUpdateTime` counts as no time passed.
    static StaminaRecovery CalculateStaminaRecovery(int32_t currentStamina, int32_t maxStamina, int64_t lastUpdateTime,
                                                    int32_t rechargeSeconds);
    // "mm:ss" with minutes not capped at 59; "00:00" for 0 or less.
    static std::string FormatStaminaTimer(double seconds);
    static std::string GetTimerDisplayString(double remainingSeconds) { return FormatStaminaTimer(remainingSeconds); }
    static void RefreshTimerDisplay(const std::function<std::optional<double>()>& getRemainingSeconds,
                                    const std::function<void(const std::string&)>& setText);
    // "Full", "{m}m" or "{h}h {m}m".
    static std::string GetStaminaFullChargeTime(int32_t currentStamina, int32_t maxStamina, double nextRechargeTime,
                                                int32_t rechargeSeconds);
    // "remaining/max" while uses remain, else the time to the next UTC midnight as "hh:mm:ss".
    static std::string GetAdCountOrTimerString(int32_t usedCount, int32_t maxCount, bool& needsTimer);
    static std::string FormatLongCountdownHms(double totalSeconds);

    // value x 100 in single precision, rounded half to even.
    static int32_t ToPercent01(float value);
    static std::string ToTitleCase(std::string_view text);
    // From the engine's global random source; max included.
    static int32_t RandomInt(int32_t min, int32_t max);
    static float RandomFloat(float min, float max);
    static bool RandomBool();

    // Remembers the main thread and creates the kept host object, once per program run. Must
    // first run on the main thread; a call from another thread before that does nothing.
    static void EnsureMainThreadDispatcher();
    // Runs the action now on the main thread, else posts it to run there during the next frame,
    // in posting order. Thread-safe.
    static void RunOnMainThread(std::function<void()> action);
    // Forgets the remembered thread and the guard (a fresh world in tests).
    static void ResetMainThreadDispatcher();

private:
    static std::atomic<bool> _mainThreadDispatcherInitialized;
    static std::optional<std::thread::id> _mainContext;
};

}  // namespace DRUV_System
