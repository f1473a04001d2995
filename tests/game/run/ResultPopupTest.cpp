#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "game/data/BaseTextFont.h"
#include "game/data/GameDataManager.h"
#include "game/data/StageData.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/uikit/UIButton.h"
#include "tests/game/run/RunPopupsFixture.h"

namespace {

using Game::InGame::InGame_Result_Popup;
using Game::InGame::InGameManager;
using Game::InGame::RunResultPopupData;

class ResultPopupTest : public RunPopupsFixture {
protected:
    void SetUp() override {
        RunPopupsFixture::SetUp();
        Runtime()->SessionBootstrap()->StageStringId = "Stage_01";
        manager_->SetPhaseController(screen_.phaseController.get());
    }
    std::string Text(const engine::Ref<DRUV_table::Localization::BaseTextFont>& t) { return t->GetComponent<engine::Text>()->text(); }
    bool Shown(const engine::Ref<DRUV_UI::UIButton>& b) { return b->gameObject()->activeSelf(); }
    void EnterResult() {
        screen_.phaseController->TryEnterPhase(Game::InGame::InGamePhase::RunResult);
        driver().StepFrames(1);
    }
};

// The record: kills to experience in integer fifths, leftover coins, the stage's rewards.
TEST_F(ResultPopupTest, RecordFromTheRunState) {
    const auto stage = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::StageData>("Stage_01");
    ASSERT_NE(stage, nullptr);
    for (const auto& [kills, exp] : {std::pair{4, 0}, {5, 1}, {14, 2}}) {
        RunState()->MonstersKilledCount = kills;
        EXPECT_EQ(RunResultPopupData::FromRunState(RunState(), true).EarnedExp, exp) << kills;
    }
    RunState()->RunCoin = -3;
    const RunResultPopupData lost = RunResultPopupData::FromRunState(RunState(), false);
    EXPECT_EQ(lost.UnusedRunCoinAmount, 0);
    EXPECT_EQ(lost.RunCoinAmount, stage->LoseCoin);
    EXPECT_EQ(lost.BonusGemAmount, stage->LoseGem);
    EXPECT_EQ(lost.StageIndex, stage->Id);
    const RunResultPopupData won = RunResultPopupData::FromRunState(RunState(), true);
    EXPECT_EQ(won.RunCoinAmount, stage->WinCoin);  // no coin relic in the record
    EXPECT_EQ(won.BonusGemAmount, stage->WinGem);
    const RunResultPopupData none = RunResultPopupData::FromRunState(nullptr, true);
    EXPECT_EQ(none.MonstersKilled, 0);
    EXPECT_EQ(none.EarnedExp, 0);
}

// After a victory: the counts run up to their values, both rewards come in once, only the leave
// button shows, and leaving asks the run once with the stage rewards and closes the popup.
TEST_F(ResultPopupTest, VictoryCountsUpAndLeaves) {
    RunState()->MonstersKilledCount = 17;
    RunState()->RunCoin = 42;
    const RunResultPopupData data = RunResultPopupData::FromRunState(RunState(), true);
    ASSERT_GT(data.RunCoinAmount, 0);
    InGame_Result_Popup* popup = InGame_Result_Popup::Open(data);
    ASSERT_NE(popup, nullptr);
    driver().StepFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Text(popup->_titleText), DRUV_table::Locale::DLocalization::GetCurrentLanguageString("GameClear_Title"));
    EXPECT_FALSE(Shown(popup->_restartStageButton));
    EXPECT_FALSE(Shown(popup->_rewardAdReviveButton));
    EXPECT_FALSE(Shown(popup->_relicReviveButton));
    driver().StepSeconds(0.5);
    const std::string midway = Text(popup->_killCountText);
    EXPECT_NE(midway, "17");
    EXPECT_NE(midway, "0");
    driver().StepSeconds(4.0);
    EXPECT_EQ(Text(popup->_killCountText), "17");
    EXPECT_EQ(Text(popup->_unusedRunCoinText), "42");
    EXPECT_EQ(Text(popup->_expCountText), "3");
    ASSERT_EQ(popup->_rewardSlots.size(), 2u);
    EXPECT_TRUE(popup->_rewardSlots[0]->gameObject()->activeSelf());
    EXPECT_EQ(popup->_rewardSlots[1]->gameObject()->activeSelf(), data.BonusGemAmount > 0);
    // The reward sequence started again (an interrupted show replayed) hands each reward once.
    popup->OnRewardAnimationStart();
    driver().StepSeconds(1.0);
    EXPECT_EQ(popup->CoinRewardShownCount(), 1);
    EXPECT_EQ(popup->GemRewardShownCount(), data.BonusGemAmount > 0 ? 1 : 0);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());

    // Leaving closes the popup just before the lobby loads; a second tap asks nothing more.
    const engine::Ref<InGame_Result_Popup> open(popup);
    ASSERT_TRUE(driver().Click("Button_Lobby"));
    ASSERT_TRUE(open);  // no lobby scene here: the popup is still there for the second tap
    open->OnGoToOutGameClicked();
    driver().StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(InGame_Result_Popup::PopupResourceKey));
}

// After a defeat: restart shows; the ad revive resumes the run into Edit and closes the popup;
// at the next defeat only the relic revive is left, and after it neither.
TEST_F(ResultPopupTest, DefeatRevives) {
    Runtime()->SessionBootstrap()->CanMetaRevive = true;
    EnterResult();
    InGame_Result_Popup* popup = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(RunState(), false));
    driver().StepSeconds(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(popup->_restartStageButton));
    EXPECT_TRUE(Shown(popup->_rewardAdReviveButton));
    EXPECT_TRUE(Shown(popup->_relicReviveButton));
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
    ASSERT_TRUE(driver().Click("Button_ReviveAd"));
    driver().StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(InGame_Result_Popup::PopupResourceKey));
    EXPECT_EQ(screen_.phaseController->CurrentPhase(), Game::InGame::InGamePhase::Edit);
    EXPECT_NE(engine::Time::timeScale(), 0.0f);

    EnterResult();
    popup = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(RunState(), false));
    driver().StepSeconds(0.5);
    EXPECT_FALSE(Shown(popup->_rewardAdReviveButton));
    EXPECT_TRUE(Shown(popup->_relicReviveButton));
    ASSERT_TRUE(driver().Click("Button_ReviveRelic"));
    driver().StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(InGame_Result_Popup::PopupResourceKey));
    EXPECT_EQ(screen_.phaseController->CurrentPhase(), Game::InGame::InGamePhase::Edit);

    EnterResult();
    popup = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(RunState(), false));
    driver().StepSeconds(0.5);
    EXPECT_FALSE(Shown(popup->_rewardAdReviveButton));
    EXPECT_FALSE(Shown(popup->_relicReviveButton));
    popup->OnRelicReviveClicked();  // spent: refused, the popup stays
    EXPECT_TRUE(IsOpen(InGame_Result_Popup::PopupResourceKey));
}

}  // namespace
