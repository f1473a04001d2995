// Fault injection: a child process claims a mail and is killed with SIGKILL at a random moment;
// the game then starts again through its title chain. Whatever the moment, the reward is
// granted exactly once, locally and in the cloud copy. VARNHOLT_MAIL_KILLS sets the number of
// kills (default 200; 40 in a sanitizer build, which is there for memory errors and runs each
// start several times slower; 10 in the shuffled copies), VARNHOLT_KILL_SEED the seed of their
// moments (printed; default 2026). The moments are real time, so one seed draws the same delays,
// not always the same stages of the claim.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/online/CloudMailService.h"
#include "game/online/MailData.h"
#include "game/online/MailManager.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/title/TitleManager.h"
#include "game/outgame/title/TitleScene.h"
#include "game/player/CloudSaveService.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/support/FaultInjection.h"


using namespace online_test;
using Game::Mail::CloudMailService;
using Game::Mail::MailData;
using Game::Mail::MailManager;
using Game::Title::TitleManager;
using H = Tavek_Data::GameDatabaseHelper;
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;

namespace {

constexpr int kReward = 10;

const char* const kRootVar = "VARNHOLT_MAILKILL_ROOT";
const char* const kMailVar = "VARNHOLT_MAILKILL_MAIL";
const char* const kFdVar = "VARNHOLT_MAILKILL_FD";
const char* const kDataVar = "VARNHOLT_MAILKILL_DATA";

// The mail document: the newest mail of the cloud whenever it is claimed.
FieldMap RewardMailFields(const std::string& id) {
    static int64_t created = 1767225600;
    return {{"mailId", id},
            {"type", "reward"},
            {"createdAt", engine::cloud::Timestamp{++created, 0}},
            {"rewards", Value(std::vector<Value>{Value(FieldMap{{"type", "coin"}, {"amount", kReward}})})}};
}

MailData RewardMail(const std::string& id) {
    auto mail = MailData::FromFields(RewardMailFields(id));
    return mail ? *mail : MailData{};
}

// The player data and cloud of the folder another process uses.
class SharedFolderTest : public OnlineTest {
protected:
    void UseFolder(const fs::path& root, const fs::path& data = {}) {
        shared_ = root;
        engine::AppPaths::SetDataDir(data.empty() ? root / "data" : data);
        engine::Prefs::Reload();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        H::DropCachedDatabase();
        OpenCloudAt(root / "cloud", "{}");
        CloudSaveService::ResetAvailabilityCheck();
        CloudMailService::ResetAvailabilityCheck();
        ICloudUploadSink::SetInstance(CloudSaveService::DefaultUploadSink());
    }
    bool Settled() {
        auto db = H::Load();
        return db && db->CloudSync.PendingClaims.empty() && !db->CloudSync.HasUnconfirmed() &&
               (!MailManager::Instance() || !MailManager::Instance()->IsClaimPending(mail_));
    }
    fs::path shared_;
    std::string mail_;
};

// The child's side: signed in as the account the folder's cloud remembers, it claims the mail
// named in its environment and reports "r" before the claim and "g" or "n" after it.
class MailKillChild : public SharedFolderTest {};

TEST_F(MailKillChild, ClaimsTheMailItIsGiven) {
    const char* root = std::getenv(kRootVar);
    const char* mail = std::getenv(kMailVar);
    const char* fd = std::getenv(kFdVar);
    if (!root || !mail || !fd) GTEST_SKIP() << "run by MailKillTest";
    const char* data = std::getenv(kDataVar);
    UseFolder(root, data ? fs::path(data) : fs::path());
    mail_ = mail;
    const auto user = cloud_->Auth()->CurrentUser();
    ASSERT_TRUE(user.has_value());
    login_->SetCurrentUid(user->uid);
    MailManager* manager = MailManager::EnsureInstance();
    const MailData reward = RewardMail(mail_);
    const int out = std::atoi(fd);
    ASSERT_EQ(::write(out, "r", 1), 1);
    auto claim = manager->ClaimRewardsAsync(&reward);
    StepUntil([&] { return claim.IsCompleted() && Settled(); }, 20.0);
    const char* answer = claim.TryResult().value_or(false) ? "g" : "n";
    ASSERT_EQ(::write(out, answer, 1), 1);
    ::_exit(0);
}

class MailKillTest : public SharedFolderTest {
protected:
    void SetUp() override {
        SharedFolderTest::SetUp();
        Game::Title::RegisterTitleScene();
        Game::OutGame::RegisterOutGameScreenTemplates();
        Game::OutGame::RegisterLobbyScene();
        UseFolder(root_ / "shared");
        uid_ = SignIn();
        H::SetTermsAndPrivacyAgreed(true);
        H::SetHasReviewed(true);
        auto created = H::UploadToCloudAsync(nullptr, true);
        ASSERT_TRUE(Await(created));
        ASSERT_TRUE(created.Result());
        Restart();
    }

    using Child = fault_injection::Child;
    // A child on this game's data folder, or (another device) on a copy of it in `data`.
    Child Spawn(const std::string& mail, const fs::path& data = {}) {
        PutDoc("mails", mail, RewardMailFields(mail));
        std::vector<std::string> env{std::string(kRootVar) + "=" + shared_.string(), std::string(kMailVar) + "=" + mail};
        if (!data.empty()) {
            fs::remove_all(data);
            fs::copy(shared_ / "data", data, fs::copy_options::recursive);
            env.push_back(std::string(kDataVar) + "=" + data.string());
        }
        Child child = fault_injection::SpawnSelf("MailKillChild.ClaimsTheMailItIsGiven", ChildTemp(), env, kFdVar);
        EXPECT_GT(child.pid, 0);
        return child;
    }
    static char Report(const Child& child) { return fault_injection::Report(child); }
    fs::path ChildTemp() const { return root_ / "child-tmp"; }
    // A killed child leaves its own test folders behind: they go with it.
    void Reap(Child& child, bool kill) { fault_injection::Reap(child, kill, ChildTemp()); }

    // A new start of the game: nothing in memory, the title chain from the beginning.
    void Restart() {
        if (MailManager* m = MailManager::Instance()) {
            engine::Destroy(m->gameObject());
            driver_->StepFrames(1);
        }
        H::DropCachedDatabase();
        CloudSaveService::ResetAvailabilityCheck();
        CloudMailService::ResetAvailabilityCheck();
        engine::SceneManager::LoadScene(TitleManager::TitleSceneName);
        driver_->StepFrames(2);
        auto* title = engine::World::FindFirstObjectByType<TitleManager>();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(StepUntil([&] { return title->IsLoadingComplete(); }, 30.0));
        ASSERT_TRUE(StepUntil([&] { return Settled(); }, 20.0));
    }
    bool Recorded(const std::string& mail) {
        const auto ids = GetDoc("users", uid_).GetStringArray("ClaimedMailIds").value_or(std::vector<std::string>{});
        return std::find(ids.begin(), ids.end(), mail) != ids.end();
    }
    // What the save file says of the claim at the moment of the kill.
    std::string Stage(const std::string& mail) {
        H::DropCachedDatabase();
        auto db = H::Load();
        const bool journaled = std::any_of(db->CloudSync.PendingClaims.begin(), db->CloudSync.PendingClaims.end(),
                                           [&](const auto& c) { return c.MailId == mail; });
        const bool claimed = std::count(db->MailState.ClaimedMailIds.begin(), db->MailState.ClaimedMailIds.end(), mail) > 0;
        const bool recorded = Recorded(mail);
        if (journaled) return recorded ? "journaled, recorded" : "journaled, not recorded";
        if (claimed) return !db->CloudSync.HasUnconfirmed() ? "granted and uploaded" : "granted, upload pending";
        return "not started";
    }

    std::string uid_;
    std::chrono::steady_clock::duration window_{};
};

TEST_F(MailKillTest, NoRewardIsLostOrGrantedTwiceWhateverMomentTheClaimIsKilled) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kDefaultKills = 40;
#else
    constexpr int kDefaultKills = 200;
#endif
    const int kills = fault_injection::KillCount("VARNHOLT_MAIL_KILLS", kDefaultKills, 10);
    std::mt19937 random = fault_injection::KillMoments("mail kills");
    int expected = H::GetCoin();
    ASSERT_EQ(GetDoc("users", uid_).GetInteger("Coin").value_or(-1), expected);

    // One claim left alone measures how long a claim takes: the kills fall within it.
    {
        mail_ = "measure";
        Child child = Spawn(mail_);
        ASSERT_EQ(Report(child), 'r');
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Report(child), 'g');
        window_ = std::chrono::steady_clock::now() - start;
        Reap(child, false);
        Restart();
        expected += kReward;
        ASSERT_EQ(H::GetCoin(), expected);
    }
    const auto windowUs = std::chrono::duration_cast<std::chrono::microseconds>(window_).count();
    std::uniform_int_distribution<long long> moment(0, windowUs + windowUs / 4);
    std::map<std::string, int> stages;
    int lost = 0, twice = 0, reclaimed = 0;
    for (int i = 0; i < kills; ++i) {
        mail_ = "k" + std::to_string(i);
        Child child = Spawn(mail_);
        ASSERT_EQ(Report(child), 'r');
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        Reap(child, true);
        ++stages[Stage(mail_)];
        Restart();
        if (!Recorded(mail_)) {
            // Killed before the claim reached the cloud: the mail is still there to claim.
            ASSERT_FALSE(MailManager::Instance()->IsClaimed(mail_));
            const MailData reward = RewardMail(mail_);
            auto claim = MailManager::Instance()->ClaimRewardsAsync(&reward);
            ASSERT_TRUE(Await(claim));
            ASSERT_TRUE(StepUntil([&] { return Settled(); }, 20.0));
            EXPECT_TRUE(claim.Result()) << mail_;
            ++reclaimed;
        }
        expected += kReward;
        const int local = H::GetCoin();
        const int cloud = static_cast<int>(GetDoc("users", uid_).GetInteger("Coin").value_or(-1));
        if (local < expected || cloud < expected) ++lost;
        if (local > expected || cloud > expected) ++twice;
        EXPECT_EQ(local, expected) << mail_;
        EXPECT_EQ(cloud, expected) << mail_;
        EXPECT_TRUE(MailManager::Instance()->IsClaimed(mail_)) << mail_;
        if (HasFatalFailure() || lost + twice > 3) break;
    }
    std::cout << "[mail kills] " << kills << " kills within " << windowUs / 1000.0 << " ms of the claim: " << lost
              << " lost, " << twice << " granted twice, " << reclaimed << " claimed again after the restart\n";
    for (const auto& [stage, n] : stages) std::cout << "[mail kills]   killed at " << stage << ": " << n << "\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(twice, 0);
}

// Two game processes on one account (each with its own save, as on two devices) claim the
// same mail at once: the cloud's conditional record lets exactly one grant it.
TEST_F(MailKillTest, TwoProcessesClaimingTheSameMailGrantItOnce) {
    mail_ = "shared-gift";
    const int before = H::GetCoin();
    Child a = Spawn(mail_, root_ / "device-a"), b = Spawn(mail_, root_ / "device-b");
    ASSERT_EQ(Report(a), 'r');
    ASSERT_EQ(Report(b), 'r');
    const char ra = Report(a), rb = Report(b);
    Reap(a, false);
    Reap(b, false);
    EXPECT_EQ((ra == 'g') + (rb == 'g'), 1) << ra << rb;
    Restart();
    EXPECT_EQ(H::GetCoin(), before + kReward);
    EXPECT_EQ(GetDoc("users", uid_).GetInteger("Coin").value_or(-1), before + kReward);
}

}  // namespace
