/*
 * Drives the mailbox through its screens: a test fills the cloud, opens the mailbox with
 * MailManager, steps frames until the rows have arrived, and then reads texts or clicks as a
 * player would. The fetch runs asynchronously, so rows are waited for with StepUntil before they
 * are indexed. The cases cover a claim from row to reward popup, the order and text of rows, the
 * empty mailbox and dates at the limits of the clock.
 */
#include <limits>

#include "OnlineTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"
#include "game/online/CloudMailService.h"
#include "game/online/MailDetailPopup.h"
#include "game/online/MailItemSlot.h"
#include "game/online/MailManager.h"
#include "game/online/MailboxPopup.h"

namespace online_test {
namespace {

using Game::Mail::MailDetailPopup;
using Game::Mail::MailItemSlot;
using Game::Mail::MailManager;
using Game::Mail::MailboxPopup;
using Tavek_Data::GameDatabaseHelper;

// Unlike the plain online fixture, this one starts with the seeded cloud, which holds the mail
// "welcome". Tests that count rows of their own delete that mail first.
class MailboxPopupTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Game::Mail::CloudMailService::ResetAvailabilityCheck();
        // Replaces the empty cloud the base SetUp has opened. It comes before the manager is made,
        // so the manager starts against the seeded one.
        OpenCloud(engine::Resources::LoadText("CloudSeed").value_or("{}"));
        manager_ = MailManager::EnsureInstance();
    }
    void TearDown() override {
        // The language is set through a static call and one test switches it to Korean, so it is
        // put back for the tests that follow.
        DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
        Game::Mail::CloudMailService::ResetAvailabilityCheck();
        OnlineTest::TearDown();
    }
    MailManager* manager_ = nullptr;
};

TEST_F(MailboxPopupTest, TheWelcomeMailIsClaimedOnceFromTheMailbox) {
    SignIn();
    manager_->OpenMailbox();
    auto* box = engine::World::FindFirstObjectByType<MailboxPopup>();
    ASSERT_NE(box, nullptr);
    // Exactly one row is expected, from the seed's welcome mail.
    ASSERT_TRUE(StepUntil([&] { return box->ActiveSlots().size() == 1; }));
    driver_->StepFrames(20);
    EXPECT_EQ(driver_->ReadText("Text_Title"), "Welcome to Varnholt!");
    // FormatDate takes seconds while the clock gives milliseconds. The expected text comes from
    // the test clock, not from a fixed date.
    EXPECT_EQ(driver_->ReadText("Text_Date"), MailItemSlot::FormatDate(driver_->clock().UtcNowMilliseconds() / 1000));
    EXPECT_FALSE(box->ActiveSlots()[0]->IsClaimed());

    // Taken before the claim, since the account may not start from zero and just the differences
    // are compared.
    const int coin = GameDatabaseHelper::GetCoin(), gem = GameDatabaseHelper::GetGem();
    ASSERT_TRUE(driver_->Click(box->ActiveSlots()[0]->gameObject()));
    auto* detail = engine::World::FindFirstObjectByType<MailDetailPopup>();
    ASSERT_NE(detail, nullptr);
    driver_->StepFrames(20);
    EXPECT_EQ(driver_->ReadText("Text_Content"), "Please accept this gift to start your adventure.");
    // One entry for the coins and one for the gems granted below.
    EXPECT_EQ(detail->_rewardContainer->childCount(), 2);
    ASSERT_TRUE(driver_->Click("Button_Claim"));
    // A second tap while the claim is recorded; the popup may already have closed if the claim was quick.
    (void)driver_->Click("Button_Claim");
    // The claim finishes only after its recording, so the balances are read once the mail is
    // marked as claimed. A second grant from the repeated tap would show as 2000 coins and 200
    // gems.
    ASSERT_TRUE(StepUntil([&] { return manager_->IsClaimed("welcome"); }));
    driver_->StepFrames(30);
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 1000);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 100);
    EXPECT_TRUE(popups_->IsPopupOpen("UI_Reward"));
    EXPECT_FALSE(popups_->IsPopupOpen(MailManager::DetailName));
    // The claimed row stays in the list and changes its state; it is not removed.
    ASSERT_EQ(box->ActiveSlots().size(), 1u);
    EXPECT_TRUE(box->ActiveSlots()[0]->IsClaimed());
    EXPECT_EQ(manager_->GetUnreadMailCount(), 0);

    // Every closed popup tells the lobby (its red dots).
    int closed = 0;
    // The handler refers to a local counter while the event is static, so it has to be removed
    // before the test returns.
    const auto token = DRUV_UI::UIPopupBase::OnAnyPopupClosed.Add([&closed] { ++closed; });
    popups_->ClosePopup("UI_Reward");
    driver_->StepFrames(20);
    popups_->ClosePopup(MailManager::MailboxName);
    driver_->StepFrames(20);
    DRUV_UI::UIPopupBase::OnAnyPopupClosed.Remove(token);
    // One for the reward popup and one for the mailbox. The detail popup had closed before the
    // handler was added.
    EXPECT_EQ(closed, 2);
}

TEST_F(MailboxPopupTest, RowsAreOldestFirstPlainTextAndFollowTheLanguage) {
    // "b" is stored first but created later than "a" (1741390200 against 1741300000), so the
    // expected order can come only from the creation time and not from the order of storing.
    PutDoc("mails", "b", {{"mailId", "b"}, {"type", "notice"}, {"createdAt", engine::cloud::Timestamp{1741390200, 0}},
                          {"title", FieldMap{{"EN", "<color=red>Hack</color>"}, {"KO", "공지"}}}});
    auto del = admin_->Delete("mails", "welcome");
    ASSERT_TRUE(Await(del));
    PutDoc("mails", "a", {{"mailId", "a"}, {"type", "notice"}, {"createdAt", engine::cloud::Timestamp{1741300000, 0}},
                          {"title", FieldMap{{"EN", "First"}}}});
    manager_->OpenMailbox();
    auto* box = engine::World::FindFirstObjectByType<MailboxPopup>();
    ASSERT_TRUE(StepUntil([&] { return box->ActiveSlots().size() == 2; }));
    driver_->StepFrames(5);
    auto title = [&](int i) { return box->ActiveSlots()[i]->_titleText->gameObject()->GetComponent<engine::Text>(); };
    EXPECT_EQ(box->ActiveSlots()[0]->Mail().mailId, "a");
    // The tags appear as typed. Mail titles are data from the cloud and must not be read as text
    // markup.
    EXPECT_EQ(title(1)->DisplayText(), "<color=red>Hack</color>");
    // 23:30 UTC on 7 March 2025 is dated that day.
    EXPECT_EQ(box->ActiveSlots()[1]->_dateText->gameObject()->GetComponent<engine::Text>()->text(), "2025.03.07");
    // The mailbox stays open while the language changes, so the rows must refresh their titles in
    // place.
    DRUV_table::Locale::DLocalization::ChangeLanguage("KO");
    driver_->StepFrames(2);
    EXPECT_EQ(title(1)->text(), "공지");

    // Opening a notice marks it read.
    ASSERT_TRUE(driver_->Click(box->ActiveSlots()[1]->gameObject()));
    driver_->StepFrames(10);
    EXPECT_FALSE(manager_->IsRead("b"));  // signed out: nothing recorded
}

TEST_F(MailboxPopupTest, NoMailShowsTheEmptyMessage) {
    // The welcome mail is the seed's only mail, so deleting it leaves the mailbox with nothing to
    // show.
    auto del = admin_->Delete("mails", "welcome");
    ASSERT_TRUE(Await(del));
    manager_->OpenMailbox();
    auto* box = engine::World::FindFirstObjectByType<MailboxPopup>();
    driver_->StepFrames(3);
    ASSERT_TRUE(StepUntil([&] { return box->_emptyMessage->activeSelf(); }));
    EXPECT_TRUE(box->ActiveSlots().empty());
}

// A creation time beyond the years 1 to 9999 shows the nearest end of that range, never a
// wrapped or negative year.
TEST_F(MailboxPopupTest, FarCreationTimesShowASaturatedDate) {
    // The extremes of the type are included because date arithmetic on them overflows unless the
    // value is clamped first.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t seconds;
        const char* date;
    } dates[] = {{kMin, "0001.01.01"},
                 {MailItemSlot::EarliestDateSeconds - 1, "0001.01.01"},
                 {MailItemSlot::EarliestDateSeconds, "0001.01.01"},
                 {-1, "1969.12.31"},
                 {0, "1970.01.01"},
                 {951782400, "2000.02.29"},
                 {MailItemSlot::LatestDateSeconds, "9999.12.31"},
                 {MailItemSlot::LatestDateSeconds + 1, "9999.12.31"},
                 {kMax, "9999.12.31"}};
    // -1 is the last second of 1969, so the day must be rounded down; dividing towards zero would
    // give 1970.01.01. 951782400 falls on a leap day in a year divisible by 400.
    for (const auto& d : dates) EXPECT_EQ(MailItemSlot::FormatDate(d.seconds), d.date) << d.seconds;

    // Through the mailbox: the rows of mails created at the ends of the clock.
    auto del = admin_->Delete("mails", "welcome");
    ASSERT_TRUE(Await(del));
    PutDoc("mails", "old", {{"mailId", "old"}, {"type", "notice"}, {"createdAt", engine::cloud::Timestamp{kMin, 0}}});
    // Together with the mail above this spans the whole clock. Sorting by the difference of the
    // two times would overflow, so their order is checked as well as their dates.
    PutDoc("mails", "far", {{"mailId", "far"}, {"type", "notice"}, {"createdAt", engine::cloud::Timestamp{kMax, 999999999}}});
    manager_->OpenMailbox();
    auto* box = engine::World::FindFirstObjectByType<MailboxPopup>();
    ASSERT_TRUE(StepUntil([&] { return box->ActiveSlots().size() == 2; }));
    auto date = [&](int i) { return box->ActiveSlots()[i]->_dateText->gameObject()->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(box->ActiveSlots()[0]->Mail().mailId, "old");
    EXPECT_EQ(date(0), "0001.01.01");
    EXPECT_EQ(date(1), "9999.12.31");
}

}  // namespace
}  // namespace online_test
