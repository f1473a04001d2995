#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/cloud/CloudServices.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/NetworkCheckService.h"
#include "game/online/ProfilePopups.h"
#include "game/data/BaseTextFont.h"
#include "engine/ui/Text.h"
#include "engine/platform/Prefs.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/data/core/InGamePhase.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InRunState.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/title/BanCheckService.h"
#include "game/outgame/title/TitleManager.h"
#include "game/outgame/title/TitlePopups.h"
#include "game/outgame/title/TitleScene.h"
#include "game/outgame/title/TitleUIManager.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/online/OnlineTestSupport.h"

using namespace online_test;
using Game::Title::BanCheckService;
using Game::Title::TitleManager;
using Game::Title::TitleUIManager;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

TEST(TitleLoadingTextTest, KeysFollowTheProgressRanges) {
    engine::World::Reset();
    TitleUIManager* ui = engine::GameObject::Create("Title")->AddComponent<TitleUIManager>();
    const struct {
        float progress;
        const char* key;
    } cases[] = {{-0.5f, "Title_Loading_01"}, {0.0f, "Title_Loading_01"}, {0.2f, "Title_Loading_02"}, {0.6f, "Title_Loading_03"},
                 {0.8f, "Title_Loading_04"},  {0.99f, "Title_Loading_04"}, {1.0f, "Title_Loading_05"}, {3.0f, "Title_Loading_05"}};
    for (const auto& c : cases) EXPECT_EQ(ui->GetTextKeyForProgress(c.progress < 0 ? 0.0f : std::min(c.progress, 1.0f)), c.key) << c.progress;
    engine::World::Reset();
}

TEST(BanListTest, MatchesTheAccountIgnoringCase) {
    using engine::cloud::Value;
    const std::string uid = "AbC123";
    EXPECT_TRUE(BanCheckService::ListContains(Value::StringArray({"x", "abc123"}), uid));
    EXPECT_FALSE(BanCheckService::ListContains(Value::StringArray({"", "other"}), uid));
    EXPECT_TRUE(BanCheckService::ListContains(Value("ABC123"), uid));
    EXPECT_FALSE(BanCheckService::ListContains(Value(static_cast<int64_t>(7)), uid));
}

class TitleFlowTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Game::Title::RegisterTitleScene();
        Game::OutGame::RegisterOutGameScreenTemplates();
        Game::OutGame::RegisterLobbyScene();
    }
    void StartTitle() {
        engine::SceneManager::LoadScene(TitleManager::TitleSceneName);
        driver_->StepFrames(2);
        title = engine::World::FindFirstObjectByType<TitleManager>();
        ASSERT_NE(title, nullptr);
        ui = title->uiManager.get();
    }
    bool PopupOpen(const char* name) const {
        DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
        return popups && popups->IsPopupOpen(name);
    }
    TitleManager* title = nullptr;
    TitleUIManager* ui = nullptr;
};

TEST_F(TitleFlowTest, SignedInWithTermsAgreedReachesTheStartButtonAndTheLobby) {
    SignIn();
    H::SetTermsAndPrivacyAgreed(true);
    StartTitle();
    title->OnGameStartButtonClicked();  // too early: ignored
    driver_->StepFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), TitleManager::TitleSceneName);
    ASSERT_TRUE(StepUntil([&] { return title->IsLoadingComplete(); }, 30.0));
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 1.0f);
    EXPECT_TRUE(ui->_gameStartButtonObject->activeSelf());
    EXPECT_FALSE(PopupOpen(Game::Title::Title_TermsAndPrivacyAgreed::PopupName));
    title->OnGameStartButtonClicked();
    driver_->StepFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Game::OutGame::LobbySceneName);
}

TEST_F(TitleFlowTest, TermsPopupHoldsTheChainUntilItCloses) {
    SignIn();
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return PopupOpen(Game::Title::Title_TermsAndPrivacyAgreed::PopupName); }, 30.0));
    EXPECT_FALSE(title->IsLoadingComplete());
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.9f);
    auto* terms = dynamic_cast<Game::Title::Title_TermsAndPrivacyAgreed*>(
        DRUV_UI::PopupManager::Instance()->FindRegistered(Game::Title::Title_TermsAndPrivacyAgreed::PopupName));
    ASSERT_NE(terms, nullptr);
    terms->OnAgreeClicked();
    ASSERT_TRUE(StepUntil([&] { return title->IsLoadingComplete(); }, 10.0));
    EXPECT_TRUE(H::GetTermsAndPrivacyAgreed());
}

TEST_F(TitleFlowTest, StoredGuestIdWhileSignedOutStopsAtTheAccountButton) {
    engine::Prefs::SetString("DRUV_UID", "someone-before");
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return ui->_accountObject->activeSelf(); }, 30.0));
    driver_->StepSeconds(3.0);
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.4f);
    EXPECT_FALSE(ui->_loadingTextObject->activeSelf());
    EXPECT_FALSE(title->IsLoadingComplete());
}

TEST_F(TitleFlowTest, ABlockedAccountSeesTheBanNoticeAndNothingAfter) {
    const std::string uid = SignIn();
    std::string shouted = uid;
    for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    PutDoc(BanCheckService::CollectionName, BanCheckService::DocumentName,
           FieldMap{{BanCheckService::FieldUids, Value::StringArray({"other", shouted})}});
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return PopupOpen(Game::Title::BanNotice::PopupName); }, 30.0));
    driver_->StepSeconds(3.0);
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.6f);
    EXPECT_FALSE(title->IsLoadingComplete());
    EXPECT_FALSE(ui->_loadingTextObject->activeSelf());
}

// A cloud that never answers stops no wait for ever: whether the start-up's own guest sign-in
// or the title's hangs, the account step ends within its limit on the network popup's retry.
// Once the cloud answers again, the retry reloads the title and the chain goes through.
TEST_F(TitleFlowTest, ACloudThatNeverAnswersEndsTheAccountStepAtTheRetryPopup) {
    using Game::Network::NetworkCheckPopup;
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();  // the guest service takes this test's cloud
    for (const bool startUpSignInRunning : {true, false}) {
        SCOPED_TRACE(startUpSignInRunning ? "the start-up sign-in hangs" : "the title's sign-in hangs");
        H::SetTermsAndPrivacyAgreed(true);
        cloud_->SetHang(true);
        if (startUpSignInRunning) login_->LoginAsGuest(nullptr);
        EXPECT_EQ(login_->IsBusy(), startUpSignInRunning);
        const double started = engine::Time::unscaledTime();
        StartTitle();
        auto retryPopup = [&]() -> NetworkCheckPopup* {
            TitleManager* t = engine::World::FindFirstObjectByType<TitleManager>();
            return t && t->networkCheckService ? t->networkCheckService->CurrentPopup() : nullptr;
        };
        ASSERT_TRUE(StepUntil([&] { return retryPopup() != nullptr; }, 60.0));
        // At most: the version check's 15 s, two bars of 2 s and the account step's limit.
        EXPECT_LE(engine::Time::unscaledTime() - started,
                  TitleManager::VersionWaitSeconds + 2 * title->stepDuration + TitleManager::AccountWaitSeconds + 1.0);
        EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.4f);
        EXPECT_FALSE(ui->_loadingTextObject->activeSelf());
        EXPECT_FALSE(title->IsLoadingComplete());
        EXPECT_TRUE(login_->IsBusy());
        driver_->StepSeconds(20.0);  // nothing else happens meanwhile
        EXPECT_FALSE(title->IsLoadingComplete());
        EXPECT_FALSE(login_->IsLoggedIn());

        cloud_->SetHang(false);
        ASSERT_TRUE(StepUntil([&] { return !login_->IsBusy(); }, 20.0));
        EXPECT_TRUE(login_->IsLoggedIn());
        const engine::Ref<TitleManager> first(title);
        retryPopup()->OnRetryButtonClick();
        ASSERT_TRUE(StepUntil([&] {
            TitleManager* t = engine::World::FindFirstObjectByType<TitleManager>();
            return !first.get() && t && t->IsLoadingComplete();
        }, 60.0));
        // Signed out again for the next case.
        login_->SetCurrentUid("");
        cloud_->Auth()->SignOut();
        engine::Prefs::DeleteKey("DRUV_UID");
    }
}

// A first start whose cloud refuses the guest sign-in stops at the account retry popup instead
// of starting the title over and over; its retry signs in again, and once the cloud answers the
// title starts over signed in.
TEST_F(TitleFlowTest, AFirstStartWhoseSignInFailsWaitsAtTheAccountRetryPopup) {
    using Game::Title::Title_AccountRetryPopup;
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    engine::Prefs::DeleteKey("DRUV_UID");
    H::SetTermsAndPrivacyAgreed(true);
    cloud_->SetUnavailable(true);
    StartTitle();
    const engine::Ref<TitleManager> first(title);
    // Each start of the title scene builds a new TitleManager.
    int titleStarts = 1;
    engine::Ref<TitleManager> seen(title);
    auto watch = [&] {
        TitleManager* t = engine::World::FindFirstObjectByType<TitleManager>();
        if (t && !seen.get()) {  // the one seen before is gone
            ++titleStarts;
            seen = engine::Ref<TitleManager>(t);
        }
    };
    auto popup = [&]() -> Title_AccountRetryPopup* {
        auto* p = DRUV_UI::PopupManager::Instance()
                      ? dynamic_cast<Title_AccountRetryPopup*>(
                            DRUV_UI::PopupManager::Instance()->FindRegistered(Title_AccountRetryPopup::PopupName))
                      : nullptr;
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return watch(), popup() != nullptr; }, 60.0));
    EXPECT_EQ(titleStarts, 1);
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.4f);
    EXPECT_FALSE(ui->_loadingTextObject->activeSelf());
    EXPECT_FALSE(ui->_accountObject->activeSelf());
    EXPECT_FALSE(popup()->IsChecking());
    ExpectTextsFitInEveryLanguage(*driver_, popup()->gameObject());
    // Two minutes on the popup, frame by frame (with real time for the network probe of any title
    // that would start meanwhile): the title is not started again.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        driver_->StepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        watch();
    }
    EXPECT_EQ(first.get(), title);
    EXPECT_EQ(titleStarts, 1);
    EXPECT_FALSE(login_->IsLoggedIn());

    // A retry while the cloud still refuses: busy while it runs, then waiting again.
    ASSERT_TRUE(driver_->Click("Button_Retry"));
    EXPECT_TRUE(popup()->IsChecking());
    ASSERT_TRUE(StepUntil([&] { return popup() && !popup()->IsChecking(); }, 20.0));
    EXPECT_EQ(first.get(), title);
    EXPECT_FALSE(login_->IsLoggedIn());

    cloud_->SetUnavailable(false);
    driver_->StepSeconds(1.0);  // past the button's guard against repeated clicks
    ASSERT_TRUE(driver_->Click("Button_Retry"));
    ASSERT_TRUE(StepUntil([&] {
        watch();
        TitleManager* t = engine::World::FindFirstObjectByType<TitleManager>();
        return !first.get() && t && t->IsLoadingComplete();
    }, 60.0));
    EXPECT_TRUE(login_->IsLoggedIn());
    EXPECT_EQ(titleStarts, 2);
}

// The guest-account button's sign-in has the same limit: a hanging cloud ends it at the retry
// popup instead of the loading text for ever.
TEST_F(TitleFlowTest, TheGuestAccountButtonAgainstAHangingCloudEndsAtTheRetryPopup) {
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    engine::Prefs::SetString("DRUV_UID", "someone-before");
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return ui->_accountObject->activeSelf(); }, 30.0));
    cloud_->SetHang(true);
    const double tapped = engine::Time::unscaledTime();
    title->OnGuestAccountCreateButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return title->networkCheckService->CurrentPopup() != nullptr; }, 30.0));
    EXPECT_LE(engine::Time::unscaledTime() - tapped, TitleManager::AccountWaitSeconds + 0.5);
    EXPECT_FALSE(ui->_loadingTextObject->activeSelf());
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.4f);
    cloud_->SetHang(false);
    ASSERT_TRUE(StepUntil([&] { return login_->IsLoggedIn(); }, 20.0));
}

// A new guest account's cloud document holds level 0: the lobby and the profile show level 1 with
// its 40 experience to go, and the profile's play time counts the time spent since the lobby.
TEST_F(TitleFlowTest, ANewAccountsProfileShowsLevelOneAndCountsItsPlayTime) {
    H::SetTermsAndPrivacyAgreed(true);
    H::SetHasReviewed(true);
    engine::Prefs::SetString("DRUV_UID", "someone-before");
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return ui->_accountObject->activeSelf(); }, 30.0));
    title->OnGuestAccountCreateButtonClicked();
    // The sign-in may start the title over (a slow cloud: the account step's retry): ask the
    // scene for its title each time rather than keep the first one.
    const auto current = [] { return engine::World::FindFirstObjectByType<TitleManager>(); };
    ASSERT_TRUE(StepUntil([&] { return current() && current()->IsLoadingComplete(); }, 30.0));
    ASSERT_TRUE(login_->IsLoggedIn());
    EXPECT_EQ(H::Load()->User.UserLevel, 0);  // restored from the new document
    ASSERT_TRUE(driver_->Click(current()->uiManager->_gameStartButtonObject.get()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == Game::OutGame::LobbySceneName; }));
    driver_->StepSeconds(125.0);  // two minutes and five seconds in the lobby
    auto* shell = engine::World::FindFirstObjectByType<Game::OutGame::OutGame_CommonUIManager>();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(driver_->Click(shell->profileButton->gameObject()));
    driver_->StepSeconds(0.5);
    auto* profile = engine::World::FindFirstObjectByType<DRUV::Profile::UserProfileUI>();
    ASSERT_NE(profile, nullptr);
    const auto shown = [](const auto& text) { return text->GetText()->text(); };
    EXPECT_EQ(shown(profile->_userLevelText), "1");
    EXPECT_EQ(shown(profile->_expText), "EXP 0/40");
    EXPECT_EQ(shown(profile->_playTimeText), "00:02:05");
    EXPECT_EQ(H::GetTotalPlayTime(), 125);
}

// A data folder that cannot hold the cloud's file: the game goes on without the cloud, signed
// out, and no popup says the network is down.
TEST_F(TitleFlowTest, WithoutACloudFileTheChainGoesOnSignedOut) {
    engine::cloud::CloudServices::Shutdown();
    cloud_.reset();
    admin_.reset();
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    const fs::path notAFolder = root_ / "plain-file";
    { std::ofstream(notAFolder) << "x"; }
    engine::AppPaths::SetDataDir(notAFolder / "data");
    engine::Prefs::Reload();
    engine::Prefs::SetString("DRUV_UID", "someone-before");  // kept in memory only
    H::DropCachedDatabase();
    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return PopupOpen(Game::Title::Title_TermsAndPrivacyAgreed::PopupName); }, 60.0));
    EXPECT_FLOAT_EQ(ui->TargetProgress(), 0.9f);
    EXPECT_FALSE(login_->IsLoggedIn());
    EXPECT_FALSE(ui->_accountObject->activeSelf());
    EXPECT_EQ(title->networkCheckService->CurrentPopup(), nullptr);
    EXPECT_EQ(title->networkCheckService->ProbesSent(), 0);
    EXPECT_TRUE(engine::cloud::CloudServices::EmbeddedOpenFailed());
}

// The whole program: the title's chain into the lobby, a run started from the lobby's button with
// the first run's tutorial skipped, its first wave fought until the party falls, the result popup's lobby button, and the result in the
// save file read back from disk.
TEST_F(TitleFlowTest, FromLaunchThroughTheLobbyIntoARunAndBackWithTheResultSaved) {
    using Game::InGame::InGameBattleScreenBuilder;
    using Game::InGame::InGamePhase;
    SignIn();
    H::SetTermsAndPrivacyAgreed(true);
    H::SetHasReviewed(true);
    InGameBattleScreenBuilder::RegisterTemplates();
    InGameBattleScreenBuilder::RegisterRunScene();
    const InGameBattleScreenBuilder::Parts& run = InGameBattleScreenBuilder::LoadedRun();
    const int plays = H::GetTotalPlayCount(), kills = H::GetTotalKilledEnemies();

    StartTitle();
    ASSERT_TRUE(StepUntil([&] { return title->IsLoadingComplete(); }, 30.0));
    ASSERT_TRUE(driver_->Click(ui->_gameStartButtonObject.get()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == Game::OutGame::LobbySceneName; }));
    driver_->StepFrames(3);
    auto* shell = engine::World::FindFirstObjectByType<Game::OutGame::OutGame_CommonUIManager>();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(driver_->Click(shell->startInGameButton->gameObject()));
    ASSERT_TRUE(StepUntil([&] { return engine::SceneManager::ActiveSceneName() == "InGame" && run.battleButton.get(); }));
    EXPECT_EQ(H::GetTotalPlayCount(), plays + 1);

    Game::InGame::InGamePhaseController* phase = run.board.phaseController.get();
    ASSERT_NE(phase, nullptr);
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == InGamePhase::Edit; }));
    driver_->StepFrames(3);
    // The first run opens the tutorial over the board; skipping it completes it.
    ASSERT_FALSE(H::IsTutorialCompleted());
    auto* tutorial = engine::World::FindFirstObjectByType<DRUV_UI::UI_TutorialPopup>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->gameObject()->activeSelf());
    EXPECT_FALSE(driver_->Click(run.battleButton->gameObject()));
    ASSERT_TRUE(driver_->Click(tutorial->skipButton->gameObject()));
    driver_->StepSeconds(0.5);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(H::IsTutorialCompleted());
    ASSERT_TRUE(driver_->Click(run.battleButton->gameObject()));
    ASSERT_TRUE(StepUntil([&] { return run.runRoot->RunState()->MonstersKilledCount > 0 || phase->CurrentPhase() != InGamePhase::Battle; }, 60.0));
    ASSERT_EQ(phase->CurrentPhase(), InGamePhase::Battle);
    const int runKills = run.runRoot->RunState()->MonstersKilledCount;
    EXPECT_GT(runKills, 0);
    run.sessionHost->HandleBattleFinished(Game::InGame::Battle::BattleEndReason::PartyWiped);
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == InGamePhase::RunResult; }));
    auto* result = engine::World::FindFirstObjectByType<Game::InGame::InGame_Result_Popup>();
    ASSERT_NE(result, nullptr);
    driver_->StepFrames(120);
    ASSERT_TRUE(driver_->Click(result->_goToOutGameButton->gameObject()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == Game::OutGame::LobbySceneName; }));
    driver_->StepFrames(3);
    EXPECT_NE(engine::World::FindFirstObjectByType<Game::OutGame::OutGame_CommonUIManager>(), nullptr);

    H::DropCachedDatabase();  // what the save file on disk holds
    EXPECT_EQ(H::GetTotalKilledEnemies(), kills + runKills);
    EXPECT_EQ(H::GetTotalPlayCount(), plays + 1);
}

}  // namespace
