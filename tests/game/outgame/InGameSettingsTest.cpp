#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/services/UI_TutorialPopup.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/settings/Setting_InGamePopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::OutGame::Setting_InGamePopup;
using Game::OutGame::SettingPrefs;

namespace {

// A run root that records what the popup asks of it.
class FakeRunRoot : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    Game::Core::InRunState state;
    std::vector<std::string> calls;
    Game::Core::InRunState* RunState() override { return &state; }
    void ExitRunToScene(const std::string& scene) override { calls.push_back("exit:" + scene); }
    void RestartRun() override { calls.push_back("restart"); }
    void ResumeRun() override { calls.push_back("resume"); }
};

class InGameSettingsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Prefs::DeleteAll();
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Prefs::DeleteAll();
        driver.reset();
        PlayerTest::TearDown();
    }
    Setting_InGamePopup* Open() {
        auto* popup = popups->OpenPopup<Setting_InGamePopup>(
            Setting_InGamePopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Setting_InGamePopup::PopupKey));
        driver->StepSeconds(0.5);
        return popup;
    }
    void Tap(DRUV_UI::UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->Click(button->gameObject()));
        driver->StepSeconds(0.5);
    }
    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
};

TEST_F(InGameSettingsTest, WithTheRunItShowsKillsLeavesAndResumes) {
    auto* root = engine::GameObject::Create("Run")->AddComponent<FakeRunRoot>();
    root->state.MonstersKilledCount = -3;
    Setting_InGamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_killCountText->GetText()->text(), "0");
    Tap(popup->_bgmButton.get());
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::BgmEnabled, -1), 0);
    EXPECT_TRUE(popup->_bgmButton->buttonCover->activeSelf());
    popups->ClosePopup(Setting_InGamePopup::PopupKey);
    driver->StepSeconds(0.5);
    EXPECT_EQ(root->calls, (std::vector<std::string>{"resume"}));

    root->state.MonstersKilledCount = 12;
    Open();
    EXPECT_EQ(popup->_killCountText->GetText()->text(), "12");
    EXPECT_FALSE(popup->IsBgmOn());  // the same stored key as the lobby's popup
    Tap(popup->_gameExitButton.get());
    driver->StepSeconds(0.5);
    EXPECT_EQ(root->calls, (std::vector<std::string>{"resume", "exit:OutGame", "resume"}));
    root->calls.clear();
    Open();
    Tap(popup->_replayTutorialButton.get());
    driver->StepSeconds(0.5);
    EXPECT_TRUE(popups->IsPopupOpen(DRUV_UI::UI_TutorialPopup::PopupKey));
    EXPECT_FALSE(popups->IsPopupOpen(Setting_InGamePopup::PopupKey));
}

TEST_F(InGameSettingsTest, WithoutTheRunItRestoresTheTimeScaleAndLoadsTheLobby) {
    Tavek_Data::GameDatabaseHelper::SetHasReviewed(true);
    Game::OutGame::RegisterLobbyScene();
    Setting_InGamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->SetPreviousTimeScale(2.0f);
    engine::Time::SetTimeScale(0.0f);
    popups->ClosePopup(Setting_InGamePopup::PopupKey);
    driver->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    Open();
    Tap(popup->_gameExitButton.get());
    driver->StepFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Game::OutGame::LobbySceneName);
}

}  // namespace
