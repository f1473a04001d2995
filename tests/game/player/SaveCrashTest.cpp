#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "PlayerTestSupport.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;

namespace {

// The k-th save of the writer: every field group depends on k, and the file is large enough
// (a few hundred kilobytes) that kills land in the middle of writes.
GameDatabase MakeSave(int32_t k) {
    GameDatabase db;
    db.Currency.Coin = k;
    db.User.TotalPlayCount = k * 3;
    for (int i = 0; i < 3000; ++i) db.QuestState.QuestProgress.Set("Quest_" + std::to_string(i), k + i);
    for (int i = 0; i < 30; ++i) db.Inventory.RegisterCharacterOrUnitUnlocked("Hero_" + std::to_string(i), 1 + (k + i) % 10);
    db.MarkDirty();
    return db;
}

// Child: continue from whatever the file holds and save k+1, k+2, ... forever, reporting
// each finished save on the pipe.
[[noreturn]] void RunWriter(int reportFd) {
    auto start = SaveSystem::Load();
    int32_t k = start.db ? start.db->Currency.Coin : 0;
    for (;;) {
        ++k;
        GameDatabase db = MakeSave(k);
        if (!SaveSystem::Save(&db)) _exit(3);
        if (::write(reportFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(4);
    }
}

class SaveCrashTest : public PlayerTest {};

TEST_F(SaveCrashTest, KilledWriterAlwaysLeavesTheLastOrTheInFlightSave) {
    // One save first, so the file always holds a complete save, and its cost sets the range of
    // kill delays (sanitizer builds write several times slower).
    const auto t0 = std::chrono::steady_clock::now();
    {
        GameDatabase first = MakeSave(1);
        ASSERT_TRUE(SaveSystem::Save(&first));
    }
    const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<long> delayUs(0, 4 * std::max<long>(saveUs, 2000));
    int32_t lastCompleted = 1;
    int killedMidWrite = 0;
#ifdef __SANITIZE_ADDRESS__
    constexpr int kKills = 25;  // each round costs far more under the sanitizers
#else
    constexpr int kKills = 120;
#endif

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(saveUs + delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        int32_t reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
            lastCompleted = reported;
        ::close(fds[0]);

        auto loaded = SaveSystem::Load();
        ASSERT_FALSE(loaded.failed) << "round " << round << ": " << loaded.error;
        ASSERT_NE(loaded.db, nullptr);
        const int32_t coin = loaded.db->Currency.Coin;
        ASSERT_TRUE(coin == lastCompleted || coin == lastCompleted + 1)
            << "round " << round << ": file holds save " << coin << ", last completed " << lastCompleted;
        EXPECT_TRUE(SaveTextOf(*loaded.db) == SaveTextOf(MakeSave(coin))) << "round " << round << ": not save " << coin;
        if (coin == lastCompleted + 1) ++killedMidWrite;
        lastCompleted = coin;
        if (fs::exists(BackupPath())) {
            const int32_t backup = SaveSystem::Parse(ReadText(BackupPath()))->Currency.Coin;
            EXPECT_TRUE(backup == coin || backup == coin - 1) << "round " << round << ": backup " << backup;
        }
    }
    RecordProperty("killed_after_rename_before_report", killedMidWrite);
}

}  // namespace
