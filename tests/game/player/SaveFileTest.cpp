/*
 * Pins how a database is written to save.json and read back, and separately when the ranking cache
 * expires. Two builders supply the data: one matches the golden fixture, and the other extends it
 * with the remaining fields for a full round trip. Other tests write small hand-made JSON texts
 * and check what loading makes of missing, repeated or oversized values. Maps reach the file
 * through list twins, which a save rebuilds only if the database is marked dirty, so the order of
 * changing, marking and saving matters throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "PlayerTestSupport.h"
#include "engine/core/Time.h"
#include "game/player/GameDatabaseJson.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;

namespace {

// A database touching every stored record, with maps that differ from their lists' order of
// keys so that the file shows insertion order.
GameDatabase MakeSample() {
    // The golden file test compares the saved text of these values with save_golden.json, so
    // changing a value here means changing the fixture too.
    GameDatabase db;
    db.User.Uid = "uid-42";
    db.User.Nickname = "Aria";
    db.User.UserLevel = 7;
    db.User.CurrentExp = 55;
    db.User.Platform = "guest";
    db.User.Email = db.User.Language = db.User.Device = db.User.Os = "";  // unset reads back as ""
    db.User.CreatedAt = 1767225600;
    db.User.LastLoginAt = 1767312000;
    db.User.TotalPlayTimeSeconds = 98765;
    db.User.TotalClearCount = 12;
    db.User.TotalPlayCount = 20;
    db.User.TotalKilledEnemies = 431;
    db.User.HasReviewed = true;
    db.User.ProfileIcon = "Hero_04";
    db.Currency.Coin = 15000;
    db.Currency.Gem = 320;
    db.Currency.Stamina = 22;
    db.Currency.RewardHistory.push_back({"Mail", 1767300000, "coin x100"});
    db.StaminaData.LastStaminaUpdateTime = 1767311000;
    db.Inventory.RegisterCharacterOrUnitUnlocked("Hero_02", 3);
    db.Inventory.RegisterCharacterOrUnitUnlocked("Hero_01", 5);
    db.Inventory.RegisterOwnedSkin("Skin_01");
    db.Inventory.AddItemQuantity("Item_03", 2);
    db.Inventory.RegisterRelicAcquired("Relic_07", 2);
    db.Progress.TutorialCompleted = true;
    db.Progress.TermsAndPrivacyAgreed = true;
    // Ids and levels belong together by index: Hero_01 has level 5, the middle slot is empty with
    // level 0, and Hero_02 has level 3. The levels agree with those registered in the inventory
    // above.
    db.Progress.OutGamePartyHeroStringIds = {"Hero_01", "", "Hero_02"};
    db.Progress.OutGamePartyHeroLevels = {5, 0, 3};
    db.Progress.HeroOwnedShardCounts.Set("Hero_05", 4);
    db.Progress.HeroOwnedShardCounts.Set("Hero_01", 9);
    db.Progress.RelicOwnedShardCounts.Set("Relic_07", 6);
    db.Progress.DailyFastClearCounts.Set("Stage_01", 1);
    db.Progress.LastFastClearResetTimes.Set("Stage_01", 1767225600);
    db.Progress.DailyCoinFreeCount = 1;
    db.Progress.LastCoinFreeResetTime = 1767225600;
    db.Progress.ClearedMainStages = {"Stage_01", "Stage_02"};
    db.Progress.LastEnteredMainStageStringId = "Stage_03";
    db.MailState.ClaimedMailIds = {"mail_1"};
    db.MailState.ReadMailIds = {"mail_1", "mail_2"};
    db.MailState.LastSyncTime = 1767310000;
    db.QuestState.QuestProgress.Set("Quest_02", 3);
    db.QuestState.QuestProgress.Set("Quest_01", 10);
    db.QuestState.CompletedQuestIds = {"Quest_01"};
    db.QuestState.ClaimedRewardIds = {"MonsterKill_2"};
    db.QuestState.ClaimedQuestCount.Set("MonsterKill", 2);
    db.Ranking.TopRanks.emplace_back(1, "uid-1", "Top", std::string("Hero_03"), 99);
    db.Ranking.CurrentUserRank = DRUV::Ranking::UserRank(0, {0, "uid-42", "Aria", std::string("Hero_04"), 12});
    db.Ranking.LastCacheTimeUnix = 1767311500;
    // Set after the last map change, so that the next save carries all of the maps into their
    // lists.
    db.MarkDirty();
    return db;
}

// The sample with every remaining stored field set away from its default, the sync record
// included, so that a field the file drops or does not read back shows as a difference.
GameDatabase MakeFull() {
    using engine::cloud::FieldMap;
    using engine::cloud::Value;
    GameDatabase db = MakeSample();
    db.User.Email = "a@b.c";
    db.User.Language = "ko";
    db.User.Device = "phone";
    db.User.Os = "os 1";
    db.StaminaData.MaxStamina = 40;
    db.StaminaData.StaminaRechargeSeconds = 600;
    // Find returns a pointer that is used here unchecked. It relies on MakeSample having
    // registered Hero_02 and Relic_07, so removing either there breaks this function.
    db.Inventory.Characters.Find("Hero_02")->SkinId = "Skin_01";
    db.Inventory.Characters.Find("Hero_02")->Growth = 4;
    db.Inventory.Relics.Find("Relic_07")->Owned = false;
    db.Progress.Settings = {0.25f, 0.75f, "ja", 1767225601, false};
    // The running number gives each field its own value, so two fields swapped in writing or
    // reading show up as a difference. The eight counts get 2 to 9.
    int32_t n = 1;
    for (int32_t* count : {&db.Progress.DailyCoinGachaAdCount, &db.Progress.DailyGemAdCount,
                           &db.Progress.DailyGemFreeCount, &db.Progress.DailyStaminaAdCount,
                           &db.Progress.DailyHeroGachaAdCount, &db.Progress.DailyRelicGachaAdCount,
                           &db.Progress.DailyEventCoinStageCount, &db.Progress.DailyEventCoreStageCount})
        *count = ++n;
    // The numbering goes on from the counts, so these times end in 610 to 617, from 1767225610 to
    // 1767225617.
    for (int64_t* time : {&db.Progress.LastCoinGachaResetTime, &db.Progress.LastGemAdResetTime,
                          &db.Progress.LastGemFreeResetTime, &db.Progress.LastStaminaResetTime,
                          &db.Progress.LastHeroGachaResetTime, &db.Progress.LastRelicGachaResetTime,
                          &db.Progress.LastEventCoinStageResetTime, &db.Progress.LastEventCoreStageResetTime})
        *time = 1767225600 + ++n;
    db.QuestState.LastDailyResetTime = 1767225700;
    db.QuestState.LastWeeklyResetTime = 1767225800;
    db.Ranking.Score = 77;
    db.Ranking.Timestamp = 1767311400;
    db.Ranking.TopRankCount = 50;
    db.Ranking.IsRankingEnabled = false;
    // This has to be a reference: with a plain auto the values below would go into a copy and
    // never reach the database.
    auto& sync = db.CloudSync;
    sync.Uid = "uid-42";
    sync.PendingFields = {"Coin", "HeroLevels"};
    sync.PendingClaims = {{"mail_3", "tok-3"}};
    sync.UnmarkedGrants = {"tok-2"};
    // The explicit int64_t and std::string choose the kind of each value, so the round trip must
    // restore the kind as well as the content.
    sync.Base = FieldMap{{"Coin", Value(int64_t{100})}, {"Nickname", Value(std::string("Aria"))}};
    sync.ChangedAt = FieldMap{{"Coin", Value(int64_t{1767311000123})}};
    sync.AwaitingRestore = true;
    sync.InFlightToken = "up-1";
    sync.InFlightFields = FieldMap{{"ClearedMainStages", Value(std::vector<Value>{Value(std::string("Stage_01"))})}};
    // The held changes use another uid and other tokens than the live record, uid-7 and up-0
    // against uid-42 and up-1, so mixing up the two records cannot go unnoticed.
    Tavek_Data::HeldCloudChanges held;
    held.Uid = "uid-7";
    held.Fields = FieldMap{{"Gem", Value(int64_t{5})}};
    held.Base = FieldMap{{"Gem", Value(int64_t{1})}};
    held.ChangedAt = FieldMap{{"Gem", Value(int64_t{1767311000000})}};
    held.Claims = {{"mail_9", "tok-9"}};
    held.UnmarkedGrants = {"tok-8"};
    held.InFlightToken = "up-0";
    held.InFlightFields = FieldMap{{"TutorialCompleted", Value(true)}};
    // The vector takes a copy, so held must be complete by now; later changes to the local
    // variable would not be stored.
    sync.Held.push_back(held);
    db.MarkDirty();
    return db;
}

// Adds nothing to PlayerTest except a suite name of its own for these tests.
class SaveFileTest : public PlayerTest {};

TEST_F(SaveFileTest, GoldenFilePinsKeysOrderAndListTwins) {
    GameDatabase db = MakeSample();
    ASSERT_TRUE(SaveSystem::Save(&db));
    EXPECT_FALSE(db.IsDirty());
    // The whole text is compared, so key order, spacing and number format are fixed along with the
    // values. Any change of format needs a new fixture.
    EXPECT_EQ(ReadText(SavePath()), ReadText(FixturePath("save_golden.json")));

    // Reading the golden file gives the same database back, maps included.
    WriteText(SavePath(), ReadText(FixturePath("save_golden.json")));
    auto loaded = SaveSystem::Load();
    ASSERT_FALSE(loaded.failed);
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_EQ(*loaded.db, db);
    EXPECT_EQ(*loaded.db->Progress.HeroOwnedShardCounts.Find("Hero_01"), 9);
    // Hero_05 was set before Hero_01, so finding it first proves that loading keeps insertion
    // order instead of sorting by key.
    EXPECT_EQ(loaded.db->Progress.HeroOwnedShardCounts.begin()->first, "Hero_05");
}

TEST_F(SaveFileTest, EveryStoredFieldSurvivesSaveAndLoad) {
    GameDatabase db = MakeFull();
    ASSERT_TRUE(SaveSystem::Save(&db));
    auto loaded = SaveSystem::Load();
    ASSERT_FALSE(loaded.failed);
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_EQ(*loaded.db, db);
    // Writing the loaded database again must give the same text, so loading and saving without a
    // change does not alter the file.
    EXPECT_EQ(SaveSystem::Serialize(*loaded.db), ReadText(SavePath()));
}

TEST_F(SaveFileTest, UnsetTextIsWrittenEmptyAndReadsBackAsEmptyText) {
    GameDatabase db;
    ASSERT_TRUE(SaveSystem::Save(&db));
    auto loaded = SaveSystem::Load();
    // Saving does not touch the database in memory: the text is still unset here and becomes an
    // empty one only by being read back. Code that tests has_value alone therefore sees a
    // difference between a new database and a reloaded one.
    EXPECT_FALSE(db.User.Uid.has_value());
    EXPECT_EQ(loaded.db->User.Uid, std::optional<std::string>(""));
    EXPECT_EQ(loaded.db->User.Platform, std::optional<std::string>(""));
}

TEST_F(SaveFileTest, UnknownKeysIgnoredAbsentKeysKeepDefaults) {
    // A null record counts as absent, so Ranking must come out with its defaults. User and
    // Currency are given only in part, which checks that defaults are kept per field and not just
    // per record.
    WriteText(SavePath(), R"({"Extra": 1, "User": {"Nickname": "Bo", "Mystery": [1,2]},
                              "Currency": {"Gem": 5}, "Ranking": null})");
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    const GameDatabase& db = *loaded.db;
    EXPECT_EQ(db.User.Nickname, "Bo");
    EXPECT_EQ(db.User.UserLevel, 1);
    EXPECT_EQ(db.User.ProfileIcon, "Hero_01");
    EXPECT_EQ(db.Currency.Gem, 5);
    EXPECT_EQ(db.Currency.Stamina, 30);
    EXPECT_EQ(db.StaminaData.StaminaRechargeSeconds, 900);
    EXPECT_EQ(db.Ranking.TopRankCount, 30);
    EXPECT_EQ(db.Ranking.CurrentUserRank.Rank, -1);
    // The party list keeps its three slots even though the file has no Progress record at all.
    EXPECT_EQ(db.Progress.OutGamePartyHeroStringIds, (std::vector<std::string>{"", "", ""}));
}

TEST_F(SaveFileTest, ListTwinWithRepeatedKeyLoadsTheLaterValue) {
    WriteText(SavePath(), R"({"Progress": {"HeroOwnedShardCountsList": [
        {"HeroStringId": "Hero_01", "Count": 2}, {"HeroStringId": "", "Count": 7},
        {"HeroStringId": "Hero_01", "Count": 5}]},
      "QuestState": {"QuestProgressList": [{"QuestId": "Q", "Progress": 1}, {"QuestId": "Q", "Progress": 4}]}})");
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    // Three entries give one key: Hero_01 is set to 2, the entry with the empty id is skipped, and
    // the last entry replaces 2 with 5.
    EXPECT_EQ(loaded.db->Progress.HeroOwnedShardCounts.Size(), 1u);
    EXPECT_EQ(*loaded.db->Progress.HeroOwnedShardCounts.Find("Hero_01"), 5);
    EXPECT_EQ(*loaded.db->QuestState.QuestProgress.Find("Q"), 4);
}

TEST_F(SaveFileTest, SaveWithoutDirtyFlagWritesListsAsLastRebuilt) {
    GameDatabase db;
    db.Progress.HeroOwnedShardCounts.Set("Hero_01", 3);
    db.MarkDirty();
    ASSERT_TRUE(SaveSystem::Save(&db));
    // The map now holds 8 while its list twin still holds 3. The save writes the list, so the file
    // keeps 3 and the change would be lost on the next load. Any change to a map must be followed
    // by MarkDirty before saving.
    db.Progress.HeroOwnedShardCounts.Set("Hero_01", 8);  // not marked dirty
    ASSERT_TRUE(SaveSystem::Save(&db));
    auto loaded = SaveSystem::Load();
    EXPECT_EQ(*loaded.db->Progress.HeroOwnedShardCounts.Find("Hero_01"), 3);
}

TEST_F(SaveFileTest, NumbersOutsideTheirRangeSaturateOnReading) {
    // Coin and Gem lie outside the 32-bit range and 1e300 outside the 64-bit one. Converting such
    // a floating-point number with a plain cast would be undefined, so the reader has to limit it
    // first.
    WriteText(SavePath(), R"({"Currency": {"Coin": 99999999999, "Gem": -99999999999, "Stamina": 12.9},
                              "User": {"LastLoginAt": 1e300}})");
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_EQ(loaded.db->Currency.Coin, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be spelled as one plain int literal.
    EXPECT_EQ(loaded.db->Currency.Gem, -2147483647 - 1);
    // Fractions are cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(loaded.db->Currency.Stamina, 12);
    EXPECT_EQ(loaded.db->User.LastLoginAt, INT64_MAX);
}

TEST_F(SaveFileTest, FloatsBeyondFloatRangeReadAsFiniteValues) {
    WriteText(SavePath(), R"({"Progress": {"Settings": {"BgmVolume": 1e300, "SfxVolume": -1e300}}})");
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_TRUE(std::isfinite(loaded.db->Progress.Settings.BgmVolume));
    EXPECT_GT(loaded.db->Progress.Settings.BgmVolume, 0.0f);
    EXPECT_TRUE(std::isfinite(loaded.db->Progress.Settings.SfxVolume));
    // Zero is allowed here because a negative volume is clamped up to 0, while the oversized one
    // above must stay greater than 0.
    EXPECT_LE(loaded.db->Progress.Settings.SfxVolume, 0.0f);
}

TEST_F(SaveFileTest, EachSaveKeepsThePreviousFileAsBackup) {
    auto first = SaveSystem::Load();  // no file yet: fresh data, nothing to back up
    GameDatabase db;
    db.Currency.Coin = 1;
    ASSERT_TRUE(SaveSystem::Save(&db));
    // Also shows that loading without a file did not create one, as this first save would then
    // have had something to back up.
    EXPECT_FALSE(fs::exists(BackupPath()));
    db.Currency.Coin = 2;
    ASSERT_TRUE(SaveSystem::Save(&db));
    db.Currency.Coin = 3;
    ASSERT_TRUE(SaveSystem::Save(&db));
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Currency.Coin, 3);
    // One earlier state is kept, not a history: the second save moved 1 into the backup, and the
    // third replaced it with 2.
    EXPECT_EQ(SaveSystem::Parse(ReadText(BackupPath()))->Currency.Coin, 2);
}

// A plain TEST is enough, as the ranking object is checked in memory and needs neither the data
// folder nor the upload sink.
TEST(RankingCacheTest, ExpiresAtTheFirstUtcMidnightAfterWriting) {
    constexpr int64_t kDay = 1767225600;  // 2026-01-01T00:00:00Z
    struct Case {
        int64_t written;
        int64_t checked;
        bool expired;
    };
    const Case cases[] = {
        {kDay - 60, kDay, true},                    // 23:59 -> expired at 00:00
        {kDay + 60, kDay + 86399, false},           // 00:01 -> valid until the next midnight
        {kDay + 60, kDay + 86400, true},
        {0, kDay, true},                            // never cached
        {kDay + 100, kDay + 50, false},             // written "in the future", same date
    };
    for (const Case& c : cases) {
        // The clock counts in milliseconds and the cases in seconds. It is made anew in each
        // round, so one case's time does not carry over to the next.
        engine::ScopedVirtualClock clock(c.checked * 1000);
        Tavek_Data::Ranking ranking;
        ranking.SetLastCacheTime(c.written);
        // What counts is the UTC date, not the age of the cache. In the first case it expires
        // after 60 seconds, while in the second it is still valid after 86339, because both
        // moments fall on the same day.
        EXPECT_EQ(ranking.IsCacheExpired(), c.expired) << c.written << " checked at " << c.checked;
        // A stored time of 0 stands for never cached, so it is reported as no value instead of as
        // a date in 1970.
        EXPECT_EQ(ranking.GetLastCacheTime().has_value(), c.written > 0);
    }
}

}  // namespace
