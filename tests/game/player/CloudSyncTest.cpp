// The local save's record of changes the cloud has not confirmed, and the restore and upload
// rules built on it.
#include <algorithm>

#include "CloudSaveTestSupport.h"
#include "engine/core/Time.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameData.h"
#include "game/player/CloudSyncLedger.h"
#include "game/player/SaveSystem.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;
using Tavek_Data::CloudSyncLedger;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;
using Strings = std::vector<std::string>;

namespace {

class CloudSyncTest : public CloudSaveTest {
protected:
    // The player's data as a fresh start reads it from the file.
    std::shared_ptr<GameDatabase> Restart() {
        GameDatabaseHelper::DropCachedDatabase();
        CloudSaveService::ResetAvailabilityCheck();
        return GameDatabaseHelper::Load();
    }
    // The local data and the cloud copy both at `coin` coins, nothing pending.
    void StartInSync(int coin) {
        auto db = GameDatabaseHelper::Load();
        db->Currency.Coin = coin;
        GameDatabaseHelper::Save(db, false, false);
        ASSERT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(db, false)));
        ASSERT_TRUE(db->CloudSync.PendingFields.empty());
        ASSERT_EQ(StoredDoc().GetInteger("Coin"), coin);
    }
    void UseRealUploads() { ICloudUploadSink::SetInstance(CloudSaveService::DefaultUploadSink()); }
    // Steps frames (real time `seconds` on the virtual clock), letting the cloud answer.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0) + 1;
        for (int i = 0; i < frames; ++i) {
            cloud_->WaitIdle();
            engine::World::Step(1.0 / 60.0);
        }
        cloud_->WaitIdle();
        engine::World::Step(0.0);
    }
};

TEST_F(CloudSyncTest, AChangeIsPendingInTheSameSaveAndAnOlderFileHasNothingPending) {
    // A file written before the record existed, and a fresh one: nothing pending, and a save
    // that changes no cloud field writes no record.
    GameDatabase old;
    old.Currency.Coin = 3;
    ASSERT_TRUE(SaveSystem::Save(&old));
    auto db = Restart();
    EXPECT_TRUE(db->CloudSync.PendingFields.empty());
    EXPECT_TRUE(db->CloudSync.PendingClaims.empty());
    db->Currency.Stamina = 9;
    GameDatabaseHelper::Save(db, false, false);
    EXPECT_EQ(ReadText(SavePath()).find("CloudSync"), std::string::npos);

    // Changes of cloud fields are recorded with them, whether the save uploads or not, and
    // survive a restart.
    GameDatabaseHelper::AddCoin(50);
    db->Progress.ClearedMainStages = {"S1"};
    GameDatabaseHelper::Save(db, false, false);
    EXPECT_EQ(db->CloudSync.PendingFields, (Strings{"Coin", "ClearedMainStages"}));
    db = Restart();
    EXPECT_EQ(db->Currency.Coin, 53);
    EXPECT_EQ(db->CloudSync.PendingFields, (Strings{"Coin", "ClearedMainStages"}));

    // The mail id lists are not this record's: the mail service records them itself.
    db->MailState.ReadMailIds = {"m1"};
    GameDatabaseHelper::Save(db, false, false);
    EXPECT_EQ(db->CloudSync.PendingFields, (Strings{"Coin", "ClearedMainStages"}));
}

TEST_F(CloudSyncTest, AConfirmedUploadClearsWhatItCarriedAndSendsOnlyLocalChanges) {
    SignIn();
    StartInSync(700);
    // Another device raised the level meanwhile; this one changes the coins only.
    Ok(admin_->Update("users", uid_, {{"UserLevel", 9}}));
    GameDatabaseHelper::AddCoin(50);
    recorder_->calls.clear();
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
    EXPECT_EQ(recorder_->calls.back().keys, (Strings{"Coin", "LastSyncedAt", "DataVersion", "SyncTokens"}));
    EXPECT_EQ(StoredDoc().GetInteger("UserLevel"), 9);
    EXPECT_TRUE(Restart()->CloudSync.PendingFields.empty());  // the clearing is saved

    // A confirmation of a value the field no longer holds leaves it pending.
    auto db = GameDatabaseHelper::Load();
    GameDatabaseHelper::AddCoin(1);
    GameDatabaseHelper::AddGem(2);
    EXPECT_FALSE(CloudSyncLedger::Confirm(*db, {{"Coin", 750}}));
    EXPECT_TRUE(CloudSyncLedger::Confirm(*db, {{"Coin", 751}, {"Gem", 7}}));
    EXPECT_EQ(db->CloudSync.PendingFields, Strings{"Gem"});
}

TEST_F(CloudSyncTest, ProgressEarnedOfflineSurvivesTheNextStart) {
    SignIn();
    StartInSync(700);
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(50);
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));

    // The next start, with the cloud back: the restore keeps the pending coins (the copy still
    // holds their base), and they go up after it.
    cloud_->SetUnavailable(false);
    Restart();
    EXPECT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 750);
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 750);
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingFields.empty());
}

TEST_F(CloudSyncTest, ARestoreMergesPendingFieldsAndTakesTheRest) {
    SignIn();
    StartInSync(700);
    GameDatabaseHelper::AddCoin(50);
    // Another device spent 690 coins meanwhile and changed the name and level.
    Ok(admin_->Update("users", uid_, {{"Coin", 10}, {"Nickname", "Cloud"}, {"UserLevel", 4}}));
    Restart();
    EXPECT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));
    auto db = GameDatabaseHelper::Load();
    EXPECT_EQ(db->Currency.Coin, 60);  // both changes: 700 - 690 + 50
    EXPECT_EQ(db->User.Nickname, "Cloud");
    EXPECT_EQ(db->User.UserLevel, 4);
    EXPECT_EQ(db->CloudSync.PendingFields, Strings{"Coin"});
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 10);

    // Nothing pending (a new device, a reinstall): the cloud copy is taken whole.
    EXPECT_TRUE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
    Ok(admin_->Update("users", uid_, {{"Coin", 20}}));
    EXPECT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 20);
}

TEST_F(CloudSyncTest, AFailedUploadIsTriedAgainWithAGrowingDelayUntilConfirmed) {
    SignIn();
    StartInSync(700);
    UseRealUploads();
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(50);
    Run(0.3);
    EXPECT_TRUE(CloudSyncLedger::IsRetryScheduled());
    EXPECT_DOUBLE_EQ(CloudSyncLedger::RetryDelaySeconds(), 4.0);  // 2 s now, 4 s the one after
    Run(2.1);
    EXPECT_TRUE(CloudSyncLedger::IsRetryScheduled());
    EXPECT_DOUBLE_EQ(CloudSyncLedger::RetryDelaySeconds(), 8.0);
    cloud_->SetUnavailable(false);
    Run(3.0);
    EXPECT_TRUE(CloudSyncLedger::IsRetryScheduled());  // the 4 s wait is not over
    Run(1.5);
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 750);
    EXPECT_FALSE(CloudSyncLedger::IsRetryScheduled());
    EXPECT_DOUBLE_EQ(CloudSyncLedger::RetryDelaySeconds(), CloudSyncLedger::FirstRetrySeconds);
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingFields.empty());
}

TEST_F(CloudSyncTest, ChangeDetectionAndUploadWalkTheCloudSchema) {
    GameDatabase db;
    db.User.Nickname = "Ann";
    db.User.Platform = "email";
    db.User.CreatedAt = 5;
    db.User.LastLoginAt = 6;
    db.User.UserLevel = 3;
    db.User.TotalClearCount = 4;
    db.User.ProfileIcon = "Hero_02";
    db.Currency.Coin = 1;
    db.Currency.Gem = 2;
    db.Progress.TutorialCompleted = true;
    db.MailState.ClaimedMailIds = {"m1"};
    db.MailState.ReadMailIds = {"m2"};
    db.QuestState.ClaimedRewardIds = {"A_1"};
    db.Inventory.Characters["Hero_01"].Level = 2;
    db.Progress.HeroOwnedShardCounts.Set("Hero_01", 3);
    db.Inventory.Relics["Relic_01"].Owned = true;
    db.Inventory.Relics["Relic_01"].Level = 1;
    db.Progress.RelicOwnedShardCounts.Set("Relic_01", 4);
    db.Progress.ClearedMainStages = {"S1"};
    // Against an empty document every field differs: all of the schema's go, in its order, but
    // the mail id lists.
    Strings expected;
    for (const std::string& key : CloudGameData::CloudSchema().Keys())
        if (key != "ClaimedMailIds" && key != "ReadMailIds") expected.push_back(key);
    const auto diff = CloudSaveService::GetChangedFields(db, engine::cloud::DocumentSnapshot("users", "u", true, {}));
    Strings keys;
    for (const auto& [key, value] : diff) keys.push_back(key);
    EXPECT_EQ(keys, expected);
    // And the record tracks the same list, without the two stamps.
    Strings tracked;
    for (const auto& [key, value] : CloudSyncLedger::TrackedFields(db)) tracked.push_back(key);
    expected.erase(std::remove(expected.begin(), expected.end(), "LastSyncedAt"), expected.end());
    expected.erase(std::remove(expected.begin(), expected.end(), "DataVersion"), expected.end());
    EXPECT_EQ(tracked, expected);
}

TEST_F(CloudSyncTest, SwitchingAccountsTakesTheOtherAccountsCopyAndNeverUploadsIntoIt) {
    // An existing account with its progress.
    const std::string veteran = SignIn();
    Ok(admin_->Set("users", veteran, {{"Nickname", "Veteran"}, {"Coin", 5000}, {"TotalClearCount", 42}}));
    const auto veteranUser = cloud_->Auth()->CurrentUser();
    // A guest on this device, in sync with its own copy.
    const std::string guest = SignIn();
    StartInSync(1);
    ASSERT_EQ(GameDatabaseHelper::Load()->CloudSync.Uid, guest);
    UseRealUploads();

    // Signed in to the existing account (its restore is slow: it misses its 5 s wait).
    cloud_->SetCurrentUser(veteranUser);
    login_->SetCurrentUid(veteran);
    uid_ = veteran;
    cloud_->SetHang(true);
    auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    engine::World::StepSeconds(5.1);
    ASSERT_TRUE(restore.IsCompleted());
    EXPECT_FALSE(restore.Result());
    // A change meanwhile uploads nothing into the other account.
    GameDatabaseHelper::AddCoin(1);
    EXPECT_FALSE(Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false)));
    cloud_->SetHang(false);
    Run(0.5);
    // The late copy was applied before any upload, and replaced the guest's data; the coin
    // earned meanwhile is added to it.
    auto db = GameDatabaseHelper::Load();
    EXPECT_EQ(db->CloudSync.Uid, veteran);
    EXPECT_EQ(db->User.Nickname, "Veteran");
    EXPECT_EQ(db->User.TotalClearCount, 42);
    EXPECT_EQ(db->Currency.Coin, 5001);
    auto doc = StoredDoc();
    EXPECT_EQ(doc.GetInteger("Coin"), 5001);
    EXPECT_EQ(doc.GetString("Nickname"), "Veteran");
    EXPECT_EQ(doc.GetInteger("TotalClearCount"), 42);

    // From then on the account's own changes go up as usual.
    GameDatabaseHelper::AddCoin(5);
    Run(0.5);
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 5006);
}

}  // namespace
