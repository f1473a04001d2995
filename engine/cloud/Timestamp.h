#pragma once
#include <compare>
#include <cstdint>

namespace engine::cloud {

// A point in time as the document database stores it: seconds and nanoseconds since
// 1970-01-01T00:00:00Z. Nanoseconds stay within [0, 999999999].
struct Timestamp {
    int64_t seconds = 0;
    int32_t nanoseconds = 0;

    static Timestamp FromUnixMilliseconds(int64_t ms);
    // Saturates at the int64 range.
    int64_t ToUnixMilliseconds() const;

    auto operator<=>(const Timestamp&) const = default;
};

}  // namespace engine::cloud
