/*
 * Builds a ranking row by moving the passed strings into it, and checks that a row is filled in. A
 * default row fails, having rank -1 and no id.
 */
#include "game/player/RankEntry.h"

#include <utility>

namespace DRUV::Ranking {

RankEntry::RankEntry(int32_t rank, std::string userId, std::string nickname,
                     std::optional<std::string> profileIcon, int32_t totalClearCount)
    : Rank(rank),
      UserId(std::move(userId)),
      Nickname(std::move(nickname)),
      ProfileIcon(profileIcon ? std::move(*profileIcon) : std::string()),
      TotalClearCount(totalClearCount) {}

bool RankEntry::IsValid() const { return !UserId.empty() && !Nickname.empty() && Rank >= 0; }

}  // namespace DRUV::Ranking
