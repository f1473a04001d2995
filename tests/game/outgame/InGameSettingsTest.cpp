/*
 * Tests the settings popup of a run, first on its own and then on the full run screen. The first
 * fixture opens the popup with or without a fake run root in the world: with one, leaving and
 * resuming go through it, and without one the popup restores the time scale and loads the lobby
 * itself. The second fixture loads the run scene and clicks its buttons, to check how pause,
 * speed, tutorial and held tooltips work with the popup. Time scale and stored preferences outlive
 * a test, so the fixtures put back what they touch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/settings/Setting_InGamePopup.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/InGame_CommonUIManager.h"
#include "game/data/HeroData.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/view/InGameEquippedItemBarView.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::OutGame::Setting_InGamePopup;
using Game::OutGame::SettingPrefs;

namespace {

// A run root that records what the popup asks of it.
class FakeRunRoot : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    // Tests write here directly, for example the kill count, before they open the popup, which
    // reads it through RunState().
    Game::Core::InRunState state;
    // The requests are kept in the order in which they came, so a test can check the sequence as
    // well as the presence of a call.
    std::vector<std::string> calls;
    Game::Core::InRunState* RunState() override { return &state; }
    // Records the scene name without loading anything, so the popup stays available for the next
    // steps of the test.
    void ExitRunToScene(const std::string& scene) override { calls.push_back("exit:" + scene); }
    void RestartRun() override { calls.push_back("restart"); }
    void ResumeRun() override { calls.push_back("resume"); }
};

// Offers the popup manager and canvases but no run. A test that wants one creates a FakeRunRoot in
// the world; the popup is not handed it and has to find it.
class InGameSettingsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Settings such as the music switch are stored preferences, so a value left over from
        // before would change the starting state of the popup.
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
        // Tests here set the scale to 0 and 2, and it is global, so it goes back to 1 before the
        // next test.
        engine::Time::SetTimeScale(1.0f);
        engine::Prefs::DeleteAll();
        driver.reset();
        PlayerTest::TearDown();
    }
    // Can return null if the popup does not open, so the first use in a test asserts on it. The
    // half second lets the opening pass before something is tapped.
    Setting_InGamePopup* Open() {
        auto* popup = popups->OpenPopup<Setting_InGamePopup>(
            Setting_InGamePopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Setting_InGamePopup::PopupKey));
        driver->StepSeconds(0.5);
        return popup;
    }
    // Being a void function, it can use ASSERT macros, but these leave just the helper: after a
    // failure the calling test still goes on. The wait afterwards covers a popup that closes or
    // opens because of the tap.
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
    // An impossible negative count has to be shown as 0.
    root->state.MonstersKilledCount = -3;
    Setting_InGamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_killCountText->GetText()->text(), "0");
    Tap(popup->_bgmButton.get());
    // The default of -1 tells a preference that was never written from one stored as off, which is
    // 0. The button's cover is the visible sign of off.
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::BgmEnabled, -1), 0);
    EXPECT_TRUE(popup->_bgmButton->buttonCover->activeSelf());
    popups->ClosePopup(Setting_InGamePopup::PopupKey);
    driver->StepSeconds(0.5);
    // Closing is what resumes the run, whichever way the popup was closed.
    EXPECT_EQ(root->calls, (std::vector<std::string>{"resume"}));

    root->state.MonstersKilledCount = 12;
    // The result is not taken, because the manager brings back the same popup object, and the
    // pointer from the first opening stays in use. The new kill count shows that its content is
    // refreshed on opening.
    Open();
    EXPECT_EQ(popup->_killCountText->GetText()->text(), "12");
    EXPECT_FALSE(popup->IsBgmOn());  // the same stored key as the lobby's popup
    Tap(popup->_gameExitButton.get());
    driver->StepSeconds(0.5);
    // The exit is requested first and the resume follows from the popup's closing. The first entry
    // is still the one from the earlier close.
    EXPECT_EQ(root->calls, (std::vector<std::string>{"resume", "exit:OutGame", "resume"}));
    root->calls.clear();
    Open();
    Tap(popup->_replayTutorialButton.get());
    driver->StepSeconds(0.5);
    // Replaying the tutorial swaps the popups: the tutorial opens and the settings do not stay
    // open beneath it.
    EXPECT_TRUE(popups->IsPopupOpen(DRUV_UI::UI_TutorialPopup::PopupKey));
    EXPECT_FALSE(popups->IsPopupOpen(Setting_InGamePopup::PopupKey));
}

TEST_F(InGameSettingsTest, WithoutTheRunItRestoresTheTimeScaleAndLoadsTheLobby) {
    Tavek_Data::GameDatabaseHelper::SetHasReviewed(true);
    // The lobby scene has to be registered before the exit button can load it by name.
    Game::OutGame::RegisterLobbyScene();
    Setting_InGamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // With no run root to resume, the popup falls back on a remembered scale. It is set to 2 here,
    // unlike the default of 1, so that a plain reset to 1 would fail the check below.
    popup->SetPreviousTimeScale(2.0f);
    engine::Time::SetTimeScale(0.0f);
    popups->ClosePopup(Setting_InGamePopup::PopupKey);
    driver->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    Open();
    Tap(popup->_gameExitButton.get());
    // The scene change is not immediate, so a few frames pass before the active scene is read.
    driver->StepFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Game::OutGame::LobbySceneName);
}

// The run screen's own controls with the real popups: the first run opens the tutorial; the
// settings button pauses the run under the popup with the speed it met, and closing resumes it.
class RunScreenSettingsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The run scene needs the full test assets in place of the base fixture's root. The old
        // root is remembered because the setting is global.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        // No popup manager is made here, unlike in the fixture above; the tests use the one that
        // is there once the run scene is loaded.
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    }
    void TearDown() override {
        // The parts refer to objects of the run scene, so they are let go before the driver and
        // the world are taken down.
        run = {};
        driver.reset();
        engine::World::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Resources::SetRoot(previousRoot);
        PlayerTest::TearDown();
    }
    // Loads the run from a hand-made record. The two hero lists belong together by position, so
    // they need the same length. The tutorial flag must be set before this call, since the run
    // decides on opening the tutorial as it starts.
    void BuildRun() {
        auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->HeroSoulLevels = {1, 1, 1};
        // A fixed seed, so that what the run draws from it does not differ between test
        // executions.
        record->RunSeed = 5;
        record->StageStringId = "Stage_01";
        run = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(record);
        driver->StepFrames(3);
    }
    // Looks the manager up on each call and so must be used after BuildRun.
    DRUV_UI::PopupManager* Popups() { return DRUV_UI::PopupManager::Instance(); }

    std::filesystem::path previousRoot;
    std::unique_ptr<engine::TestDriver> driver;
    Game::InGame::InGameBattleScreenBuilder::Parts run;
};

TEST_F(RunScreenSettingsTest, FirstRunTutorialThenTheSettingsButtonPausesAndResumes) {
    using Game::InGame::InGamePhase;
    ASSERT_FALSE(Tavek_Data::GameDatabaseHelper::IsTutorialCompleted());
    BuildRun();
    ASSERT_TRUE(Popups()->IsPopupOpen(DRUV_UI::UI_TutorialPopup::PopupKey));
    auto* tutorial = dynamic_cast<DRUV_UI::UI_TutorialPopup*>(Popups()->FindRegistered(DRUV_UI::UI_TutorialPopup::PopupKey));
    ASSERT_NE(tutorial, nullptr);
    // The tutorial lies over the run's controls, so it is skipped before the speed and settings
    // buttons are clicked.
    ASSERT_TRUE(driver->Click(tutorial->skipButton->gameObject()));
    driver->StepSeconds(0.5);
    EXPECT_FALSE(Popups()->IsPopupOpen(DRUV_UI::UI_TutorialPopup::PopupKey));

    Game::InGame::InGameManager& root = *run.runRoot;
    // Fast speed is switched on first so that the scale to restore is 2 and not the usual 1.
    ASSERT_TRUE(driver->Click(run.speedButton->gameObject()));
    ASSERT_TRUE(run.commonUi->IsFastSpeed());
    ASSERT_TRUE(driver->Click(run.settingButton->gameObject()));
    driver->StepSeconds(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpen(Setting_InGamePopup::PopupKey));
    auto* popup = dynamic_cast<Setting_InGamePopup*>(Popups()->FindRegistered(Setting_InGamePopup::PopupKey));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(root.IsGamePaused());
    // The pause is a time scale of 0, while the popup keeps the 2 it met. The speed button is
    // locked meanwhile, as a change of speed would otherwise set the clock going under the popup.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(popup->_prevTimeScale, 2.0f);
    EXPECT_FALSE(run.speedButton->interactable);
    // If this call took the current scale again, it would remember 0, and closing would leave the
    // run standing. The 2.0 expected after closing rules that out.
    run.commonUi->OpenSettingPopup();  // a second tap while it is open changes nothing
    Popups()->ClosePopup(Setting_InGamePopup::PopupKey);
    driver->StepSeconds(0.5);
    EXPECT_FALSE(root.IsGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(run.speedButton->interactable);
    EXPECT_TRUE(run.commonUi->IsFastSpeed());

    // Over the result's pause the popup does not open: its close would end a pause it did not make.
    ASSERT_TRUE(run.board.phaseController->TryEnterPhase(InGamePhase::Battle));
    ASSERT_TRUE(run.board.phaseController->TryEnterPhase(InGamePhase::RunResult));
    ASSERT_TRUE(root.IsGamePaused());
    run.commonUi->OpenSettingPopup();
    EXPECT_FALSE(Popups()->IsPopupOpen(Setting_InGamePopup::PopupKey));
    EXPECT_TRUE(root.IsGamePaused());
}

TEST_F(RunScreenSettingsTest, ACompletedTutorialIsNotShownAgain) {
    Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
    BuildRun();
    EXPECT_FALSE(Popups()->IsPopupOpen(DRUV_UI::UI_TutorialPopup::PopupKey));
    // The click landing shows that no popup lies over the run's controls.
    EXPECT_TRUE(driver->Click(run.battleButton->gameObject()));
}

// Holding an equipped item's slot, or a hero on the board, shows its tooltip; the pause popup
// opening over it closes it.
TEST_F(RunScreenSettingsTest, HeldItemsAndSoulsShowTheirTooltipUntilThePausePopupOpens) {
    using Game::InGame::SoulBoard::SoulBoardSoulTooltipPressTrigger;
    // Without this the tutorial would open over the board and take the presses meant for the
    // slots.
    Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
    BuildRun();
    Game::InGame::SoulBoard::SoulBoardRuntime& board = *run.board.runtime;
    ASSERT_TRUE(board.TryEquipItem("Item_04"));
    ASSERT_TRUE(board.TryEquipItem("Item_10"));
    // Gives the item bar time to show the two items. They fill its slots in the order they were
    // equipped, which the cases below rely on.
    driver->StepFrames(2);
    Game::InGame::SoulBoard::SoulBoardSoulTooltipView& tooltip = *run.board.soulTooltip;
    const auto text = [](const engine::Ref<DRUV_table::Localization::BaseTextFont>& t) { return t->GetText()->text(); };
    const auto localized = [](const std::string& key) { return DRUV_table::Locale::DLocalization::GetCurrentLanguageString(key); };

    // The hero nearest the top of the board, pressed like the item slots.
    engine::GameObject* heroSlot = nullptr;
    std::string heroId;
    Game::InGame::SoulBoard::SoulBoardGrid* grid = board.Grid();
    // Walks the sockets from 0 and takes the first one that holds a hero and has a view with a
    // button.
    for (int socket = 0; socket < grid->SocketCount(); ++socket) {
        Game::InGame::SoulBoard::SoulBoardSlotView* view = nullptr;
        // The order of the conditions counts: TryGetSlotView fills in the view, and only after it
        // has succeeded may the view's button be asked for.
        if (!Game::InGame::SoulBoard::SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(socket)) ||
            !run.board.panel->TryGetSlotView(socket, view) || !view->SlotButton())
            continue;
        heroSlot = view->SlotButton()->gameObject();
        heroId = grid->GetOccupantSoulStringId(socket);
        break;
    }
    ASSERT_NE(heroSlot, nullptr);
    // The tooltip of a hero is headed by its buff and not by its own name, so the expected title
    // comes from the hero's table row.
    const auto heroRow = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::HeroData>(heroId);
    ASSERT_NE(heroRow, nullptr);

    const struct {
        engine::GameObject* pressed;
        std::string title;
        std::string content;  // empty: only checked to be non-empty
    } cases[] = {
        {run.itemBar->Slots()[0]->gameObject(), localized("Item_04_Name"), localized("Item_04_Desc")},
        {run.itemBar->Slots()[1]->gameObject(), localized("Item_10_Name"), localized("Item_10_Desc")},
        {heroSlot, localized(heroRow->Buff_Name), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Guards the comparison below: an empty expected title would match an empty tooltip.
        ASSERT_FALSE(c.title.empty());
        // The pointer is pressed and held by hand, since a Click would release at once and leave
        // no time to look at the tooltip.
        const engine::Vector2 at = driver->ScreenCenterOf(c.pressed);
        driver->PointerDown(at);
        driver->StepFrames(2);
        ASSERT_TRUE(tooltip.IsShown());
        EXPECT_EQ(text(tooltip._titleText), c.title);
        if (c.content.empty()) EXPECT_FALSE(text(tooltip._contentText).empty());
        else EXPECT_EQ(text(tooltip._contentText), c.content);
        driver->PointerUp(at);
        driver->StepFrames(2);
        // The pointer is released before this click, as the settings button needs a press of its
        // own.
        ASSERT_TRUE(driver->Click(run.settingButton->gameObject()));
        driver->StepSeconds(0.5);
        ASSERT_TRUE(Popups()->IsPopupOpen(Setting_InGamePopup::PopupKey));
        EXPECT_FALSE(tooltip.IsShown());
        // Besides the visible tooltip, the press trigger keeps a static note of an active one.
        // Both must be cleared, or the next press would start from a stale state.
        EXPECT_FALSE(SoulBoardSoulTooltipPressTrigger::HasActiveTooltip());
        Popups()->ClosePopup(Setting_InGamePopup::PopupKey);
        driver->StepSeconds(0.5);
        // Closing the popup must not bring the tooltip back.
        EXPECT_FALSE(tooltip.IsShown());
    }
}

TEST_F(InGameSettingsTest, TextsFitInEveryLanguage) {
    // Puts the full localization file in place of the fixture's texts; the cache has to be dropped
    // for it to be read, and dropped again at the end so that later tests load their own.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    auto* root = engine::GameObject::Create("Run")->AddComponent<FakeRunRoot>();
    // Four digits make the kill count a wide text, which is the harder case for fitting.
    root->state.MonstersKilledCount = 1234;
    Setting_InGamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, popup->gameObject());
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

}  // namespace
