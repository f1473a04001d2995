/*
 * Drives a button component by calling its pointer handlers directly and stepping the world in
 * fixed frames, then checks which actions ran and which look the animator shows. The handlers made
 * by MakeButton add to counters in the fixture, so buttons built in one test share them. Waiting
 * is done in real seconds while the game time scale varies, which separates timing on the real
 * clock from timing on the game clock. Looks are read from the animator's current state after an
 * evaluation that lets no time pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/UIButton.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using DRUV_UI::GrayScaleUI;
using DRUV_UI::UIButton;

namespace {

constexpr double kButtonFrame = 1.0 / 60.0;

std::shared_ptr<AnimationController> LookController() {
    auto c = std::make_shared<AnimationController>();
    // State and trigger share a name, so the name of the current state tells which look the button
    // asked for last. Entering a state from itself is possible too.
    for (const char* s : {"Normal", "Pressed", "Selected", "Disabled"}) {
        c->AddState(s, 0.1f);
        c->AddTransition(s, s);
    }
    return c;
}

class UIButtonTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // The time scale is global and several tests leave it at 0 or another value, which would
        // carry over into whatever runs next.
        Time::SetTimeScale(1.0f);
        WorldTest::TearDown();
    }

    // A hold duration of 0 makes a plain click button, a positive one makes a hold button. The
    // animator member follows the button made last, so Look() reads that one.
    UIButton* MakeButton(float holdDuration = 0.0f) {
        GameObject* go = RectTransform::CreateObject("Button");
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        animator = go->AddComponent<AnimationPlayer>();
        animator->SetController(LookController());
        UIButton* b = go->AddComponent<UIButton>();
        b->holdDuration = holdDuration;
        b->onClick.Add([this] { ++clicks; });
        b->onHold = [this] { ++holds; };
        return b;
    }
    void Press(UIButton* b) { b->OnPointerDown(event); }
    // Up comes before click, the order in which an event system delivers them. For a hold button
    // the click that follows must not add an action of its own.
    void Release(UIButton* b) {
        b->OnPointerUp(event);
        b->OnPointerClick(event);
    }
    void Tap(UIButton* b) {
        Press(b);
        Release(b);
    }
    // Real seconds pass frame by frame (the game clock follows the time scale).
    static void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.05 s gives 3 frames and 0.15 s gives 9.
        // Plain truncation could lose a frame when the division lands just below a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kButtonFrame + 0.5); ++i) World::Step(kButtonFrame);
    }
    std::string Look() const {
        World::Step(0.0);  // the player takes the trigger at its next evaluation
        return animator->GetCurrentStateInfo().name;
    }

    PointerEventData event;
    AnimationPlayer* animator = nullptr;
    int clicks = 0;
    int holds = 0;
};

TEST_F(UIButtonTest, ClickGuardCountsRealTimeAtAnyTimeScale) {
    struct Case {
        float timeScale;
        double gap;
        int expectedClicks;
    };
    // The guard lies between 0.05 s and 0.15 s. On game time the scale 0 case with a 0.15 s gap
    // would see no time pass and lose its second click, and at scale 4 a gap of 0.05 s would count
    // as 0.2 s and let one through.
    const Case cases[] = {{1.0f, 0.05, 1}, {1.0f, 0.15, 2}, {0.0f, 0.05, 1}, {0.0f, 0.15, 2}, {4.0f, 0.05, 1}};
    for (const Case& c : cases) {
        World::Reset();
        // The counter belongs to the fixture and not to the world, so World::Reset leaves it as it
        // was.
        clicks = 0;
        Time::SetTimeScale(c.timeScale);
        UIButton* b = MakeButton();
        World::Step(kButtonFrame);
        Tap(b);  // the first click after creation always runs
        EXPECT_EQ(clicks, 1);
        Wait(c.gap);
        Tap(b);
        EXPECT_EQ(clicks, c.expectedClicks) << "scale " << c.timeScale << " gap " << c.gap;
    }
}

TEST_F(UIButtonTest, GuardOfZeroLetsEveryClickThrough) {
    UIButton* b = MakeButton();
    b->_clickRepeatGuardSeconds = 0.0f;
    World::Step(kButtonFrame);
    // Three taps with no step between them, so no time at all separates the clicks.
    Tap(b);
    Tap(b);
    Tap(b);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIButtonTest, HoldRunsOncePerPressOnTheRealClock) {
    struct Case {
        float timeScale;
        double heldFor;
        int holdsWhilePressed;
    };
    // Released early: the hold action runs at the release. Held past the duration: it runs
    // while pressed and not again at the release. Never a click.
    const Case cases[] = {{1.0f, 0.2, 0}, {1.0f, 0.6, 1}, {0.0f, 0.6, 1}, {3.0f, 0.2, 0}};
    for (const Case& c : cases) {
        World::Reset();
        clicks = holds = 0;
        Time::SetTimeScale(c.timeScale);
        UIButton* b = MakeButton(0.5f);
        World::Step(kButtonFrame);
        Press(b);
        Wait(c.heldFor);
        EXPECT_EQ(holds, c.holdsWhilePressed) << "scale " << c.timeScale << " held " << c.heldFor;
        Release(b);
        EXPECT_EQ(holds, 1);
        EXPECT_EQ(clicks, 0);
        // Twice the hold duration goes by after the release, so a hold timer left running would
        // show up as a second hold.
        Wait(1.0);
        EXPECT_EQ(holds, 1);
    }
}

TEST_F(UIButtonTest, SuppressedPressRunsNoAction) {
    UIButton* plain = MakeButton();
    UIButton* hold = MakeButton(0.5f);
    World::Step(kButtonFrame);
    for (UIButton* b : {plain, hold}) {
        Press(b);
        // Called after the press has begun: it cancels the click of the plain button as well as
        // the hold of the other, although 0.6 s exceeds the hold duration.
        b->SuppressClickForCurrentPointerGesture();
        Wait(0.6);
        Release(b);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(holds, 0);
    // Longer than the gap that the click guard test shows to be enough, so the guard cannot
    // swallow the tap below.
    Wait(0.2);
    Tap(plain);  // the next press is a fresh gesture
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, DisabledButtonIgnoresThePointerAndShowsDisabled) {
    UIButton* b = MakeButton(0.0f);
    World::Step(kButtonFrame);
    b->SetInteractable(false);
    EXPECT_EQ(Look(), "Disabled");
    EXPECT_FALSE(b->GetComponent<Button>()->interactable());
    Tap(b);
    // The press itself is ignored, so no pressed state is left behind for when the button is
    // enabled again.
    EXPECT_FALSE(b->IsPointerPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Look(), "Disabled");
    b->SetInteractable(true);
    EXPECT_EQ(Look(), "Normal");
    // No time has passed since the ignored tap, because Look() steps by 0. The click still runs,
    // so a tap on a disabled button does not start the repeat guard.
    Tap(b);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, ReleaseLookFollowsSelectOnRelease) {
    UIButton* b = MakeButton();
    World::Step(kButtonFrame);
    Press(b);
    EXPECT_EQ(Look(), "Pressed");
    Release(b);
    EXPECT_EQ(Look(), "Normal");
    b->selectOnRelease = true;
    // The second round presses a button that already looks selected and must still show "Pressed"
    // first.
    for (int i = 0; i < 2; ++i) {
        Press(b);
        EXPECT_EQ(Look(), "Pressed");
        Release(b);
        EXPECT_EQ(Look(), "Selected");
    }
    b->selectOnRelease = false;
    b->SetForceSelectedOnPointerUp(true);  // one release only
    // The first release uses up the forced selection, and the second falls back to "Normal"
    // because selectOnRelease is off.
    for (const char* expected : {"Selected", "Normal"}) {
        Press(b);
        EXPECT_EQ(Look(), "Pressed");
        Release(b);
        EXPECT_EQ(Look(), expected);
    }
}

TEST_F(UIButtonTest, DisabledGraysAndBlocksGrayScaleOnlyStaysClickable) {
    GameObject* go = RectTransform::CreateObject("Button");
    Image* image = go->AddComponent<Image>();
    go->AddComponent<Button>();
    GameObject* labelObject = RectTransform::CreateObject("Label", go->transform());
    Text* label = labelObject->AddComponent<Text>();
    label->color = Color{1.0f, 0.8f, 0.2f, 1.0f};
    auto* gray = go->AddComponent<GrayScaleUI>();
    gray->grayScaleMaterial = std::make_shared<Material>();
    gray->spriteImages.emplace_back(image);
    gray->texts.emplace_back(label);
    UIButton* b = go->AddComponent<UIButton>();
    b->onClick.Add([this] { ++clicks; });
    World::Step(kButtonFrame);

    b->SetDisabled(true);
    EXPECT_EQ(image->material, gray->grayScaleMaterial);
    EXPECT_EQ(label->color, gray->dimmedTextColor);
    Tap(b);
    EXPECT_EQ(clicks, 0);

    label->color = Color{0.1f, 0.9f, 0.1f, 1.0f};  // changed while grayed: the captured colour wins
    // Replaces the disabled state from above: the look stays gray, but clicks get through again.
    b->SetGrayScaleOnly(true);
    Tap(b);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->material, gray->grayScaleMaterial);

    b->SetDisabled(false);
    // The image had no material before graying, so null means its first state is back. The label
    // likewise returns to the colour it had before SetDisabled(true).
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(label->color, (Color{1.0f, 0.8f, 0.2f, 1.0f}));
}

}  // namespace
