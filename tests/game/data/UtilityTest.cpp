/*
 * Tests the Utility helpers for day boundaries, stamina recovery, timer texts, small conversions
 * and main-thread dispatch. Tests that depend on the time hold a ScopedVirtualClock, so their
 * expected values are exact offsets from one fixed midnight. The daily reset changes its count and
 * stamp in place, so the result of one call is the input of the next. The dispatch tests need a
 * world, because its Step is what runs work posted from other threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/Utility.h"
#include "game/data/UtilityMainThreadHost.h"

using DRUV_System::StaminaRecovery;
using DRUV_System::Utility;

namespace {

// Exactly 20454 x 86400, so adding kDay lands on the next UTC midnight and a smaller offset is a
// time of day.
constexpr int64_t kJan1 = 1767225600;  // 2026-01-01T00:00:00Z
constexpr int64_t kDay = 86400;

}  // namespace

TEST(UtilityTimeTest, MidnightsFollowTheClock) {
    // The constructor takes milliseconds, while SetUtcSeconds takes seconds; hence the factor of
    // 1000 here only.
    engine::ScopedVirtualClock clock(kJan1 * 1000);
    clock->SetUtcSeconds(kJan1 + 13 * 3600 + 5);
    EXPECT_EQ(Utility::GetCurrentUnixTime(), kJan1 + 13 * 3600 + 5);
    EXPECT_EQ(Utility::GetTodayMidnightUtc(), kJan1);
    EXPECT_EQ(Utility::GetNextMidnightUtc(), kJan1 + kDay);
    clock->SetUtcSeconds(kJan1);
    EXPECT_EQ(Utility::GetTodayMidnightUtc(), kJan1);
    EXPECT_EQ(Utility::GetNextMidnightUtc(), kJan1 + kDay);  // later than now even at midnight
}

TEST(UtilityTimeTest, DailyResetTable) {
    struct Case {
        int64_t now;
        int32_t count;
        int64_t last;
        int32_t expectedCount;
        int64_t expectedLast;
    };
    // The count is cleared when a nonzero stamp lies before today's midnight, and the stamp then
    // becomes that midnight, not the current time. In the fourth row 23:00 against 00:00:01 the
    // next day clears 3 to 0, though little more than an hour has passed.
    const Case cases[] = {
        {kJan1 + 10 * 3600, 3, 0, 3, kJan1},                        // never reset: only stamped
        {kJan1 + kDay, 3, kJan1, 0, kJan1 + kDay},                  // first check of the next day
        {kJan1 + kDay - 1, 3, kJan1, 3, kJan1},                     // one second before midnight
        {kJan1 + kDay + 1, 3, kJan1 + 23 * 3600, 0, kJan1 + kDay},  // stored time not at midnight
        {kJan1 + 9 * kDay + 7, 4, kJan1, 0, kJan1 + 9 * kDay},      // days later
        {kJan1 + 10 * 3600, 3, kJan1 + 4 * kDay, 3, kJan1 + 4 * kDay},  // stored time in the future
    };
    for (const auto& c : cases) {
        engine::ScopedVirtualClock clock(c.now * 1000);
        // Copies, because the call changes both in place and the failure messages still need the
        // original stamp.
        int32_t count = c.count;
        int64_t last = c.last;
        Utility::CheckAndResetDailyCount(count, last);
        EXPECT_EQ(count, c.expectedCount) << "now " << c.now << " last " << c.last;
        EXPECT_EQ(last, c.expectedLast) << "now " << c.now << " last " << c.last;
    }
}

TEST(UtilityTimeTest, DailyResetAcrossDays) {
    engine::ScopedVirtualClock clock((kJan1 + 8 * 3600) * 1000);
    int32_t count = 3;
    int64_t last = 0;
    Utility::CheckAndResetDailyCount(count, last);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(last, kJan1);
    count = 5;
    clock->AdvanceSeconds(kDay);
    Utility::CheckAndResetDailyCount(count, last);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(last, kJan1 + kDay);
    // Counting resumes after the reset. An hour later the stamp still equals today's midnight, so
    // the 2 must survive.
    count = 2;
    clock->AdvanceSeconds(3600);
    Utility::CheckAndResetDailyCount(count, last);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(last, kJan1 + kDay);
}

TEST(UtilityStaminaTest, RecoveryTable) {
    constexpr int64_t now = kJan1 + 5000;
    // Used in the last case: about 1.77 billion gained points on top of 2000000000 pass
    // 2147483647, so the sum needs a wider type before it is capped.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t current;
        int32_t max;
        int64_t last;
        int32_t recharge;
        // Holds the stamina after recovery, then the seconds left until the next point.
        StaminaRecovery expected;
    };
    // In the first case 1000 s at 900 s a point gives one point with 100 s over, so 800 s remain.
    // An exact multiple starts a full 900 s wait, not 0. At or above the maximum the wait is 0,
    // and 31 of 30 is not cut back. A stamp of 0 counts as no stamp: 5 stays 5 instead of filling
    // up.
    const Case cases[] = {
        {20, 30, now - 1000, 900, {21, 800}},
        {29, 30, now - 1800, 900, {30, 0}},
        {30, 30, now - 99999, 900, {30, 0}},
        {31, 30, 0, 900, {31, 0}},
        {5, 30, 0, 900, {5, 900}},
        {5, 30, now, 900, {5, 900}},
        {5, 30, now - 899, 900, {5, 1}},
        {5, 30, now - 900, 900, {6, 900}},
        {5, 30, now - 2 * 900 - 10, 900, {7, 890}},
        // A clock set back before the stamp: nothing gained and nothing taken away.
        {5, 30, now + 5000, 900, {5, 900}},
        // No recharge interval: no recovery, and no division by zero.
        {5, 30, now - 1000, 0, {5, 0}},
        {5, 30, now - 1000, -900, {5, 0}},
        // Gains beyond the int32 range still end at the maximum.
        {2000000000, kMax, 1, 1, {kMax, 0}},
    };
    engine::ScopedVirtualClock clock(now * 1000);
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::CalculateStaminaRecovery(c.current, c.max, c.last, c.recharge), c.expected)
            << c.current << "/" << c.max << " last " << c.last << " recharge " << c.recharge;
    }
}

TEST(UtilityTextTest, TimerTexts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, and negative times show as zero. Minutes do not roll over
    // into hours: 3725 s is 62 x 60 + 5, so "62:05".
    const Case cases[] = {{59.9, "00:59"}, {0.0, "00:00"}, {-3.0, "00:00"}, {3725.0, "62:05"},
                          {900.0, "15:00"}, {61.5, "01:01"}, {0.4, "00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::FormatStaminaTimer(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(Utility::GetTimerDisplayString(c.seconds), c.text) << c.seconds;
    }

    // Hours do not roll over into days: 90061.7 s is 25 h, 1 min and 1 s. A value just under 3600
    // must still read 00:59:59.
    const Case longCases[] = {{90061.7, "25:01:01"}, {-5.0, "00:00:00"}, {3599.9999999, "00:59:59"},
                              {360000.0, "100:00:00"}, {0.0, "00:00:00"}};
    for (const auto& c : longCases) EXPECT_EQ(Utility::FormatLongCountdownHms(c.seconds), c.text) << c.seconds;

    EXPECT_EQ(Utility::GetStaminaFullChargeTime(30, 30, 100, 900), "Full");
    // The third argument is the wait for the next point, and later points cost a full interval:
    // 300 + 1 x 900 = 1200 s, or 20 minutes. The next line has 600 + 9 x 900 = 8700 s, or 2 h 25
    // min.
    EXPECT_EQ(Utility::GetStaminaFullChargeTime(28, 30, 300, 900), "20m");
    EXPECT_EQ(Utility::GetStaminaFullChargeTime(20, 30, 600, 900), "2h 25m");
}

TEST(UtilityTextTest, RefreshTimerDisplay) {
    std::vector<std::string> written;
    const auto setText = [&](const std::string& s) { written.push_back(s); };
    Utility::RefreshTimerDisplay(nullptr, setText);
    Utility::RefreshTimerDisplay([] { return std::optional<double>(5.0); }, nullptr);
    Utility::RefreshTimerDisplay([] { return std::optional<double>(); }, setText);
    Utility::RefreshTimerDisplay([] { return std::optional<double>(-1.0); }, setText);
    Utility::RefreshTimerDisplay([] { return std::optional<double>(125.0); }, setText);
    Utility::RefreshTimerDisplay([] { return std::optional<double>(0.0); }, setText);
    // Six calls write two texts: a missing source or writer, an empty value and a negative one
    // leave the display alone, while 0 is still written.
    EXPECT_EQ(written, (std::vector<std::string>{"02:05", "00:00"}));
}

TEST(UtilityTextTest, AdCountOrTimer) {
    // Sets the clock to 3 h, 4 min and 5 s before midnight, the countdown expected once no ads are
    // left.
    engine::ScopedVirtualClock clock((kJan1 + kDay - (3 * 3600 + 4 * 60 + 5)) * 1000);
    bool needsTimer = false;
    EXPECT_EQ(Utility::GetAdCountOrTimerString(5, 5, needsTimer), "03:04:05");
    EXPECT_TRUE(needsTimer);
    // The flag is written on both outcomes, so the true left by the previous call has to be
    // cleared here.
    EXPECT_EQ(Utility::GetAdCountOrTimerString(2, 5, needsTimer), "3/5");
    EXPECT_FALSE(needsTimer);
    // A count above the limit behaves like one that has just reached it, with no negative
    // remainder shown.
    EXPECT_EQ(Utility::GetAdCountOrTimerString(7, 5, needsTimer), "03:04:05");
    EXPECT_TRUE(needsTimer);
    clock->SetUtcSeconds(kJan1);
    EXPECT_EQ(Utility::GetAdCountOrTimerString(1, 1, needsTimer), "24:00:00");
}

TEST(UtilityTextTest, SmallHelpers) {
    EXPECT_EQ(Utility::ToPercent01(0.5f), 50);
    EXPECT_EQ(Utility::ToPercent01(0.125f), 12);   // 12.5 goes to even
    EXPECT_EQ(Utility::ToPercent01(0.135f), 14);   // 0.135f x 100f is 13.5 in single precision
    // Ties go to the even neighbour below zero as well: -25.5 becomes -26.
    EXPECT_EQ(Utility::ToPercent01(-0.255f), -26);
    EXPECT_EQ(Utility::ToTitleCase("hero"), "Hero");
    EXPECT_EQ(Utility::ToTitleCase(""), "");
    // Only the first letter is touched; the rest keeps its case.
    EXPECT_EQ(Utility::ToTitleCase("hERO"), "HERO");
    // A first letter of two UTF-8 bytes is raised as one character, which changing single bytes by
    // ASCII rules would miss.
    EXPECT_EQ(Utility::ToTitleCase("\xC3\xA9lan"), "\xC3\x89lan");
    EXPECT_EQ(Utility::ToTitleCase("\xED\x95\x9C\xEA\xB8\x80"), "\xED\x95\x9C\xEA\xB8\x80");
    for (int i = 0; i < 200; ++i) {
        const int32_t v = Utility::RandomInt(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        const float f = Utility::RandomFloat(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Utility::RandomInt(7, 7), 7);
    // With the largest int32 as an inclusive upper bound, computing max + 1 in 32 bits would
    // overflow.
    EXPECT_GE(Utility::RandomInt(std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max() - 1);
}

class MainThreadDispatchTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The dispatcher is reached through static calls, so its state would otherwise carry over
        // from one test to the next.
        Utility::ResetMainThreadDispatcher();
    }
    void TearDown() override {
        // Done before the base TearDown, in the reverse order of SetUp.
        Utility::ResetMainThreadDispatcher();
        WorldTest::TearDown();
    }
};

TEST_F(MainThreadDispatchTest, RunsAtOnceOnTheMainThreadAndKeepsOneHost) {
    std::vector<int> order;
    Utility::RunOnMainThread(nullptr);
    Utility::RunOnMainThread([&] { order.push_back(1); });
    // Pushed after the call returns, so 1 before 2 shows that the action ran inside the call.
    order.push_back(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    auto hosts = engine::World::FindObjectsByType<DRUV_System::UtilityMainThreadHost>(true);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0]->gameObject()->sceneName(), "DontDestroyOnLoad");
    Utility::EnsureMainThreadDispatcher();
    EXPECT_EQ(engine::World::FindObjectsByType<DRUV_System::UtilityMainThreadHost>(true).size(), 1u);
}

TEST_F(MainThreadDispatchTest, OtherThreadsPostInOrderForTheNextFrame) {
    // Has to happen on the main thread before the worker starts, since a first call from another
    // thread creates no host.
    Utility::EnsureMainThreadDispatcher();
    std::vector<int> order;
    std::atomic<bool> ranOnWorker{false};
    const auto mainId = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            // The index is captured by value because the action runs after its loop pass has
            // ended; the referenced locals live until the Step below.
            Utility::RunOnMainThread([&, i] {
                if (std::this_thread::get_id() != mainId) ranOnWorker = true;
                order.push_back(i);
            });
        }
    });
    worker.join();
    // All five actions are posted once the worker has joined, so an empty list shows that they
    // wait for the Step.
    EXPECT_TRUE(order.empty());
    engine::World::Step(1.0 / 60.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(ranOnWorker);
}

TEST_F(MainThreadDispatchTest, FirstCallOffTheMainThreadCreatesNothing) {
    std::thread worker([] { Utility::EnsureMainThreadDispatcher(); });
    worker.join();
    EXPECT_EQ(engine::World::FindObjectsByType<DRUV_System::UtilityMainThreadHost>(true).size(), 0u);
    // The failed attempt must leave nothing behind that stops the main thread from creating the
    // host later.
    Utility::EnsureMainThreadDispatcher();
    EXPECT_EQ(engine::World::FindObjectsByType<DRUV_System::UtilityMainThreadHost>(true).size(), 1u);
}
