/*
 * Drives the hero and relic rules of GameDatabaseHelper against three small JSON tables: soul
 * levels, unlocking, shard counts, fill ratios, party slots, relic tiers and relic description
 * text. Most tests seed the loaded database directly through db_, call a static helper, then read
 * the same object back, since the helper works on that shared instance. Two recorders show side
 * effects: events_ collects currency notifications and sink_->uploads collects what was sent for
 * upload. Tables have to be installed before the database is loaded, and several case tables
 * depend on their row order because ownership carries over from one row to the next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PlayerTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/BaseTextFont.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using Tavek_Data::ResourceType;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// Hero_01..03 are starters; Hero_04 costs 500 coin. Reaching level L costs 100 L coin and 2 L
// shards (so leaving level 9 costs 1000 coin and 20 shards).
const char* kHeroes = R"([{"Id":1,"StringId":"Hero_01","UnlockHeroCost":0},
    {"Id":2,"StringId":"Hero_02","UnlockHeroCost":0},{"Id":3,"StringId":"Hero_03","UnlockHeroCost":0},
    {"Id":4,"StringId":"Hero_04","UnlockHeroCost":500}])";
// Builds the growth table as JSON text. An advance from level L pays the row of level L + 1, so
// leaving level 3 reads the row of level 4: 400 coin and 8 shards. The rows end at 10, the level
// the tests treat as the maximum.
std::string Growth() {
    std::string rows = "[";
    for (int level = 1; level <= 10; ++level) {
        // The comma goes before each row except the first, which keeps the array valid JSON
        // without a trailing comma.
        if (level > 1) rows += ",";
        rows += "{\"Id\":" + std::to_string(level) + ",\"StringId\":\"Growth_" + std::to_string(level) +
                "\",\"Level\":" + std::to_string(level) + ",\"Coin_Cost\":" + std::to_string(level * 100) +
                ",\"Shard_Cost\":" + std::to_string(level * 2) + "}";
    }
    return rows + "]";
}
// Relic_01 has tiers 1 to 4 (tier t: 5 t fragments, 100 t coin); Relic_02 lacks tier 3.
const char* kRelics = R"([
    {"Id":1,"StringId":"Relic_01","Level":1,"FragmentCost":5,"UpgradeCost":100},
    {"Id":2,"StringId":"Relic_01","Level":2,"FragmentCost":10,"UpgradeCost":200},
    {"Id":3,"StringId":"Relic_01","Level":3,"FragmentCost":15,"UpgradeCost":300},
    {"Id":4,"StringId":"Relic_01","Level":4,"FragmentCost":20,"UpgradeCost":400},
    {"Id":5,"StringId":"Relic_02","Level":1,"FragmentCost":-4,"UpgradeCost":0},
    {"Id":6,"StringId":"Relic_02","Level":2,"FragmentCost":3,"UpgradeCost":50},
    {"Id":7,"StringId":"Relic_02","Level":4,"FragmentCost":3,"UpgradeCost":50}])";

// Gives each test a freshly loaded database in which Hero_01 to Hero_03 are owned and fill the
// party, while Hero_04 is locked. The base fixture supplies the table, save file and upload
// helpers used here.
class HeroesAndRelicsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // This has to come before Load, because the first load picks the starter party from the
        // hero rows whose unlock cost is zero.
        UseTables({{"HeroData", kHeroes}, {"HeroGrowthData", Growth()}, {"RelicData", kRelics}});
        // The growth catalog keeps its rows between calls, so without this a test could read costs
        // cached from another test's table.
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        db_ = H::Load();
        ASSERT_NE(db_, nullptr);
        // The handler captures this, so it is valid only as long as this fixture object exists.
        H::OnCurrencyChanged.Add([this](ResourceType type, int32_t value) { events_.push_back({type, value}); });
        // Drops whatever loading may have recorded, so the upload counts in the tests start from
        // zero.
        sink_->uploads.clear();
    }
    void TearDown() override {
        // Clears the cached growth rows again so that they do not leak into tests that install
        // other tables.
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        PlayerTest::TearDown();
    }

    // Indexing creates a missing entry, so this also makes the hero owned. It writes the data
    // directly and raises no event, save or upload.
    void SetHero(const std::string& id, int32_t level) { db_->Inventory.Characters[id].Level = level; }
    // Stores the number as given, without clamping, which lets a test plant a negative count.
    void SetShards(const std::string& id, int32_t n) { db_->Progress.HeroOwnedShardCounts.Set(id, n); }

    // The same instance the helper uses, so writes made here are seen by the next helper call.
    std::shared_ptr<GameDatabase> db_;
    // Notifications in the order they were raised, each with the currency type and the value
    // passed along.
    std::vector<std::pair<ResourceType, int32_t>> events_;
};

// Runs each case from a fully reseeded state and checks the result code, the level, both balances,
// the upload count and the events. A refused advance must leave all of them untouched.
TEST_F(HeroesAndRelicsTest, AdvancingASoulLevelChecksCoinBeforeShardsAndPaysBoth) {
    using R = H::HeroSoulLevelAdvanceResult;
    struct Case {
        const char* name;
        std::string id;
        int32_t level;  // 0 = locked
        int32_t coin, shards;
        R result;
        int32_t levelAfter, coinAfter, shardsAfter;
    };
    // Going from level 3 to 4 costs 400 coin and 8 shards. With 10 coin and 1 shard both are short
    // and coin is reported; with 400 and 7 only one shard is missing. The stored level -2 is read
    // as 1, so the step to 2 costs 200 coin and 4 shards, leaving 50 and 5. Planted shards of -3
    // fail the check but stay stored as -3.
    const Case cases[] = {
        {"blank id", "  ", 3, 5000, 50, R::InvalidHeroId, 3, 5000, 50},
        {"locked", "Hero_04", 0, 5000, 50, R::NotUnlocked, 0, 5000, 50},
        {"level 9 to 10", "Hero_02", 9, 1000, 20, R::Success, 10, 0, 0},
        {"already 10", "Hero_02", 10, 5000, 50, R::AlreadyMaxLevel, 10, 5000, 50},
        {"both short: coin first", "Hero_02", 3, 10, 1, R::InsufficientCoin, 3, 10, 1},
        {"shards short", "Hero_02", 3, 400, 7, R::InsufficientShards, 3, 400, 7},
        {"trimmed id, stored level 0 reads 1", " Hero_03 ", -2, 250, 9, R::Success, 2, 50, 5},
        {"negative shards read 0", "Hero_02", 1, 500, -3, R::InsufficientShards, 1, 500, -3},
    };
    for (const Case& c : cases) {
        // For the blank id the data is seeded under Hero_02, so there is a real hero whose
        // unchanged state can be checked. Otherwise the trimmed id is the key under which the
        // helper looks.
        const std::string id = c.id == "  " ? "Hero_02" : engine::StringUtil::Trim(c.id);
        // Removes the hero left by the previous case; the locked case needs the entry to be
        // absent, not merely at level 0.
        db_->Inventory.Characters.Clear();
        if (c.level != 0) SetHero(id, c.level);
        db_->Currency.Coin = c.coin;
        SetShards(id, c.shards);
        events_.clear();
        sink_->uploads.clear();
        EXPECT_EQ(H::TryAdvanceHeroSoulLevel(c.id), c.result) << c.name;
        const Tavek_Data::CharacterData* hero = db_->Inventory.Characters.Find(id);
        // An absent hero counts as 0 here, which matches the value the case table uses for locked.
        EXPECT_EQ(hero ? hero->Level : 0, c.levelAfter) << c.name;
        EXPECT_EQ(db_->Currency.Coin, c.coinAfter) << c.name;
        // Dereferencing is fine because SetShards stored an entry under this id a few steps
        // earlier.
        EXPECT_EQ(*db_->Progress.HeroOwnedShardCounts.Find(id), c.shardsAfter) << c.name;
        const bool ok = c.result == R::Success;
        // Coin, shards and level change together in one upload, not one for each field.
        EXPECT_EQ(sink_->uploads.size(), ok ? 1u : 0u) << c.name;
        decltype(events_) expectedEvents;
        // Only the coin payment raises an event, and it carries the balance after paying. Spending
        // shards raises none.
        if (ok) expectedEvents.push_back({ResourceType::Coin, c.coinAfter});
        EXPECT_EQ(events_, expectedEvents) << c.name;
    }
}

// A party slot keeps its own copy of the hero's level, apart from the one in the inventory.
// Advancing has to update both, or the party would go on showing the old level.
TEST_F(HeroesAndRelicsTest, AdvancingUpdatesThePartySlotLevel) {
    SetHero("Hero_02", 3);
    H::SetOutGamePartyHero(1, "Hero_02", 3);
    // Exactly the price of going from 3 to 4, so the advance succeeds with nothing left over.
    db_->Currency.Coin = 400;
    SetShards("Hero_02", 8);
    ASSERT_EQ(H::TryAdvanceHeroSoulLevel("Hero_02"), H::HeroSoulLevelAdvanceResult::Success);
    EXPECT_EQ(H::GetOutGamePartyHeroLevel(1), 4);
    // Reads the save file back to show that both copies of the level were written, not just
    // changed in memory.
    auto onDisk = SaveSystem::Parse(ReadText(SavePath()));
    EXPECT_EQ(onDisk->Progress.OutGamePartyHeroLevels[1], 4);
    EXPECT_EQ(onDisk->Inventory.Characters.Find("Hero_02")->Level, 4);
}

// Tries both unlock paths with each id. Hero_04 is sold for coin only, so the shard path refuses
// it whatever the balance.
TEST_F(HeroesAndRelicsTest, UnlockingWithCoinOrShards) {
    using C = H::TryUnlockHeroWithCoinResult;
    using S = H::TryUnlockHeroWithShardsResult;
    struct Case {
        std::string id;
        int32_t coin;
        C coinResult;
        S shardResult;
        int32_t coinAfter;
    };
    // 499 is one coin short of the price of 500, while 700 leaves 200. The successful row has to
    // stay last, since it makes Hero_04 owned and the checks after the loop rely on that.
    const Case cases[] = {
        {"", 1000, C::InvalidHeroId, S::InvalidHeroId, 1000},
        {"Hero_01", 1000, C::AlreadyUnlocked, S::AlreadyUnlocked, 1000},  // a starter, owned
        {"Hero_77", 1000, C::HeroTableMissing, S::HeroTableMissing, 1000},
        {"Hero_04", 499, C::InsufficientCoin, S::NotPurchasableWithShards, 499},
        {" Hero_04 ", 700, C::Success, S::NotPurchasableWithShards, 200},
    };
    for (const Case& c : cases) {
        db_->Currency.Coin = c.coin;
        // The shard path is tried first, because after a successful coin purchase it would report
        // AlreadyUnlocked instead of the result listed for the case.
        EXPECT_EQ(H::TryUnlockHeroWithShards(c.id), c.shardResult) << c.id;  // never unlocks
        EXPECT_EQ(H::TryUnlockHeroWithCoin(c.id), c.coinResult) << c.id;
        EXPECT_EQ(db_->Currency.Coin, c.coinAfter) << c.id;
    }
    // The coin purchase in the last case made the hero owned, so the same call now gives a
    // different answer.
    EXPECT_EQ(H::TryUnlockHeroWithShards("Hero_04"), S::AlreadyUnlocked);
    EXPECT_EQ(H::GetHeroSoulLevelForList("Hero_04"), 1);
    EXPECT_EQ(H::GetOutGamePartySlotIndexOfHeroStringId("Hero_04"), -1);  // party unchanged

    // A hero without coin cost, not yet owned: coin path refuses, shard path asks for shards.
    db_->Inventory.Characters.Clear();
    EXPECT_EQ(H::TryUnlockHeroWithCoin("Hero_02"), C::NotPurchasableWithCoin);
    // No shards were given to Hero_02, so this path gets past the question of how the hero is sold
    // and stops at the count.
    EXPECT_EQ(H::TryUnlockHeroWithShards("Hero_02"), S::InsufficientShards);
    EXPECT_EQ(H::GetHeroUnlockCoinCostForHeroStringId("Hero_04"), 500);
    EXPECT_TRUE(H::IsHeroUnlockCostZero(0));
}

// Covers adding shards, including at the upper limit of int32_t, and then the costs and bar fill
// derived from level and shards.
TEST_F(HeroesAndRelicsTest, ShardsAndFillRatios) {
    // Two below the int32_t maximum, so adding 5 would overflow. The sum is held at 2147483647
    // instead of wrapping to a negative number.
    SetShards("Hero_02", 2147483645);
    H::AddHeroOwnedShards(" Hero_02 ", 5);
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_02"), 2147483647);
    // An amount of zero and a blank id are both ignored: no map entry appears and no upload is
    // made.
    H::AddHeroOwnedShards("Hero_03", 0);
    H::AddHeroOwnedShards("", 5);
    EXPECT_FALSE(db_->Progress.HeroOwnedShardCounts.Contains("Hero_03"));
    H::AddRelicOwnedShards("Relic_01", 7);
    EXPECT_EQ(H::GetRelicOwnedShardCount(" Relic_01 "), 7);
    // One upload from the hero shards and one from the relic fragments; the two ignored calls add
    // none.
    EXPECT_EQ(sink_->uploads.size(), 2u);  // changed fields, no event
    EXPECT_TRUE(events_.empty());

    struct Fill {
        int32_t level, shards, coin;
        bool unlocked;
        float fill;
    };
    // The fill is owned shards over the shards for the next level, limited to 1: 2 / 8 gives 0.25
    // and 50 / 8 is cut to 1. The maximum level counts as full even with no shards, and a locked
    // hero is empty even with enough. Coin is 0 in each row, so a full bar does not mean the
    // advance can be paid.
    const Fill fills[] = {
        {3, 2, 0, true, 0.25f},    // 2 of 8 shards to reach 4
        {3, 50, 0, true, 1.0f},
        {10, 0, 0, true, 1.0f},
        {3, 8, 0, false, 0.0f},
    };
    for (const Fill& f : fills) {
        SetHero("Hero_03", f.level);
        SetShards("Hero_03", f.shards);
        db_->Currency.Coin = f.coin;
        EXPECT_FLOAT_EQ(H::GetHeroListRowUpgradeProgressFill01("Hero_03", f.unlocked), f.fill) << f.level;
    }
    SetHero("Hero_03", 3);
    EXPECT_EQ(H::GetHeroShardsRequiredForNextMilestone("Hero_03", true), 8);
    EXPECT_EQ(H::GetHeroShardsRequiredForNextMilestone("Hero_03", false), 0);
    // Leaving level 9 reads the row of level 10, hence 10 * 100. From 10 there is no further
    // level, and the cost is 0 rather than an error.
    EXPECT_EQ(H::GetHeroCoinCostToAdvanceFromLevel(9), 1000);
    EXPECT_EQ(H::GetHeroCoinCostToAdvanceFromLevel(10), 0);
}

// Covers writing, finding and emptying party slots, then the repair of a party that holds heroes
// the player does not own.
TEST_F(HeroesAndRelicsTest, PartySlots) {
    H::SetOutGamePartyHero(0, "  Hero_02 ", 3);
    EXPECT_EQ(H::GetOutGamePartyHeroStringId(0), "Hero_02");
    EXPECT_EQ(H::GetOutGamePartyHeroLevel(0), 3);
    // Lookups trim the id as well, so stray spaces do not hide a hero that is in the party.
    EXPECT_EQ(H::GetOutGamePartySlotIndexOfHeroStringId("Hero_02 "), 0);
    EXPECT_TRUE(H::IsHeroStringIdInOutGameParty("Hero_02"));
    EXPECT_EQ(H::GetOutGamePartySlotIndexOfHeroStringId(" "), -1);
    // Valid slots are 0 to 2. An index outside them throws instead of being ignored, for reads and
    // writes alike.
    EXPECT_THROW(H::SetOutGamePartyHero(3, "Hero_01", 1), std::out_of_range);
    EXPECT_THROW(H::GetOutGamePartyHeroStringId(-1), std::out_of_range);

    // A blank id empties the slot, and its level becomes 0 whatever level was passed.
    H::SetOutGamePartyHero(1, "   ", -5);
    EXPECT_EQ(H::GetOutGamePartyHeroStringId(1), "");
    EXPECT_EQ(H::GetOutGamePartyHeroLevel(1), 0);
    // Slot 2 still holds Hero_03 from the starter party, so slot 1 is the only gap, and filling it
    // makes the search return -1.
    EXPECT_EQ(H::GetFirstEmptyOutGamePartySlotIndex(), 1);
    EXPECT_TRUE(H::HasAnyEmptyOutGamePartySlot());
    H::SetOutGamePartyHero(1, "Hero_01", 1);
    EXPECT_EQ(H::GetFirstEmptyOutGamePartySlotIndex(), -1);
    EXPECT_TRUE(sink_->uploads.empty());  // party changes are local
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Progress.OutGamePartyHeroStringIds[1], "Hero_01");

    // Repair empties slots of heroes not owned and refills a fully empty party.
    db_->Progress.OutGamePartyHeroStringIds = {"Hero_04", "Hero_01", ""};
    // Hero_04 is not owned, so its slot is blanked. Hero_01 stays at index 1: the remaining heroes
    // are not moved up to close the gap.
    H::RepairOutGamePartyAndReapplyStarterIfFullyEmpty(*db_);
    EXPECT_EQ(db_->Progress.OutGamePartyHeroStringIds, (std::vector<std::string>{"", "Hero_01", ""}));
    db_->Progress.OutGamePartyHeroStringIds = {"Hero_04", "", ""};
    // Blanking Hero_04 leaves no hero at all, and only then is the whole starter party put back.
    H::RepairOutGamePartyAndReapplyStarterIfFullyEmpty(*db_);
    EXPECT_EQ(db_->Progress.OutGamePartyHeroStringIds, (std::vector<std::string>{"Hero_01", "Hero_02", "Hero_03"}));
}

// Buys the first tier. Relic ownership is kept across the rows, unlike fragments and coin, which
// are set anew for each.
TEST_F(HeroesAndRelicsTest, RelicPurchaseChecksFragmentsBeforeCoin) {
    using R = H::TryRelicPurchaseOrUpgradeResult;
    struct Case {
        const char* name;
        std::string id;
        int32_t fragments, coin;
        R result;
        int32_t fragmentsAfter, coinAfter;
    };
    // Tier 1 of Relic_01 costs 5 fragments and 100 coin, so 6 and 150 leave 1 and 50. That
    // purchase must come before the row expecting AlreadyOwned. The fragment cost of -4 for
    // Relic_02 is taken as 0, so buying it does not hand out 4 fragments.
    const Case cases[] = {
        {"blank", " ", 9, 999, R::InvalidRelicId, 9, 999},
        {"no tier-1 row", "Relic_09", 9, 999, R::TableMissing, 9, 999},
        {"both short: fragments first", "Relic_01", 4, 99, R::InsufficientShards, 4, 99},
        {"coin short", "Relic_01", 5, 99, R::InsufficientCoin, 5, 99},
        {"bought", " Relic_01 ", 6, 150, R::Success, 1, 50},
        {"owned", "Relic_01", 6, 150, R::AlreadyOwned, 6, 150},
        {"negative costs are free", "Relic_02", 0, 0, R::Success, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string id = engine::StringUtil::Trim(c.id);
        db_->Progress.RelicOwnedShardCounts.Set(id, c.fragments);
        db_->Currency.Coin = c.coin;
        events_.clear();
        EXPECT_EQ(H::TryPurchaseRelicFirstTier(c.id), c.result) << c.name;
        EXPECT_EQ(*db_->Progress.RelicOwnedShardCounts.Find(id), c.fragmentsAfter) << c.name;
        EXPECT_EQ(db_->Currency.Coin, c.coinAfter) << c.name;
        // A successful purchase raises one event even when it was free and the coin balance stayed
        // at 0.
        EXPECT_EQ(events_.size(), c.result == R::Success ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(H::GetRelicInventoryLevel("Relic_01"), 1);
    EXPECT_TRUE(H::HasRelic("Relic_01"));
}

// Follows upgrades at the top tier, across a gap in the table and from an invalid stored tier,
// moving one tier at a time.
TEST_F(HeroesAndRelicsTest, RelicUpgradeTierByTier) {
    using R = H::TryRelicPurchaseOrUpgradeResult;
    db_->Inventory.RegisterRelicAcquired("Relic_01", 4);
    // Tier 4 is the last row of Relic_01, so there is no next cost to show and the bar counts as
    // full.
    EXPECT_EQ(H::TryUpgradeRelicToNextTier("Relic_01"), R::AlreadyMaxTier);
    EXPECT_EQ(H::GetRelicFragmentCostForNextMilestone("Relic_01"), 0);
    EXPECT_EQ(H::GetRelicCoinCostForNextMilestone("Relic_01"), 0);
    EXPECT_FLOAT_EQ(H::GetRelicListRowUpgradeProgressFill01("Relic_01", true), 1.0f);

    db_->Inventory.RegisterRelicAcquired("Relic_02", 2);
    // Plenty of fragments and coin, so the missing row is the only thing that can stop the
    // upgrade.
    db_->Progress.RelicOwnedShardCounts.Set("Relic_02", 100);
    db_->Currency.Coin = 1000;
    EXPECT_EQ(H::TryUpgradeRelicToNextTier("Relic_02"), R::TableMissing);  // tier 3 missing, 4 exists
    EXPECT_EQ(H::TryUpgradeRelicToNextTier("Relic_05"), R::NotOwned);

    // A stored tier of 0 reads as 1 everywhere.
    db_->Inventory.Relics.Find("Relic_01")->Level = 0;
    EXPECT_EQ(H::GetRelicInventoryLevel("Relic_01"), 1);
    EXPECT_EQ(H::GetTotalRelicLevelSum(), 1 + 2);
    // Read as tier 1, the relic needs the tier 2 row next: 10 fragments and 200 coin.
    EXPECT_EQ(H::GetRelicFragmentCostForNextMilestone("Relic_01"), 10);
    db_->Progress.RelicOwnedShardCounts.Set("Relic_01", 12);
    db_->Currency.Coin = 250;
    EXPECT_FLOAT_EQ(H::GetRelicListRowUpgradeProgressFill01("Relic_01", true), 1.0f);  // 12 of 10, clamped
    // Starting from the stored 0 the upgrade lands on tier 2, not 1. It leaves 12 - 10 = 2
    // fragments and 250 - 200 = 50 coin.
    EXPECT_EQ(H::TryUpgradeRelicToNextTier("Relic_01"), R::Success);
    EXPECT_EQ(H::GetRelicInventoryLevel("Relic_01"), 2);
    EXPECT_EQ(H::GetRelicOwnedShardCount("Relic_01"), 2);
    EXPECT_EQ(H::GetCoin(), 50);
    // Tier 3 asks for 15 fragments and 300 coin. Both are short, and fragments are reported first,
    // as with a purchase.
    EXPECT_EQ(H::TryUpgradeRelicToNextTier("Relic_01"), R::InsufficientShards);  // 2 of 15, coin short too
    // The highest tier in the table is 4 although tier 3 is missing, so this is not a count of the
    // rows.
    EXPECT_EQ(H::GetRelicMaxTableTierLevel("Relic_02"), 4);
    EXPECT_FLOAT_EQ(H::GetRelicListRowUpgradeProgressFill01("Relic_03", false), 0.0f);
}

TEST_F(HeroesAndRelicsTest, LevelSumsForMissions) {
    db_->Inventory.Characters.Clear();
    SetHero("Hero_01", 4);
    SetHero("Hero_02", 0);  // reads as 1
    SetHero("", 9);         // blank ids do not count
    // 4 for Hero_01 plus 1 for Hero_02; the 9 under the blank id is left out.
    EXPECT_EQ(H::GetTotalHeroLevelSum(), 5);
    db_->Inventory.RegisterRelicAcquired("Relic_01", 3);
    // Indexing creates the entry, so the relic exists in the map but is not owned and must add
    // nothing to the sum.
    db_->Inventory.Relics["Relic_02"].Owned = false;
    EXPECT_EQ(H::GetTotalRelicLevelSum(), 3);
}

}  // namespace

namespace {

TEST_F(HeroesAndRelicsTest, RelicEffectArgumentComesFromTheCatalogForValidTiers) {
    // A leftover text in the output shows that a failed call clears it instead of leaving the old
    // value behind.
    std::string arg = "stale";
    EXPECT_FALSE(H::TryGetRelicEffectFormatArgForTableTier(" ", 1, arg));
    EXPECT_EQ(arg, "");
    arg = "stale";
    EXPECT_FALSE(H::TryGetRelicEffectFormatArgForTableTier("Relic_01", 0, arg));
    EXPECT_EQ(arg, "");
    std::string expected;
    // The expected text is taken from the catalog itself, so the test does not depend on its exact
    // wording.
    const bool known = Game::Catalogs::Relic::RelicRuntimeCatalog::TryGetEffectFormatArg("Relic_01", 2, expected);
    ASSERT_TRUE(known);
    EXPECT_TRUE(H::TryGetRelicEffectFormatArgForTableTier("Relic_01", 2, arg));
    EXPECT_EQ(arg, expected);
    EXPECT_FALSE(arg.empty());
}

}  // namespace

namespace {

// Checks which translation key and which dynamic value end up on the text component. The calls
// share one component, so each also shows what is kept or cleared from the one before.
TEST_F(HeroesAndRelicsTest, RelicDescriptionShowsTheTierArgumentWhenThereIsOne) {
    using DRUV_table::Localization::BaseTextFont;
    BaseTextFont* text = engine::GameObject::Create("Text_Desc")->AddComponent<BaseTextFont>();
    DRUV_table::Data::RelicData row;
    row.Relic_Desc = "Relic_01_Desc";

    std::string arg;
    ASSERT_TRUE(Game::Catalogs::Relic::RelicRuntimeCatalog::TryGetEffectFormatArg("Relic_01", 1, arg));
    H::ApplyRelicEffectDescriptionText(text, "Relic_01", 1, &row);
    EXPECT_EQ(text->GetTranslationKey(), "Relic_01_Desc");
    EXPECT_EQ(text->GetDynamicValue(), arg);

    // The key is still applied, but the value from the previous call has to be cleared, or tier 0
    // would show the argument of tier 1.
    H::ApplyRelicEffectDescriptionText(text, "Relic_01", 0, &row);  // no argument for tier 0
    EXPECT_EQ(text->GetTranslationKey(), "Relic_01_Desc");
    EXPECT_EQ(text->GetDynamicValue(), "");

    // A row without a description clears the key set earlier.
    row.Relic_Desc.clear();
    H::ApplyRelicEffectDescriptionText(text, "Relic_01", 1, &row);
    EXPECT_EQ(text->GetTranslationKey(), "");

    // The key is empty at this point, so if the blank id did not stop the call, "Other" would show
    // up in the final check. The last call has no component to write to and only has to return.
    row.Relic_Desc = "Other";
    H::ApplyRelicEffectDescriptionText(text, " ", 1, &row);  // blank id: nothing
    H::ApplyRelicEffectDescriptionText(text, "Relic_01", 1, nullptr);
    H::ApplyRelicEffectDescriptionText(nullptr, "Relic_01", 1, &row);
    EXPECT_EQ(text->GetTranslationKey(), "");
}

}  // namespace
