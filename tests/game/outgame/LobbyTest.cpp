/*
 * Runs the lobby scene under a test driver with small hand-written data tables, and checks what
 * the player sees and what a run start hands over. Each test starts from a freshly loaded lobby,
 * presses its buttons or calls its handlers, steps simulated time, then reads back widgets, the
 * saved player data, the active scene and the pending bootstrap record. That record sits in a
 * relay outside the scene, so it is emptied before and after each test. Two tests swap the small
 * localization data for the full file to measure texts in several languages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/outgame/OutGameCommonPartyHeroSlotsView.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameManager.h"
#include "game/outgame/OutGameStageSelectView.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::Core::InGameSessionBootstrapRelay;
using Game::OutGame::OutGame_CommonUIManager;
using Game::OutGame::OutGameManager;
using Game::OutGame::OutGameMainPopupFlow;
using Game::OutGame::OutGameStageSelectView;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// Three heroes with an unlock cost of 0, one for each of the three party slots the tests fill or
// empty.
const char* kLobbyHeroes = R"([{"Id":1,"StringId":"Hero_01","UnlockHeroCost":0},{"Id":2,"StringId":"Hero_02","UnlockHeroCost":0},
    {"Id":3,"StringId":"Hero_03","UnlockHeroCost":0}])";
// Main stages 1..3 listed out of order, with types in other cases and spacing; two rows that are
// not main stages.
const char* kStages = R"([
    {"Id":3,"StringId":"Stage_03","Type":"MAIN","Stage_Name":"Stage_03_Name"},
    {"Id":1,"StringId":"Stage_01","Type":" main ","Stage_Name":"Stage_01_Name"},
    {"Id":2,"StringId":"Stage_02","Type":"Main","Stage_Name":"Stage_02_Name"},
    {"Id":9,"StringId":"Stage_Event","Type":"Mainline"},
    {"Id":8,"StringId":"Stage_Blank","Type":" "}])";
// The relics that the hand-over test places in the inventory; each has its row here under the same
// StringId.
const char* kLobbyRelics = R"([{"Id":1,"StringId":"Relic_12","Level":1},{"Id":2,"StringId":"Relic_11","Level":1},
    {"Id":3,"StringId":"Relic_07","Level":1}])";

// Fixture that brings the lobby up to its first frames and keeps raw pointers into it. The
// pointers belong to the loaded scene, so they are of no use once a test has moved on to another
// scene.
class LobbyTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The tables go in before the first Load and before the lobby is built, since the stage
        // list and the party are read from them.
        UseTables({{"HeroData", kLobbyHeroes}, {"StageData", kStages}, {"RelicData", kLobbyRelics}});
        ASSERT_NE(H::Load(), nullptr);
        H::SetHasReviewed(true);  // no review prompt over the lobby
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        Game::OutGame::RegisterLobbyScene();
        engine::SceneManager::RegisterScene("InGame", [] { engine::GameObject::Create("RunRoot"); });
        // Drops a record left by an earlier test; otherwise HasPending could be true with no start
        // pressed here.
        InGameSessionBootstrapRelay::ConsumePending();
        engine::SceneManager::LoadScene(Game::OutGame::LobbySceneName);
        // A few frames let the scene load and its components start before the shell is looked up.
        driver->StepFrames(3);
        shell = engine::World::FindFirstObjectByType<OutGame_CommonUIManager>();
        ASSERT_NE(shell, nullptr);
        stages = shell->_stageSelectView.get();
    }
    void TearDown() override {
        InGameSessionBootstrapRelay::ConsumePending();
        // The driver goes before the base class teardown, in the reverse order of SetUp.
        driver.reset();
        PlayerTest::TearDown();
    }
    void Click(DRUV_UI::UIButton* button) {
        // A failed ASSERT here leaves only this helper, so the calling test records the failure
        // and carries on with its next line.
        ASSERT_TRUE(driver->Click(button->gameObject()));
        // Gives the press time to be handled before the caller looks at the result.
        driver->StepSeconds(0.15);
    }
    std::string Toast() const {
        DRUV_UI::ToastMessage* toast = DRUV_UI::ToastMessage::Instance();
        // Yields an empty string when there is no toast or no text component, so a comparison with
        // an expected message fails instead of dereferencing null.
        return toast && toast->messageText->GetText() ? toast->messageText->GetText()->text() : "";
    }
    static std::string Localized(const char* key) { return DRUV_table::Locale::DLocalization::GetCurrentLanguageString(key); }
    // The button's own picture is drawn gray.
    static bool Grayed(DRUV_UI::UIButton* button) {
        auto* gray = button->GetComponent<DRUV_UI::GrayScaleUI>();
        auto* image = button->GetComponent<engine::Image>();
        // The gray material itself must be set: without that check, a missing material on both
        // sides would compare equal and count as gray.
        return gray && image && gray->grayScaleMaterial && image->material == gray->grayScaleMaterial;
    }

    std::unique_ptr<engine::TestDriver> driver;
    OutGame_CommonUIManager* shell = nullptr;
    OutGameStageSelectView* stages = nullptr;
};

// The stage card's number is the language's own text, and every shipped stage name fits the card
// beside its picture in every language.
TEST_F(LobbyTest, TheStageCardReadsInEveryLanguage) {
    // Replaces the test's localization file with the full one; the cache is then dropped so that
    // lookups read the new file.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    // Moves from stage 1 to stage 2, the number every expected text below contains.
    Click(stages->_nextButton.get());
    const struct {
        const char* language;
        const char* number;
    } cases[] = {{"KO", "스테이지 2"}, {"EN", "Stage 2"}, {"JA", "ステージ2"}, {"ZH-CN", "第2关"},
                 {"ZH-TW", "第2關"},   {"ES", "Fase 2"},  {"PT", "Fase 2"}};
    engine::Text* name = stages->_stageNameText->GetText();
    ASSERT_NE(name, nullptr);
    const engine::Vector2 box = name->rectTransform()->size();
    for (const auto& c : cases) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(c.language);
        driver->StepFrames(1);
        EXPECT_EQ(stages->_stageNumberText->GetText()->text(), c.number);
        // Covers five names although the stage table has three rows: each name is written straight
        // into the card's text, so no stage has to exist for it.
        for (int i = 1; i <= 5; ++i) {
            const std::string key = "Stage_0" + std::to_string(i) + "_Name";
            const std::string shown = DRUV_table::Locale::DLocalization::GetLanguageString(key, c.language);
            // An empty result or the key itself means the translation is missing, and measuring it
            // would prove nothing about the fit.
            ASSERT_FALSE(shown.empty() || shown == key) << c.language << " " << key;
            stages->_stageNameText->SetDisplayText(shown);
            driver->StepFrames(1);
            EXPECT_LE(name->preferredHeight(), box.y + 1.0f) << c.language << " \"" << shown << "\" is too tall";
            // Width matters only for text that may run past its box; wrapped text turns excess
            // width into extra lines, which the height check catches.
            if (name->horizontalOverflow() == engine::HorizontalWrapMode::Overflow) {
                EXPECT_LE(name->preferredWidth(), box.x + 1.0f) << c.language << " \"" << shown << "\" is too wide";
            }
        }
    }
    // The language is changed through a static call, not through the fixture, so it is put back
    // here.
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
}

TEST_F(LobbyTest, StageSelectorListsMainStagesByIdAndBrowsesLockedOnes) {
    ASSERT_EQ(stages->MainStages().size(), 3u);
    // The table lists Ids 3, 1, 2 and the view must give 1, 2, 3; "Mainline" and the blank type
    // must not count as main.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stages->MainStages()[i]->Id, static_cast<int>(i) + 1);
    EXPECT_EQ(stages->SelectedIndex(), 0);  // nothing entered yet: the highest unlocked, stage 1
    EXPECT_EQ(stages->_stageNumberText->GetText()->text(),
              DRUV_table::Localization::BaseTextFont::ComposeText(Localized(OutGameStageSelectView::StageNumberKey), "1"));
    EXPECT_FALSE(stages->_prevButton->interactable);
    DRUV_UI::UIButton* start = shell->startInGameButton.get();
    EXPECT_FALSE(Grayed(start));
    Click(stages->_nextButton.get());
    EXPECT_EQ(stages->SelectedIndex(), 1);
    EXPECT_FALSE(stages->IsSelectedStageUnlocked());
    EXPECT_TRUE(stages->_stageButton->buttonCover->activeSelf());
    EXPECT_TRUE(Grayed(start));  // a locked stage: the start looks disabled, and still says why when pressed
    EXPECT_TRUE(start->interactable);
    Click(stages->_prevButton.get());
    EXPECT_FALSE(Grayed(start));
    Click(stages->_nextButton.get());
    Click(stages->_nextButton.get());
    EXPECT_EQ(stages->SelectedIndex(), 2);
    EXPECT_FALSE(stages->_nextButton->interactable);
    // Calls the handler directly, because the button is no longer interactable at the last index.
    stages->HandleNextClicked();  // past the last: nothing
    EXPECT_EQ(stages->SelectedIndex(), 2);

    // A locked stage refuses the run start with the stage toast and records nothing.
    const int plays = H::GetTotalPlayCount();
    // Stage 3 is still selected here, at index 2, and is locked.
    Click(shell->startInGameButton.get());
    EXPECT_EQ(Toast(), Localized("Toast_Common_StageUnlook"));
    EXPECT_EQ(H::GetTotalPlayCount(), plays);
    EXPECT_FALSE(InGameSessionBootstrapRelay::HasPending());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Game::OutGame::LobbySceneName);
}

TEST_F(LobbyTest, RunStartBuildsTheHandOverRecordAndLoadsTheRun) {
    // Only slot 2 holds a hero; Relic_12 and Relic_11 are owned (one stored at level 0).
    H::SetOutGamePartyHero(0, "", 0);
    H::SetOutGamePartyHero(1, "", 0);
    H::SetOutGamePartyHero(2, "Hero_03", 0);
    auto db = H::Load();
    db->Inventory.Relics["Relic_12"] = {true, 2};
    db->Inventory.Relics["Relic_11"] = {true, 0};
    // Not owned but stored at level 3: ownership decides, so this relic stays out and two
    // snapshots remain.
    db->Inventory.Relics["Relic_07"] = {false, 3};
    const auto record = OutGameManager::Instance()->BuildCurrentSessionBootstrap();
    EXPECT_EQ(record->HeroStringIds, (std::vector<std::string>{"", "", "Hero_03"}));
    // Empty slots keep their place with level 0, so the hero's index in the list is still its slot
    // number, while the filled slot reports 1.
    EXPECT_EQ(record->HeroSoulLevels, (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(record->RelicSnapshots.size(), 2u);
    // A stored level of 0 on an owned relic is handed over as 1.
    EXPECT_EQ(record->GetRelicLevel("Relic_11"), 1);
    EXPECT_EQ(record->BaseMaxChainLength, 5);
    EXPECT_EQ(record->StartingAbilitySoulRarity, "Common");
    EXPECT_EQ(record->LayoutLockSlotCount, -1);
    EXPECT_EQ(record->StageStringId, "Stage_01");
    EXPECT_TRUE(record->IsValid());

    // Read after the record was built by hand, so the increase of one below belongs to the button
    // press.
    const int plays = H::GetTotalPlayCount();
    Click(shell->startInGameButton.get());
    driver->StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "InGame");
    // Has to hold before the next line, which takes the record and dereferences it.
    ASSERT_TRUE(InGameSessionBootstrapRelay::HasPending());
    const auto handed = InGameSessionBootstrapRelay::ConsumePending();
    EXPECT_EQ(handed->HeroStringIds[2], "Hero_03");
    EXPECT_EQ(H::GetTotalPlayCount(), plays + 1);
    EXPECT_EQ(H::GetLastEnteredMainStageStringId(), "Stage_01");
}

TEST_F(LobbyTest, AnEmptyPartyCannotStart) {
    // Clears all three slots, as one remaining hero would be enough to start, as the hand-over
    // test shows.
    for (int i = 0; i < 3; ++i) H::SetOutGamePartyHero(i, "", 0);
    Click(shell->startInGameButton.get());
    EXPECT_EQ(Toast(), Localized("Outgame_Toast_MinHeroRequired"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Game::OutGame::LobbySceneName);
    // An empty party slot opens the hero roster.
    shell->_commonPartyHeroSlots->HandleSlotClicked(0);
    driver->StepSeconds(0.5);
    EXPECT_TRUE(DRUV_UI::PopupManager::Instance()->IsPopupOpen(OutGameMainPopupFlow::HeroMainPopupKey));
}

TEST_F(LobbyTest, MainTabsKeepOneMainPopupOpen) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    Click(shell->heroMainButton.get());
    driver->StepSeconds(0.5);
    EXPECT_TRUE(popups->IsPopupOpen(OutGameMainPopupFlow::HeroMainPopupKey));
    EXPECT_TRUE(shell->heroMainButton->buttonSelected->activeSelf());
    EXPECT_FALSE(shell->settingButton->gameObject()->activeInHierarchy());  // side row hidden while open
    // Hero then relic while the roster is still closing: only the relic collection opens.
    shell->OpenShopMainPopup();
    // No frame is stepped between the two requests, so this one arrives before the first has had
    // time to play out.
    shell->OpenRelicMainPopup();
    driver->StepSeconds(0.6);
    EXPECT_FALSE(popups->IsPopupOpen(OutGameMainPopupFlow::HeroMainPopupKey));
    EXPECT_TRUE(popups->IsPopupOpen(OutGameMainPopupFlow::RelicMainPopupKey));
    EXPECT_FALSE(shell->heroMainButton->buttonSelected->activeSelf());
    EXPECT_TRUE(shell->relicMainButton->buttonSelected->activeSelf());
    popups->ClosePopup(OutGameMainPopupFlow::RelicMainPopupKey);
    driver->StepSeconds(0.6);
    EXPECT_TRUE(shell->settingButton->gameObject()->activeInHierarchy());
}

// A red dot is one registration: the lobby shows it after any save of the player data and hides
// it again when a popup closes, with no call from the code that changed what it shows.
TEST_F(LobbyTest, ARegisteredRedDotFollowsSavesAndClosedPopups) {
    DRUV_UI::UIButton* ranking = shell->rankingButton.get();
    bool shows = false;
    // The condition reads a local by reference, so the test can flip the answer without the lobby
    // being told.
    shell->redDots.Add(ranking, [&shows] { return shows; });
    EXPECT_FALSE(ranking->objRedDot->activeSelf());
    shows = true;
    // The save is the only thing that happens between the flip and the check, so it must be what
    // refreshes the dot.
    H::Save(H::Load(), false, false);
    EXPECT_TRUE(ranking->objRedDot->activeSelf());
    shows = false;
    Click(shell->settingButton.get());
    driver->StepSeconds(0.5);
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    ASSERT_TRUE(popups->IsPopupOpen("UI_Setting_Default"));
    // The condition is already false, yet the dot stays: opening a popup does not re-evaluate it,
    // closing one does.
    EXPECT_TRUE(ranking->objRedDot->activeSelf());
    popups->ClosePopup("UI_Setting_Default");
    driver->StepSeconds(0.5);
    EXPECT_FALSE(ranking->objRedDot->activeSelf());
}

// The side buttons sit in one row centred under the top bar, evenly spaced.
TEST_F(LobbyTest, SideButtonsFormOneCentredRow) {
    const DRUV_UI::UIButton* row[] = {shell->settingButton.get(), shell->profileButton.get(), shell->rankingButton.get(),
                                      shell->mailButton.get(), shell->missionButton.get()};
    const float centre = static_cast<engine::RectTransform*>(row[2]->transform()->parent())->WorldCenter().x;
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 at = static_cast<engine::RectTransform*>(row[i]->transform())->WorldCenter();
        // Offsets are counted from the middle button: -416, -208, 0, 208 and 416 for i from 0 to
        // 4.
        EXPECT_NEAR(at.x - centre, 208.0f * (i - 2), 0.01f) << i;
    }
}

TEST_F(LobbyTest, LobbyTextsFitInEveryLanguage) {
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    // Fills the party slots again so that their texts come from the localization file just
    // written.
    shell->RefreshCommonPartyHeroSlots();
    driver->StepSeconds(0.5);
    // The lobby's screen canvas: side buttons, stage card, party and tabs, with the top bar.
    ExpectTextsFitInEveryLanguage(*driver, shell->settingButton->transform()->root()->gameObject());
    // Drops the full texts loaded for this test, so they do not linger in the static cache.
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

}  // namespace
