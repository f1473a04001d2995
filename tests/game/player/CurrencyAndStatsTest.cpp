/*
 * Checks the currency, stamina, experience, statistics, profile and ranking operations of
 * GameDatabaseHelper. The table-driven tests put start values straight into the in-memory
 * database, run one operation and compare what it left in memory, in the save file, in the raised
 * events or in the upload sink. The fixture starts a virtual clock at noon UTC, so stamps and
 * remaining times can be compared exactly. Cases of a table share one database and run in order,
 * so each loop sets or clears what it compares.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PlayerTestSupport.h"
#include "engine/core/Time.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;
using Tavek_Data::ResourceType;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kNoon = 1767268800;  // 2026-01-01T12:00:00Z
constexpr int64_t kMidnight = 1767312000;  // 2026-01-02T00:00:00Z

class CurrencyAndStatsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        clock_ = std::make_unique<engine::ScopedVirtualClock>(kNoon * 1000);
        // Profile icons are checked against this table, so Hero_01 and Hero_02 are the known ids
        // and Hero_99 is not.
        UseTables({{"HeroData", R"([{"Id":1,"StringId":"Hero_01"},{"Id":2,"StringId":"Hero_02"}])"}});
        // This is the cached object the helper itself works on, so a value set on db_ is seen by
        // the next H call until the cache is dropped.
        db_ = H::Load();
        ASSERT_NE(db_, nullptr);
        eventToken_ = H::OnCurrencyChanged.Add([this](ResourceType type, int32_t value) {
            events_.push_back({type, value});
            // Raised after the file was written.
            onDisk_.push_back(SaveSystem::Parse(ReadText(SavePath()))->Currency);
        });
        sink_->uploads.clear();
    }
    void TearDown() override {
        clock_.reset();
        PlayerTest::TearDown();
    }

    std::unique_ptr<engine::ScopedVirtualClock> clock_;
    std::shared_ptr<GameDatabase> db_;
    std::vector<std::pair<ResourceType, int32_t>> events_;
    // Entry i is the currency in the save file at the moment events_[i] was raised.
    std::vector<Tavek_Data::Currency> onDisk_;
    engine::Event<ResourceType, int32_t>::Token eventToken_ = 0;
};

// The Add operations may go below zero, as 5 - 10 gives -5, and stop at the 32-bit limits: kMax -
// 5 plus 10 gives kMax. SetCoin instead clamps -3 to 0. The resets save and raise the event like
// the others but hand over no upload.
TEST_F(CurrencyAndStatsTest, CoinAndGemChangesSaveUploadAndReport) {
    struct Case {
        const char* name;
        int32_t coin, gem;
        std::function<void()> op;
        int32_t expectCoin, expectGem;
        ResourceType type;
        size_t uploads;
    };
    const Case cases[] = {
        {"AddCoin", 10, 0, [] { H::AddCoin(5); }, 15, 0, ResourceType::Coin, 1},
        {"AddCoin spends below zero", 5, 0, [] { H::AddCoin(-10); }, -5, 0, ResourceType::Coin, 1},
        {"AddCoin saturates", kMax - 5, 0, [] { H::AddCoin(10); }, kMax, 0, ResourceType::Coin, 1},
        {"AddCoin saturates low", kMin + 5, 0, [] { H::AddCoin(-10); }, kMin, 0, ResourceType::Coin, 1},
        {"SetCoin clamps at 0", 10, 0, [] { H::SetCoin(-3); }, 0, 0, ResourceType::Coin, 1},
        {"ResetCoin", 10, 3, [] { H::ResetCoin(); }, 0, 3, ResourceType::Coin, 0},
        {"AddGem spends", 0, 10, [] { H::AddGem(-20); }, 0, -10, ResourceType::Gem, 1},
        {"AddGem saturates", 0, kMax, [] { H::AddGem(1); }, 0, kMax, ResourceType::Gem, 1},
        {"ResetGem", 4, 10, [] { H::ResetGem(); }, 4, 0, ResourceType::Gem, 0},
    };
    for (const Case& c : cases) {
        // Set in memory only; the operation's own save brings both amounts to the file, including
        // the one it does not touch.
        db_->Currency.Coin = c.coin;
        db_->Currency.Gem = c.gem;
        events_.clear();
        onDisk_.clear();
        sink_->uploads.clear();
        c.op();
        EXPECT_EQ(H::GetCoin(), c.expectCoin) << c.name;
        EXPECT_EQ(H::GetGem(), c.expectGem) << c.name;
        ASSERT_EQ(events_.size(), 1u) << c.name;
        EXPECT_EQ(events_[0].first, c.type) << c.name;
        EXPECT_EQ(events_[0].second, c.type == ResourceType::Coin ? c.expectCoin : c.expectGem) << c.name;
        EXPECT_EQ(onDisk_[0].Coin, c.expectCoin) << c.name;
        EXPECT_EQ(onDisk_[0].Gem, c.expectGem) << c.name;
        ASSERT_EQ(sink_->uploads.size(), c.uploads) << c.name;
        if (c.uploads) {
            EXPECT_FALSE(sink_->uploads[0].full) << c.name;
        }
    }
}

// One point comes per 900 s, up to 30. After 1000 s, 20 becomes 21, the stamp moves to now and the
// 100 s left over are lost, so 900 s remain. After 899 s nothing is gained, the stamp stays and 1
// s remains. At 29, 1800 s would bring two points, but the amount stops at 30.
TEST_F(CurrencyAndStatsTest, StaminaRecoversPerIntervalFromTheLastStamp) {
    struct Case {
        const char* name;
        int32_t stamina;
        int64_t stampAgo;  // seconds before now; -1 = never stamped
        H::StaminaInfo info;
        bool stamped;  // the stamp moved to now
        // Raised only when the amount changes: full or overfull stamina moves its stamp silently.
        bool event;
    };
    const Case cases[] = {
        {"one point after 1000 s", 20, 1000, {21, 30, 900.0}, true, true},
        {"just before the boundary", 20, 899, {20, 30, 1.0}, false, false},
        {"at the boundary", 20, 900, {21, 30, 900.0}, true, true},
        {"fills up", 29, 1800, {30, 30, 0.0}, true, true},
        {"far in the past caps at max", 3, 50LL * 365 * 86400, {30, 30, 0.0}, true, true},
        {"never stamped gains nothing", 5, -1, {5, 30, 900.0}, false, false},
        {"full keeps following the clock", 30, 5000, {30, 30, 0.0}, true, false},
        {"above max stays above", 35, 5000, {35, 30, 0.0}, true, false},
    };
    for (const Case& c : cases) {
        const int64_t now = engine::Clock::UtcNowSeconds();
        db_->Currency.Stamina = c.stamina;
        // 0 is the stored form of never stamped; that case gains nothing and keeps the 0.
        db_->StaminaData.LastStaminaUpdateTime = c.stampAgo < 0 ? 0 : now - c.stampAgo;
        const int64_t stampBefore = db_->StaminaData.LastStaminaUpdateTime;
        events_.clear();
        // This getter is also what applies the recovery, so the checks of the stored values must
        // come after it.
        EXPECT_EQ(H::GetStaminaInfo(), c.info) << c.name;
        EXPECT_EQ(db_->Currency.Stamina, c.info.current) << c.name;
        EXPECT_EQ(db_->StaminaData.LastStaminaUpdateTime, c.stamped ? now : stampBefore) << c.name;
        EXPECT_EQ(events_.size(), c.event ? 1u : 0u) << c.name;
    }
    EXPECT_TRUE(sink_->uploads.empty());  // stamina never uploads
}

// Recovery counts elapsed seconds and does not restart with the UTC day. 2100 s hold two full
// intervals, so 10 becomes 12, and the remaining 300 s do not shorten the next 900 s.
TEST_F(CurrencyAndStatsTest, StaminaRecoveryRunsAcrossUtcMidnight) {
    clock_->clock().SetUtcSeconds(kMidnight - 600);  // 23:50
    db_->Currency.Stamina = 10;
    H::AddStamina(0);  // stamps 23:50
    clock_->clock().SetUtcSeconds(kMidnight + 1500);  // 00:25 the next day: 2100 s later
    EXPECT_EQ(H::GetStamina(), 12);
    EXPECT_EQ(H::GetStaminaInfo(), (H::StaminaInfo{12, 30, 900.0}));  // the partial interval was dropped
}

// AddStamina may pass the maximum of 30, as 25 + 10 gives 35, and it restarts the interval,
// dropping the 100 s already waited. AddStaminaWithMaxLimit pulls 35 + 1 back down to 30.
TEST_F(CurrencyAndStatsTest, StaminaChangesStampAndReport) {
    const int64_t now = engine::Clock::UtcNowSeconds();
    db_->Currency.Stamina = 25;
    db_->StaminaData.LastStaminaUpdateTime = now - 100;
    H::AddStamina(10);
    EXPECT_EQ(db_->Currency.Stamina, 35);
    EXPECT_EQ(db_->StaminaData.LastStaminaUpdateTime, now);
    EXPECT_EQ(H::GetStaminaInfo(), (H::StaminaInfo{35, 30, 0.0}));
    H::AddStaminaWithMaxLimit(1);
    EXPECT_EQ(db_->Currency.Stamina, 30);

    // A cost above the current amount is refused whole: nothing is taken and no event is raised.
    EXPECT_FALSE(H::ConsumeStamina(31));
    EXPECT_EQ(db_->Currency.Stamina, 30);
    EXPECT_TRUE(H::ConsumeStamina(12));
    EXPECT_EQ(db_->Currency.Stamina, 18);
    H::ResetStamina();
    EXPECT_EQ(db_->Currency.Stamina, 0);
    db_->Currency.Stamina = kMax - 1;
    H::AddStamina(5);
    EXPECT_EQ(db_->Currency.Stamina, kMax);

    const std::vector<std::pair<ResourceType, int32_t>> expected = {
        {ResourceType::Stamina, 35}, {ResourceType::Stamina, 30}, {ResourceType::Stamina, 18},
        {ResourceType::Stamina, kMax}};  // ResetStamina raises nothing
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Currency.Stamina, kMax);
}

// Going from level n to n + 1 costs 20 (n + 1): 40, then 60, then 80. Level 2 with 50 plus 10 pays
// exactly 60 and reaches level 3 with 0 left. Amounts of zero or less change nothing and leave the
// login stamp alone.
TEST_F(CurrencyAndStatsTest, ExperienceRaisesTheLevelAsFarAsItReaches) {
    struct Case {
        int32_t level, exp, add;
        int32_t expectLevel, expectExp;
        bool stamped;
    };
    const Case cases[] = {
        {1, 0, 100, 3, 0, true},   // 40 + 60
        {1, 0, 39, 1, 39, true},
        {1, 0, 0, 1, 0, false},
        {1, 0, -5, 1, 0, false},
        {2, 50, 10, 3, 0, true},
        {0, 0, 1, 1, 1, true},     // a level of 0 rises to 1 at no cost
        {-5, 0, 40, 2, 0, true},
        {1, 0, 10 * 10 * 11 - 20, 10, 0, true},  // 10 n (n + 1) - 20 reaches level n
    };
    for (const Case& c : cases) {
        db_->User.UserLevel = c.level;
        db_->User.CurrentExp = c.exp;
        // A marker the virtual clock's time cannot equal, so a different value afterwards shows
        // that AddExp stamped.
        db_->User.LastLoginAt = 5;
        H::AddExp(c.add);
        EXPECT_EQ(H::GetUserLevel(), c.expectLevel) << c.level << "+" << c.add;
        EXPECT_EQ(H::GetCurrentExp(), c.expectExp) << c.level << "+" << c.add;
        EXPECT_EQ(db_->User.LastLoginAt != 5, c.stamped) << c.level << "+" << c.add;
    }
    // XP that would overflow saturates and never turns negative.
    db_->User.UserLevel = 1;
    // The plain sum would be about twice kMax. The exact level is left open; what must hold is
    // that the leftover is not negative and is less than the next level costs.
    db_->User.CurrentExp = kMax - 1;
    H::AddExp(kMax);
    EXPECT_GT(H::GetUserLevel(), 1);
    EXPECT_GE(H::GetCurrentExp(), 0);
    EXPECT_LT(H::GetCurrentExp(), H::GetRequiredExpForNextLevel());
    EXPECT_TRUE(sink_->uploads.empty());

    EXPECT_EQ(H::GetRequiredExpForLevel(1), 0);
    EXPECT_EQ(H::GetRequiredExpForLevel(2), 40);
    db_->User.UserLevel = 2;
    EXPECT_EQ(H::GetRequiredExpForNextLevel(), 60);
    // A stored level below 1 (a new account's cloud document brings 0) reads as level 1, with
    // level 1's experience to go: not "LV 0" and "EXP 0/0".
    for (const int32_t stored : {0, -5}) {
        db_->User.UserLevel = stored;
        EXPECT_EQ(H::GetUserLevel(), 1) << stored;
        EXPECT_EQ(H::GetRequiredExpForNextLevel(), 40) << stored;
    }
    // The cost formula would overflow at this level, so the result stops at kMax.
    db_->User.UserLevel = kMax;
    EXPECT_EQ(H::GetRequiredExpForNextLevel(), kMax);
}

// A negative stored count is taken as 0 before the addition: -3 kills plus 5 give 5, not 2. At the
// top the counts stop at kMax rather than wrap around.
TEST_F(CurrencyAndStatsTest, StatisticsCountFromZeroAndSaturate) {
    using Tavek_Data::User;
    struct Case {
        const char* name;
        int32_t User::*field;
        int32_t start;
        std::function<void()> op;
        int32_t expect;
    };
    const Case cases[] = {
        {"clear count from negative", &User::TotalClearCount, -3, [] { H::IncrementClearCount(); }, 1},
        {"clear count saturates", &User::TotalClearCount, kMax, [] { H::IncrementClearCount(); }, kMax},
        {"kills add", &User::TotalKilledEnemies, -3, [] { H::AddTotalKilledEnemies(5); }, 5},
        {"kills ignore zero", &User::TotalKilledEnemies, 7, [] { H::AddTotalKilledEnemies(0); }, 7},
        {"kills saturate", &User::TotalKilledEnemies, kMax - 1, [] { H::AddTotalKilledEnemies(9); }, kMax},
        {"play count", &User::TotalPlayCount, 4, [] { H::IncrementPlayCount(); }, 5},
        {"play count saturates", &User::TotalPlayCount, kMax, [] { H::IncrementPlayCount(); }, kMax},
        {"user level increment saturates", &User::UserLevel, kMax - 1, [] { H::IncrementUserLevel(3); }, kMax},
    };
    for (const Case& c : cases) {
        db_->User.*c.field = c.start;
        c.op();
        EXPECT_EQ(db_->User.*c.field, c.expect) << c.name;
        // The start value was set in memory only, so the file is compared just where the operation
        // had a change to save.
        if (c.start != c.expect) {
            EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->User.*c.field, c.expect) << c.name;
        }
    }
    // The getter also reads a negative stored count as 0, without an operation having corrected it
    // first.
    db_->User.TotalClearCount = -2;
    EXPECT_EQ(H::GetTotalClearCount(), 0);
    db_->User.TotalPlayTimeSeconds = std::numeric_limits<int64_t>::max() - 1;
    H::AddPlayTime(100);
    EXPECT_EQ(H::GetTotalPlayTime(), std::numeric_limits<int64_t>::max());
}

TEST_F(CurrencyAndStatsTest, EachOperationSavesInItsMode) {
    // Local writes the file and uploads nothing, Changed uploads with full false, and Whole
    // uploads with full true.
    enum Mode { Local, Changed, Whole };
    struct Case {
        const char* name;
        std::function<void()> op;
        Mode mode;
    };
    const Case cases[] = {
        {"AddCoin", [] { H::AddCoin(1); }, Changed},
        {"AddGem", [] { H::AddGem(1); }, Changed},
        {"SetCoin", [] { H::SetCoin(3); }, Changed},
        {"ResetCoin", [] { H::ResetCoin(); }, Local},
        {"AddStamina", [] { H::AddStamina(1); }, Local},
        {"SetTutorialCompleted", [] { H::SetTutorialCompleted(true); }, Whole},
        {"SetTermsAndPrivacyAgreed", [] { H::SetTermsAndPrivacyAgreed(true); }, Local},
        {"SetHasReviewed", [] { H::SetHasReviewed(true); }, Local},
        {"SetNickname", [] { H::SetNickname("N"); }, Changed},
        {"SetProfileIcon", [] { H::SetProfileIcon("Hero_02"); }, Changed},
        {"SetPlatform", [] { H::SetPlatform("google"); }, Changed},
        {"SetUserLevel", [] { H::SetUserLevel(4); }, Changed},
        {"AddExp", [] { H::AddExp(5); }, Local},
        {"AddPlayTime", [] { H::AddPlayTime(5); }, Local},
        {"IncrementPlayCount", [] { H::IncrementPlayCount(); }, Local},
        {"IncrementClearCount", [] { H::IncrementClearCount(); }, Changed},
        {"AddTotalKilledEnemies", [] { H::AddTotalKilledEnemies(2); }, Changed},
        {"SaveTopRanks", [] { H::SaveTopRanks({}); }, Local},
        {"SaveCurrentUserRank", [] { H::SaveCurrentUserRank({}); }, Local},
        {"SetLastCacheTime", [] { H::SetLastCacheTime(kNoon); }, Local},
        {"SetRankingEnabled", [] { H::SetRankingEnabled(false); }, Local},
        {"ResetRankingData", [] { H::ResetRankingData(); }, Local},
    };
    for (const Case& c : cases) {
        sink_->uploads.clear();
        // Removing the file first proves that this operation wrote it, not an earlier one.
        fs::remove(SavePath());
        c.op();
        EXPECT_TRUE(fs::exists(SavePath())) << c.name;
        ASSERT_EQ(sink_->uploads.size(), c.mode == Local ? 0u : 1u) << c.name;
        if (c.mode != Local) {
            EXPECT_EQ(sink_->uploads[0].full, c.mode == Whole) << c.name;
        }
    }
}

// An empty nickname is stored as it is and only the getter substitutes Player; surrounding spaces
// are kept. Icons are treated more strictly: they are trimmed, and a blank or unknown one is
// stored as Hero_01.
TEST_F(CurrencyAndStatsTest, ProfileFieldsAndFlags) {
    const int64_t now = engine::Clock::UtcNowSeconds();
    EXPECT_EQ(H::GetNickname(), "Player");
    H::SetNickname("");
    EXPECT_EQ(db_->User.Nickname, std::optional<std::string>(""));
    EXPECT_EQ(H::GetNickname(), "Player");
    H::SetNickname("  Mira ");
    EXPECT_EQ(H::GetNickname(), "  Mira ");
    EXPECT_EQ(db_->User.LastLoginAt, now);

    const std::pair<const char*, const char*> icons[] = {
        {" Hero_02 ", "Hero_02"}, {"Hero_99", "Hero_01"}, {"", "Hero_01"}, {"   ", "Hero_01"}};
    for (const auto& [given, stored] : icons) {
        H::SetProfileIcon(given);
        EXPECT_EQ(db_->User.ProfileIcon, stored) << given;
        EXPECT_EQ(H::GetProfileIcon(), stored) << given;
    }
    // Written past the setter, so the getter has to fall back on its own.
    db_->User.ProfileIcon = "Unknown";
    EXPECT_EQ(H::GetProfileIcon(), "Hero_01");

    H::SetUserLevel(-4);
    EXPECT_EQ(H::GetUserLevel(), 1);
    db_->User.LastLoginAt = 0;
    H::SetHasReviewed(true);
    EXPECT_TRUE(H::GetHasReviewed());
    EXPECT_EQ(db_->User.LastLoginAt, 0);  // the review flag does not stamp the login
    H::SetTermsAndPrivacyAgreed(true);
    H::SetTutorialCompleted(true);
    auto onDisk = SaveSystem::Parse(ReadText(SavePath()));
    EXPECT_TRUE(onDisk->Progress.TermsAndPrivacyAgreed);
    EXPECT_TRUE(onDisk->Progress.TutorialCompleted);
    EXPECT_TRUE(onDisk->User.HasReviewed);
}

// The cache is good until the UTC day changes. Saved at noon, it has 12 h left; at midnight it is
// expired, and the remaining time already counts the 86400 s to the following midnight.
TEST_F(CurrencyAndStatsTest, RankingCache) {
    EXPECT_TRUE(H::GetTopRanks().empty());
    EXPECT_EQ(H::GetCurrentUserRank().Rank, -1);
    EXPECT_TRUE(H::IsRankingCacheExpired());
    EXPECT_FALSE(H::GetLastCacheTime().has_value());

    H::SaveTopRanks({{1, "a", "A", std::string("Hero_02"), 40}, {2, "b", "B", std::nullopt, 30}});
    EXPECT_EQ(db_->Ranking.LastCacheTimeUnix, kNoon);
    EXPECT_EQ(H::GetTopRanks()[1].ProfileIcon, "");
    EXPECT_FALSE(H::IsRankingCacheExpired());
    EXPECT_EQ(H::GetRankingRemainingTime(), std::chrono::seconds(12 * 3600));
    clock_->clock().SetUtcSeconds(kMidnight);
    EXPECT_TRUE(H::IsRankingCacheExpired());
    EXPECT_EQ(H::GetRankingRemainingTime(), std::chrono::seconds(86400));

    H::SaveCurrentUserRank(DRUV::Ranking::UserRank(3, {3, "me", "Me", std::string("Hero_01"), 12}));
    auto onDisk = SaveSystem::Parse(ReadText(SavePath()));
    EXPECT_EQ(onDisk->Ranking.CurrentUserRank.Entry.Nickname, "Me");
    EXPECT_EQ(onDisk->Ranking.TopRanks.size(), 2u);

    // The entry is built from the player's own data, not from the cache: its rank is -1 although
    // rank 3 was saved above, and its id is user_default while no Uid is stored.
    const auto own = H::CreateRankingDataForCurrentUser();
    EXPECT_EQ(own, DRUV::Ranking::RankEntry(-1, "user_default", "Player", std::string("Hero_01"), 0));
    db_->User.Uid = "uid-7";
    db_->User.TotalClearCount = 4;
    EXPECT_EQ(H::CreateRankingDataForCurrentUser().UserId, "uid-7");
    EXPECT_EQ(H::CreateRankingDataForCurrentUser().TotalClearCount, 4);

    H::ResetRankingData();
    EXPECT_TRUE(H::GetTopRanks().empty());
    EXPECT_TRUE(H::IsRankingEnabled());
}

// An unreadable save must not be replaced by defaults: the operations return without saving, so
// the broken text stays in the file, and no event is raised.
TEST_F(CurrencyAndStatsTest, WithoutReadablePlayerDataOperationsAreHarmless) {
    WriteText(SavePath(), "{broken");
    // Without this the helper would go on using the copy loaded in SetUp and not read the broken
    // file.
    H::DropCachedDatabase();
    engine::LogCapture log;
    H::AddCoin(5);
    H::AddExp(50);
    EXPECT_EQ(H::GetCoin(), 0);
    EXPECT_TRUE(H::IsRankingCacheExpired());
    EXPECT_TRUE(log.Contains("[GameDatabaseHelper] Ranking cache check failed: "));
    EXPECT_EQ(ReadText(SavePath()), "{broken");
    EXPECT_TRUE(events_.empty());
}

}  // namespace
