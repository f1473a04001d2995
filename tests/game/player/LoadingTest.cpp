/*
 * Checks how GameDatabaseHelper obtains its database and writes it back: from nothing, from an
 * existing save file, or from older text held in the preferences. Each loading test first puts its
 * file, tables or preference in place and then loads, because the result is cached and later loads
 * return the same object. A test that loads repeatedly from new input therefore drops the cache
 * between rounds. The last two tests cover replacing that cached object, by a reset and by saving
 * another instance.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/GameDatabaseJson.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;

namespace {

using Strings = std::vector<std::string>;
using Levels = std::vector<int32_t>;

// Adds no set-up of its own, since each test has to decide what exists before the first load.
class LoadingTest : public PlayerTest {};

TEST_F(LoadingTest, FirstStartGivesDefaultsAndTheStarterPartyAndWritesTheFile) {
    auto db = GameDatabaseHelper::Load();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Currency.Coin, 0);
    EXPECT_EQ(db->Currency.Gem, 0);
    EXPECT_EQ(db->Currency.Stamina, 30);
    EXPECT_EQ(db->StaminaData.MaxStamina, 30);
    EXPECT_EQ(db->StaminaData.StaminaRechargeSeconds, 900);
    EXPECT_EQ(db->User.UserLevel, 1);
    EXPECT_EQ(db->User.ProfileIcon, "Hero_01");
    EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds, (Strings{"Hero_01", "Hero_02", "Hero_03"}));
    EXPECT_EQ(db->Progress.OutGamePartyHeroLevels, (Levels{1, 1, 1}));
    EXPECT_EQ(db->Inventory.Characters.Find("Hero_02")->Level, 1);
    ASSERT_TRUE(fs::exists(SavePath()));
    // The file matches the returned object exactly, so the defaults and the starter party were
    // already in place when loading wrote it.
    EXPECT_EQ(ReadText(SavePath()), SaveTextOf(*db));
    // Compares pointers, not contents: callers share one instance and see each other's changes.
    EXPECT_EQ(GameDatabaseHelper::Load(), db);  // cached
    // Creating the first save is local; it sends nothing to the upload sink.
    EXPECT_TRUE(sink_->uploads.empty());
}

// Checks the choice of starters for different hero tables, including tables with more or fewer
// free heroes than the three slots.
TEST_F(LoadingTest, StarterPartyComesFromHeroesWithoutUnlockCostInIdOrder) {
    struct Case {
        const char* heroes;
        Strings party;
        Levels levels;
    };
    // In the first table a cost of -1 counts as free, while the 500 hero and the blank id are
    // skipped. By Id that gives Hero_07 (1), Hero_04 (2) and Hero_09 (5, trimmed); Hero_10 is free
    // too but comes fourth. Too few free heroes leave blank slots at level 0. With none at all the
    // party falls back to Hero_01 to Hero_03, even though the table charges for Hero_02.
    const Case cases[] = {
        {R"([{"Id":5,"StringId":" Hero_09 ","UnlockHeroCost":0},{"Id":2,"StringId":"Hero_04","UnlockHeroCost":-1},
             {"Id":3,"StringId":"Hero_05","UnlockHeroCost":500},{"Id":4,"StringId":"  ","UnlockHeroCost":0},
             {"Id":1,"StringId":"Hero_07","UnlockHeroCost":0},{"Id":6,"StringId":"Hero_10","UnlockHeroCost":0}])",
         {"Hero_07", "Hero_04", "Hero_09"}, {1, 1, 1}},
        {R"([{"Id":1,"StringId":"Hero_02","UnlockHeroCost":0},{"Id":2,"StringId":"Hero_03","UnlockHeroCost":100}])",
         {"Hero_02", "", ""}, {1, 0, 0}},
        {R"([{"Id":1,"StringId":"Hero_02","UnlockHeroCost":0},{"Id":2,"StringId":"Hero_03","UnlockHeroCost":0}])",
         {"Hero_02", "Hero_03", ""}, {1, 1, 0}},
        {R"([{"Id":1,"StringId":"Hero_02","UnlockHeroCost":10}])", {"Hero_01", "Hero_02", "Hero_03"}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The old tables and the cached database both have to go before the next case. The new
        // tables are installed after the reset, which would otherwise remove them.
        engine::World::Reset();
        GameDatabaseHelper::DropCachedDatabase();
        UseTables({{"HeroData", c.heroes}});
        auto db = GameDatabaseHelper::InitializeDatabase();
        EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds, c.party) << c.heroes;
        EXPECT_EQ(db->Progress.OutGamePartyHeroLevels, c.levels) << c.heroes;
        size_t unlocked = 0;
        for (const auto& id : c.party) unlocked += id.empty() ? 0 : 1;
        // Only the heroes placed in the party are unlocked, so the free fourth hero of the first
        // case is not owned.
        EXPECT_EQ(db->Inventory.Characters.Size(), unlocked);
    }
}

TEST_F(LoadingTest, PartyArraysOfWrongLengthAreReplacedAndRefilledWhenNoStarterIsOwned) {
    // Neither array has the three entries a party needs. The stored heroes are dropped rather than
    // padded or cut, and since the file lists no owned hero, the starter party is filled in.
    WriteText(SavePath(), R"({"Progress": {"OutGamePartyHeroStringIds": ["Hero_05", "Hero_06"],
                                           "OutGamePartyHeroLevels": [1, 2, 3, 4]}})");
    auto db = GameDatabaseHelper::Load();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds, (Strings{"Hero_01", "Hero_02", "Hero_03"}));
    EXPECT_EQ(db->Progress.OutGamePartyHeroLevels, (Levels{1, 1, 1}));
    // The repaired party is written back during loading, without a separate save.
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Progress.OutGamePartyHeroStringIds[0], "Hero_01");
}

TEST_F(LoadingTest, ArraysOfWrongLengthBecomeEmptySlotsWhenAStarterIsOwned) {
    // Hero_02 is an owned starter, so the refill does not happen. The arrays are still replaced
    // for their length, and Hero_02 loses its slot although it is owned.
    WriteText(SavePath(), R"({"Inventory": {"CharactersList": [{"StringId": "Hero_02", "Data": {"Level": 4}}]},
                              "Progress": {"OutGamePartyHeroStringIds": ["Hero_02", "", "", ""],
                                           "OutGamePartyHeroLevels": [4]}})");
    auto db = GameDatabaseHelper::Load();
    EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds, (Strings{"", "", ""}));
    EXPECT_EQ(db->Progress.OutGamePartyHeroLevels, (Levels{0, 0, 0}));
}

// An empty party is a valid state for a player who owns a starter, so loading must leave it alone.
TEST_F(LoadingTest, OwnedStarterWithBlankPartyIsNotMigrated) {
    WriteText(SavePath(), R"({"Inventory": {"CharactersList": [{"StringId": "Hero_03", "Data": {"Level": 2}}]},
                              "Progress": {"OutGamePartyHeroStringIds": [" ", "", ""]}})");
    const std::string before = ReadText(SavePath());
    auto db = GameDatabaseHelper::Load();
    // The slot keeps its single space: it counts as blank but is not tidied up on loading.
    EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds, (Strings{" ", "", ""}));
    EXPECT_EQ(db->Inventory.Characters.Size(), 1u);
    EXPECT_EQ(ReadText(SavePath()), before);  // not rewritten
}

// Older data kept as text under SaveKey is taken over when the save file exists but is empty. The
// key is then removed so that the import cannot run again.
TEST_F(LoadingTest, EmptyFileImportsTheLegacyPreferenceOnce) {
    GameDatabase legacy;
    legacy.Currency.Coin = 777;
    legacy.Inventory.RegisterCharacterOrUnitUnlocked("Hero_01", 2);
    legacy.Inventory.OnBeforeSerialize();
    engine::Prefs::SetString(GameDatabaseHelper::SaveKey, Tavek_Data::GameDatabaseJson::ToText(legacy));
    WriteText(SavePath(), "");

    auto db = GameDatabaseHelper::Load();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Currency.Coin, 777);
    EXPECT_EQ(db->Inventory.Characters.Find("Hero_01")->Level, 2);
    EXPECT_FALSE(engine::Prefs::HasKey(GameDatabaseHelper::SaveKey));
    // Reading the preferences again from their file rules out a deletion that happened only in
    // memory.
    engine::Prefs::Reload();  // the deletion reached the prefs file
    EXPECT_FALSE(engine::Prefs::HasKey(GameDatabaseHelper::SaveKey));
    // The imported data is in the save file as well, so it survives the removal of the key.
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Currency.Coin, 777);
}

// Separates old text that holds no data from old text that cannot be read; both end in a fresh
// database with the starter party.
TEST_F(LoadingTest, LegacyPreferenceThatYieldsNothingOrFailsGivesFreshData) {
    struct Case {
        const char* legacy;
        bool keyStays;
        bool logged;
    };
    // The text null parses but yields no database, so the key is used up without an error. Broken
    // JSON logs an error and keeps the key, so the old text is not lost.
    const Case cases[] = {{"null", false, false}, {"{not json", true, true}};
    for (const Case& c : cases) {
        // Without this the second case would get the database cached by the first and never look
        // at the preference.
        GameDatabaseHelper::DropCachedDatabase();
        engine::Prefs::SetString(GameDatabaseHelper::SaveKey, c.legacy);
        WriteText(SavePath(), "");
        engine::LogCapture log;
        auto db = GameDatabaseHelper::Load();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds[0], "Hero_01") << c.legacy;
        EXPECT_EQ(engine::Prefs::HasKey(GameDatabaseHelper::SaveKey), c.keyStays) << c.legacy;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[GameDatabaseHelper] Legacy migration failed: "), c.logged);
        EXPECT_EQ(ReadText(SavePath()), "");  // fresh data is not written until the next save
    }
}

TEST_F(LoadingTest, ResetReplacesTheCacheWithFreshDataAndWritesIt) {
    auto db = GameDatabaseHelper::Load();
    db->Currency.Coin = 50;
    GameDatabaseHelper::Save(db, true, false);
    db->Currency.Coin = 60;
    // This save overwrites an earlier file, so a backup with the old player's data now exists for
    // the reset to remove.
    GameDatabaseHelper::Save(db, false, false);
    ASSERT_TRUE(fs::exists(BackupPath()));
    engine::LogCapture log;
    GameDatabaseHelper::ResetGameProgressData();
    // The previous player's data is not kept as a backup of the fresh file.
    EXPECT_FALSE(fs::exists(BackupPath()));
    GameDatabaseHelper::Save(GameDatabaseHelper::Load(), false, false);
    // The backup made by this save comes from the file the reset wrote, so it holds 0 coin and not
    // the earlier 50 or 60.
    EXPECT_EQ(SaveSystem::Parse(ReadText(BackupPath()))->Currency.Coin, 0);
    auto fresh = GameDatabaseHelper::Load();
    // The reset makes a new object. Code that still holds the old pointer keeps the old data, so
    // it has to load again.
    EXPECT_NE(fresh, db);
    EXPECT_EQ(fresh->Currency.Coin, 0);
    EXPECT_EQ(fresh->Progress.OutGamePartyHeroStringIds[2], "Hero_03");
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Currency.Coin, 0);
    EXPECT_TRUE(log.Contains("[GameDatabaseHelper] Local data fully reset."));
    EXPECT_EQ(sink_->uploads.size(), 1u);  // only the earlier changed-field save uploaded
}

TEST_F(LoadingTest, SaveCachesTheGivenInstanceAndUploadsAsAsked) {
    struct Case {
        bool sync, full;
        size_t uploads;
    };
    // The first flag decides whether there is an upload, the second is passed on to it. A full
    // upload is still a single one.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        sink_->uploads.clear();
        auto other = std::make_shared<GameDatabase>();
        GameDatabaseHelper::Save(other, c.sync, c.full);
        // Saving an instance makes it the cached one, replacing whatever was loaded before.
        EXPECT_EQ(GameDatabaseHelper::Load(), other);
        ASSERT_EQ(sink_->uploads.size(), c.uploads);
        if (c.uploads) {
            // The sink receives the same object, not a copy.
            EXPECT_EQ(sink_->uploads[0].db, other);
            EXPECT_EQ(sink_->uploads[0].full, c.full);
        }
    }
    // Saving null is ignored, and a later load still gives a usable database.
    GameDatabaseHelper::Save(nullptr, true, true);  // nothing
    EXPECT_NE(GameDatabaseHelper::Load(), nullptr);
}

}  // namespace
