#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/player/RankEntry.h"
#include "game/player/UserRank.h"

namespace Tavek_Data {

// Local cache of the ranking; it expires at the first UTC midnight after it was written.
class Ranking {
public:
    int32_t Score = 0;
    int64_t Timestamp = 0;
    std::vector<DRUV::Ranking::RankEntry> TopRanks;
    DRUV::Ranking::UserRank CurrentUserRank;
    int64_t LastCacheTimeUnix = 0;
    int32_t TopRankCount = 30;
    bool IsRankingEnabled = true;
    std::map<std::string, std::string> Metadata;  // neither stored nor used

    // None when no cache time is stored, else that instant in Unix seconds (UTC).
    std::optional<int64_t> GetLastCacheTime() const;
    void SetLastCacheTime(int64_t utcUnixSeconds);
    // True without a cache time, or when today's UTC date (engine clock) is later than its date.
    bool IsCacheExpired() const;
    bool IsValid() const;

    bool operator==(const Ranking&) const = default;
};

}  // namespace Tavek_Data
