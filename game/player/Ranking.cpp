#include "game/player/Ranking.h"

#include "engine/core/Time.h"

namespace Tavek_Data {
namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of the UTC date holding `t` (floor, so times before 1970 work too).
int64_t UtcDayNumber(int64_t t) { return t >= 0 ? t / kSecondsPerDay : -((-t + kSecondsPerDay - 1) / kSecondsPerDay); }
}  // namespace

std::optional<int64_t> Ranking::GetLastCacheTime() const {
    if (LastCacheTimeUnix <= 0) return std::nullopt;
    return LastCacheTimeUnix;
}

void Ranking::SetLastCacheTime(int64_t utcUnixSeconds) { LastCacheTimeUnix = utcUnixSeconds; }

bool Ranking::IsCacheExpired() const {
    if (LastCacheTimeUnix <= 0) return true;
    return UtcDayNumber(engine::Clock::UtcNowSeconds()) > UtcDayNumber(LastCacheTimeUnix);
}

bool Ranking::IsValid() const { return Score >= 0 && Timestamp > 0; }

}  // namespace Tavek_Data
