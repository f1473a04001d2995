#pragma once
#include <cstdint>
#include <utility>

#include "game/player/RankEntry.h"

namespace DRUV::Ranking {

// The player's own standing: 1-based position, 0 when outside the top list, -1 when unknown.
struct UserRank {
    int32_t Rank = -1;
    RankEntry Entry;

    UserRank() = default;
    UserRank(int32_t rank, RankEntry entry) : Rank(rank), Entry(std::move(entry)) {}

    bool IsValid() const { return Entry.IsValid(); }
    bool IsInTop100() const { return Rank >= 1 && Rank <= 100; }

    bool operator==(const UserRank&) const = default;
};

}  // namespace DRUV::Ranking
