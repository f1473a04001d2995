/*
 * Drives a slot view through its link glow, its suppression countdown and its link animations, on
 * a bare canvas built anew for each test. The fixture wires an image, a text, a countdown root and
 * an animation player into the view's fields by hand. Each animation state raises an event that
 * ends up in a counter, so a test can tell how often a state began and not only which one is
 * current. Text, fill and glow are checked straight after the call, while played states are
 * counted after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame::SoulBoard;

namespace {

// A slot view with a glow, a countdown and an animation player that counts the states played.
class SlotViewTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The scope lives until SetUp returns, so every field below is wired while it is still
        // open.
        engine::World::BuildScope scope;
        canvas_ = engine::UiFactory::CreateCanvas("Canvas");
        engine::GameObject* go = engine::RectTransform::CreateObject("Slot", canvas_->transform());
        view_ = go->AddComponent<SoulBoardSlotView>();
        view_->_linkedStateImage = engine::UiFactory::CreateImage("Glow", go->transform(), {1.0f, 0.8f, 0.4f, 1.0f});
        engine::GameObject* countdown = engine::RectTransform::CreateObject("Countdown", go->transform());
        text_ = engine::UiFactory::CreateText("Seconds", countdown->transform(), "", 40);
        // Sits on the same object as text_, so what the view writes through it can be read back
        // from text_.
        view_->_battleSkillRemainingTimeText = text_->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
        view_->_battleSkillRemainingTimeRoot = countdown;
        auto controller = std::make_shared<engine::AnimationController>();
        // The event at time 0 carries the state's index in names_. The comma operator evaluates
        // size() before push_back, so "Idle" gets 0 and the next state 1; pushing first would
        // shift each index by one and send the last past the end.
        for (const char* state : {"Idle", SoulBoardSlotView::AnimStateOtherSelect, SoulBoardSlotView::AnimStateOtherCan,
                                  SoulBoardSlotView::AnimStateOtherReturn, SoulBoardSlotView::AnimStateBattleSkill,
                                  SoulBoardSlotView::AnimStateBattleSkillReturn})
            controller->AddState(state, 0.1f).AddEvent(0.0f, "Played", static_cast<int>(names_.size())), names_.push_back(state);
        auto* player = go->AddComponent<engine::AnimationPlayer>();
        player->SetController(controller);
        // Turns the index back into a name; names_ must keep its order for as long as the player
        // can raise events.
        player->AddEventHandler("Played", view_, [this](const engine::AnimationEvent& e) { ++played_[names_[e.intParameter]]; });
        view_->_linkSelectionAnimator = player;
    }

    // Needed between a call that starts a state and a check of played_, because the start event is
    // raised by the player's update.
    void Frame() { engine::World::StepFrames(1); }

    engine::Canvas* canvas_ = nullptr;
    SoulBoardSlotView* view_ = nullptr;
    engine::Text* text_ = nullptr;
    std::vector<std::string> names_;
    // Reading a state that never played through operator[] adds it with 0, so a check for zero
    // plays needs no lookup first.
    std::map<std::string, int> played_;
};

// The expected alpha is depth / 5, capped at 1, times the maximum alpha, itself capped at 1. An
// empty slot or a depth of 0 turns the image off altogether.
TEST_F(SlotViewTest, GlowFollowsChainDepth) {
    struct Case {
        bool occupied;
        int depth;
        float maxAlpha;
        float alpha;  // 0 = glow off
    };
    // Depth 3 at maximum 0.5 gives 0.6 * 0.5 = 0.3. Depth 7 passes the cap and stays at 1. Depth 1
    // at maximum 2 gives 0.2 and not 0.4, which shows the cap on the maximum.
    const Case cases[] = {{true, 3, 1.0f, 0.6f}, {true, 7, 1.0f, 1.0f}, {true, 5, 1.0f, 1.0f}, {false, 4, 1.0f, 0.0f},
                          {true, 0, 1.0f, 0.0f}, {true, 3, 0.5f, 0.3f}, {true, 1, 2.0f, 0.2f}};
    SoulBoardGrid grid(4, 4, nullptr);
    // The view is bound to slot 1, the same index the grid calls below fill and empty.
    view_->InitializeFromPanel(1, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " occupied " << c.occupied << " max " << c.maxAlpha);
        // Empties what the case before left behind. The result is ignored because the slot is
        // already empty in the first round.
        grid.TryRemoveSoul(1);
        if (c.occupied) {
            ASSERT_TRUE(grid.TryPlaceSoul(1, "Soul_01"));
        }
        // Set before the refresh, since the alpha is worked out during that call.
        view_->_linkedStateMaxAlpha = c.maxAlpha;
        view_->RefreshFromGrid(&grid, c.depth);
        engine::Image* glow = view_->_linkedStateImage.get();
        EXPECT_EQ(glow->enabled(), c.alpha > 0.0f);
        if (c.alpha > 0.0f) {
            EXPECT_NEAR(glow->color.a, c.alpha, 1e-6f);
            EXPECT_FLOAT_EQ(glow->color.r, 1.0f);  // its own colour is kept
        }
        EXPECT_FALSE(glow->raycastTarget);
    }
}

// Seconds are rounded up, so 2.3 and 2.01 both show 3 and exactly 2.0 shows 2. The number thus
// reaches zero only when the time is really over.
TEST_F(SlotViewTest, SuppressionCountdownInWholeSeconds) {
    Frame();
    view_->SyncBattleSkillSuppressVisual(2.3f, 0.9f);
    Frame();
    EXPECT_TRUE(view_->_battleSkillRemainingTimeRoot->activeSelf());
    EXPECT_EQ(text_->text(), "3");
    view_->SyncBattleSkillSuppressVisual(2.01f, 0.8f);
    EXPECT_EQ(text_->text(), "3");
    view_->SyncBattleSkillSuppressVisual(2.0f, 0.8f);
    EXPECT_EQ(text_->text(), "2");
    EXPECT_EQ(view_->DisplayedBattleSkillRemainingSeconds(), 2);
    // Time is already over here although the second argument is still 0.5; the sync after it
    // repeats the end and must not play the return state again.
    view_->SyncBattleSkillSuppressVisual(0.0f, 0.5f);
    Frame();
    view_->SyncBattleSkillSuppressVisual(0.0f, 0.0f);
    Frame();
    EXPECT_FALSE(view_->_battleSkillRemainingTimeRoot->activeSelf());
    EXPECT_EQ(text_->text(), "");
    // -1 stands for no countdown on display, which keeps it apart from a real number of seconds.
    EXPECT_EQ(view_->DisplayedBattleSkillRemainingSeconds(), -1);
    // Three syncs with time left started the state once, so it follows the change into suppression
    // and not each sync.
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateBattleSkill], 1);
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateBattleSkillReturn], 1);
}

// A slot that already shows no suppression still hides a countdown shown from outside and empties
// its fill on the next sync without one.
TEST_F(SlotViewTest, IdleSuppressionSyncPutsBackWhatChangedSince) {
    engine::Image* fill = engine::UiFactory::CreateImage("Fill", view_->_battleSkillRemainingTimeRoot->transform(), engine::Color::White());
    view_->_battleSkillRemainingTimeFillImage = fill;
    Frame();
    // With no time left the second argument is ignored: the fill goes to 0, not 0.7.
    view_->SyncBattleSkillSuppressVisual(0.0f, 0.7f);
    EXPECT_FALSE(view_->_battleSkillRemainingTimeRoot->activeSelf());
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    view_->_battleSkillRemainingTimeRoot->SetActive(true);
    fill->SetFillAmount(0.4f);
    // A negative time counts as none, just like 0.
    view_->SyncBattleSkillSuppressVisual(-1.0f, 0.9f);
    EXPECT_FALSE(view_->_battleSkillRemainingTimeRoot->activeSelf());
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(view_->DisplayedBattleSkillRemainingSeconds(), -1);
    Frame();
    // No suppression ever began, so there is nothing to return from.
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateBattleSkillReturn], 0);
}

TEST_F(SlotViewTest, SuppressionCountdownBeyondTheIntRangeStopsAtItsLimit) {
    Frame();
    // The first value is 2^31, one above the largest int and exact as a float. Converting it or
    // the larger ones to int directly would be undefined behaviour, so the limit has to apply
    // before the conversion.
    const float cases[] = {2147483648.0f, 3.0e38f, std::numeric_limits<float>::infinity()};
    for (const float seconds : cases) {
        SCOPED_TRACE(seconds);
        view_->SyncBattleSkillSuppressVisual(seconds, 1.0f);
        EXPECT_EQ(view_->DisplayedBattleSkillRemainingSeconds(), std::numeric_limits<int>::max());
        EXPECT_EQ(text_->text(), std::to_string(std::numeric_limits<int>::max()));
    }
}

// With the first flag false, the second alone gives Select and both others together give the "can"
// state. Repeating the same flags must not restart the animation.
TEST_F(SlotViewTest, OtherSlotStatesPlayOnlyOnChange) {
    Frame();
    view_->ApplyLinkSelectionOtherAnim(false, true, false);
    Frame();
    view_->ApplyLinkSelectionOtherAnim(false, true, false);
    Frame();
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateOtherSelect], 1);
    EXPECT_EQ(view_->OtherAnimState(), SoulBoardSlotView::LinkOtherAnimState::Select);
    view_->ApplyLinkSelectionOtherAnim(false, true, true);
    Frame();
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateOtherCan], 1);
    view_->ApplyLinkSelectionOtherAnim(true, true, true);  // the selected slot rests
    Frame();
    view_->ApplyLinkSelectionOtherAnim(false, false, false);
    Frame();
    // The count covers both calls above: going from "can" through the selected slot to no flags at
    // all plays the return once.
    EXPECT_EQ(played_[SoulBoardSlotView::AnimStateOtherReturn], 1);
    EXPECT_EQ(view_->OtherAnimState(), SoulBoardSlotView::LinkOtherAnimState::None);
}

}  // namespace
