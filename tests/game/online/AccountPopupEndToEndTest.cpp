/*
 * Plays the account popups as a user would, with clicks and typing through the test driver, and
 * checks the results in the login manager, the local game data, the preferences and the cloud
 * document. Each test loads the OutGame scene, starts the manager and waits for its guest sign-in
 * before it opens the link popup. Sign-in and cloud work finish over several frames, so the tests
 * wait on a condition before they check an outcome. titleLoads_ counts title scene loads over a
 * whole test, which tells a link that stays in place from a sign-out, an account switch or a
 * deletion.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "engine/app/TestDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/AccountPopups.h"
#include "game/online/GuestLoginService.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"

namespace account_test {
namespace {

using namespace Game::Account;
using DRUV_UI::PopupManager;
using Tavek_Data::GameDatabaseHelper;

class AccountPopupEndToEndTest : public AccountPopupSceneTest {
protected:
    void SetUp() override {
        AccountPopupSceneTest::SetUp();
    }

    // Steps half a second after opening so that the popup is ready for clicks when the caller gets
    // it. Callers that use the pointer check it for null first.
    Account_LinkPopup* OpenLinkPopup() {
        auto* popup = PopupManager::Instance()->OpenPopup<Account_LinkPopup>(Account_LinkPopup::PopupName,
                                                                            "Prefabs/01_UI/Popup/UI_Account_Link");
        driver_->StepSeconds(0.5);
        return popup;
    }
    // False when the path finds nothing, when the object is inactive and when one of its parents
    // is, so hiding a panel hides what is inside it.
    bool Shown(const char* path) {
        engine::GameObject* go = driver_->Find(path);
        return go && go->activeInHierarchy();
    }

};

TEST_F(AccountPopupEndToEndTest, AGuestCreatesAnEmailAccountAndFindsItsProgressAfterSigningOutAndIn) {
    engine::SceneManager::LoadSceneImmediate("OutGame");
    LoginManager* login = StartManager();
    // Being logged in is not enough: the manager can still be busy with work that follows the
    // sign-in, and the steps below need it idle.
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    const std::string guestUid = login->CurrentUid();
    // Progress made as a guest reaches the cloud document.
    GameDatabaseHelper::AddCoin(777);
    // Each round reads the document afresh. A failed read or a missing Coin field counts as "not
    // there yet", so the wait goes on until the cloud total equals the local one.
    ASSERT_TRUE(Until([&] {
        auto doc = admin_->Get("users", guestUid);
        Pump([&] { return doc.IsCompleted(); });
        const engine::cloud::Value* coin = doc.IsCompletedSuccessfully() ? doc.Result().Fields().Find("Coin") : nullptr;
        return coin && coin->AsInteger() == GameDatabaseHelper::GetCoin();
    }));
    // Kept as the reference for the rest of the test: the total must disappear on sign-out and
    // come back from the cloud after signing in.
    const int coins = GameDatabaseHelper::GetCoin();

    Account_LinkPopup* link = OpenLinkPopup();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(Shown("Panel_Login"));
    EXPECT_FALSE(Shown("Panel_Logout"));
    EXPECT_FALSE(Shown("Button_Apple"));

    ASSERT_TRUE(driver_->Click("Button_Email"));
    driver_->StepSeconds(0.5);
    ASSERT_TRUE(PopupManager::Instance()->IsPopupOpen(Account_EmailLogInPopup::PopupName));
    // Several popups are open from here on, so the full path ties each click to the intended one.
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_EmailLogIn(Clone)/Body/Button_CreateAccount"));
    driver_->StepSeconds(0.5);
    ASSERT_TRUE(PopupManager::Instance()->IsPopupOpen(Account_EmailCreatePopup::PopupName));

    const std::string createPath = "Canvas/UI_Account_EmailCreate(Clone)/Body/";
    Type((createPath + "Input_Email").c_str(), "  Player@Example.com ");
    Type((createPath + "Input_Password").c_str(), "abc123");
    Type((createPath + "Input_PasswordConfirm").c_str(), "abc124");
    // The mismatch between abc123 and abc124 is already reported while typing, before the sign-up
    // button is pressed.
    EXPECT_EQ(driver_->ReadText(createPath + "Text_Description"),
              DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Account_Login_Desc_03"));
    EXPECT_EQ(driver_->ReadText(createPath + "Input_Password/Text"), "******");  // masked
    // Removes the final 4 and types 3, turning abc124 into the matching abc123.
    driver_->PressKey(engine::KeyCode::Backspace);
    driver_->TypeText("3");
    ASSERT_TRUE(driver_->Click(createPath + "Button_SignUp"));
    ASSERT_TRUE(Until([&] { return !PopupManager::Instance()->IsPopupOpen(Account_EmailCreatePopup::PopupName); }));
    driver_->StepSeconds(0.5);

    // Linked: same account, both e-mail popups closed, the link popup on its linked panel.
    EXPECT_EQ(login->CurrentUid(), guestUid);
    EXPECT_EQ(login->CurrentProvider(), LoginProvider::EmailPassword);
    EXPECT_FALSE(PopupManager::Instance()->IsPopupOpen(Account_EmailLogInPopup::PopupName));
    EXPECT_TRUE(PopupManager::Instance()->IsPopupOpen(Account_LinkPopup::PopupName));
    EXPECT_TRUE(Shown("Panel_Logout"));
    EXPECT_EQ(GameDatabaseHelper::Load()->User.Platform.value_or(""), "emailpassword");
    // Linking keeps the same account and its data, so there is no reason to go back to the title.
    EXPECT_EQ(titleLoads_, 0);
    EXPECT_EQ(cloud_->Auth()->CurrentUser()->email, "player@example.com");

    // Sign out: the local data starts over and the title scene is loaded.
    ASSERT_TRUE(driver_->Click("Button_Logout"));
    ASSERT_TRUE(Until([&] { return titleLoads_ == 1; }));
    EXPECT_FALSE(login->IsLoggedIn());
    // Proves that the local total was reset, so the equal total after the later restore must have
    // come from the account's document.
    EXPECT_NE(GameDatabaseHelper::GetCoin(), coins);
    EXPECT_EQ(engine::Prefs::GetInt(DRUV_Login::Runtime::Core::GuestLoginService::GUEST_ACCOUNT_DELETED_KEY), 1);

    // The title's start-up ends by hiding the loading overlay.
    if (auto* loading = DRUV_UI::LoadingManager::Instance()) loading->HideLoading();
    // Gives the overlay time to go away before the popup is opened and clicked again.
    driver_->StepSeconds(2.5);

    // Sign in again through the e-mail log-in popup.
    OpenLinkPopup();
    ASSERT_TRUE(driver_->Click("Button_Email"));
    driver_->StepSeconds(0.5);
    const std::string loginPath = "Canvas/UI_Account_EmailLogIn(Clone)/Body/";
    // The reopened popup must not show the address used earlier.
    EXPECT_EQ(driver_->ReadText(loginPath + "Input_Email/Text"), "");
    Type((loginPath + "Input_Email").c_str(), "player@example.com");
    Type((loginPath + "Input_Password").c_str(), "wrong1");
    ASSERT_TRUE(driver_->Click(loginPath + "Button_LogIn"));
    // This attempt is meant to fail, so the wait is for the manager to become idle; waiting for a
    // login would not end.
    ASSERT_TRUE(Until([&] { return !login->IsBusy(); }));
    driver_->StepSeconds(0.2);
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_EQ(driver_->ReadText(loginPath + "Text_Description"),
              DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Account_Login_Desc_04"));
    // The input stays after a failure: correct the password.
    ASSERT_TRUE(driver_->Click(loginPath + "Input_Password"));
    // wrong1 has six characters, so six backspaces empty the field. With fewer, the rest would
    // stay in front of abc123.
    for (int i = 0; i < 6; ++i) driver_->PressKey(engine::KeyCode::Backspace);
    driver_->TypeText("abc123");
    ASSERT_TRUE(driver_->Click(loginPath + "Button_LogIn"));
    // The sign-out accounted for the first load; signing in to the account adds the second.
    ASSERT_TRUE(Until([&] { return titleLoads_ == 2; }));
    EXPECT_EQ(login->CurrentUid(), guestUid);

    // The title's start-up restores the account's progress from its document.
    ASSERT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync()));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coins);

    // Coins earned while the cloud cannot be reached, then a plain restart: the start resumes
    // this sign-in, not a new guest, and the coins reach the account's document.
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(25);
    // Waits for the upload attempt to end while the cloud is still down. Restoring the connection
    // earlier could let that attempt succeed, and the case of unsent coins would not be tested.
    ASSERT_TRUE(Until([&] { return cloud_->PendingCalls() == 0; }));
    cloud_->SetUnavailable(false);
    // Restart hands back the manager to use from here on, so the old pointer is replaced.
    login = Restart();
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    EXPECT_EQ(login->CurrentUid(), guestUid);
    EXPECT_EQ(AuthUid(), guestUid);
    ASSERT_TRUE(Ok(GameDatabaseHelper::RestoreFromCloudAsync()));
    // The document still held the old total when the restart began, so taking its value as it
    // stood would lose the 25 coins. The newer local total has to win.
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coins + 25);
    // The local total must also be sent again, so the wait ends when the document itself holds
    // coins + 25.
    ASSERT_TRUE(Until([&] {
        auto doc = admin_->Get("users", guestUid);
        Pump([&] { return doc.IsCompleted(); });
        const engine::cloud::Value* coin = doc.IsCompletedSuccessfully() ? doc.Result().Fields().Find("Coin") : nullptr;
        return coin && coin->AsInteger() == coins + 25;
    }));
}

TEST_F(AccountPopupEndToEndTest, PanelsFollowTheStoredPlatformAndTheNoticeTheProviderOfThisRun) {
    engine::SceneManager::LoadSceneImmediate("OutGame");
    LoginManager* login = StartManager();
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    Account_LinkPopup* link = OpenLinkPopup();
    ASSERT_NE(link, nullptr);
    struct Case {
        const char* platform;
        bool guest;
    };
    // An empty platform counts as a guest and the comparison ignores case, as GuEsT shows. The
    // other values here, both email spellings included, count as linked.
    const Case cases[] = {{"", true}, {"guest", true}, {"GuEsT", true}, {"google", false}, {"email", false},
                          {"emailpassword", false}};
    for (const Case& c : cases) {
        // Writes the stored platform directly, without a sign-in, so the panel choice is seen to
        // depend on the record and not on the session. The open popup has to be told to refresh.
        GameDatabaseHelper::Load()->User.Platform = c.platform;
        link->UpdatePanelVisibility();
        EXPECT_EQ(Shown("Panel_Login"), c.guest) << c.platform;
        EXPECT_EQ(Shown("Panel_Logout"), !c.guest) << c.platform;
    }
    // A linked account after a restart: the provider of this run is Guest.
    link->UpdateNoticeText();
    EXPECT_EQ(driver_->ReadText("Text_Notice"),
              DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Account_LonginNotice"));
}

TEST_F(AccountPopupEndToEndTest, LinkPopupTextsFitInEveryLanguageForAGuestAndALinkedAccount) {
    engine::SceneManager::LoadSceneImmediate("OutGame");
    LoginManager* login = StartManager();
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    Account_LinkPopup* link = OpenLinkPopup();
    ASSERT_NE(link, nullptr);
    // guest brings up the login panel and google the logout panel, so the two passes cover the
    // texts of both.
    for (const char* platform : {"guest", "google"}) {
        SCOPED_TRACE(platform);
        GameDatabaseHelper::Load()->User.Platform = platform;
        link->UpdatePanelVisibility();
        link->UpdateNoticeText();
        ExpectTextsFitInEveryLanguage(*driver_, link->gameObject());
    }
}

TEST_F(AccountPopupEndToEndTest, ConfirmedDeletionLoadsTheTitleOnceAndAClosedNoticeKeepsEverything) {
    engine::SceneManager::LoadSceneImmediate("OutGame");
    LoginManager* login = StartManager();
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    const std::string uid = login->CurrentUid();
    GameDatabaseHelper::AddCoin(50);
    const int coins = GameDatabaseHelper::GetCoin();
    // Set before the popup opens, so it comes up in its linked view with the delete button,
    // although the session itself is still a guest's.
    GameDatabaseHelper::Load()->User.Platform = "google";
    OpenLinkPopup();

    ASSERT_TRUE(driver_->Click("Button_DeleteAccount"));
    driver_->StepSeconds(0.5);
    ASSERT_TRUE(PopupManager::Instance()->IsPopupOpen(Account_Notice::PopupName));
    // Cancelling must leave both the account and the coins untouched; the same popup is then used
    // again for the real deletion.
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_Notice(Clone)/Body/Button_Cancel"));
    driver_->StepSeconds(0.5);
    EXPECT_FALSE(PopupManager::Instance()->IsPopupOpen(Account_Notice::PopupName));
    EXPECT_EQ(login->CurrentUid(), uid);
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coins);

    ASSERT_TRUE(driver_->Click("Button_DeleteAccount"));
    driver_->StepSeconds(0.5);
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_Notice(Clone)/Body/Button_Confirm"));
    ASSERT_TRUE(Until([&] { return titleLoads_ > 0 && !login->IsBusy(); }));
    // A further second gives a second title load the chance to show up; without it the check for
    // exactly one could pass too early.
    driver_->StepSeconds(1.0);
    EXPECT_EQ(titleLoads_, 1);
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_FALSE(DocExists(uid));
    // The confirmed notice leaves this mark in the preferences, where it outlasts the scene
    // change.
    EXPECT_EQ(engine::Prefs::GetInt(Account_Notice::FromAccountNoticeKey), 1);
    EXPECT_NE(GameDatabaseHelper::GetCoin(), coins);  // the local data starts over
}

TEST_F(AccountPopupEndToEndTest, ARefusedDeletionKeepsTheDataAndASecondGoogleClickIsIgnored) {
    // With a client ID in place, the Google attempt gets past the configuration and fails for the
    // reason meant here, the missing account on the device.
    WriteAsset("GoogleAuthConfig", R"({"googleWebClientId": "test-client"})");
    engine::SceneManager::LoadSceneImmediate("OutGame");
    LoginManager* login = StartManager();
    ASSERT_TRUE(Until([&] { return login->IsLoggedIn() && !login->IsBusy(); }));
    const std::string uid = login->CurrentUid();
    GameDatabaseHelper::AddCoin(50);
    const int coins = GameDatabaseHelper::GetCoin();

    Account_LinkPopup* link = OpenLinkPopup();
    // No Google account on this device: the sign-in fails, the popup stays usable.
    int failures = 0;
    login->OnLoginFailed.Add([&](LoginProvider, const std::string&) { ++failures; });
    ASSERT_TRUE(driver_->Click("Button_Google"));
    EXPECT_TRUE(link->IsLoading());
    // Calls the handler directly, so it is the handler's own loading check that must turn the
    // second request away. One failure event in the end, not two, shows that a single sign-in ran.
    link->OnGoogleLoginButtonClicked();  // ignored while the first runs
    // (The guest's coins go up before the sign-in starts.)
    ASSERT_TRUE(Until([&] { return !link->IsLoading() && !login->IsBusy(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(login->CurrentUid(), uid);
    EXPECT_TRUE(PopupManager::Instance()->IsPopupOpen(Account_LinkPopup::PopupName));

    // The popup is already open this time, so its panels are refreshed by hand and get one frame
    // before the click on the delete button.
    GameDatabaseHelper::Load()->User.Platform = "google";
    link->UpdatePanelVisibility();
    driver_->StepFrames(1);
    ASSERT_TRUE(driver_->Click("Button_DeleteAccount"));
    driver_->StepSeconds(0.5);
    // Makes the next two cloud calls fail, so the confirmed deletion is refused and nothing is
    // removed.
    cloud_->FailNextCalls(2);
    ASSERT_TRUE(driver_->Click("Canvas/UI_Account_Notice(Clone)/Body/Button_Confirm"));
    // The title is loaded after a refused deletion as well, so a title load alone does not mean
    // that the account is gone.
    ASSERT_TRUE(Until([&] { return titleLoads_ > 0 && !login->IsBusy(); }));
    driver_->StepSeconds(1.0);
    EXPECT_EQ(titleLoads_, 1);
    EXPECT_EQ(login->CurrentUid(), uid);
    EXPECT_EQ(AuthUid(), uid);
    // Unlike after a successful deletion, the local data must survive, because the player is still
    // signed in to the same account.
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coins);
}

}  // namespace
}  // namespace account_test
