// A sign-in or sign-up from the account popups that lands on another existing account: the
// guest's unconfirmed progress goes up to the guest first (or the player is asked when it
// cannot), and the existing account's copy replaces the local data, with nothing of the guest.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "engine/app/TestDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/LocalizationData.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/AccountPopups.h"
#include "game/online/AccountSwitchGuard.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"

namespace account_test {
namespace {

using namespace Game::Account;
using DRUV_UI::PopupManager;
using Tavek_Data::GameDatabaseHelper;

constexpr const char* kVeteranEmail = "veteran@example.com";
constexpr const char* kVeteranPassword = "abc123";

class AccountSwitchTest : public AccountPopupSceneTest {
protected:
    void SetUp() override {
        AccountPopupSceneTest::SetUp();
        // An existing e-mail account with its progress.
        veteran_ = Ok(cloud_->Auth()->CreateUserWithEmailAndPassword(kVeteranEmail, kVeteranPassword)).uid;
        Ok(admin_->Set("users", veteran_, {{"Nickname", "Veteran"}, {"Coin", 5000}, {"TotalClearCount", 42}}));
        cloud_->Auth()->SignOut();
        // A guest in the lobby.
        engine::SceneManager::LoadSceneImmediate("OutGame");
        login_ = StartManager();
        ASSERT_TRUE(Until([&] { return login_->IsLoggedIn() && !login_->IsBusy(); }));
        guest_ = login_->CurrentUid();
    }
    // The link popup, then the e-mail log-in popup, filled with the veteran's address; with
    // `signUp` the creation popup instead. Answers the path of the action button.
    std::string FillEmailPopup(bool signUp) {
        PopupManager::Instance()->OpenPopup<Account_LinkPopup>(Account_LinkPopup::PopupName,
                                                              "Prefabs/01_UI/Popup/UI_Account_Link");
        driver_->StepSeconds(0.5);
        EXPECT_TRUE(driver_->Click("Button_Email"));
        driver_->StepSeconds(0.5);
        const std::string loginPath = "Canvas/UI_Account_EmailLogIn(Clone)/Body/";
        if (!signUp) {
            Type(loginPath + "Input_Email", kVeteranEmail);
            Type(loginPath + "Input_Password", kVeteranPassword);
            return loginPath + "Button_LogIn";
        }
        EXPECT_TRUE(driver_->Click(loginPath + "Button_CreateAccount"));
        driver_->StepSeconds(0.5);
        const std::string createPath = "Canvas/UI_Account_EmailCreate(Clone)/Body/";
        Type(createPath + "Input_Email", kVeteranEmail);
        Type(createPath + "Input_Password", kVeteranPassword);
        Type(createPath + "Input_PasswordConfirm", kVeteranPassword);
        return createPath + "Button_SignUp";
    }
    int64_t DocCoin(const std::string& uid) { return Ok(admin_->Get("users", uid)).GetInteger("Coin").value_or(-1); }
    // The title's start-up on the new account: its restore.
    void ExpectVeteransCopyOnly() {
        ASSERT_TRUE(Until([&] { return titleLoads_ == 1 && !login_->IsBusy(); }))
            << "uid " << login_->CurrentUid() << " veteran " << veteran_ << " awaiting "
            << GameDatabaseHelper::IsAwaitingAccountRestore() << " notice "
            << PopupManager::Instance()->IsPopupOpen(Account_SwitchNotice::PopupName) << " create "
            << PopupManager::Instance()->IsPopupOpen(Account_EmailCreatePopup::PopupName) << " unconfirmed "
            << GameDatabaseHelper::HasUnconfirmedChanges();
        EXPECT_EQ(login_->CurrentUid(), veteran_);
        ASSERT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync()));
        ASSERT_TRUE(Until([&] { return !GameDatabaseHelper::HasUnconfirmedChanges() && cloud_->PendingCalls() == 0; }));
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), 5000);
        EXPECT_EQ(GameDatabaseHelper::GetTotalClearCount(), 42);
        EXPECT_EQ(GameDatabaseHelper::GetNickname(), "Veteran");
        EXPECT_EQ(DocCoin(veteran_), 5000);
        EXPECT_EQ(GameDatabaseHelper::BoundAccount(), veteran_);
    }

    LoginManager* login_ = nullptr;
    std::string veteran_, guest_;
};

// The guest's upload did not reach the cloud yet. Signing up with the address and password of
// the existing account lands on it (the guest account goes): the existing account keeps its
// 5,000 coins and gets nothing of the guest's, and the title is loaded.
TEST_F(AccountSwitchTest, ASignUpOntoAnExistingAccountTakesItsCopyAndNothingOfTheGuest) {
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(4);
    ASSERT_TRUE(Until([&] { return cloud_->PendingCalls() == 0; }));
    cloud_->SetUnavailable(false);
    ASSERT_TRUE(GameDatabaseHelper::HasUnconfirmedChanges());

    ASSERT_TRUE(driver_->Click(FillEmailPopup(true)));
    ExpectVeteransCopyOnly();
    EXPECT_FALSE(PopupManager::Instance()->IsPopupOpen(Account_SwitchNotice::PopupName));
}

// The guest's progress cannot go up (no cloud) and an anonymous guest cannot be signed into
// again: the e-mail log-in asks first. Closing the notice keeps the guest; confirming signs in
// to the existing account, whose copy replaces the local data.
TEST_F(AccountSwitchTest, ALogInThatWouldLoseAGuestsUnsavedProgressAsksFirst) {
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(4);
    const std::string button = FillEmailPopup(false);
    ASSERT_TRUE(driver_->Click(button));
    const auto notice = [] { return PopupManager::Instance()->IsPopupOpen(Account_SwitchNotice::PopupName); };
    ASSERT_TRUE(Until(notice));
    driver_->StepSeconds(0.5);
    ExpectTextsFitInEveryLanguage(*driver_, driver_->Find("Canvas/UI_Account_SwitchNotice(Clone)"));

    // Closed: still the guest, nothing lost, the log-in can be tried again.
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_SwitchNotice(Clone)/Body/Button_Cancel"));
    driver_->StepSeconds(0.5);
    EXPECT_FALSE(notice());
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_TRUE(GameDatabaseHelper::HasUnconfirmedChanges());
    EXPECT_EQ(titleLoads_, 0);

    ASSERT_TRUE(driver_->Click(button));
    ASSERT_TRUE(Until(notice));
    driver_->StepSeconds(0.5);
    cloud_->SetUnavailable(false);
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_SwitchNotice(Clone)/Body/Button_Confirm"));
    ExpectVeteransCopyOnly();
}

}  // namespace
}  // namespace account_test
