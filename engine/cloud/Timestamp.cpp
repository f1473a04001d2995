#include "engine/cloud/Timestamp.h"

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

int64_t Timestamp::ToUnixMilliseconds() const { return seconds * 1000 + nanoseconds / 1000000; }

}  // namespace engine::cloud
