#pragma once
#include <cstdint>
#include <string_view>

namespace Tavek_Data {
class Progress;
}

namespace Game::OutGame {

// The daily counter of a shop row, chosen by its reward and cost type: a count and the UTC Unix
// time of its last reset, both fields of the player's progress.
struct ShopDailyCounter {
    int32_t* count = nullptr;
    int64_t* lastReset = nullptr;
    explicit operator bool() const { return count && lastReset; }

    // "Coin" or "Gem" with "Free" or "Ads"; an empty counter for every other row.
    static ShopDailyCounter For(Tavek_Data::Progress& progress, std::string_view rewardItemId, std::string_view costType);
    static ShopDailyCounter HeroGachaAd(Tavek_Data::Progress& progress);
    static ShopDailyCounter RelicGachaAd(Tavek_Data::Progress& progress);
    static ShopDailyCounter StaminaAd(Tavek_Data::Progress& progress);

    // Applies the daily reset and returns the count (0 for an empty counter).
    int32_t ResetIfDueAndRead() const;
};

// Applies the daily reset of a counter in the loaded player data and returns its count; saves
// locally when `save` is set and the reset changed the counter. 0 without player data.
int32_t ReadShopDailyCount(ShopDailyCounter (*pick)(Tavek_Data::Progress&), bool save);
int32_t ReadShopDailyCount(std::string_view rewardItemId, std::string_view costType, bool save);
// Adds one use to the counter (after its daily reset) and saves locally.
void CountShopDailyUse(ShopDailyCounter (*pick)(Tavek_Data::Progress&));
void CountShopDailyUse(std::string_view rewardItemId, std::string_view costType);

}  // namespace Game::OutGame
