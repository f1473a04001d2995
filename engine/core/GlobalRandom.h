#pragma once
#include <cstdint>

namespace engine {

// The engine's global, unseeded random source (not one of the game's seeded streams).
class GlobalRandom {
public:
    // 0 <= value <= 1.
    static float Value();
    // minInclusive <= value < maxExclusive; minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // min <= value <= max (either order).
    static int32_t RangeInclusive(int32_t min, int32_t max);
    static float Range(float min, float max);
    // Makes the source repeatable (tests).
    static void InitState(uint32_t seed);
};

}  // namespace engine
