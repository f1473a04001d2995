/*
 * Checks the ranking from the cloud documents to the rows on screen. Tests write "users" documents
 * through the operator database, let RankingManager refresh, and look at what its three events
 * delivered, at the cached ranks in the player data or at the popup's items. The manager is
 * static, so its state and handlers outlive a test unless the fixture clears them. Cloud answers
 * are awaited in frames of zero game time, which lets countdowns and overlay times be compared
 * with exact numbers.
 */
#include <chrono>
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/online/Contents_Ranking.h"
#include "game/online/RankLoading.h"
#include "game/online/RankingItem.h"
#include "game/online/RankingManager.h"

namespace online_test {
namespace {

using DRUV::Ranking::Contents_Ranking;
using DRUV::Ranking::RankEntry;
using DRUV::Ranking::RankingItem;
using DRUV::Ranking::RankingManager;
using DRUV::Ranking::UserRank;
using Tavek_Data::GameDatabaseHelper;

constexpr int64_t kDay = 1767225600;  // 2026-01-01T00:00:00Z

// A field is looked up under its first name, then under the second, and numbers read as text
// ("7"). Neither a missing dictionary nor a missing field is an error: both give an empty text.
TEST(RankingFields, TextsAndNumbersReadAsTheRankingShowsThem) {
    const FieldMap doc{{"nickname", "low"}, {"TotalClearCount", "12"}, {"Bad", "twelve"}, {"Big", int64_t{1} << 40},
                       {"Neg", -(int64_t{1} << 40)}, {"Null", nullptr}, {"Num", 7}};
    EXPECT_EQ(RankingManager::GetStringFromDict(&doc, "Nickname", "nickname"), "low");
    EXPECT_EQ(RankingManager::GetStringFromDict(&doc, "Num", "x"), "7");
    EXPECT_EQ(RankingManager::GetStringFromDict(&doc, "A", "B"), "");
    EXPECT_EQ(RankingManager::GetStringFromDict(nullptr, "A", "B"), "");
    // Digits in a text count as a number, other text, null and a missing field give 0, and values
    // beyond 32 bits stop at the nearest limit: 2^40 becomes 2147483647. The lowest value is
    // written as a subtraction because 2147483648 does not fit an int.
    const struct {
        const char* key;
        int32_t value;
    } cases[] = {{"TotalClearCount", 12}, {"Bad", 0}, {"Big", 2147483647}, {"Neg", -2147483647 - 1},
                 {"Null", 0},             {"Num", 7}, {"Missing", 0}};
    for (const auto& c : cases) EXPECT_EQ(RankingManager::GetIntFromDict(&doc, c.key), c.value) << c.key;
    EXPECT_EQ(RankingItem::FormatRank(999), "999");
    EXPECT_EQ(RankingItem::FormatRank(1000), "1K");
    // Thousands are cut, not rounded: 2500 shows as 2K.
    EXPECT_EQ(RankingItem::FormatRank(2500), "2K");
    EXPECT_EQ(RankingItem::FormatRank(-1), "-1");
    // 3909 s is 3600 + 5 * 60 + 9.
    EXPECT_EQ(Contents_Ranking::FormatCountdown(std::chrono::seconds(3909)), "01:05:09");
    EXPECT_EQ(Contents_Ranking::FormatCountdown(std::chrono::seconds(0)), "00:00:00");
}

class RankingTest : public OnlineTest {
protected:
    // The base comes first, since it builds the world and the player data. The handlers capture
    // this fixture and sit in static events, so TearDown has to remove them by the ids kept here
    // before the fixture is gone.
    void SetUp() override {
        OnlineTest::SetUp();
        RankingManager::ResetForTest();
        top_ = RankingManager::OnTopRanksUpdated.Add([this](const std::vector<RankEntry>& t) { tops_.push_back(t); });
        own_ = RankingManager::OnUserRankUpdated.Add([this](const UserRank& r) { owns_.push_back(r); });
        left_ = RankingManager::OnNextUpdateCountdown.Add([this](std::chrono::seconds s) { lefts_.push_back(s); });
    }
    void TearDown() override {
        RankingManager::OnTopRanksUpdated.Remove(top_);
        RankingManager::OnUserRankUpdated.Remove(own_);
        RankingManager::OnNextUpdateCountdown.Remove(left_);
        RankingManager::ResetForTest();
        OnlineTest::TearDown();
    }
    // Scores rise with the index, so the last player leads: Players(3, 10) gives p2 12 clears, p1
    // 11 and p0 10.
    void Players(int count, int base) {
        for (int i = 0; i < count; ++i)
            PutDoc("users", "p" + std::to_string(i),
                   {{"Nickname", "Player" + std::to_string(i)}, {"TotalClearCount", base + i}, {"Coin", 999}, {"ProfileIcon", "Hero_02"}});
    }
    uint64_t top_ = 0, own_ = 0, left_ = 0;
    std::vector<std::vector<RankEntry>> tops_;
    std::vector<UserRank> owns_;
    std::vector<std::chrono::seconds> lefts_;
};

TEST_F(RankingTest, OneCloudReadPerUtcDayAcrossMidnight) {
    // The clock is set before anything is read, so the first refresh falls on the last minute of a
    // UTC day.
    driver_->clock().SetUtcSeconds(kDay - 60);  // 23:59 UTC
    Players(3, 10);
    const std::string me = SignIn();
    PutDoc("users", me, {{"Nickname", "Me"}, {"TotalClearCount", 1}});
    auto first = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(first));
    ASSERT_EQ(tops_.size(), 1u);
    ASSERT_EQ(tops_[0].size(), 4u);
    EXPECT_EQ(tops_[0][0].UserId, "p2");
    EXPECT_EQ(tops_[0][0].Rank, 1);
    EXPECT_EQ(tops_[0][0].Nickname, "Player2");
    // One clear against 10, 11 and 12 puts the signed-in player fourth.
    EXPECT_EQ(tops_[0][3].UserId, me);
    EXPECT_EQ(owns_.back().Rank, 4);
    EXPECT_EQ(owns_.back().Entry.Nickname, "Me");
    // Exactly the 60 s to midnight, because Await moves neither the game clock nor the UTC clock.
    EXPECT_EQ(lefts_.back(), std::chrono::seconds(60));

    // Later the same UTC day: the cache answers, whatever the cloud holds now.
    PutDoc("users", "p0", {{"Nickname", "Player0"}, {"TotalClearCount", 500}});
    driver_->clock().SetUtcSeconds(kDay - 30);
    auto cached = RankingManager::RefreshIfNeededAsync();
    // Checked without running a single frame: a refresh that had to ask the cloud could not have
    // finished yet.
    ASSERT_TRUE(cached.IsCompleted());  // no cloud read
    EXPECT_EQ(tops_.back()[0].UserId, "p2");
    EXPECT_EQ(lefts_.back(), std::chrono::seconds(30));

    // After midnight the cache has expired.
    driver_->clock().SetUtcSeconds(kDay + 5);
    auto next = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(next));
    EXPECT_EQ(tops_.back()[0].UserId, "p0");
    EXPECT_EQ(tops_.back()[0].TotalClearCount, 500);
    EXPECT_EQ(lefts_.back(), std::chrono::seconds(86400 - 5));
    EXPECT_EQ(engine::Prefs::GetString(RankingManager::USER_ID_KEY), me);
}

TEST_F(RankingTest, APlayerOutsideTheTopAndAnUnreachableCloud) {
    // 35 players with 100 to 134 clears fill the list of 30, so the own 2 clears stay outside.
    // Rank 0 stands for "not in the list", while the own entry still carries the score from the
    // player's document.
    Players(35, 100);
    const std::string me = SignIn();
    PutDoc("users", me, {{"Nickname", "Me"}, {"TotalClearCount", 2}});
    auto refresh = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(refresh));
    EXPECT_EQ(tops_.back().size(), 30u);
    EXPECT_EQ(owns_.back().Rank, 0);
    EXPECT_EQ(owns_.back().Entry.TotalClearCount, 2);

    // No network: the cached list stands, the local entry stands in for the own standing.
    driver_->clock().AdvanceSeconds(86400);
    cloud_->SetUnavailable(true);
    auto offline = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(offline));
    cloud_->SetUnavailable(false);
    EXPECT_EQ(tops_.back().size(), 30u);
    EXPECT_EQ(owns_.back().Rank, 0);
    EXPECT_EQ(owns_.back().Entry.Nickname, GameDatabaseHelper::GetNickname());
}

// Nobody signs in here, so the manager makes an id of "user_" and six more characters, 11 in all,
// and stores it in Prefs. After the reset the same id must come back from there: a new one on each
// start would make the player a stranger to the ranking.
TEST_F(RankingTest, WithoutAnAccountAGeneratedIdIsKept) {
    auto refresh = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(refresh));
    const std::string id = engine::Prefs::GetString(RankingManager::USER_ID_KEY);
    ASSERT_EQ(id.size(), 11u);
    EXPECT_EQ(id.rfind("user_", 0), 0u);
    RankingManager::ResetForTest();
    driver_->clock().AdvanceSeconds(3);
    auto again = RankingManager::RefreshIfNeededAsync();
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(engine::Prefs::GetString(RankingManager::USER_ID_KEY), id);
}

TEST_F(RankingTest, ThePopupShowsRowsOneByOneAfterTheOverlayAndMarksThePlayer) {
    Players(4, 10);
    const std::string me = SignIn();
    PutDoc("users", me, {{"Nickname", "<b>Me</b>"}, {"TotalClearCount", 50}});
    auto* popup = popups_->OpenPopup<Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
    ASSERT_NE(popup, nullptr);
    // Waits with PumpUntil rather than StepUntil, which would use up part of the overlay's 3 s and
    // shift the checks below.
    ASSERT_TRUE(PumpUntil([&] { return tops_.size() == 1; }));  // the overlay's time has not begun to run
    driver_->StepSeconds(2.5);
    EXPECT_TRUE(popup->Items().empty());  // the overlay stays up for 3 s
    EXPECT_TRUE(popup->_rankLoading->gameObject()->activeSelf());
    driver_->StepSeconds(0.9);  // the overlay's hide animation ends
    EXPECT_FALSE(popup->_rankLoading->gameObject()->activeSelf());
    // 3.9 s after opening all five rows are there: the player with 50 clears, then p3 down to p0.
    driver_->StepSeconds(0.5);
    ASSERT_EQ(popup->Items().size(), 5u);
    RankingItem* first = popup->Items()[0].get();
    EXPECT_EQ(first->GetUserId(), me);
    EXPECT_TRUE(first->IsUserRank());
    // Markup in a nickname is shown as typed and not interpreted.
    EXPECT_EQ(first->_nicknameText->gameObject()->GetComponent<engine::Text>()->DisplayText(), "<b>Me</b>");
    EXPECT_FALSE(popup->Items()[1]->IsUserRank());
    EXPECT_EQ(popup->_userRankItem->GetRank(), 1);
    EXPECT_EQ(driver_->ReadText("Text_Countdown").size(), 8u);

    // Closing stops everything; reopening starts afresh with one binding per event.
    popups_->ClosePopup("UI_Ranking");
    driver_->StepFrames(30);
    EXPECT_TRUE(popup->Items().empty());
    // The count taken while closed includes the fixture's own handler. Reopening may add just one,
    // or each update would fill the list more than once.
    const size_t handlers = RankingManager::OnTopRanksUpdated.Count();
    popups_->OpenPopup<Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
    driver_->StepFrames(2);
    EXPECT_EQ(RankingManager::OnTopRanksUpdated.Count(), handlers + 1);
    driver_->StepSeconds(4.0);
    EXPECT_EQ(popup->Items().size(), 5u);
}

// A nickname changed after the day's ranking was read: the cached rows show the player once,
// under the new nickname, until the next refresh reads it from the cloud.
TEST_F(RankingTest, ANewNicknameShowsInTheCachedRankingAtOnce) {
    Players(4, 10);
    const std::string me = SignIn();
    // With 0 clears the player comes last but is still in the list of five. The others are called
    // "Player0" to "Player3", so the bare "Player" can only be the old name.
    PutDoc("users", me, {{"Nickname", "Player"}, {"TotalClearCount", 0}});
    auto* popup = popups_->OpenPopup<Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(StepUntil([&] { return tops_.size() == 1; }));
    popups_->ClosePopup("UI_Ranking");
    driver_->StepFrames(30);

    GameDatabaseHelper::SetNickname("Tester7");
    // SetNickname changes the player data and this call the cached ranking. The cloud document
    // keeps the old name, so the reopened popup has to take the new one from the cache.
    RankingManager::RenameCurrentUserInCache("Tester7");
    popups_->OpenPopup<Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
    driver_->StepSeconds(4.5);
    ASSERT_EQ(popup->Items().size(), 5u);
    int mine = 0;
    for (const auto& item : popup->Items()) {
        EXPECT_NE(item->GetNickname(), "Player");
        if (item->IsUserRank()) {
            ++mine;
            EXPECT_EQ(item->GetNickname(), "Tester7");
        }
    }
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(popup->_userRankItem->GetNickname(), "Tester7");
    EXPECT_EQ(RankingManager::GetCurrentUserRank().Entry.Nickname, "Tester7");
}

// Documents written before the cloud's bounds (or by the operators) may hold huge texts: the
// ranking keeps nicknames cut to a small size on a character boundary, drops icon ids that
// long and leaves out a document whose id is that long, so the cache in save.json stays a few
// kB (30 such documents made it 28.5 MB).
TEST_F(RankingTest, AHostileRankingDocumentKeepsTheCacheSmall) {
    const std::string me = SignIn();
    PutDoc("users", me, {{"Nickname", "Me"}, {"TotalClearCount", 1}});
    const std::string huge(300 * 1024, 'N');
    // With the player's own, 31 documents exist. The 30 best are the long id, "wide" and these 28,
    // which leaves the player with 1 clear outside.
    for (int i = 0; i < 28; ++i)
        PutDoc("users", "h" + std::to_string(i),
               {{"Nickname", huge}, {"TotalClearCount", 1000 + i}, {"ProfileIcon", std::string(300 * 1024, 'I')}});
    // A nickname of three-byte letters whose cut falls inside a letter, and an id far too long.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xED\x94\x8C";  // 플
    // Uses the lower-case field names, which the ranking reads as well.
    PutDoc("users", "wide", {{"nickname", wide}, {"TotalClearCount", 5000}, {"profileIcon", "Hero_02"}});
    PutDoc("users", std::string(1000, 'u'), {{"Nickname", "LongId"}, {"TotalClearCount", 9000}});

    auto refresh = RankingManager::RefreshRankingDataAsync();
    // Waits up to 60 s instead of 10, as the documents hold about 17 MB of text.
    ASSERT_TRUE(Await(refresh, 60.0));
    const std::vector<RankEntry> top = GameDatabaseHelper::GetTopRanks();
    ASSERT_EQ(top.size(), 29u);  // 30 read, the long id left out
    EXPECT_EQ(top[0].UserId, "wide");
    // Ranks are given after the long id was left out, so "wide" is first although 9000 clears were
    // ahead of it.
    EXPECT_EQ(top[0].Rank, 1);
    // Each letter takes three bytes and the limit falls inside the 22nd, so the cut goes back to
    // 21 * 3 = 63 bytes.
    EXPECT_EQ(top[0].Nickname.size(), 63u);  // 21 whole letters
    EXPECT_TRUE(engine::StringUtil::IsValidUtf8(top[0].Nickname));
    EXPECT_EQ(top[0].ProfileIcon, "Hero_02");
    for (size_t i = 1; i < top.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(top[i].Rank, static_cast<int32_t>(i + 1));
        EXPECT_EQ(top[i].Nickname, std::string(RankingManager::MaxKeptTextBytes, 'N'));
        EXPECT_EQ(top[i].ProfileIcon, "");
    }
    EXPECT_EQ(owns_.back().Entry.Nickname, "Me");
    const auto bytes = fs::file_size(DRUV_SaveSystem::Runtime::Core::SaveSystem::SavePath());
    EXPECT_LT(bytes, 12u * 1024u) << bytes;
}

}  // namespace
}  // namespace online_test
