#pragma once
#include <cstdint>
#include <limits>

namespace Tavek_Data {

// Player balances and counters are int32 (int64 for times); results that leave the range stop
// at its edge instead of wrapping round to the other sign.
inline int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }
inline int32_t SaturatingSub(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }

inline int64_t SaturatingAdd64(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace Tavek_Data
