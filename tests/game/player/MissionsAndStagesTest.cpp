/*
 * Checks the progress rules of GameDatabaseHelper that depend on tables or time: the order in
 * which main stages open, mission claims and quest progress, and the free shop offers that renew
 * each UTC day. The tests call the static helper and compare db_, the save file and the recorded
 * uploads. To find out whether a call saved anything, they delete the save file first and look
 * whether it came back. A virtual clock replaces real time, so day changes can be placed to the
 * second.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "engine/core/Time.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Tavek_Data::GameDatabase;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

constexpr int64_t kDay1 = 1767225600;  // 2026-01-01T00:00:00Z

// Main stages in table order 3, 1, 2 by Id; an event stage between them.
const char* kStages = R"([
    {"Id":3,"StringId":"Stage_03","Type":"Main"},
    {"Id":1,"StringId":"Stage_01","Type":" main "},
    {"Id":7,"StringId":"Event_01","Type":"Event"},
    {"Id":2,"StringId":"Stage_02","Type":"MAIN"}])";
// Links the id Quest_Kill_3 to step 3 of the MonsterKill chain, so a claim can be made by id or by
// type and step.
const char* kQuests = R"([{"Id":1,"StringId":"Quest_Kill_3","QuestType":"MonsterKill","Count":3}])";
// The two free rows set the daily limits: one coin claim and two gem claims. Gem_02 is paid for,
// so its AdChance of 5 must not count as a free offer.
const char* kPurchases = R"([
    {"Id":1,"StringId":"Coin_01","CostType":" free ","AdChance":1},
    {"Id":2,"StringId":"Gem_01","CostType":"Free","AdChance":2},
    {"Id":3,"StringId":"Gem_02","CostType":"Gem","AdChance":5}])";

// Loads a fresh database with the three tables above for each test, at a fixed time.
class MissionsAndStagesTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Starts at 01:00 on the first day, before anything is loaded. The constructor takes
        // milliseconds, hence the factor 1000, whereas SetUtcSeconds later takes seconds.
        clock_ = std::make_unique<engine::ScopedVirtualClock>((kDay1 + 3600) * 1000);
        UseTables({{"StageData", kStages}, {"QuestTable", kQuests}, {"PurchaseTable", kPurchases}});
        db_ = H::Load();
        ASSERT_NE(db_, nullptr);
        sink_->uploads.clear();
    }
    void TearDown() override {
        // Ends the virtual time before the base fixture cleans up.
        clock_.reset();
        PlayerTest::TearDown();
    }
    // Joins the ids so that order and content can be compared as one text. Each id is followed by
    // a space, also the last, which is why the expected text ends with one.
    std::string StageIds(const std::vector<DRUV_table::Data::RowPtr<DRUV_table::Data::StageData>>& rows) {
        std::string ids;
        for (const auto& r : rows) ids += r->StringId + " ";
        return ids;
    }

    std::unique_ptr<engine::ScopedVirtualClock> clock_;
    std::shared_ptr<GameDatabase> db_;
};

// The first main stage is open from the start and each later one opens when the stage before it,
// by Id, is cleared. Table order and event stages do not matter.
TEST_F(MissionsAndStagesTest, EachStageIsUnlockedByClearingThePreviousOne) {
    EXPECT_EQ(StageIds(H::CollectMainStagesSortedById()), "Stage_01 Stage_02 Stage_03 ");
    struct Step {
        const char* clear;  // cleared before the checks; nullptr = none
        bool clearResult;
        bool unlocked1, unlocked2, unlocked3;
        const char* highest;
        size_t uploads;
    };
    // The steps build on each other, so their order matters. Clearing Stage_01 opens Stage_02 and
    // uploads once; repeating it returns false and uploads nothing, and so does Event_01. Clearing
    // Stage_02 opens Stage_03, which is then the highest even though it is not cleared itself.
    const Step steps[] = {
        {nullptr, false, true, false, false, "Stage_01", 0},
        {"Stage_01", true, true, true, false, "Stage_02", 1},
        {"Stage_01", false, true, true, false, "Stage_02", 0},  // already cleared: nothing uploaded
        {"Event_01", false, true, true, false, "Stage_02", 0},  // not a main stage
        {" Stage_02 ", true, true, true, true, "Stage_03", 1},
    };
    for (const Step& s : steps) {
        // Cleared in each round so that the count covers this step alone.
        sink_->uploads.clear();
        if (s.clear) {
            EXPECT_EQ(H::ClearStage(s.clear), s.clearResult) << s.clear;
        }
        EXPECT_EQ(H::IsMainStageUnlocked("Stage_01"), s.unlocked1);
        EXPECT_EQ(H::IsMainStageUnlocked(" Stage_02"), s.unlocked2);
        EXPECT_EQ(H::IsMainStageUnlocked("Stage_03"), s.unlocked3);
        ASSERT_NE(H::GetHighestUnlockedMainStage(), nullptr);
        EXPECT_EQ(H::GetHighestUnlockedMainStage()->StringId, s.highest);
        EXPECT_EQ(sink_->uploads.size(), s.uploads) << (s.clear ? s.clear : "-");
    }
    // Each stage is stored once, under its trimmed id and in the order of clearing.
    EXPECT_EQ(db_->Progress.ClearedMainStages, (std::vector<std::string>{"Stage_01", "Stage_02"}));
    EXPECT_FALSE(H::IsMainStageUnlocked("Event_01"));
    EXPECT_FALSE(H::IsMainStageUnlocked("Stage_99"));
    EXPECT_TRUE(H::IsStageCleared(" Stage_02 "));
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->Progress.ClearedMainStages.size(), 2u);
}

// Remembers the last main stage entered and ignores calls that would change nothing or name
// another kind of stage.
TEST_F(MissionsAndStagesTest, LastEnteredStageKeepsOnlyMainStages) {
    H::SetLastEnteredMainStageStringId(" Stage_02 ");
    EXPECT_EQ(H::GetLastEnteredMainStageStringId(), "Stage_02");
    // With the file gone, its absence after the next two calls proves that neither of them saved.
    fs::remove(SavePath());
    H::SetLastEnteredMainStageStringId("Stage_02");  // unchanged: not saved
    H::SetLastEnteredMainStageStringId("Event_01");  // not a main stage
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(H::GetLastEnteredMainStageStringId(), "Stage_02");
    EXPECT_TRUE(sink_->uploads.empty());
}

TEST_F(MissionsAndStagesTest, ClaimingAMissionStepRecordsTheChainAndItsRewardId) {
    // Claims step 2 without step 1. A chain is recorded by its highest claimed step, so step 1
    // counts as claimed too, while the list of reward ids gets only the step that was really
    // claimed.
    H::MarkQuestClaimed("MonsterKill", 2);
    EXPECT_EQ(sink_->uploads.size(), 1u);
    const std::pair<int32_t, bool> claimed[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& [step, expected] : claimed) EXPECT_EQ(H::IsQuestClaimed("MonsterKill", step), expected) << step;
    EXPECT_EQ(db_->QuestState.ClaimedRewardIds, (std::vector<std::string>{"MonsterKill_2"}));

    fs::remove(SavePath());
    H::MarkQuestClaimed("MonsterKill", 1);  // a lower step changes and saves nothing
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(sink_->uploads.size(), 1u);

    // The row leads to MonsterKill step 3, and only steps up to 2 are claimed so far.
    EXPECT_FALSE(H::IsQuestClaimed("Quest_Kill_3"));  // through its table row: chain step 3
    H::MarkQuestClaimed("Quest_Kill_3");
    EXPECT_TRUE(H::IsQuestClaimed("Quest_Kill_3"));
    // A claim by quest id is recorded under the chain's name and step, in the same form as a
    // direct claim.
    EXPECT_EQ(db_->QuestState.ClaimedRewardIds, (std::vector<std::string>{"MonsterKill_2", "MonsterKill_3"}));
    H::MarkQuestClaimed("Loose_Id");  // no row: recorded as an id
    EXPECT_TRUE(H::IsQuestClaimed("Loose_Id"));
    EXPECT_EQ(H::GetTotalCompletedQuestCount(), 3);

    auto onDisk = SaveSystem::Parse(ReadText(SavePath()));
    // The saved file holds the chain as a single number, 3, rather than a list of steps.
    EXPECT_EQ(*onDisk->QuestState.ClaimedQuestCount.Find("MonsterKill"), 3);
}

// Covers batched and single progress writes and the completed list. None of them uploads; they are
// kept in the local file only.
TEST_F(MissionsAndStagesTest, QuestProgress) {
    H::SetQuestProgressBatch({{"Q1", -4}, {"Q1", 2}, {"", 9}});
    // Q1 appears twice in the batch and ends at 2, while the entry with the blank id is dropped.
    EXPECT_EQ(H::GetQuestProgress("Q1"), 2);
    EXPECT_FALSE(db_->QuestState.QuestProgress.Contains(""));
    EXPECT_EQ(SaveSystem::Parse(ReadText(SavePath()))->QuestState.QuestProgress.Size(), 1u);
    fs::remove(SavePath());
    H::SetQuestProgressBatch({{"Q1", 2}});  // equal values: nothing saved
    // An empty batch is no reason to save either.
    H::SetQuestProgressBatch({});
    EXPECT_FALSE(fs::exists(SavePath()));

    H::SetQuestProgress("Q2", -3);  // stored as given
    EXPECT_EQ(H::GetQuestProgress("Q2"), -3);
    // An id that was never set reads as 0.
    EXPECT_EQ(H::GetQuestProgress("Q9"), 0);
    H::MarkQuestCompleted("Q2");
    H::MarkQuestCompleted("Q2");
    EXPECT_TRUE(H::IsQuestCompleted("Q2"));
    // Marking the same quest twice keeps a single entry.
    EXPECT_EQ(db_->QuestState.CompletedQuestIds.size(), 1u);
    EXPECT_TRUE(sink_->uploads.empty());
}

TEST_F(MissionsAndStagesTest, FreeShopCurrencyResetsEachUtcDay) {
    struct Step {
        int64_t at;
        int32_t coinUsed, gemUsed;  // set before the check; -1 keeps the stored value
        bool claimable;
        int32_t coinAfter, gemAfter;
        int64_t resetAfter;
    };
    // The limits are 1 for coin and 2 for gems. With 1 and 0 used the gem offer is still open;
    // with 1 and 2 nothing is left. The stamp is the start of the day, kDay1, not the time of the
    // check. At 86399 seconds it is still the same day, and one second later both counts return to
    // 0 and the stamp moves on by 86400.
    const Step steps[] = {
        {kDay1 + 3600, 0, 0, true, 0, 0, kDay1},          // never reset: only stamped
        {kDay1 + 7200, 1, 0, true, 1, 0, kDay1},          // coin used up: the gem offer decides
        {kDay1 + 7300, 1, 2, false, 1, 2, kDay1},
        {kDay1 + 86399, -1, -1, false, 1, 2, kDay1},      // 23:59:59 the same day
        {kDay1 + 86400, -1, -1, true, 0, 0, kDay1 + 86400},  // 00:00 next day
    };
    for (const Step& s : steps) {
        // Time has to move before the check, since the check itself does the daily reset.
        clock_->clock().SetUtcSeconds(s.at);
        // Plants the used count directly, as if offers had been claimed. With -1 the value from
        // the previous step stays, which lets the last step show the reset.
        if (s.coinUsed >= 0) db_->Progress.DailyCoinFreeCount = s.coinUsed;
        if (s.gemUsed >= 0) db_->Progress.DailyGemFreeCount = s.gemUsed;
        fs::remove(SavePath());
        EXPECT_EQ(H::HasClaimableShopFreeCurrency(), s.claimable) << s.at;
        EXPECT_TRUE(fs::exists(SavePath())) << s.at;  // always saved
        EXPECT_EQ(db_->Progress.DailyCoinFreeCount, s.coinAfter) << s.at;
        EXPECT_EQ(db_->Progress.DailyGemFreeCount, s.gemAfter) << s.at;
        EXPECT_EQ(db_->Progress.LastCoinFreeResetTime, s.resetAfter) << s.at;
        EXPECT_EQ(db_->Progress.LastGemFreeResetTime, s.resetAfter) << s.at;
    }
    EXPECT_TRUE(sink_->uploads.empty());
}

// An offer is free when its cost type reads as free, ignoring case and outer spaces, and fewer
// claims than AdChance are used: 1 of 2 passes, 2 of 2 does not. A gem price fails even with no
// claims used, and a null row counts as not available.
TEST_F(MissionsAndStagesTest, FreePurchaseRule) {
    DRUV_table::Data::PurchaseTable row;
    row.CostType = " FREE ";
    row.AdChance = 2;
    EXPECT_TRUE(H::IsFreePurchaseAvailable(&row, 1));
    EXPECT_FALSE(H::IsFreePurchaseAvailable(&row, 2));
    row.CostType = "Gem";
    EXPECT_FALSE(H::IsFreePurchaseAvailable(&row, 0));
    EXPECT_FALSE(H::IsFreePurchaseAvailable(nullptr, 0));
}

TEST_F(MissionsAndStagesTest, WithoutTablesStagesAreLockedAndShopHasNothing) {
    // The database loaded in SetUp is still held by db_, so only the table data is gone. The
    // helper then answers with empty, null or false results instead of failing.
    engine::World::Reset();  // removes the table owner
    EXPECT_TRUE(H::CollectMainStagesSortedById().empty());
    EXPECT_FALSE(H::IsMainStageUnlocked("Stage_01"));
    EXPECT_EQ(H::GetHighestUnlockedMainStage(), nullptr);
    EXPECT_FALSE(H::ClearStage("Stage_01"));
    EXPECT_FALSE(H::HasClaimableShopFreeCurrency());
}

}  // namespace
