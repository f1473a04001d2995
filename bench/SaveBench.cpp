// One full save of a well-progressed player, split into its two halves: serialising the
// database to save-file text (goal: under 0.5 ms) and the durable write (temporary file,
// flush to disk, rename, backup link).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "game/player/GameDatabase.h"
#include "game/player/SaveSystem.h"

namespace {

using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;

// Pads to two digits: 7 gives "Hero_07" and 12 gives "Stage_12". The padding is a std::string, so
// the first + joins text instead of adding pointers.
std::string Id(const char* prefix, int n) { return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n); }

// Uses fixed values throughout, so each run serialises the same content and file sizes can be
// compared between runs.
GameDatabase WellProgressedPlayer() {
    GameDatabase db;
    db.User.Uid = "k3JdP0q9sVb2mXn7rT1wYz4uLc8e";
    db.User.Nickname = "Wandering Aria";
    db.User.UserLevel = 42;
    db.User.CurrentExp = 517;
    db.User.Platform = "google";
    db.User.CreatedAt = 1767225600;
    db.User.LastLoginAt = 1772000000;
    db.User.TotalPlayTimeSeconds = 512345;
    db.User.TotalClearCount = 388;
    db.User.TotalPlayCount = 640;
    db.User.TotalKilledEnemies = 48211;
    db.User.ProfileIcon = "Hero_07";
    db.Currency.Coin = 1843200;
    db.Currency.Gem = 12850;
    db.Currency.Stamina = 27;
    db.StaminaData.LastStaminaUpdateTime = 1772000000;
    for (int i = 1; i <= 11; ++i) {
        // Levels stay within 1 to 10: hero 9 gets 10, hero 10 wraps to 1 and hero 11 gets 2.
        db.Inventory.RegisterCharacterOrUnitUnlocked(Id("Hero_", i), 1 + i % 10);
        db.Progress.HeroOwnedShardCounts.Set(Id("Hero_", i), 3 * i);
    }
    for (int i = 1; i <= 10; ++i) {
        db.Inventory.RegisterRelicAcquired(Id("Relic_", i), 1 + i % 4);
        db.Progress.RelicOwnedShardCounts.Set(Id("Relic_", i), 5 * i);
    }
    db.Progress.TutorialCompleted = true;
    db.Progress.TermsAndPrivacyAgreed = true;
    db.Progress.OutGamePartyHeroStringIds = {"Hero_07", "Hero_02", "Hero_11"};
    // Matches the levels the inventory loop gave the same heroes: Hero_07 has 8, Hero_02 has 3 and
    // Hero_11 has 2. Change the two together.
    db.Progress.OutGamePartyHeroLevels = {8, 3, 2};
    db.Progress.DailyCoinFreeCount = 1;
    db.Progress.LastCoinFreeResetTime = 1771977600;
    db.Progress.DailyStaminaAdCount = 3;
    db.Progress.LastStaminaResetTime = 1771977600;
    for (int i = 1; i <= 12; ++i) db.Progress.ClearedMainStages.push_back(Id("Stage_", i));
    db.Progress.LastEnteredMainStageStringId = "Stage_13";
    for (int i = 1; i <= 50; ++i) {
        // Adding 100 keeps the ids equally long, from "mail_20260101" to "mail_20260150".
        db.MailState.ClaimedMailIds.push_back("mail_20260" + std::to_string(100 + i));
        db.MailState.ReadMailIds.push_back("mail_20260" + std::to_string(100 + i));
    }
    for (int i = 1; i <= 60; ++i) db.QuestState.QuestProgress.Set(Id("Quest_", i), i * 7);
    const char* chains[] = {"MonsterKill", "StageClear", "HeroLevel", "RelicLevel", "PlayCount", "TotalClear"};
    for (const char* chain : chains) {
        db.QuestState.ClaimedQuestCount.Set(chain, 5);
        // The parentheses build a std::string first; chain + "_" alone would add two pointers and
        // not compile. Each chain gets rewards _1 to _5, in step with its claimed count of 5,
        // which makes 30 ids in all.
        for (int step = 1; step <= 5; ++step) db.QuestState.ClaimedRewardIds.push_back(chain + ("_" + std::to_string(step)));
    }
    // Scores fall by 7 per rank, from 993 at rank 1 to 790 at rank 30, so the list is already in
    // descending order.
    for (int i = 1; i <= 30; ++i)
        db.Ranking.TopRanks.emplace_back(i, "uid-" + std::to_string(1000 + i), "Player " + std::to_string(i),
                                         std::string(Id("Hero_", 1 + i % 11)), 1000 - i * 7);
    // Dereferences Uid and Nickname, so both must have been set above. The player's 388 clears lie
    // below the lowest listed score of 790.
    db.Ranking.CurrentUserRank = DRUV::Ranking::UserRank(
        0, {0, *db.User.Uid, *db.User.Nickname, std::string("Hero_07"), db.User.TotalClearCount});
    db.Ranking.LastCacheTimeUnix = 1772000000;
    db.MarkDirty();
    return db;
}

// A data folder of its own for the benchmark run.
class ScopedDataDir {
public:
    // The process id in the name keeps benchmark processes running side by side out of each
    // other's folder. The save system is initialised last, once the folder exists and is the
    // current data folder.
    ScopedDataDir() : dir_(std::filesystem::temp_directory_path() / ("varnholt-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::AppPaths::SetDataDir(dir_);
        SaveSystem::Initialize();
    }
    // Deletes through the error_code overload, so a failed delete does not throw out of the
    // destructor. The save system is initialised again after the reset, so that it does not stay
    // on the deleted folder.
    ~ScopedDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        engine::AppPaths::ResetDataDir();
        SaveSystem::Initialize();
    }

private:
    std::filesystem::path dir_;
};

void BM_SaveSerialize(benchmark::State& state) {
    GameDatabase db = WellProgressedPlayer();
    size_t bytes = 0;
    for (auto _ : state) {
        db.MarkDirty();  // every save after a map change rebuilds the list twins
        std::string text = SaveSystem::Serialize(db);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSerialize)->Unit(benchmark::kMicrosecond);

void BM_SaveDurableWrite(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Has to stand before the first call that loads or writes, so that the benchmark works in the
    // temporary folder and not on a player's save.
    ScopedDataDir dir;
    GameDatabase db = WellProgressedPlayer();
    const std::string text = SaveSystem::Serialize(db);
    SaveSystem::Load();
    // This first write is not timed. It leaves a save file in place, so each timed write replaces
    // an existing one. If it fails, the skip also keeps the timed loop from running.
    if (!SaveSystem::WriteText(text)) state.SkipWithError("cannot write the save file");
    for (auto _ : state) {
        if (!SaveSystem::WriteText(text)) {
            state.SkipWithError("cannot write the save file");
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            break;
        }
    }
    engine::Log::SetConsoleEnabled(true);
}
// Wall-clock time is used because a flush to disk mostly waits, and CPU time would not show that.
BENCHMARK(BM_SaveDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
