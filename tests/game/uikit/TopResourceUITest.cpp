/*
 * Exercises the resource bar by changing balances and stepping a test driver, then reading the
 * slot texts back. The fixture builds one bar with three slots and gives each slot an effect
 * player whose event increments that slot's entry in a shared counter array, so a test can tell a
 * gain effect from a silent update. Coin and stamina changes go through the static database helper
 * and run coins through a static bridge event. Coin and run-coin texts count toward their target
 * over several frames, while stamina text changes at once and carries a countdown. Balances and
 * clock are set before the bar is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/TopResourceUI.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::ResourceSlot;
using DRUV_UI::TopResourceUI;
using Tavek_Data::GameDatabaseHelper;
using Tavek_Data::ResourceType;

namespace {

// A "Gain" state whose first moment counts the effects played.
std::shared_ptr<AnimationController> GainController() {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Idle", 1.0f, true);
    // The event sits at time 0, so a play is counted as soon as the state starts, even if a later
    // gain cuts it short.
    c->AddState("Gain", 0.3f).AddEvent(0.0f, "OnGain");
    // Lets "Gain" be entered again while it is still running: one test adds coins twice 0.1 s
    // apart, inside this 0.3 s state, and expects two counts.
    c->AddTransition("Gain", "Gain");
    return c;
}

class TopResourceUITest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        driver = std::make_unique<TestDriver>();
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // The event is static, so a handler registered by this test's bar would otherwise still be
        // attached when the next test runs.
        Game::Core::InGameRunCoinBridge::OnRunCoinChanged.Clear();
        driver.reset();
        PlayerTest::TearDown();
    }

    BaseTextFont* MakeText(const std::string& name, Transform* parent) {
        GameObject* go = RectTransform::CreateObject(name, parent);
        go->AddComponent<Text>();
        return go->AddComponent<BaseTextFont>();
    }

    // A bar with coin, stamina and run-coin slots, each with its own gain counter.
    TopResourceUI* MakeBar() {
        // Holds back the bar's start until the scope ends at the return. Without it the bar would
        // come to life on AddComponent with an empty slot list.
        World::BuildScope scope;
        GameObject* root = RectTransform::CreateObject("TopBar");
        bar = root->AddComponent<TopResourceUI>();
        for (ResourceType type : {ResourceType::Coin, ResourceType::Stamina, ResourceType::InGameRunCoin}) {
            // Taken before the push_back below, so it equals the slot's final position: coin 0,
            // stamina 1, run coin 2. ValueOf and gains use the same numbers.
            const int index = static_cast<int>(bar->resourceSlots.size());
            GameObject* slotObject = RectTransform::CreateObject("Slot" + std::to_string(index), root->transform());
            ResourceSlot slot;
            slot.type = type;
            slot.valueText = MakeText("Value", slotObject->transform());
            auto* effect = slotObject->AddComponent<AnimationPlayer>();
            effect->SetController(GainController());
            effect->AddEventHandler("OnGain", bar, [this, index](const AnimationEvent&) { ++gains[index]; });
            slot.effectAnimator = effect;
            // Stamina alone gets a timer, which is why TimerText and TimerShown read slot 1.
            if (type == ResourceType::Stamina) {
                GameObject* timer = RectTransform::CreateObject("Timer", slotObject->transform());
                slot.timerObject = timer;
                slot.timerText = MakeText("TimerText", timer->transform());
            }
            bar->resourceSlots.push_back(slot);
        }
        return bar;
    }
    std::string ValueOf(int slot) const { return bar->resourceSlots[slot].valueText->GetText()->text(); }
    std::string TimerText() const { return bar->resourceSlots[1].timerText->GetText()->text(); }
    bool TimerShown() const { return bar->resourceSlots[1].timerObject->activeSelf(); }
    // Drops the grouping commas before converting, so "1,250" becomes 1250. A text without a
    // leading number makes stoi throw.
    static int Parse(const std::string& grouped) {
        std::string digits;
        for (char ch : grouped)
            if (ch != ',') digits += ch;
        return std::stoi(digits);
    }

    std::unique_ptr<TestDriver> driver;
    TopResourceUI* bar = nullptr;
    int gains[3] = {0, 0, 0};
};

TEST_F(TopResourceUITest, CoinChangeCountsThroughIntermediateValuesAndPlaysGainOnce) {
    // Set before the bar exists, so the bar meets 1000 as its starting balance and not as a
    // change.
    GameDatabaseHelper::SetCoin(1000);
    MakeBar();
    driver->StepFrames(1);
    const int firstShown = Parse(ValueOf(0));
    EXPECT_LT(firstShown, 1000);  // the first enable counts up from 0
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(0), "1,000");
    // Counting up to the starting balance is not a gain and plays no effect.
    EXPECT_EQ(gains[0], 0);

    GameDatabaseHelper::AddCoin(250);
    // An ordered set drops repeats and puts the smallest value first, so its size tells a gradual
    // count from a jump and begin() tells where the count started.
    std::set<int> seen;
    for (int frame = 0; frame < 23; ++frame) {
        driver->StepFrames(1);
        seen.insert(Parse(ValueOf(0)));
    }
    EXPECT_GT(seen.size(), 5u);
    // The count has to leave from the old balance of 1000. A restart from 0 would put a smaller
    // number here.
    EXPECT_GT(*seen.begin(), 999);
    EXPECT_LT(*seen.begin(), 1250);
    driver->StepSeconds(0.1);
    EXPECT_EQ(ValueOf(0), "1,250");
    EXPECT_EQ(gains[0], 1);
}

TEST_F(TopResourceUITest, SecondChangeStartsFromTheFirstTarget) {
    GameDatabaseHelper::SetCoin(1000);
    MakeBar();
    driver->StepSeconds(0.5);
    GameDatabaseHelper::AddCoin(250);
    // Shorter than the count takes, so the second change arrives while the text is still below
    // 1250.
    driver->StepSeconds(0.1);
    EXPECT_LT(Parse(ValueOf(0)), 1250);
    GameDatabaseHelper::AddCoin(250);
    driver->StepFrames(1);
    const int afterSecond = Parse(ValueOf(0));
    // One frame later the text is already at 1250 or above: the new count starts from the previous
    // target, not from the number that was on screen.
    EXPECT_GE(afterSecond, 1250);
    EXPECT_LT(afterSecond, 1500);
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(0), "1,500");
    EXPECT_EQ(gains[0], 2);
}

TEST_F(TopResourceUITest, DisabledBarMissesChangesAndCatchesUpWithoutEffect) {
    GameDatabaseHelper::SetCoin(1000);
    MakeBar();
    driver->StepSeconds(0.5);
    bar->gameObject()->SetActive(false);
    GameDatabaseHelper::AddCoin(500);
    // An inactive bar does not follow the change, so the old text stays.
    EXPECT_EQ(ValueOf(0), "1,000");
    bar->gameObject()->SetActive(true);
    driver->StepFrames(1);
    const int shown = Parse(ValueOf(0));
    // Enabling again counts from the last shown 1000 to 1500, not from 0 as on the first enable,
    // and the missed change plays no effect.
    EXPECT_GE(shown, 1000);
    EXPECT_LT(shown, 1500);
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(0), "1,500");
    EXPECT_EQ(gains[0], 0);
}

TEST_F(TopResourceUITest, StaminaShowsAtOnceAndCountsDownOnceASecond) {
    const int64_t start = 1767225600 + 1000;
    driver->clock().SetUtcSeconds(start);
    MakeBar();
    driver->StepFrames(1);
    EXPECT_EQ(ValueOf(1), "30/30");
    EXPECT_FALSE(TimerShown());

    ASSERT_TRUE(GameDatabaseHelper::ConsumeStamina(1));  // 30 -> 29, with "Gain"
    EXPECT_EQ(ValueOf(1), "29/30");
    EXPECT_TRUE(TimerShown());
    // The wait for one point is 900 s, and a point spent from a full 30 starts it in full.
    EXPECT_EQ(TimerText(), "15:00");
    driver->StepFrames(1);
    EXPECT_EQ(gains[1], 1);

    // 775 s after the spending, 125 s remain to the next point.
    driver->clock().SetUtcMilliseconds(start * 1000 + 774200);
    driver->StepSeconds(1.0);
    EXPECT_EQ(TimerText(), "02:05");
    // 779.2 s plus the 1 s step is 780 whole seconds after the spending, and 900 - 780 = 120 s,
    // shown as 02:00.
    driver->clock().SetUtcMilliseconds(start * 1000 + 779200);
    driver->StepSeconds(1.0);
    EXPECT_EQ(TimerText(), "02:00");

    // The countdown follows the game clock: at a time scale of 2 it ticks twice as often.
    Time::SetTimeScale(0.0f);
    // By the wall clock 791 s will have passed after the step, which would read 01:49. With game
    // time stopped the countdown does not tick, so the text stays at 02:00.
    driver->clock().SetUtcMilliseconds(start * 1000 + 789200);
    driver->StepSeconds(2.0);
    EXPECT_EQ(TimerText(), "02:00");
    Time::SetTimeScale(1.0f);

    // 29 + 5 is capped at the maximum of 30, and a full stamina hides the timer.
    GameDatabaseHelper::AddStaminaWithMaxLimit(5);
    EXPECT_EQ(ValueOf(1), "30/30");
    EXPECT_FALSE(TimerShown());
}

TEST_F(TopResourceUITest, RunCoinEventCountsWithGain) {
    MakeBar();
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(2), "0");
    Game::Core::InGameRunCoinBridge::NotifyRunCoinChanged(37);
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(2), "37");
    EXPECT_EQ(gains[2], 1);
    // A balance event of the run-coin kind is left to the run-coin event.
    GameDatabaseHelper::OnCurrencyChanged.Invoke(ResourceType::InGameRunCoin, 99);
    driver->StepSeconds(0.5);
    EXPECT_EQ(ValueOf(2), "37");
}

}  // namespace
