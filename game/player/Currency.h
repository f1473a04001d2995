/*
 * Holds the player's balances as 32-bit counts, coin and gem starting at 0 and stamina at 30, with
 * equality that compares every member.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tavek_Data {

struct RewardHistoryEntry {
    std::string Type;
    int64_t RewardedAt = 0;
    std::string Detail;

    bool operator==(const RewardHistoryEntry&) const = default;
};

struct Currency {
    int32_t Coin = 0;
    int32_t Gem = 0;
    int32_t Stamina = 30;
    std::vector<RewardHistoryEntry> RewardHistory;  // nothing adds to it

    bool operator==(const Currency&) const = default;
};

}  // namespace Tavek_Data
