/*
 * Works out daily resets, stamina recovery and timer texts from UTC seconds, and sends work to the
 * main thread. The time rules share one clock reader and count days as whole multiples of 86400
 * seconds. Dispatch relies on a remembered thread id, which must be captured on the main thread;
 * until then, RunOnMainThread posts work from other threads instead of running it.
 */
#include "game/data/Utility.h"

#include <cmath>
#include <mutex>

#include "engine/core/Dispatcher.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/UtilityMainThreadHost.h"

namespace DRUV_System {

using engine::Numeric;

std::atomic<bool> Utility::_mainThreadDispatcherInitialized{false};
std::optional<std::thread::id> Utility::_mainContext;

namespace {

// Guards _mainContext, which is a plain optional read and written from several threads.
std::mutex g_contextMutex;

// Rounds down, where C++ division rounds toward zero: -1 / 86400 is 0, but this gives -1, so times
// before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Saturates because casting a double outside the int32_t range is undefined behaviour.
int32_t Truncate(double value) { return Numeric::SaturateToInt32(std::trunc(value)); }

}  // namespace

int64_t Utility::GetCurrentUnixTime() { return engine::Clock::UtcNowSeconds(); }

int64_t Utility::GetTodayMidnightUtc() { return FloorDiv(GetCurrentUnixTime(), SecondsPerDay) * SecondsPerDay; }

int64_t Utility::GetNextMidnightUtc() { return GetTodayMidnightUtc() + SecondsPerDay; }

void Utility::CheckAndResetDailyCount(int32_t& currentCount, int64_t& lastResetTime) {
    const int64_t now = GetCurrentUnixTime();
    // The count is left as it is here; only later calls can reset it.
    if (lastResetTime == 0) {
        lastResetTime = GetTodayMidnightUtc();
        return;
    }
    // Compares day numbers, not elapsed time: a reset at 86399 and a check at 86400 are one second
    // apart but on days 0 and 1, so the count resets. A clock set back changes nothing.
    if (FloorDiv(now, SecondsPerDay) > FloorDiv(lastResetTime, SecondsPerDay)) {
        currentCount = 0;
        lastResetTime = GetTodayMidnightUtc();
    }
}

StaminaRecovery Utility::CalculateStaminaRecovery(int32_t currentStamina, int32_t maxStamina, int64_t lastUpdateTime,
                                                  int32_t rechargeSeconds) {
    // Stamina already above the maximum is returned unchanged, not cut down to it.
    if (currentStamina >= maxStamina) return {currentStamina, 0.0};
    if (rechargeSeconds <= 0) return {currentStamina, 0.0};
    if (lastUpdateTime == 0) return {currentStamina, static_cast<double>(rechargeSeconds)};
    int64_t elapsed = GetCurrentUnixTime() - lastUpdateTime;
    if (elapsed < 0) elapsed = 0;
    const int64_t gained = elapsed / rechargeSeconds;
    // Summed in 64 bits, as a long absence with a short recharge can exceed int32_t.
    const int64_t sum = static_cast<int64_t>(currentStamina) + gained;
    if (sum < maxStamina) {
        // With stamina 3 of 10, a recharge of 60 and 150 seconds elapsed, gained is 2, the sum is
        // 5 and the next point is 60 * 2 + 60 - 150 = 30 seconds away.
        const int64_t toNext = static_cast<int64_t>(rechargeSeconds) * gained + rechargeSeconds - elapsed;
        return {static_cast<int32_t>(sum), static_cast<double>(toNext)};
    }
    return {maxStamina, 0.0};
}

std::string Utility::FormatStaminaTimer(double seconds) {
    // Written as a negation so that NaN also gives "00:00".
    if (!(seconds > 0.0)) return "00:00";
    const int32_t minutes = Truncate(seconds / 60.0);
    const int32_t wholeSeconds = Truncate(std::fmod(seconds, 60.0));
    return engine::Format("{0:D2}:{1:D2}", minutes, wholeSeconds);
}

void Utility::RefreshTimerDisplay(const std::function<std::optional<double>()>& getRemainingSeconds,
                                  const std::function<void(const std::string&)>& setText) {
    if (!getRemainingSeconds || !setText) return;
    const std::optional<double> remaining = getRemainingSeconds();
    // With no value or a negative one, the text on display stays as it was.
    if (remaining && *remaining >= 0.0) setText(FormatStaminaTimer(*remaining));
}

std::string Utility::GetStaminaFullChargeTime(int32_t currentStamina, int32_t maxStamina, double nextRechargeTime,
                                              int32_t rechargeSeconds) {
    if (currentStamina >= maxStamina) return "Full";
    // One point is taken off because nextRechargeTime covers the one in progress. For 3 of 10, a
    // recharge of 60 and 30 seconds left, t is 6 * 60 + 30 = 390, shown as "6m".
    const int64_t missing = static_cast<int64_t>(maxStamina) - currentStamina - 1;
    const double t = static_cast<double>(missing * rechargeSeconds) + nextRechargeTime;
    const int32_t hours = Truncate(t / 3600.0);
    const int32_t minutes = Truncate(std::fmod(t, 3600.0) / 60.0);
    if (hours <= 0) return engine::Format("{0}m", minutes);
    return engine::Format("{0}h {1}m", hours, minutes);
}

std::string Utility::GetAdCountOrTimerString(int32_t usedCount, int32_t maxCount, bool& needsTimer) {
    const int64_t remaining = static_cast<int64_t>(maxCount) - usedCount;
    if (remaining >= 1) {
        needsTimer = false;
        return engine::Format("{0}/{1}", remaining, maxCount);
    }
    needsTimer = true;
    // Exactly at midnight d is a full 86400 seconds, shown as "24:00:00".
    const int64_t d = GetNextMidnightUtc() - GetCurrentUnixTime();
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", d / 3600, (d % 3600) / 60, d % 60);
}

std::string Utility::FormatLongCountdownHms(double totalSeconds) {
    const double t = totalSeconds > 0.0 ? totalSeconds : 0.0;
    // Whole ticks of 100 ns, truncated, as a time span built from seconds.
    const double ticks = t * 1e7;
    // The limit is tested before the cast, since a double too large for int64_t cannot be
    // converted validly.
    const int64_t wholeSeconds = ticks >= 9.2e18 ? INT64_MAX / 10000000 : static_cast<int64_t>(ticks) / 10000000;
    return engine::Format("{0:00}:{1:00}:{2:00}", wholeSeconds / 3600, (wholeSeconds % 3600) / 60, wholeSeconds % 60);
}

int32_t Utility::ToPercent01(float value) {
    const float scaled = value * 100.0f;
    return Numeric::RoundToInt32(scaled);
}

std::string Utility::ToTitleCase(std::string_view text) {
    if (text.empty()) return std::string(text);
    size_t pos = 0;
    const char32_t first = engine::StringUtil::DecodeUtf8(text, pos);
    std::string out;
    engine::StringUtil::AppendUtf8(out, engine::StringUtil::ToUpperInvariant(first));
    // A replacement character that used up one byte marks an invalid byte, since a real U+FFFD
    // takes three; the original byte is kept.
    if (first == 0xFFFD && pos == 1) out = std::string(1, text[0]);
    out.append(text.substr(pos));
    return out;
}

int32_t Utility::RandomInt(int32_t min, int32_t max) {
    return engine::GlobalRandom::RangeInclusive(min, max);
}

float Utility::RandomFloat(float min, float max) { return engine::GlobalRandom::Range(min, max); }

bool Utility::RandomBool() { return engine::GlobalRandom::Value() > 0.5f; }

void Utility::EnsureMainThreadDispatcher() {
    if (_mainThreadDispatcherInitialized.load()) return;
    if (!engine::MainThreadDispatcher::IsMainThread()) return;
    // Set before the host is created because the host's Awake calls this method again; the flag
    // makes that inner call return at once.
    _mainThreadDispatcherInitialized = true;
    {
        std::lock_guard lock(g_contextMutex);
        if (!_mainContext) _mainContext = std::this_thread::get_id();
    }
    if (!engine::FindFirstObjectByType<UtilityMainThreadHost>(true)) {
        engine::GameObject* host = engine::GameObject::Create("UtilityMainThreadHost");
        engine::DontDestroyOnLoad(host);
        host->AddComponent<UtilityMainThreadHost>();
    }
}

void Utility::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    EnsureMainThreadDispatcher();
    bool onMain = false;
    {
        std::lock_guard lock(g_contextMutex);
        onMain = _mainContext && *_mainContext == std::this_thread::get_id();
    }
    // The action runs after the lock is released, so it may call RunOnMainThread itself without
    // locking the mutex twice.
    if (onMain) {
        action();
        return;
    }
    engine::MainThreadDispatcher::Post(std::move(action));
}

void Utility::ResetMainThreadDispatcher() {
    std::lock_guard lock(g_contextMutex);
    _mainContext.reset();
    _mainThreadDispatcherInitialized = false;
}

}  // namespace DRUV_System
