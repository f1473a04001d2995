#include "engine/cloud/Timestamp.h"

#include <limits>

namespace engine::cloud {

Timestamp Timestamp::FromUnixMilliseconds(int64_t ms) {
    int64_t s = ms / 1000;
    int64_t rem = ms % 1000;
    if (rem < 0) {
        rem += 1000;
        --s;
    }
    return Timestamp{s, static_cast<int32_t>(rem * 1000000)};
}

// Saturates at the int64 range: a far-future expiry reads as the latest instant, not as a
// wrapped (undefined) value.
int64_t Timestamp::ToUnixMilliseconds() const {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const int64_t subMs = nanoseconds / 1000000;  // within (-1000, 1000) whatever the field holds
    int64_t ms = 0;
    if (__builtin_mul_overflow(seconds, int64_t{1000}, &ms)) return seconds > 0 ? kMax : kMin;
    if (__builtin_add_overflow(ms, subMs, &ms)) return subMs > 0 ? kMax : kMin;
    return ms;
}

}  // namespace engine::cloud
