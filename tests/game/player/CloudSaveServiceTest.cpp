/*
 * Checks how CloudSaveService compares, uploads, restores, creates, updates, migrates and deletes
 * a user's cloud document, partly through GameDatabaseHelper. Three copies of the progress are in
 * play: the cached database, the save file and the stored document. A test changes one of them,
 * runs an operation and checks the others, dropping the cache first where the file itself must be
 * read. The recorder shows which calls and field names went out, and StoredDoc shows what they
 * left behind. A second fixture adds damaged cloud copies, which must not replace local progress.
 */
#include "CloudSaveTestSupport.h"
#include "engine/core/Time.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameDataFactory.h"
#include "game/player/CloudSaveManager.h"
#include "game/player/SaveSystem.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;
using DRUV_SaveSystem::Runtime::Data::CloudGameDataFactory;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;

namespace {

class CloudSaveServiceTest : public CloudSaveTest {
protected:
    // The stored document, as the database holds it, for `db`.
    engine::cloud::DocumentSnapshot StoredAs(const GameDatabase& db) {
        // Built in memory without a cloud call, so the comparison can be tested without signing
        // in.
        const CloudGameData d = *CloudDataMapper::ToCloudData(&db);
        return engine::cloud::DocumentSnapshot("users", "u", true, CloudGameDataFactory::ToCloudFieldDictionary(&d));
    }
    // Keeps the order of the field map, so comparing the result with a list checks the order of
    // the fields as well as their names.
    static std::vector<std::string> Keys(const FieldMap& m) {
        std::vector<std::string> k;
        for (const auto& [key, v] : m) k.push_back(key);
        return k;
    }
};

TEST_F(CloudSaveServiceTest, ChangedFieldsFollowTheComparisonRules) {
    UseTables({{"HeroData", R"([{"Id":1,"StringId":"Hero_01"},{"Id":2,"StringId":"Hero_02"}])"}});
    GameDatabase db;
    db.User.Nickname = "Ann";
    db.QuestState.ClaimedRewardIds = {"A_1", "B_1"};
    db.Inventory.Characters["Hero_01"].Level = 1;
    const auto stored = StoredAs(db);
    using K = std::vector<std::string>;

    struct Case {
        const char* what;
        std::function<void(GameDatabase&)> change;
        K expected;
    };
    // The two stamps, LastSyncedAt and DataVersion, close each expected list, even when nothing
    // changed, so an empty diff is not the sign of "no change".
    const std::vector<Case> cases = {
        {"nothing changed", [](GameDatabase&) {}, {"LastSyncedAt", "DataVersion"}},
        {"only the coin balance", [](GameDatabase& d) { d.Currency.Coin = 9; }, {"Coin", "LastSyncedAt", "DataVersion"}},
        {"a hero's soul level sends the whole map", [](GameDatabase& d) { d.Inventory.Characters["Hero_02"].Level = 2; },
         {"HeroLevels", "LastSyncedAt", "DataVersion"}},
        {"claimed missions in another order", [](GameDatabase& d) { d.QuestState.ClaimedRewardIds = {"B_1", "A_1"}; },
         {"QuestClaimeds", "LastSyncedAt", "DataVersion"}},
        {"several fields, in stored order",
         [](GameDatabase& d) {
             // Set in a different order from the expected list: the stages come first here but
             // last among the changed fields, since the diff follows the stored order.
             d.Progress.ClearedMainStages = {"S1"};
             d.User.Nickname = "Bo";
             d.Progress.TutorialCompleted = true;
         },
         {"Nickname", "TutorialCompleted", "ClearedMainStages", "LastSyncedAt", "DataVersion"}},
        {"a null platform equals the stored default", [](GameDatabase& d) { d.User.Platform.reset(); },
         {"LastSyncedAt", "DataVersion"}},
        {"an empty platform differs from it", [](GameDatabase& d) { d.User.Platform = ""; },
         {"Platform", "LastSyncedAt", "DataVersion"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so changes do not add up from one to the next.
        GameDatabase changed = db;
        c.change(changed);
        const FieldMap diff = CloudSaveService::GetChangedFields(changed, stored);
        EXPECT_EQ(Keys(diff), c.expected) << c.what;
    }
    // The map sent is the whole local map; maps equal in another order count as equal.
    GameDatabase raised = db;
    raised.Inventory.Characters["Hero_02"].Level = 2;
    const FieldMap diff = CloudSaveService::GetChangedFields(raised, stored);
    // Hero_01 did not change, yet it is sent along with Hero_02: two entries, not one.
    EXPECT_EQ(diff.Find("HeroLevels")->AsMap().Size(), 2u);
    CloudGameData::IntMap a, b;
    a.Set("x", 1);
    a.Set("y", 2);
    b.Set("y", 2);
    b.Set("x", 1);
    EXPECT_TRUE(CloudSaveService::AreDictionariesEqual(&a, &b));
    // Both maps still hold x and y; just the value of x differs, 3 against 1.
    b.Set("x", 3);
    EXPECT_FALSE(CloudSaveService::AreDictionariesEqual(&a, &b));
    // A missing map differs from one with entries, while two missing lists, below, are equal.
    EXPECT_FALSE(CloudSaveService::AreDictionariesEqual(&a, nullptr));
    EXPECT_TRUE(CloudSaveService::AreListsEqual(nullptr, nullptr));
}

TEST_F(CloudSaveServiceTest, UploadsWriteWholeDocumentsOnlyWhenNeeded) {
    SignIn();
    auto db = GameDatabaseHelper::Load();
    db->User.Nickname = "Ann";
    db->Currency.Coin = 5;

    // Missing document: one read, then the whole document, created.
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
    EXPECT_EQ(recorder_->Ops(), (std::vector<std::string>{"get", "create"}));
    EXPECT_EQ(recorder_->calls[1].keys.size(), 22u);  // the 21 fields and the upload's token

    // Existing document: one read, one update of the changed fields, the two stamps and the
    // upload's token.
    recorder_->calls.clear();
    db->Currency.Coin = 6;
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
    EXPECT_EQ(recorder_->Ops(), (std::vector<std::string>{"get", "update"}));
    EXPECT_EQ(recorder_->calls[1].keys, (std::vector<std::string>{"Coin", "LastSyncedAt", "DataVersion", "SyncTokens"}));
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 6);

    // Forced: the fields the document lacks, besides the local changes; a field another
    // device changed stays as the cloud holds it. Never the mail id lists, which only the mail
    // service records.
    Ok(admin_->Set("users", uid_, {{"Nickname", "Player"}, {"Coin", 6}, {"UserLevel", 7}}));
    recorder_->calls.clear();
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, true)));
    EXPECT_EQ(recorder_->Ops(), (std::vector<std::string>{"get", "update"}));
    // 21 fields less the 2 mail lists and the 3 already held leave 16; the change times and the
    // token bring it to 18.
    const auto& forced = recorder_->calls[1].keys;
    // 21 but the mail lists and the three the document holds; the change times and the
    // upload's token.
    EXPECT_EQ(forced.size(), 18u);
    for (const char* kept : {"ClaimedMailIds", "ReadMailIds", "UserLevel", "Coin", "Nickname"})
        EXPECT_EQ(std::count(forced.begin(), forced.end(), kept), 0) << kept;
    EXPECT_EQ(StoredDoc().GetInteger("UserLevel"), 7);

    // A failed read fails the upload (tried again later); nothing is written blind.
    recorder_->calls.clear();
    engine::LogCapture log;
    // One failure is enough to hit the read, the first call of an upload. The next upload meets no
    // failure and sends the Gem value that was kept locally.
    cloud_->FailNextCalls(1);
    db->Currency.Gem = 2;
    GameDatabaseHelper::Save(db, false, false);
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudSave] ❌ 클라우드 업로드 실패: "));
    EXPECT_EQ(recorder_->Ops(), (std::vector<std::string>{"get"}));
    EXPECT_EQ(db->Currency.Gem, 2);
    EXPECT_EQ(StoredDoc().GetInteger("Gem"), 0);
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
    EXPECT_EQ(StoredDoc().GetInteger("Gem"), 2);
}

TEST_F(CloudSaveServiceTest, SignedOutEveryOperationAnswersItsFailureQuietly) {
    engine::LogCapture log;
    auto db = GameDatabaseHelper::Load();
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
    // An empty uid gives no value at all, where the other operations answer false.
    EXPECT_FALSE(Ok(CloudSaveService::DownloadGameDataAsync("")).has_value());
    EXPECT_FALSE(Ok(GameDatabaseHelper::HasCloudDataAsync()));
    EXPECT_FALSE(Ok(GameDatabaseHelper::DeleteCloudDataAsync()));
    EXPECT_FALSE(Ok(GameDatabaseHelper::RestoreFromCloudAsync()));
    EXPECT_TRUE(recorder_->calls.empty());
    // The capture starts before Load, so loading the local data while signed out must not log
    // anything either.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CloudSaveServiceTest, AnUnavailableCloudStaysOffForTheProcess) {
    SignIn();
    engine::cloud::CloudServices::Install(nullptr, nullptr);
    // Drops the remembered answer, so the next operation looks again and finds no services. That
    // new answer is then remembered.
    CloudSaveService::ResetAvailabilityCheck();
    // The null database is not what fails: signed in with the cloud available, the same call
    // uploads the local data and answers true.
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, true)));
    // Installed without another reset, so the remembered "unavailable" still decides.
    engine::cloud::CloudServices::Install(cloud_->Auth(), recorder_);  // comes up later: still off
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, true)));
    EXPECT_FALSE(Ok(GameDatabaseHelper::HasCloudDataAsync()));
    EXPECT_TRUE(recorder_->calls.empty());
}

TEST_F(CloudSaveServiceTest, ASavedChangeStartsItsUploadThroughTheDefaultSink) {
    SignIn();
    // Puts the real sink in place of the fixture's, which just notes the uploads it is asked for.
    DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(CloudSaveService::DefaultUploadSink());
    auto db = GameDatabaseHelper::Load();
    db->Currency.Coin = 77;
    // With true as its second argument, Save asks the installed sink for the upload; the test does
    // not call the upload itself.
    GameDatabaseHelper::Save(db, true, false);
    cloud_->WaitIdle();
    // An upload is a read followed by a write, and each answer needs the worker to finish and a
    // frame to pick it up. Nothing here can be awaited, so five rounds leave room for that.
    for (int i = 0; i < 5; ++i) {
        engine::World::Step(0.0);
        cloud_->WaitIdle();
    }
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 77);
}

TEST_F(CloudSaveServiceTest, RestoreAppliesTheDocumentAndSavesWithoutUploading) {
    SignIn();
    // A save file with nothing pending for the cloud.
    GameDatabase local;
    local.Currency.Coin = 1;
    // Writes the file directly, past the helper and its cache; dropping the cache then makes the
    // next Load read this file.
    ASSERT_TRUE(DRUV_SaveSystem::Runtime::Core::SaveSystem::Save(&local));
    GameDatabaseHelper::DropCachedDatabase();
    EXPECT_FALSE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));  // no document yet
    EXPECT_EQ(GameDatabaseHelper::Load()->Currency.Coin, 1);

    Ok(admin_->Set("users", uid_, {{"Nickname", "Cloud"}, {"Coin", 500}, {"ClearedMainStages", Value::StringArray({"S1"})}}));
    EXPECT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));
    EXPECT_EQ(GameDatabaseHelper::Load()->Currency.Coin, 500);
    // Data that has just come from the cloud must not be sent straight back to it.
    EXPECT_TRUE(sink_->uploads.empty());
    GameDatabaseHelper::DropCachedDatabase();
    EXPECT_EQ(GameDatabaseHelper::Load()->User.Nickname, "Cloud");  // written to the file
}

TEST_F(CloudSaveServiceTest, ARestoreThatMissesItsTimeOutIsDropped) {
    SignIn();
    Ok(admin_->Set("users", uid_, {{"Nickname", "Cloud"}, {"Coin", 500}}));
    cloud_->SetHang(true);
    auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    // The time-out of 5.0 is tested from both sides: still open at 4.9 seconds, completed with
    // false at 5.1.
    engine::World::StepSeconds(4.9);
    EXPECT_FALSE(restore.IsCompleted());
    engine::World::StepSeconds(0.2);
    ASSERT_TRUE(restore.IsCompleted());
    EXPECT_FALSE(restore.Result());

    // The player earns coins meanwhile; the late document must not take them away.
    auto db = GameDatabaseHelper::Load();
    db->Currency.Coin = 40;
    GameDatabaseHelper::Save(db, false, false);
    engine::LogCapture log;
    cloud_->SetHang(false);
    // The late answer may take several frames to be handled, so the loop runs until the warning
    // shows, with a limit of 30 frames so that a missing warning fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 30 && !log.Contains(engine::LogLevel::Warning, "after its time-out"); ++frame) {
        cloud_->WaitIdle();
        engine::World::Step(0.0);
    }
    EXPECT_EQ(GameDatabaseHelper::Load()->Currency.Coin, 40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "after its time-out"));

    // In time, the same document applies, and the coins earned meanwhile are added to it (a
    // counter merges by the change since its base), then go up.
    auto again = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    EXPECT_TRUE(Ok(again));
    // The 40 earned locally is a change of +40 since the base, added to the cloud's 500. Taking
    // either side alone would give 500 or 40.
    EXPECT_EQ(GameDatabaseHelper::Load()->Currency.Coin, 540);
    EXPECT_EQ(GameDatabaseHelper::Load()->User.Nickname, "Cloud");
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 540);
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingFields.empty());
}

TEST_F(CloudSaveServiceTest, CreatingTheGuestDocumentNeverReplacesAnExistingOne) {
    SignIn();
    const CloudGameData guest = CloudGameDataFactory::CreateNewGuestCloudDocument();
    EXPECT_TRUE(Ok(CloudSaveService::CreateUserDataAsync(uid_, &guest)));
    // One less than a first upload writes: creating the guest document adds no upload token.
    EXPECT_EQ(StoredDoc().Fields().Size(), 21u);
    Ok(admin_->Update("users", uid_, {{"Coin", 300}}));
    // An existing document counts as success but stays untouched; the 300 set just before would be
    // lost if the guest data were written again.
    EXPECT_TRUE(Ok(CloudSaveService::CreateUserDataAsync(uid_, &guest)));
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 300);

    engine::LogCapture log;
    // The empty nickname is enough to make the data invalid.
    CloudGameData invalid;
    invalid.Nickname = "";
    EXPECT_FALSE(Ok(CloudSaveService::CreateUserDataAsync(uid_, &invalid)));
    EXPECT_FALSE(Ok(CloudSaveService::CreateUserDataAsync("", &guest)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudSave] 사용자 데이터가 유효하지 않습니다."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudSave] UID가 없습니다."));
    // Another account's document is refused by the database's rules.
    EXPECT_FALSE(Ok(CloudSaveService::CreateUserDataAsync("someone-else", &guest)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudSave] Cloud 새 사용자 문서 생성 실패: permission denied"));
}

TEST_F(CloudSaveServiceTest, UpdateAndMigrationWriteOnlyWhatTheyName) {
    SignIn();
    engine::LogCapture log;
    const FieldMap platform = {{"Platform", "google"}, {"LastLoginAt", int64_t{1767225600}}};
    // An update does not create the document; it needs one to exist and answers false otherwise.
    EXPECT_FALSE(Ok(CloudSaveService::UpdateUserDataAsync(uid_, &platform)));  // no document yet
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CloudSave] Cloud 사용자 데이터 업데이트 실패: not found"));

    Ok(admin_->Set("users", uid_, {{"Nickname", "Ann"}, {"Coin", 3}}));
    EXPECT_TRUE(Ok(CloudSaveService::UpdateUserDataAsync(uid_, &platform)));
    EXPECT_EQ(StoredDoc().GetString("Platform"), "google");

    // The clock is set in milliseconds and CreatedAt is stored in seconds: 1767225600000 becomes
    // 1767225600.
    engine::ScopedVirtualClock clock(1767225600000);
    const FieldMap partial = {{"Nickname", "Ann"}, {"Coin", 3}};
    recorder_->calls.clear();
    EXPECT_TRUE(Ok(CloudSaveService::MigrateMissingCloudFieldsAsync(uid_, &partial)));
    // The one call is the write. Migration does not read the document first but goes by the fields
    // it is given.
    ASSERT_EQ(recorder_->calls.size(), 1u);
    // 21 fields less the 2 named in the argument. Unlike a forced upload, this includes the mail
    // lists and adds no token.
    EXPECT_EQ(recorder_->calls[0].keys.size(), 19u);
    const auto doc = StoredDoc();
    EXPECT_EQ(doc.GetString("Nickname"), "Ann");
    EXPECT_EQ(doc.GetString("Platform"), "guest");  // the argument decides, not the document
    EXPECT_EQ(doc.GetInteger("CreatedAt"), 1767225600);

    recorder_->calls.clear();
    // Given a complete set of fields there is nothing to add, so it succeeds without a cloud call.
    EXPECT_TRUE(Ok(CloudSaveService::MigrateMissingCloudFieldsAsync(uid_, &doc.Fields())));
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_FALSE(Ok(CloudSaveService::MigrateMissingCloudFieldsAsync(uid_, nullptr)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CloudSave] MigrateMissingCloudFieldsAsync: 잘못된 파라미터"));
}

TEST_F(CloudSaveServiceTest, DeleteRemovesTheDocumentAndHasSeesIt) {
    SignIn();
    EXPECT_FALSE(Ok(GameDatabaseHelper::HasCloudDataAsync()));
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, true)));
    EXPECT_TRUE(Ok(GameDatabaseHelper::HasCloudDataAsync()));
    EXPECT_TRUE(Ok(CloudSaveService::DeleteUserDataAsync(uid_)));
    EXPECT_FALSE(Ok(GameDatabaseHelper::HasCloudDataAsync()));
    EXPECT_TRUE(Ok(GameDatabaseHelper::DeleteCloudDataAsync()));  // already gone: still true
}

}  // namespace

namespace {

// SaveLocal and ExpectLocalKept belong together: the first stores Coin 321 and Nickname "Local",
// and the second expects exactly these after a refused restore.
class CloudDamageTest : public CloudSaveServiceTest {
protected:
    // Local progress that a bad cloud copy must not replace, with nothing pending for the cloud
    // (pending changes would go up and repair the copy before the restore reads it).
    void SaveLocal() {
        auto db = GameDatabaseHelper::Load();
        db->User.Nickname = "Local";
        db->Currency.Coin = 321;
        db->CloudSync.PendingFields.clear();
        // A failed ASSERT leaves just this helper, not the calling test, which would go on with
        // whatever the file held before.
        ASSERT_TRUE(DRUV_SaveSystem::Runtime::Core::SaveSystem::Save(db.get()));
        GameDatabaseHelper::DropCachedDatabase();
    }
    void ExpectLocalKept() {
        // Forces a read from the file, so a bad restore that was saved would show and not be
        // hidden by the cache.
        GameDatabaseHelper::DropCachedDatabase();
        auto db = GameDatabaseHelper::Load();
        EXPECT_EQ(db->Currency.Coin, 321);
        EXPECT_EQ(db->User.Nickname, "Local");
    }
    // Reopens the cloud with the stored text of users/{uid} broken in place.
    void BreakStoredDocument() {
        // The services are shut down and the objects using the database are released before its
        // file is rewritten; OpenCloud then builds them anew on the changed file.
        engine::cloud::CloudServices::Shutdown();
        recorder_.reset();
        admin_.reset();
        cloud_.reset();
        const auto file = root_ / "cloud" / "cloud.sqlite3";
        std::string bytes;
        ASSERT_TRUE(engine::ReadFile(file, bytes));
        // Finds the document by its "Damaged" nickname, so a case that sets damageBody must store
        // that name.
        const size_t at = bytes.find(R"([["Nickname",["s","Damaged")");
        ASSERT_NE(at, std::string::npos);
        // Two bytes replace two, so the file keeps its length and the rest of it stays in place;
        // what breaks is the text of this one document.
        bytes.replace(at, 2, "x{");
        ASSERT_TRUE(engine::WriteFileAtomic(file, bytes));
        OpenCloud();
    }
};

TEST_F(CloudDamageTest, ABadCloudCopyKeepsLocalProgressAndTheNextUploadRepairsIt) {
    struct Case {
        const char* what;
        FieldMap stored;
        bool damageBody;
    };
    // A copy is refused as a whole: in the second case Nickname and Coin are good, but one hero
    // level of the wrong kind keeps the 900 coins out too.
    const std::vector<Case> cases = {
        {"wrong kinds", {{"Nickname", 5}, {"Coin", "lots"}}, false},
        {"one wrong kind among good fields", {{"Nickname", "Cloud"}, {"Coin", 900}, {"HeroLevels", FieldMap{{"Hero_01", "x"}}}}, false},
        {"no fields", {}, false},
        {"no save fields", {{"Other", 1}}, false},
        {"a stored text that is not a document", {{"Nickname", "Damaged"}, {"Coin", 900}}, true},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeated for each case, because the upload at the end of the previous one has worked on
        // the local data as well.
        SaveLocal();
        Ok(admin_->Set("users", uid_, c.stored));
        if (c.damageBody) BreakStoredDocument();
        {
            // The capture covers just the restore, so the count of one error leaves out whatever
            // the upload below may log.
            engine::LogCapture log;
            EXPECT_FALSE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(로컬 진행 유지)"));
        }
        ExpectLocalKept();
        // Not forced and with nothing pending, the upload must still see that the stored copy is
        // unusable and replace its contents with the local ones.
        EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
        const auto doc = StoredDoc();
        EXPECT_EQ(doc.GetInteger("Coin"), 321);
        EXPECT_EQ(doc.GetString("Nickname"), "Local");
        EXPECT_TRUE(CloudSaveService::IsRestorable(doc));
    }
}

TEST_F(CloudDamageTest, TextWithBrokenBytesUploadsRepairedAsTheSaveStoresIt) {
    SignIn();
    auto db = GameDatabaseHelper::Load();
    // C3 opens a two-byte character, but the "e" after it cannot continue one, and FF does not
    // occur in UTF-8 at all. The literal is split because "\xC3e" would be read as a single hex
    // escape.
    const std::string broken = std::string("Ann\xC3") + "e\xFF";
    db->User.Nickname = broken;
    // 80 is a continuation byte with nothing before it; it goes up as the replacement character
    // U+FFFD, the bytes EF BF BD checked below.
    db->MailState.ReadMailIds = {std::string("m\x80")};
    GameDatabaseHelper::Save(db, false, false);
    // The order matters: the whole upload creates the document that the second pass then updates.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "changed fields");
        // Gives the second pass a real change to send besides the stamps.
        if (!whole) db->Currency.Coin = 9;
        EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, whole)));
        GameDatabaseHelper::DropCachedDatabase();
        const std::string saved = *GameDatabaseHelper::Load()->User.Nickname;
        EXPECT_EQ(saved, engine::StringUtil::RepairUtf8(broken));
        // Repaired, the nickname is still outside the nickname rule: it goes up as the default.
        EXPECT_EQ(StoredDoc().GetString("Nickname"), "Player");
        EXPECT_EQ(StoredDoc().GetStringArray("ReadMailIds"), (std::vector<std::string>{"m\xEF\xBF\xBD"}));
    }
}

}  // namespace
