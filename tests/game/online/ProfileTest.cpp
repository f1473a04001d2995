/*
 * Checks the player's profile: nickname rules, play time texts, the icon picker and the play time
 * counter. The plain TEST cases call the rules without a world or an open popup. The ProfileTest
 * cases open real popups on the fixture's canvas, act through their handlers and read the result
 * back from GameDatabaseHelper and Prefs, which the popups and the test share. Time comes from the
 * driver's clock, so a day's wait is one assignment, and frames have to be stepped before a
 * popup's opening or closing shows.
 */
#include <string>
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/online/ProfilePopups.h"
#include "game/online/UserProfileData.h"
#include "game/online/UserProfileManager.h"
#include "game/uikit/UIButton.h"

namespace online_test {
namespace {

using DRUV::Profile::Contents_Nickname;
using DRUV::Profile::Contents_ProfileIcon;
using DRUV::Profile::UserProfileData;
using DRUV::Profile::UserProfileManager;
using DRUV::Profile::UserProfileUI;
using Tavek_Data::GameDatabaseHelper;

// Each nickname goes through the static rule and through a popup that was never opened, and both
// have to agree. Length is accepted up to and including 12: "Abc123XYZ789" has 12 characters and
// passes, one more digit fails. The notice tells the reasons apart, so empty, too short, too long
// and a forbidden character each have their own key.
TEST(ProfileRules, NicknamesAreTwoToTwelveAsciiLettersOrDigits) {
    const struct {
        std::string nickname;
        bool valid;
        const char* notice;
    } cases[] = {
        {"", false, "ChangeName_Change_Dec"},
        {"a", false, "ChangeName_Reject_ToShort"},
        {"ab", true, "ChangeName_Correct"},
        {"Abc123XYZ789", true, "ChangeName_Correct"},
        {"Abc123XYZ7890", false, "ChangeName_Reject_ToLong"},
        {"ab cd", false, "ChangeName_Desc"},
        {"ab_cd", false, "ChangeName_Desc"},
        {"\xED\x95\x9C\xEA\xB8\x80", false, "ChangeName_Desc"},  // two Korean letters
        {"Jos\xC3\xA9", false, "ChangeName_Desc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserProfileData::IsValidNickname(c.nickname), c.valid) << c.nickname;
        Contents_Nickname popup;
        popup.ValidateNickname(c.nickname);
        EXPECT_EQ(popup.IsValid(), c.valid) << c.nickname;
        EXPECT_EQ(popup.NoticeKey(), c.notice) << c.nickname;
    }
    // The input filter answers with the character to keep, or with '\0' to drop it.
    EXPECT_EQ(Contents_Nickname::OnValidateInput("", 0, 'x'), 'x');
    EXPECT_EQ(Contents_Nickname::OnValidateInput("", 0, '_'), '\0');
}

// 3725 s is 1 h, 2 min and 5 s. FormatPlayTime lets the hours run past 24 (360000 s is 100 h) and
// shows a negative time as zero.
TEST(ProfileRules, PlayTimesAndTheRecord) {
    EXPECT_EQ(UserProfileUI::FormatPlayTime(3725), "01:02:05");
    EXPECT_EQ(UserProfileUI::FormatPlayTime(360000), "100:00:00");
    EXPECT_EQ(UserProfileUI::FormatPlayTime(-5), "00:00:00");
    UserProfileData p;
    // 90061 s is one day, 1 h, 1 min and 1 s. GetFormattedPlayTime leaves the day out of its text,
    // unlike FormatPlayTime, and the day count comes from GetFormattedPlayTimeInDays.
    p.TotalPlayTimeSeconds = 90061;
    EXPECT_EQ(p.GetFormattedPlayTime(), "01:01:01");
    EXPECT_EQ(p.GetFormattedPlayTimeInDays(), "1일");
    UserProfileData q;
    q.Nickname = p.Nickname;
    q.UserLevel = 9;
    // Equal although q has its own level and p's play time was not copied to it.
    EXPECT_TRUE(p.Equals(&q));
    EXPECT_EQ(p.GetRankingData(), R"({"TotalPlayTimeSeconds":90061,"TotalPlayCount":0})");
}

class ProfileTest : public OnlineTest {
protected:
    // Opens the popup and records each name it confirms. The list is emptied first, so a test sees
    // only what this opening confirmed. The callback captures the fixture, and the two frames let
    // the popup start before the test types.
    Contents_Nickname* OpenNickname(const std::string& current) {
        auto* popup = popups_->OpenPopup<Contents_Nickname>("UI_Profile_Nickname", Game::Online::OnlineTemplates::NicknamePath);
        EXPECT_NE(popup, nullptr);
        confirmed_.clear();
        popup->Initialize(current, [this](const std::string& n) { confirmed_.push_back(n); });
        driver_->StepFrames(2);
        return popup;
    }
    std::vector<std::string> confirmed_;
};

TEST_F(ProfileTest, OneAcceptedNicknameChangePerDayOnTheDevice) {
    // Whole seconds, as the popup stores its stamp. The stored value can equal this one although
    // OpenNickname steps two frames in between, since those frames stay within the same second.
    const int64_t start = driver_->clock().UtcNowMilliseconds() / 1000;
    // The first change on a device is accepted.
    Contents_Nickname* popup = OpenNickname("Player");
    popup->_nicknameInputField->SetText("Hero1");
    EXPECT_TRUE(popup->IsValid());
    popup->OnConfirmClick();
    EXPECT_EQ(GameDatabaseHelper::GetNickname(), "Hero1");
    EXPECT_EQ(confirmed_, std::vector<std::string>{"Hero1"});
    EXPECT_EQ(engine::Prefs::GetString(Contents_Nickname::PROFILE_LAST_CHANGE_TS_KEY), std::to_string(start));
    driver_->StepFrames(20);
    EXPECT_FALSE(popups_->IsPopupOpen("UI_Profile_Nickname"));

    // 86,399 s later: refused, the popup stays.
    driver_->clock().SetUtcSeconds(start + 86399);
    popup = OpenNickname("Hero1");
    popup->_nicknameInputField->SetText("Hero2");
    popup->OnConfirmClick();
    EXPECT_EQ(GameDatabaseHelper::GetNickname(), "Hero1");
    EXPECT_TRUE(confirmed_.empty());
    EXPECT_TRUE(popups_->IsPopupOpen("UI_Profile_Nickname"));

    // Confirming the unchanged name closes without touching the cooldown.
    popup->_nicknameInputField->SetText("Hero1");
    // The button is disabled for an unchanged name, so the handler is called directly to reach the
    // closing path.
    EXPECT_TRUE(popup->_confirmButton->interactable == false);
    popup->OnConfirmClick();
    driver_->StepFrames(20);
    EXPECT_FALSE(popups_->IsPopupOpen("UI_Profile_Nickname"));
    EXPECT_EQ(engine::Prefs::GetString(Contents_Nickname::PROFILE_LAST_CHANGE_TS_KEY), std::to_string(start));

    // At 86,400 s it is accepted again.
    driver_->clock().SetUtcSeconds(start + 86400);
    popup = OpenNickname("Hero1");
    popup->_nicknameInputField->SetText("Hero2");
    popup->OnConfirmClick();
    EXPECT_EQ(GameDatabaseHelper::GetNickname(), "Hero2");
}

// A current name handed to Initialize is not filtered, so "Player_1" arrives whole and is reported
// as invalid. Text set on the field passes the filter character by character: "Ne w_Name!" loses
// the space, the underscore and the exclamation mark.
TEST_F(ProfileTest, TypedCharactersOutsideLettersAndDigitsAreDropped) {
    Contents_Nickname* popup = OpenNickname("Player_1");
    EXPECT_EQ(popup->NoticeKey(), "ChangeName_Desc");
    EXPECT_FALSE(popup->IsValid());
    popup->_nicknameInputField->SetText("Ne w_Name!");
    EXPECT_EQ(popup->_nicknameInputField->text(), "NewName");
    EXPECT_TRUE(popup->IsValid());
    EXPECT_TRUE(popup->_confirmButton->interactable);
}

TEST_F(ProfileTest, ThePickerListsEveryHeroAndOnlyOwnedOnesAreChosen) {
    auto* picker = popups_->OpenPopup<Contents_ProfileIcon>("UI_Profile_Icon", Game::Online::OnlineTemplates::ProfileIconPath);
    ASSERT_NE(picker, nullptr);
    driver_->StepFrames(2);
    auto heroes = Game::GameDataManager::Instance()->GetAllData<DRUV_table::Data::HeroData>();
    ASSERT_EQ(picker->Slots().size(), heroes.size());
    DRUV::Profile::Profile_IconSlot* locked = nullptr;
    DRUV::Profile::Profile_IconSlot* owned = nullptr;
    // Takes the first locked slot and the first unlocked one that is not the current icon, because
    // choosing the current icon would be no change. The starting player data has to offer both
    // kinds, which the assertions below check before the pointers are used.
    for (auto& ref : picker->Slots()) {
        auto* slot = ref.get();
        if (!slot->IsUnlocked() && !locked) locked = slot;
        if (slot->IsUnlocked() && slot->GetHeroStringId() != GameDatabaseHelper::GetProfileIcon() && !owned) owned = slot;
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(owned, nullptr);
    locked->OnIconButtonClick();
    EXPECT_FALSE(picker->HasChanges());
    owned->OnIconButtonClick();
    EXPECT_TRUE(picker->HasChanges());
    EXPECT_EQ(picker->SelectedSlot(), owned);
    // Confirming stores the hero's id and makes it the new baseline, so the picker has no changes
    // left.
    picker->OnConfirmClick();
    EXPECT_EQ(GameDatabaseHelper::GetProfileIcon(), owned->GetHeroStringId());
    EXPECT_FALSE(picker->HasChanges());
}

TEST_F(ProfileTest, TheProfilePopupShowsThePlayerData) {
    UserProfileManager::EnsureInstance();
    // Name and play time are written before the popup opens, which then shows them from the player
    // data.
    GameDatabaseHelper::SetNickname("Varn");
    GameDatabaseHelper::AddPlayTime(3725);
    auto* popup = popups_->OpenPopup<UserProfileUI>("UI_Profile", Game::Online::OnlineTemplates::ProfilePath);
    ASSERT_NE(popup, nullptr);
    driver_->StepFrames(3);
    ASSERT_TRUE(popup->CurrentProfile().has_value());
    EXPECT_EQ(driver_->ReadText("Button_Nickname"), "Varn");
    EXPECT_EQ(popup->_playTimeText->gameObject()->GetComponent<engine::Text>()->text(), "01:02:05");
    // A second manager removes itself.
    engine::GameObject::Create("Other")->AddComponent<UserProfileManager>();
    driver_->StepFrames(1);
    EXPECT_EQ(engine::World::Find("Other"), nullptr);
}

// The profile manager counts real time into the player data's play time: not every frame but once
// a minute, on with the run paused (time scale 0), stopped while the app itself is paused, and up
// to the moment whenever the profile popup opens.
TEST_F(ProfileTest, PlayTimeCountsTheTimePlayed) {
    UserProfileManager::EnsureInstance();
    driver_->StepFrames(1);
    const int64_t start = GameDatabaseHelper::GetTotalPlayTime();
    driver_->StepSeconds(59.0);
    EXPECT_EQ(GameDatabaseHelper::GetTotalPlayTime(), start);  // not yet a minute: nothing written
    // 61 s have passed by now: one full minute is written and the remaining second is carried on.
    driver_->StepSeconds(2.0);
    EXPECT_EQ(GameDatabaseHelper::GetTotalPlayTime(), start + 60);
    engine::Time::SetTimeScale(0.0f);
    driver_->StepSeconds(10.0);
    engine::Time::SetTimeScale(1.0f);
    engine::World::SendApplicationPause(true);  // the seconds so far are written at once
    const int64_t paused = GameDatabaseHelper::GetTotalPlayTime() - start;
    // 59 + 2 + 10 s make 71, the ten at time scale 0 included. The range leaves room for a
    // fraction of a second lost in cutting to whole seconds.
    EXPECT_GE(paused, 70);
    EXPECT_LE(paused, 71);
    driver_->StepSeconds(120.0);
    engine::World::SendApplicationPause(false);
    // Quitting writes out what is pending, so if the 120 s of the pause had been counted they
    // would show up here.
    engine::World::SendApplicationQuit();
    EXPECT_EQ(GameDatabaseHelper::GetTotalPlayTime() - start, paused);  // the paused time is not play

    auto* popup = popups_->OpenPopup<UserProfileUI>("UI_Profile", Game::Online::OnlineTemplates::ProfilePath);
    ASSERT_NE(popup, nullptr);
    // Reads through the pointer from the first opening, also after the close and reopening below,
    // so it relies on the popup manager keeping the object.
    const auto shownTime = [popup] { return popup->_playTimeText->gameObject()->GetComponent<engine::Text>()->text(); };
    driver_->StepSeconds(5.0);
    popups_->ClosePopup("UI_Profile");
    driver_->StepSeconds(30.0);
    // The 30 s since the close are less than a minute and may still be unwritten. Opening the
    // popup has to write them, or its text would lag behind the time played.
    const int64_t beforeReopen = GameDatabaseHelper::GetTotalPlayTime();
    ASSERT_TRUE(popups_->OpenPopup<UserProfileUI>("UI_Profile", Game::Online::OnlineTemplates::ProfilePath));
    driver_->StepFrames(1);
    EXPECT_GE(GameDatabaseHelper::GetTotalPlayTime() - beforeReopen, 30);  // counted up to the opening
    EXPECT_EQ(shownTime(), UserProfileUI::FormatPlayTime(GameDatabaseHelper::GetTotalPlayTime()));
}

}  // namespace
}  // namespace online_test
