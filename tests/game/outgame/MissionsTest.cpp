/*
 * Runs the mission list, the claim rules and the mission popup on a small quest table. Each test
 * starts with the tables in place, the player data loaded and the mission manager created. Kills
 * added to the player data make steps claimable, and a claim pays the reward and moves the chain
 * on to its next step. The popup tests open the real popup and read its slots, which are replaced
 * after a claim, so slots have to be fetched again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/QuestTable.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/outgame/mission/MissionPopup.h"
#include "game/outgame/mission/MissionService.h"
#include "game/outgame/mission/MissionSlot.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::Mission::MissionManager;
using Game::Mission::MissionPopup;
using Game::Mission::MissionService;
using H = Tavek_Data::GameDatabaseHelper;
using R = MissionService::ClaimResult;

namespace {

// A kill chain of three steps (the second a daily step of the same chain, the third paying a type
// that is not a currency), a level chain first by priority, and rows that are not main missions.
const char* kQuests = R"([
    {"Id":1,"StringId":"Kill_1","Category":"Main","QuestType":"MonsterKill","Count":1,"TargetValue":100,"RewardType":"coin","RewardAmount":50,"Priority":5,"IsActive":true},
    {"Id":3,"StringId":"Kill_3","Category":"","QuestType":"MonsterKill","Count":3,"TargetValue":300,"RewardType":"Stamina","RewardAmount":10,"Priority":5,"IsActive":true},
    {"Id":2,"StringId":"Kill_2","Category":"Daily","QuestType":"MonsterKill","Count":2,"TargetValue":200,"RewardType":"GEM","RewardAmount":5,"Priority":5,"IsActive":true},
    {"Id":4,"StringId":"Level_1","Category":"Main","QuestType":"LevelReach","Count":1,"TargetValue":1,"RewardType":"Coin","RewardAmount":30,"Priority":1,"IsActive":true,"LocalizationKey":"Quest_Level_Title"},
    {"Id":5,"StringId":"Lower","Category":"main","QuestType":"TotalClear","Count":1,"TargetValue":1,"IsActive":true},
    {"Id":6,"StringId":"Off","Category":"Main","QuestType":"TotalClear","Count":1,"TargetValue":1,"IsActive":false},
    {"Id":7,"StringId":"Stage_1","Category":"Stage","QuestType":"Stage_01","Count":1,"TargetValue":3,"IsActive":true}])";
const char* kResources = R"([{"Id":1,"StringId":"Coin","SpriteAtlas":"UI_Atlas","IconPath":"G_01_Coin","Name":"Resource_Coin_Name","Desc":"Resource_Coin_Desc"}])";

class MissionsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The tables go in before the load and before the manager is created, so both work on the
        // small rows above.
        UseTables({{"QuestTable", kQuests}, {"ResourcePathTable", kResources}});
        ASSERT_NE(H::Load(), nullptr);
        MissionManager::AutoCreate();
        manager = MissionManager::Instance();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // manager without a check of their own.
        ASSERT_NE(manager, nullptr);
    }
    // The empty category applies no filter, and the manager's order is kept. That is why the tests
    // can expect the level chain at index 0 and the kill chain at index 1.
    std::vector<std::string> VisibleIds() {
        std::vector<std::string> ids;
        for (const auto& m : manager->GetMainMissions("")) ids.push_back(m->StringId);
        return ids;
    }
    // The mission popup on a screen of its own, as the lobby opens it.
    static MissionPopup* OpenPopup(DRUV_UI::PopupManager*& popups) {
        // Templates, event system and canvases are all set up before the popup is opened. The
        // manager is handed back through the parameter, since a caller may need to ask it about
        // other popups.
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        return popups->OpenPopup<MissionPopup>(MissionPopup::PopupKey,
                                               DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, MissionPopup::PopupKey));
    }
    MissionManager* manager = nullptr;
};

TEST_F(MissionsTest, ChainsShowTheirFirstUnclaimedStepByPriority) {
    // Level_1 has priority 1 and Kill_1 has 5, so the level chain leads. Kill_2 and Kill_3 stay
    // hidden behind the unclaimed Kill_1.
    EXPECT_EQ(VisibleIds(), (std::vector<std::string>{"Level_1", "Kill_1"}));
    EXPECT_EQ(manager->GetMission("Lower"), nullptr);  // "main" in lower case is not a main mission
    EXPECT_EQ(manager->GetMission("Off"), nullptr);
    EXPECT_EQ(manager->GetStageMissions("Stage_01").size(), 1u);
    EXPECT_TRUE(manager->GetStageMissions("Stage_09").empty());
    // Kill_2 is found here although Kill_1 is still unclaimed, so the category filter is applied
    // before the first open step of a chain is picked.
    EXPECT_EQ(manager->GetMainMissions("Daily").size(), 1u);
    EXPECT_EQ(manager->GetMainMissions("Main").size(), 2u);  // an empty category counts as main
    EXPECT_TRUE(manager->HasClaimableMainMission());         // level 1 reached
}

TEST_F(MissionsTest, ClaimsPayOnceAndAdvanceTheChain) {
    manager->EnsureInitialized();  // what its first frame does
    // Looks the mission up anew on each call. The raw pointer outlives the temporary returned by
    // the lookup, so it relies on the manager keeping the mission.
    const auto step = [this](const char* id) { return manager->GetMission(id).get(); };
    const int coin = H::GetCoin(), gem = H::GetGem();
    // One kill short of the target of 100, to test the edge.
    H::AddTotalKilledEnemies(99);
    EXPECT_EQ(MissionService::TryClaim(step("Kill_1")), R::NotCompleted);
    // The total is now exactly 100, and reaching the target is enough.
    H::AddTotalKilledEnemies(1);
    EXPECT_EQ(MissionService::TryClaim(step("Kill_1")), R::Success);
    EXPECT_EQ(H::GetCoin(), coin + 50);  // "coin" in any case pays coins
    EXPECT_EQ(MissionService::TryClaim(step("Kill_1")), R::AlreadyClaimed);
    EXPECT_EQ(H::GetCoin(), coin + 50);
    EXPECT_EQ(VisibleIds()[1], "Kill_2");
    EXPECT_EQ(MissionService::TryClaim(nullptr), R::InvalidMission);

    // The total becomes 100 + 300 = 400, past the targets of both Kill_2 (200) and Kill_3 (300).
    // Kill_3 is then claimed directly, with Kill_2 skipped.
    H::AddTotalKilledEnemies(300);
    EXPECT_EQ(MissionService::TryClaim(step("Kill_3")), R::Success);  // pays nothing, still claimed
    // The skipped Kill_2 would have paid 5 gems. It counts as claimed from here on, but its reward
    // is not paid.
    EXPECT_EQ(H::GetGem(), gem);
    EXPECT_TRUE(MissionService::IsMissionClaimed(step("Kill_2")));   // the record keeps only the highest count
    EXPECT_EQ(VisibleIds()[1], "Kill_3");                            // all claimed: the last step stays
    EXPECT_EQ(MissionService::GetMissionProgress("Kill_3"), 400);
    // Reads the save file back from disk: the coins must have been written by the claims, as the
    // test itself saves nothing.
    auto stored = DRUV_SaveSystem::Runtime::Core::SaveSystem::Parse(ReadText(SavePath()));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Currency.Coin, coin + 50);
}

TEST_F(MissionsTest, PopupClaimsFromItsRowsAndRebuildsTheList) {
    engine::TestDriver driver(1080, 1920);
    DRUV_UI::PopupManager* popups = nullptr;
    MissionPopup* popup = OpenPopup(popups);
    ASSERT_NE(popup, nullptr);
    driver.StepSeconds(0.5);
    // The slots follow the order of the mission list: the level step first, then the kill step.
    ASSERT_EQ(popup->ActiveSlots().size(), 2u);
    Game::Mission::MissionSlot* level = popup->ActiveSlots()[0].get();
    Game::Mission::MissionSlot* kills = popup->ActiveSlots()[1].get();
    EXPECT_EQ(level->_stateText->GetTranslationKey(), "Common_Get");
    EXPECT_TRUE(level->_claimButton->interactable);
    EXPECT_TRUE(level->_rewardIcon->enabled());  // "Coin" has a resource row
    EXPECT_EQ(kills->_titleText->GetText()->text(), "Mission_Kill_1");  // no title key
    EXPECT_EQ(kills->_progressText->GetText()->text(), "0 / 100");
    EXPECT_FALSE(kills->_claimButton->interactable);
    EXPECT_EQ(kills->_stateText->GetTranslationKey(), "Common_Reward");

    const int coin = H::GetCoin();
    // The claim goes through a click on the button, so the wiring from button to service to reward
    // popup is tested as well.
    ASSERT_TRUE(driver.Click(level->_claimButton->gameObject()));
    driver.StepSeconds(0.3);
    EXPECT_EQ(H::GetCoin(), coin + 30);
    EXPECT_TRUE(popups->IsPopupOpen(DRUV_UI::Reward_Popup::PopupName));
    ASSERT_EQ(popup->ActiveSlots().size(), 2u);  // rebuilt: the level chain keeps its claimed last step
    // The claim rebuilt the list, so the slot is fetched again and the earlier slot pointers are
    // no longer used.
    Game::Mission::MissionSlot* done = popup->ActiveSlots()[0].get();
    EXPECT_TRUE(done->_completeObject->activeSelf());
    EXPECT_FALSE(done->_claimButton->gameObject()->activeSelf());
    // The level step is claimed and the kill step stands at 0 of 100, so nothing is left to claim.
    EXPECT_FALSE(manager->HasClaimableMainMission());
}

TEST_F(MissionsTest, PopupTextsFitInEveryLanguage) {
    // Copies the full set of texts into the test's own assets and drops the cached ones, before
    // the popup is built, so that its labels are measured with real translations.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    engine::TestDriver driver(1080, 1920);
    DRUV_UI::PopupManager* popups = nullptr;
    MissionPopup* popup = OpenPopup(popups);
    ASSERT_NE(popup, nullptr);
    driver.StepSeconds(0.5);
    ASSERT_EQ(popup->ActiveSlots().size(), 2u);  // one claimable step, one in progress
    ExpectTextsFitInEveryLanguage(driver, popup->gameObject());
    // Drops the texts loaded for this test, so that the next one doesn't find them in the cache.
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

}  // namespace
