// Fault injection: a child process signed in to account A earns a coin for A, signs in to
// account B by e-mail, waits for B's copy and earns a gem for B; it is killed with SIGKILL at a
// random moment and the game starts again. Whatever the moment, no account holds the other's
// data (A never earns gems, B never coins, the names stay apart) and nothing the child saved is
// lost or counted twice once both accounts have signed in here again. VARNHOLT_SWITCH_KILLS sets
// the number of kills (default 100; 5 in the shuffled copies), VARNHOLT_KILL_SEED the seed of
// their moments (printed; default 2026).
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
#include "game/online/LoginManager.h"
#include "game/player/CloudSaveService.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/support/FaultInjection.h"


using namespace online_test;
using H = Tavek_Data::GameDatabaseHelper;
using DRUV_Login::Runtime::Core::LoginManager;
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;

namespace {

const char* const kRootVar = "VARNHOLT_SWITCHKILL_ROOT";
const char* const kFdVar = "VARNHOLT_SWITCHKILL_FD";
constexpr const char* kEmailA = "alpha@example.com";
constexpr const char* kEmailB = "bravo@example.com";
constexpr const char* kPassword = "abc123";
constexpr int kStartCoinsA = 1000;
constexpr int kStartGemsB = 2000;

// The cloud and player data of a folder that another process uses too.
class SwitchFolderTest : public OnlineTest {
protected:
    // Opens the folder's cloud and save as a starting process does.
    void UseFolder(const fs::path& root) {
        shared_ = root;
        engine::AppPaths::SetDataDir(root / "data");
        engine::Prefs::Reload();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        H::DropCachedDatabase();
        OpenCloudAt(root / "cloud", "{}");
        CloudSaveService::ResetAvailabilityCheck();
        ICloudUploadSink::SetInstance(CloudSaveService::DefaultUploadSink());
    }
    // Nothing left to go up for the signed-in account, and no upload under way.
    bool Settled() {
        auto db = H::Load();
        return db && !db->CloudSync.AwaitingRestore && !CloudSaveService::HasUploadableChanges(*db) &&
               db->CloudSync.InFlightToken.empty() && cloud_->PendingCalls() == 0;
    }
    // An e-mail sign-in through the login manager, then the account's copy as the title
    // restores it.
    bool SignInTo(const char* email) {
        bool done = false, ok = false;
        login_->LoginWithEmail(email, kPassword, [&](bool success, const std::string&) {
            done = true;
            ok = success;
        });
        if (!StepUntil([&] { return done; }, 20.0) || !ok) return false;
        auto restore = H::RestoreFromCloudAsync(-1.0);
        return StepUntil([&] { return restore.IsCompleted() && Settled(); }, 20.0);
    }

    fs::path shared_;
};

// The child's side: signed in to A (the account the folder's cloud remembers), it reports "r",
// earns a coin for A and reports "e", signs in to B, takes B's copy, earns a gem for B and
// reports "g", and "d" once everything went up.
class AccountSwitchKillChild : public SwitchFolderTest {};

TEST_F(AccountSwitchKillChild, SwitchesAccountsWhileEarning) {
    const char* root = std::getenv(kRootVar);
    const char* fd = std::getenv(kFdVar);
    if (!root || !fd) GTEST_SKIP() << "run by AccountSwitchKillTest";
    UseFolder(root);
    const int out = std::atoi(fd);
    const auto user = cloud_->Auth()->CurrentUser();
    ASSERT_TRUE(user.has_value());
    login_->SetCurrentUid(user->uid);
    H::Load();
    ASSERT_EQ(::write(out, "r", 1), 1);
    H::AddCoin(1);
    ASSERT_EQ(::write(out, "e", 1), 1);
    bool done = false, ok = false;
    login_->LoginWithEmail(kEmailB, kPassword, [&](bool success, const std::string&) {
        done = true;
        ok = success;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }, 20.0));
    ASSERT_TRUE(ok);
    auto restore = H::RestoreFromCloudAsync(-1.0);
    ASSERT_TRUE(StepUntil([&] { return restore.IsCompleted(); }, 20.0));
    H::AddGem(1);
    ASSERT_EQ(::write(out, "g", 1), 1);
    StepUntil([&] { return Settled(); }, 20.0);
    ASSERT_EQ(::write(out, "d", 1), 1);
    ::_exit(0);
}

class AccountSwitchKillTest : public SwitchFolderTest {
protected:
    void SetUp() override {
        SwitchFolderTest::SetUp();
        UseFolder(root_ / "shared");
        a_ = Ok(cloud_->Auth()->CreateUserWithEmailAndPassword(kEmailA, kPassword)).uid;
        b_ = Ok(cloud_->Auth()->CreateUserWithEmailAndPassword(kEmailB, kPassword)).uid;
        PutDoc("users", a_, {{"Nickname", "Alpha"}, {"Coin", kStartCoinsA}, {"Gem", 0}});
        PutDoc("users", b_, {{"Nickname", "Bravo"}, {"Coin", 0}, {"Gem", kStartGemsB}});
        Ok(cloud_->Auth()->SignInWithEmailAndPassword(kEmailA, kPassword));
        login_->SetCurrentUid(a_);
        H::Load();
        auto restore = H::RestoreFromCloudAsync(-1.0);
        ASSERT_TRUE(StepUntil([&] { return restore.IsCompleted() && Settled(); }, 20.0));
        ASSERT_EQ(H::GetCoin(), kStartCoinsA);
    }

    template <class T>
    T Ok(const engine::Task<T>& task) {
        EXPECT_TRUE(Await(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    std::string a_ = {}, b_ = {};

    using Child = fault_injection::Child;
    Child Spawn() {
        EXPECT_TRUE(ChildTemp().is_absolute());
        Child child = fault_injection::SpawnSelf("AccountSwitchKillChild.SwitchesAccountsWhileEarning", ChildTemp(),
                                                 {std::string(kRootVar) + "=" + shared_.string()}, kFdVar);
        EXPECT_GT(child.pid, 0);
        return child;
    }
    static char Report(const Child& child) { return fault_injection::Report(child); }
    // Everything the child reported until it ended.
    static std::string Rest(const Child& child) {
        std::string out;
        for (char c; (c = Report(child)) != 0;) out.push_back(c);
        return out;
    }
    fs::path ChildTemp() const { return root_ / "child-tmp"; }
    void Reap(Child& child, bool kill) { fault_injection::Reap(child, kill, ChildTemp()); }

    // A new start of the game: the cloud and save opened again, the login manager resuming the
    // account the cloud remembers, then the restore of the title's start-up.
    void Restart() {
        if (login_) engine::Destroy(login_->gameObject());
        driver_->StepFrames(1);
        UseFolder(shared_);
        login_ = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        ASSERT_TRUE(StepUntil([&] { return login_->IsLoggedIn() && !login_->IsBusy(); }, 20.0));
        H::Load();
        auto restore = H::RestoreFromCloudAsync(5.0);
        ASSERT_TRUE(StepUntil([&] { return restore.IsCompleted() && Settled(); }, 20.0));
    }
    struct Account {
        int64_t coin = -1, gem = -1;
        std::string name;
    };
    Account Doc(const std::string& uid) {
        const auto doc = GetDoc("users", uid);
        return {doc.GetInteger("Coin").value_or(-1), doc.GetInteger("Gem").value_or(-1),
                doc.GetString("Nickname").value_or("")};
    }
    // Whether every copy, local and in the cloud, holds only its own account's data.
    std::string Crossed() {
        const Account a = Doc(a_), b = Doc(b_);
        if (a.gem != 0 || a.name != "Alpha") return "A's copy holds B's data";
        if (b.coin != 0 || b.name != "Bravo") return "B's copy holds A's data";
        auto db = H::Load();
        if (db->CloudSync.Uid != login_->CurrentUid()) return "the save names another account than the signed-in one";
        if (db->CloudSync.Uid == a_ && (db->Currency.Gem != 0 || db->User.Nickname.value_or("") != "Alpha"))
            return "A's local data holds B's";
        if (db->CloudSync.Uid == b_ && (db->Currency.Coin != 0 || db->User.Nickname.value_or("") != "Bravo"))
            return "B's local data holds A's";
        return {};
    }
};

TEST_F(AccountSwitchKillTest, NoAccountGetsAnothersDataAndNothingSavedIsLostWhateverMomentTheSwitchIsKilled) {
    const int kills = fault_injection::KillCount("VARNHOLT_SWITCH_KILLS", 100, 5);
    std::mt19937 random = fault_injection::KillMoments("switch kills");

    // One switch left alone measures how long it takes: the kills fall within it.
    std::chrono::steady_clock::duration window{};
    int coinsA = kStartCoinsA, gemsB = kStartGemsB;
    {
        Child child = Spawn();
        ASSERT_EQ(Report(child), 'r');
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Rest(child), "egd");
        window = std::chrono::steady_clock::now() - start;
        Reap(child, false);
        Restart();
        ASSERT_EQ(login_->CurrentUid(), b_);
        EXPECT_EQ(Crossed(), "");
        ASSERT_TRUE(SignInTo(kEmailA));
        EXPECT_EQ(Doc(a_).coin, ++coinsA);
        EXPECT_EQ(Doc(b_).gem, ++gemsB);
    }
    const auto windowUs = std::chrono::duration_cast<std::chrono::microseconds>(window).count();
    std::uniform_int_distribution<long long> moment(0, windowUs + windowUs / 4);
    std::map<std::string, int> stages;
    int crossed = 0, lost = 0, twice = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        Child child = Spawn();
        ASSERT_EQ(Report(child), 'r');
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        Reap(child, true);
        const std::string reported = Rest(child);
        ::close(child.read);
        Restart();
        ++stages[(login_->CurrentUid() == b_ ? "signed in to B, reported \"" : "signed in to A, reported \"") + reported + "\""];
        const std::string fault = Crossed();
        EXPECT_EQ(fault, "");
        if (!fault.empty()) ++crossed;

        // Both accounts sign in here again: what each kept on this device for the other goes up.
        ASSERT_TRUE(SignInTo(kEmailB));
        ASSERT_TRUE(SignInTo(kEmailA));
        const Account a = Doc(a_), b = Doc(b_);
        const int64_t earnedA = a.coin - coinsA, earnedB = b.gem - gemsB;
        // A coin saved before "e" and a gem before "g" are certain; one not reported may or may
        // not have been saved; nothing counts twice.
        const bool savedA = reported.find('e') != std::string::npos, savedB = reported.find('g') != std::string::npos;
        if ((savedA && earnedA < 1) || (savedB && earnedB < 1) || earnedA < 0 || earnedB < 0) ++lost;
        if (earnedA > 1 || earnedB > 1) ++twice;
        EXPECT_TRUE(earnedA == 1 || (!savedA && earnedA == 0)) << earnedA << " " << reported;
        EXPECT_TRUE(earnedB == 1 || (!savedB && earnedB == 0)) << earnedB << " " << reported;
        EXPECT_EQ(H::GetCoin(), a.coin);
        EXPECT_EQ(Crossed(), "");
        coinsA = static_cast<int>(a.coin);
        gemsB = static_cast<int>(b.gem);
        if (HasFatalFailure() || crossed + lost + twice > 3) break;
    }
    std::cout << "[switch kills] " << kills << " kills within " << windowUs / 1000.0 << " ms of the switch: " << crossed
              << " with one account's data in another, " << lost << " lost, " << twice << " counted twice\n";
    for (const auto& [stage, n] : stages) std::cout << "[switch kills]   restarted " << stage << ": " << n << "\n";
    EXPECT_EQ(crossed, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(twice, 0);
}

}  // namespace
