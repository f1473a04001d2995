/*
 * Draws random numbers from one process-wide Mersenne Twister, seeded from the system's random
 * device at first use. Each draw locks the source's mutex, so threads can share it, though the
 * order in which they draw then decides who gets which number.
 */
#include "engine/core/GlobalRandom.h"

#include <mutex>
#include <random>
#include <utility>

namespace engine {
namespace {
struct Source {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};
Source& RandomSource() {
    static Source s;
    return s;
}
}  // namespace

float GlobalRandom::Value() {
    auto& s = RandomSource();
    std::lock_guard lock(s.mutex);
    // Draws 24-bit integers, which a float holds exactly, and divides by the largest one, so both
    // 0 and 1 can come up.
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(s.engine)) / 16777215.0f;
}

int32_t GlobalRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto& s = RandomSource();
    std::lock_guard lock(s.mutex);
    // The guard above ensures that subtracting 1 cannot overflow. Range(3, 5) gives 3 or 4.
    return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(s.engine);
}

int32_t GlobalRandom::RangeInclusive(int32_t min, int32_t max) {
    if (max < min) std::swap(min, max);
    auto& s = RandomSource();
    std::lock_guard lock(s.mutex);
    return std::uniform_int_distribution<int32_t>(min, max)(s.engine);
}

float GlobalRandom::Range(float min, float max) {
    // Value takes the lock itself; locking here as well would deadlock, as the mutex is not
    // recursive. With min 2, max 4 and t 0.5 the result is 3.
    const float t = Value();
    return min + (max - min) * t;
}

void GlobalRandom::InitState(uint32_t seed) {
    auto& s = RandomSource();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

}  // namespace engine
