/*
 * Keeps the frame time that game code reads, and a separate wall and tick clock whose source can
 * be swapped. The frame totals and deltas live in one global record that moves through Advance and
 * goes back to its defaults in Reset. Clock calls pass through Source, which takes the installed
 * source or falls back to the system one. A virtual clock stands still until it is advanced.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    int frames = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
};
TimeState g_time;

class SystemClock : public ClockSource {
public:
    int64_t UtcNowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    int64_t TickCountMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now() - start_).count();
    }

private:
    // Ticks count from the construction of this object, which System puts off until the first
    // fallback, so they start near zero and ignore changes of the wall clock.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SystemClock& System() {
    static SystemClock clock;
    return clock;
}
ClockSource* g_source = nullptr;

}  // namespace

float Time::deltaTime() { return g_time.delta; }
float Time::unscaledDeltaTime() { return g_time.unscaledDelta; }
float Time::timeScale() { return g_time.scale; }
// NaN fails the comparison too, so NaN, infinities and negatives all end as 0, which stops scaled
// time.
void Time::SetTimeScale(float scale) { g_time.scale = (scale > 0.0f && std::isfinite(scale)) ? scale : 0.0f; }
int Time::frameCount() { return g_time.frames; }
double Time::time() { return g_time.time; }
double Time::unscaledTime() { return g_time.unscaledTime; }
double Time::realtimeSinceStartup() { return g_time.unscaledTime; }

void Time::Advance(double realDelta) {
    // The negated test also catches NaN, which would otherwise stay in both running totals.
    if (!(realDelta >= 0.0)) realDelta = 0.0;
    g_time.unscaledDelta = static_cast<float>(realDelta);
    g_time.delta = static_cast<float>(realDelta) * g_time.scale;
    g_time.unscaledTime += realDelta;
    // Adds the same float that deltaTime returns. At scale 0.5 a real step of 0.02 s adds 0.01
    // here and 0.02 to the unscaled total.
    g_time.time += static_cast<double>(g_time.delta);
    ++g_time.frames;
}

void Time::Reset() { g_time = TimeState{}; }

int64_t Clock::UtcNowSeconds() {
    const int64_t ms = Source().UtcNowMilliseconds();
    // Rounds down for times before the epoch, where plain division would round towards zero: -1
    // gives -(1000 / 1000) = -1, and -1000 gives -(1999 / 1000) = -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
int64_t Clock::UtcNowMilliseconds() { return Source().UtcNowMilliseconds(); }
int64_t Clock::TickCountMilliseconds() { return Source().TickCountMilliseconds(); }
void Clock::SetSource(ClockSource* source) { g_source = source; }
ClockSource& Clock::Source() { return g_source ? *g_source : System(); }

VirtualClock::VirtualClock(int64_t startUtcMilliseconds) : utcMs_(startUtcMilliseconds) {}

void VirtualClock::AdvanceSeconds(double seconds) {
    if (!(seconds > 0.0)) return;
    // The part below a millisecond carries over to the next call: steps of 1/60 s move the clock
    // by 16 ms, then by 17.
    const double total = seconds * 1000.0 + fraction_;
    const auto whole = static_cast<int64_t>(std::floor(total));
    fraction_ = total - static_cast<double>(whole);
    AdvanceMilliseconds(whole);
}

void VirtualClock::AdvanceMilliseconds(int64_t ms) {
    if (ms <= 0) return;
    utcMs_ += ms;
    tickMs_ += ms;
}

ScopedVirtualClock::ScopedVirtualClock(int64_t startUtcMilliseconds)
    : clock_(startUtcMilliseconds), previous_(g_source) {
    // previous_ has read g_source before this line replaces it, so nested scopes restore in
    // reverse order.
    Clock::SetSource(&clock_);
}
ScopedVirtualClock::~ScopedVirtualClock() { Clock::SetSource(previous_); }

}  // namespace engine
