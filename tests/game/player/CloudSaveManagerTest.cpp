/*
 * Plays out the timed, pause, login and manual backups and restores of CloudSaveManager against
 * the test cloud. A test places a manager in the world, steps frames while the cloud worker
 * answers in between, then judges by the calls the recorder saw and by the document left in
 * storage. StoredDoc reads past the recorder, so looking at the document does not disturb the
 * counts.
 */
#include "CloudSaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/CloudSaveManager.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::CloudRestoreResult;
using DRUV_SaveSystem::Runtime::Core::CloudSaveManager;
using Tavek_Data::GameDatabaseHelper;

namespace {

class CloudSaveManagerTest : public CloudSaveTest {
protected:
    CloudSaveManager* Place() {
        auto* m = engine::GameObject::Create("CloudSaveManager")->AddComponent<CloudSaveManager>();
        engine::World::Step(0.0);  // Start
        return m;
    }
    // Counts attempts, not successes: a read that hangs or fails is recorded too.
    int Uploads() const {
        int n = 0;
        for (const auto& c : recorder_->calls) n += c.op == "get" ? 1 : 0;  // each upload reads first
        return n;
    }
    // Steps game time in frames of 1/60 s of real time, letting the worker answer in between.
    void Play(double seconds) {
        // The 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.5 s gives 90 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::World::Step(1.0 / 60.0);
            cloud_->WaitIdle();
        }
    }
};

TEST_F(CloudSaveManagerTest, TimedBackupsFollowTheGameClock) {
    SignIn();
    CloudSaveManager* m = Place();
    Play(299.0);
    EXPECT_EQ(Uploads(), 0);
    Play(1.5);
    EXPECT_EQ(Uploads(), 1);
    EXPECT_TRUE(StoredDoc().Exists());
    Play(200.0);
    EXPECT_EQ(Uploads(), 1);

    // At the x2 speed the next one comes after half the real time.
    engine::Time::SetTimeScale(2.0f);
    // 50.5 real seconds at x2 are 101 game seconds. With the 200 already played, that is about
    // 301.5 since the backup near 300, just past the interval.
    Play(50.5);
    EXPECT_EQ(Uploads(), 2);
    // The scale is set through a static call, not on an object of this test, so it is put back
    // here.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(m->IsAutoBackupRunning());
}

TEST_F(CloudSaveManagerTest, OneTimedBackupAtATimeAndFailuresRetryNextFrame) {
    SignIn();
    CloudSaveManager* m = Place();
    m->autoBackupInterval = 1.0f;
    cloud_->SetHang(true);
    Play(1.1);
    EXPECT_TRUE(m->IsAutoBackupRunning());
    Play(3.0);
    EXPECT_EQ(recorder_->calls.size(), 1u);  // the one read, still waiting
    // Failures are armed before the hang is lifted, so the waiting read cannot end in a good
    // backup and move the time compared below. Two seconds are 120 frames, so 1000 failures
    // outlast the loop.
    cloud_->FailNextCalls(1000);
    cloud_->SetHang(false);
    const float failedAt = m->LastBackupTime();
    Play(2.0);
    EXPECT_GT(Uploads(), 2);  // one attempt after another
    EXPECT_EQ(m->LastBackupTime(), failedAt);
    cloud_->FailNextCalls(0);
    Play(2.0);
    EXPECT_GT(m->LastBackupTime(), failedAt);
}

TEST_F(CloudSaveManagerTest, NothingRunsSignedOutOrWithTheTimerOff) {
    CloudSaveManager* m = Place();
    Play(301.0);
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_EQ(m->LastBackupTime(), 0.0f);

    SignIn();
    // Zero turns the timer off; it does not mean a backup in each frame.
    m->autoBackupInterval = 0.0f;
    m->autoBackupOnPause = false;
    Play(301.0);
    engine::World::SendApplicationPause(true);
    engine::World::SendApplicationQuit();
    cloud_->WaitIdle();
    EXPECT_TRUE(recorder_->calls.empty());

    m->autoBackupOnPause = true;
    engine::World::SendApplicationPause(false);  // resuming does nothing
    EXPECT_TRUE(recorder_->calls.empty());
    engine::World::SendApplicationPause(true);
    // No frame or wait comes in between: the read has to go out inside the pause call itself.
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(CloudSaveManagerTest, ASecondManagerRemovesItself) {
    CloudSaveManager* first = Place();
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<CloudSaveManager>();
    engine::World::Step(0.0);
    EXPECT_EQ(CloudSaveManager::Instance(), first);
    EXPECT_EQ(engine::World::Find("Second"), nullptr);
}

TEST_F(CloudSaveManagerTest, RestoreOnLoginRunsOnce) {
    CloudSaveManager* signedOut = Place();
    EXPECT_EQ(Ok(signedOut->TryRestoreOnLoginAsync()), CloudRestoreResult::NoUid);
    SignIn();
    // The signed-out answer has used up this manager's one run, so signing in afterwards does not
    // give it another.
    EXPECT_EQ(Ok(signedOut->TryRestoreOnLoginAsync()), CloudRestoreResult::AlreadyInitialized);
    // Clears the first manager away; otherwise those placed below would remove themselves as
    // duplicates.
    engine::World::Reset();

    struct Case {
        const char* what;
        std::function<void()> arrange;
        CloudRestoreResult expected;
    };
    // The cases share one stored document and run in order: the first needs it missing, and the
    // last deletes what the earlier ones left.
    const std::vector<Case> cases = {
        {"no document: the local data is backed up", [] {}, CloudRestoreResult::FirstLoginBackup},
        {"a valid document is restored",
         [&] { Ok(admin_->Set("users", uid_, {{"Nickname", "Cloud"}, {"Coin", 9}})); }, CloudRestoreResult::Restored},
        {"an invalid document is overwritten by the local data",
         [&] { Ok(admin_->Set("users", uid_, {{"Nickname", ""}})); }, CloudRestoreResult::LocalIsNewer},
        {"no document and the upload fails",
         [&] {
             Ok(admin_->Delete("users", uid_));
             cloud_->FailNextCalls(2);
         },
         CloudRestoreResult::BackupFailed},
    };
    for (const auto& c : cases) {
        login_ = engine::GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
        login_->SetCurrentUid(uid_);
        c.arrange();
        CloudSaveManager* m = Place();
        EXPECT_EQ(Ok(m->TryRestoreOnLoginAsync()), c.expected) << c.what;
        // Holds for the failed backup as well, so it is not tried again at login.
        EXPECT_TRUE(m->IsInitialized());
        EXPECT_EQ(Ok(m->TryRestoreOnLoginAsync()), CloudRestoreResult::AlreadyInitialized);
        engine::World::Reset();
    }
    EXPECT_EQ(StoredDoc().Exists(), false);
}

TEST_F(CloudSaveManagerTest, ManualOperationsGoThroughTheFacade) {
    SignIn();
    CloudSaveManager* m = Place();
    // Moves game time off zero, so a recorded backup time differs from the initial 0.
    Play(2.0);
    EXPECT_TRUE(Ok(m->ManualBackupAsync()));
    EXPECT_GT(m->LastBackupTime(), 1.9f);
    Ok(admin_->Update("users", uid_, {{"Coin", 123}}));
    EXPECT_TRUE(Ok(m->ManualRestoreAsync()));
    EXPECT_EQ(GameDatabaseHelper::Load()->Currency.Coin, 123);
    EXPECT_TRUE(Ok(m->DeleteCloudDataAsync()));
    EXPECT_FALSE(StoredDoc().Exists());
    m->autoSyncOnImportantChange = false;
    m->SyncImportantChange();
    cloud_->WaitIdle();
    EXPECT_FALSE(StoredDoc().Exists());
    m->autoSyncOnImportantChange = true;
    m->SyncImportantChange();
    cloud_->WaitIdle();
    engine::World::Step(0.0);
    EXPECT_TRUE(StoredDoc().Exists());
}

}  // namespace
