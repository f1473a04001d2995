/*
 * Maps a shop row to two fields of the player's progress, then reads or increments them. The
 * string and picker forms of each public function meet in the same local Read or Count, which
 * loads the player data, picks the counter, applies the daily reset and only then uses the count.
 * A counter holds raw pointers into the progress object, so it must not be kept beyond that
 * object's life.
 */
#include "game/outgame/shop/ShopDailyCounter.h"

#include <climits>
#include <functional>

#include "game/data/Utility.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/Progress.h"

namespace Game::OutGame {

using Tavek_Data::GameDatabaseHelper;
using Tavek_Data::Progress;

ShopDailyCounter ShopDailyCounter::For(Progress& p, std::string_view reward, std::string_view cost) {
    if (reward == "Coin" && cost == "Free") return {&p.DailyCoinFreeCount, &p.LastCoinFreeResetTime};
    if (reward == "Coin" && cost == "Ads") return {&p.DailyCoinGachaAdCount, &p.LastCoinGachaResetTime};
    if (reward == "Gem" && cost == "Free") return {&p.DailyGemFreeCount, &p.LastGemFreeResetTime};
    if (reward == "Gem" && cost == "Ads") return {&p.DailyGemAdCount, &p.LastGemAdResetTime};
    // A row such as Coin for Gem lands here: its count reads as 0, and counting a use changes and
    // saves nothing.
    return {};
}

ShopDailyCounter ShopDailyCounter::HeroGachaAd(Progress& p) { return {&p.DailyHeroGachaAdCount, &p.LastHeroGachaResetTime}; }
ShopDailyCounter ShopDailyCounter::RelicGachaAd(Progress& p) { return {&p.DailyRelicGachaAdCount, &p.LastRelicGachaResetTime}; }
ShopDailyCounter ShopDailyCounter::StaminaAd(Progress& p) { return {&p.DailyStaminaAdCount, &p.LastStaminaResetTime}; }

int32_t ShopDailyCounter::ResetIfDueAndRead() const {
    if (!*this) return 0;
    DRUV_System::Utility::CheckAndResetDailyCount(*count, *lastReset);
    return *count;
}

namespace {

int32_t Read(const std::function<ShopDailyCounter(Progress&)>& pick, bool save) {
    const auto db = GameDatabaseHelper::Load();
    if (!db) return 0;
    const ShopDailyCounter counter = pick(db->Progress);
    if (!counter) return 0;
    // The reset writes through the counter's pointers, so the old values are copied first for the
    // comparison below.
    const int32_t countBefore = *counter.count;
    const int64_t resetBefore = *counter.lastReset;
    const int32_t count = counter.ResetIfDueAndRead();
    // The display refreshes every second: only a reset that changed the counter is written.
    if (save && (*counter.count != countBefore || *counter.lastReset != resetBefore)) {
        GameDatabaseHelper::Save(db, false, false);
    }
    return count;
}

void Count(const std::function<ShopDailyCounter(Progress&)>& pick) {
    const auto db = GameDatabaseHelper::Load();
    if (!db) return;
    const ShopDailyCounter counter = pick(db->Progress);
    if (!counter) return;
    // Resetting before the increment makes a use on a new day start from the reset count. At
    // INT32_MAX the count stays put, because a signed increment would overflow.
    counter.ResetIfDueAndRead();
    if (*counter.count < INT32_MAX) ++*counter.count;
    GameDatabaseHelper::Save(db, false, false);
}

}  // namespace

int32_t ReadShopDailyCount(ShopDailyCounter (*pick)(Progress&), bool save) { return Read(pick, save); }

int32_t ReadShopDailyCount(std::string_view reward, std::string_view cost, bool save) {
    // The lambda captures views, not copies of the text. Read calls it before returning, so the
    // caller's strings need only last for this call.
    return Read([reward, cost](Progress& p) { return ShopDailyCounter::For(p, reward, cost); }, save);
}

void CountShopDailyUse(ShopDailyCounter (*pick)(Progress&)) { Count(pick); }

void CountShopDailyUse(std::string_view reward, std::string_view cost) {
    Count([reward, cost](Progress& p) { return ShopDailyCounter::For(p, reward, cost); });
}

}  // namespace Game::OutGame
