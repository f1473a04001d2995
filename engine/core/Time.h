#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game reads it. Advanced once per frame by World::Step.
class Time {
public:
    static float deltaTime();          // scaled
    static float unscaledDeltaTime();  // real
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 allowed; negative clamps to 0
    static int frameCount();
    static double time();          // scaled seconds since start
    static double unscaledTime();  // real seconds since start (frame-stepped)
    static double realtimeSinceStartup();

private:
    friend class World;
    static void Advance(double realDelta);
    static void Reset();
};

// Wall clock and tick count; injectable for tests and headless runs.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual int64_t UtcNowMilliseconds() const = 0;
    virtual int64_t TickCountMilliseconds() const = 0;
};

class Clock {
public:
    static int64_t UtcNowSeconds();
    static int64_t UtcNowMilliseconds();
    static int64_t TickCountMilliseconds();
    // nullptr restores the system clock. The source must outlive its use.
    static void SetSource(ClockSource* source);
    static ClockSource& Source();
};

// A clock that only moves when told to. Start it at a chosen UTC instant.
class VirtualClock : public ClockSource {
public:
    explicit VirtualClock(int64_t startUtcMilliseconds = 1767225600000);  // 2026-01-01T00:00:00Z
    int64_t UtcNowMilliseconds() const override { return utcMs_; }
    int64_t TickCountMilliseconds() const override { return tickMs_; }
    void AdvanceSeconds(double seconds);
    void AdvanceMilliseconds(int64_t ms);
    void SetUtcSeconds(int64_t seconds) { utcMs_ = seconds * 1000; }
    void SetUtcMilliseconds(int64_t ms) { utcMs_ = ms; }

private:
    int64_t utcMs_;
    int64_t tickMs_ = 0;
    double fraction_ = 0.0;
};

// Installs a virtual clock for the scope and restores the previous source after.
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(int64_t startUtcMilliseconds = 1767225600000);
    ~ScopedVirtualClock();
    VirtualClock& clock() { return clock_; }
    VirtualClock* operator->() { return &clock_; }

private:
    VirtualClock clock_;
    ClockSource* previous_;
};

}  // namespace engine
