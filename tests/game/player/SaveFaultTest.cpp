/*
 * Damages save files or blocks writing, then checks what SaveSystem and GameDatabaseHelper keep of
 * the player's data. The tests put chosen text in save.json, with or without a readable backup,
 * and then load, change and save. Some call SaveSystem directly and so read the disk, while others
 * go through the helper, which holds a cached database between calls. Outcomes are judged by
 * return values, the dirty flag, captured log lines and the text left on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "PlayerTestSupport.h"
#include "game/player/GameDatabaseJson.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;

namespace {

class SaveFaultTest : public PlayerTest {
protected:
    // A previous good save as the backup and `primary` as save.json.
    void WriteBackupAndPrimary(int32_t backupCoin, const std::string& primary) {
        GameDatabase good;
        good.Currency.Coin = backupCoin;
        good.Inventory.RegisterCharacterOrUnitUnlocked("Hero_01", 1);
        // Serialize takes the maps into the stored lists only when the database is marked dirty,
        // so the flag must be set after the last change.
        good.MarkDirty();
        WriteText(BackupPath(), SaveSystem::Serialize(good));
        WriteText(SavePath(), primary);
    }
};

// Half of a JSON object always lacks its closing brace, so the text cannot parse however the
// golden file grows.
std::string TruncatedGolden() {
    const std::string full = ReadText(FixturePath("save_golden.json"));
    return full.substr(0, full.size() / 2);
}

TEST_F(SaveFaultTest, UnreadableSaveFallsBackToTheBackupWithALogLine) {
    struct Case {
        const char* name;
        std::string primary;
    };
    // The garbage text passes its length because it starts with a zero byte, which would otherwise
    // end the string at once and turn it into the empty case. The wrong kind is valid JSON with
    // text where a number belongs, so it fails on content rather than syntax. The deep nesting
    // would exhaust the stack of a reader that recurses once per bracket.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", TruncatedGolden()},
        {"garbage", std::string("\x00\xff\xfe{{{", 6)},
        {"wrong kind", R"({"Currency": {"Coin": "lots"}})"},
        {"not an object", "[1, 2, 3]"},
        {"deep nesting", R"({"User": {"Nickname": )" + std::string(100000, '[') + std::string(100000, ']') + "}}"},
        {"broken UTF-8", "{\"User\": {\"Nickname\": \"A\xC3\"}}"},
    };
    for (const Case& c : cases) {
        // Without this the helper would return the database cached in the previous round, and the
        // new files would not be read.
        GameDatabaseHelper::DropCachedDatabase();
        WriteBackupAndPrimary(4321, c.primary);
        // A new capture in each round keeps a warning from an earlier case from satisfying the
        // check below.
        engine::LogCapture log;
        auto db = GameDatabaseHelper::Load();
        ASSERT_NE(db, nullptr) << c.name;
        EXPECT_EQ(db->Currency.Coin, 4321) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "loaded the previous save from save.json.bak")) << c.name;

        // The next save replaces the bad file but keeps the good backup.
        db->Currency.Coin = 5000;
        GameDatabaseHelper::Save(db, false, false);
        EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Currency.Coin, 5000) << c.name;
        // An ordinary save turns the file it replaces into the backup. Here that would overwrite
        // 4321 with the unreadable text and lose the last good copy.
        EXPECT_EQ(SaveSystem::Parse(ReadText(BackupPath()))->Currency.Coin, 4321) << c.name;
    }
}

TEST_F(SaveFaultTest, UnreadableSaveWithoutBackupFailsTheLoadAndLeavesTheFile) {
    // Empty text is left out on purpose of this list: without a backup it counts as a fresh start,
    // not as a failed load.
    const std::string cases[] = {TruncatedGolden(), "{\"User\": ", "not json at all", std::string(200000, '[')};
    for (const std::string& text : cases) {
        GameDatabaseHelper::DropCachedDatabase();
        fs::remove(BackupPath());
        WriteText(SavePath(), text);
        engine::LogCapture log;
        EXPECT_EQ(GameDatabaseHelper::Load(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveSystem] save.json could not be read: "));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameDatabaseHelper] Load failed: "));
        // A failed load must not write default data over the file, since its text may be all that
        // is left of the player's progress.
        EXPECT_EQ(ReadText(SavePath()), text);

        // Nothing was cached: once the file is good again the next call reads it.
        WriteText(SavePath(), R"({"Currency": {"Gem": 9}})");
        auto db = GameDatabaseHelper::Load();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->Currency.Gem, 9);
    }
}

TEST_F(SaveFaultTest, EmptySaveWithoutBackupOrLegacyCopyStartsFresh) {
    WriteText(SavePath(), "");
    engine::LogCapture log;
    auto db = GameDatabaseHelper::Load();
    ASSERT_NE(db, nullptr);
    // A plain default database has empty party slots, so Hero_01 in the first one shows that a
    // starting party was filled in.
    EXPECT_EQ(db->Progress.OutGamePartyHeroStringIds[0], "Hero_01");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveSystem] save.json is empty"));
}

TEST_F(SaveFaultTest, HugeSaveFileLoads) {
    GameDatabase big;
    for (int i = 0; i < 200000; ++i) big.QuestState.QuestProgress.Set("Quest_" + std::to_string(i), i);
    for (int i = 0; i < 20000; ++i) big.MailState.ReadMailIds.push_back("mail_" + std::to_string(i));
    big.MarkDirty();
    ASSERT_TRUE(SaveSystem::Save(&big));
    // Guards the test itself: if the format became more compact, the file might no longer be large
    // enough to prove anything.
    ASSERT_GT(fs::file_size(SavePath()), 8u * 1024 * 1024);
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_EQ(loaded.db->QuestState.QuestProgress.Size(), 200000u);
    EXPECT_EQ(*loaded.db->QuestState.QuestProgress.Find("Quest_199999"), 199999);
    EXPECT_TRUE(loaded.db->QuestState == big.QuestState && loaded.db->MailState == big.MailState);
}

TEST_F(SaveFaultTest, FailedWriteIsLoggedKeptInMemoryAndRetriedByTheNextSave) {
    auto db = GameDatabaseHelper::Load();
    ASSERT_NE(db, nullptr);
    // A folder where the temporary file must go makes every write fail.
    const fs::path blocker = SavePath().string() + ".tmp";
    // A directory cannot be opened as a file for writing, so the save fails before save.json is
    // touched.
    fs::create_directories(blocker);

    engine::LogCapture log;
    db->Progress.HeroOwnedShardCounts.Set("Hero_02", 6);
    db->MarkDirty();
    GameDatabaseHelper::Save(db, true, false);  // must not throw
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveSystem] Save failed"));
    // The flag must outlive the failure, because it is what makes the next save rebuild the lists
    // from the maps.
    EXPECT_TRUE(db->IsDirty());
    // The same pointer comes back, so a later load does not replace the unsaved change with the
    // older file.
    EXPECT_EQ(GameDatabaseHelper::Load(), db);
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Progress.HeroOwnedShardCounts.Size(), 0u);
    EXPECT_EQ(sink_->uploads.size(), 1u);  // the in-memory change still goes to the cloud

    fs::remove_all(blocker);
    db->Currency.Coin = 10;  // a change that does not touch a map
    GameDatabaseHelper::Save(db, false, false);
    auto onDisk = SaveSystem::Parse(ReadText(SavePath()));
    EXPECT_EQ(onDisk->Currency.Coin, 10);
    // MarkDirty was not called again after the coin change, so the 6 shards reach the disk only
    // because the failed save left the flag set.
    EXPECT_EQ(*onDisk->Progress.HeroOwnedShardCounts.Find("Hero_02"), 6);
    EXPECT_FALSE(db->IsDirty());
}

TEST_F(SaveFaultTest, InvalidUtf8InATextIsReplacedRatherThanFailingTheSave) {
    GameDatabase db;
    db.User.Nickname = std::string("Bad\xff\xfeName");
    ASSERT_TRUE(SaveSystem::Save(&db));
    auto loaded = SaveSystem::Load();
    ASSERT_NE(loaded.db, nullptr);
    EXPECT_EQ(loaded.db->User.Nickname->substr(0, 3), "Bad");
    // Counting from the end works whatever number of bytes the replacement of the two bad ones
    // takes.
    EXPECT_EQ(loaded.db->User.Nickname->substr(loaded.db->User.Nickname->size() - 4), "Name");
}

TEST_F(SaveFaultTest, DeleteRemovesTheFileAndItsBackup) {
    GameDatabase db;
    ASSERT_TRUE(SaveSystem::Save(&db));
    SaveSystem::Load();
    // The second save turns the first into the backup, so there are two files to delete.
    ASSERT_TRUE(SaveSystem::Save(&db));
    ASSERT_TRUE(fs::exists(BackupPath()));
    SaveSystem::Delete();
    EXPECT_FALSE(fs::exists(SavePath()));
    // A backup left behind could later stand in for an unreadable save and bring deleted progress
    // back.
    EXPECT_FALSE(fs::exists(BackupPath()));
}

}  // namespace

namespace {

// Past the file-size limit the write fails (the signal does not end the process), the previous
// save and its backup stay, and no temporary file is left.
TEST_F(SaveFaultTest, AWriteBeyondTheFileSizeLimitFailsCleanly) {
    GameDatabase db;
    db.Currency.Coin = 5;
    db.MarkDirty();
    ASSERT_TRUE(SaveSystem::Save(&db));
    ASSERT_TRUE(SaveSystem::Save(&db));  // a backup exists too
    const std::string before = ReadText(SavePath());
    // The 2000 ids add well over 12000 characters, far more than the 64 bytes of slack allowed
    // below.
    for (int i = 0; i < 2000; ++i) db.MailState.ReadMailIds.push_back("mail-" + std::to_string(i));
    db.MarkDirty();
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    small.rlim_cur = before.size() + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    // The result is kept and checked after the limit is restored. A failing ASSERT here would
    // leave the test at once, with the small limit still in force for the rest of the process.
    const bool saved = SaveSystem::Save(&db);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    // The new mail ids are not on disk yet, so the database has to stay marked as unsaved.
    EXPECT_TRUE(db.IsDirty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveSystem] Save failed"));
    EXPECT_EQ(ReadText(SavePath()), before);
    EXPECT_TRUE(fs::exists(BackupPath()));
    for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // save.json and its backup are one file now; the next save, with room, writes it and leaves
    // the previous save as the backup, with no staging file behind.
    EXPECT_TRUE(SaveSystem::Save(&db));
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->MailState.ReadMailIds.size(), 2000u);
    // The failed attempt must not count as a previous save: the backup holds the last text that
    // was completely written.
    EXPECT_EQ(ReadText(BackupPath()), before);
    for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(SaveFaultTest, AnOutOfRangeVolumeIsClampedAndSavedAgain) {
    struct Case {
        const char* stored;
        float expected;
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so narrowing it
    // before clamping could give infinity. 0.25 is inside the range and exact in binary, which
    // shows that valid volumes pass unchanged and allows comparing with EXPECT_EQ.
    const Case cases[] = {{"1e39", 1.0f}, {"-1e300", 0.0f}, {"2", 1.0f}, {"-0.5", 0.0f}, {"0.25", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteText(SavePath(), std::string(R"({"Progress": {"Settings": {"BgmVolume": )") + c.stored +
                                  R"(, "SfxVolume": )" + c.stored + "}}}");
        auto loaded = SaveSystem::Load();
        ASSERT_NE(loaded.db, nullptr);
        EXPECT_EQ(loaded.db->Progress.Settings.BgmVolume, c.expected);
        EXPECT_EQ(loaded.db->Progress.Settings.SfxVolume, c.expected);
        loaded.db->MarkDirty();
        ASSERT_TRUE(SaveSystem::Save(loaded.db.get()));
        // JSON has no way to write infinity, so a volume that was not clamped on loading could not
        // survive this second trip.
        EXPECT_EQ(SaveSystem::Load().db->Progress.Settings.BgmVolume, c.expected);
    }
}

}  // namespace
