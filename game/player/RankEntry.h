#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace DRUV::Ranking {

// One row of the ranking. The field order is the order in which the save file stores it.
struct RankEntry {
    int32_t Rank = -1;
    std::string UserId;
    std::string Nickname;
    std::string ProfileIcon;
    int32_t TotalClearCount = 0;

    RankEntry() = default;
    // A missing profile icon is stored as "".
    RankEntry(int32_t rank, std::string userId, std::string nickname,
              std::optional<std::string> profileIcon, int32_t totalClearCount);

    // User id and nickname both non-empty, and a rank of 0 or more.
    bool IsValid() const;

    bool operator==(const RankEntry&) const = default;
};

}  // namespace DRUV::Ranking
