/*
 * Checks how a pointer stream turns into gesture events and which receiver on the provider's stack
 * gets them. The fixture replaces the provider's platform with lambdas that read its own fields,
 * and Frame sets those fields and steps the world once, so one call is one frame of input. A
 * recorder on top of the stack writes down event names in order, and tests compare the complete
 * list, which also catches extra events. The last test puts the engine's own input back and sends
 * a mouse click through the whole path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/uikit/UniversalInputProvider.h"

using namespace engine;
using namespace DRUV_Input;

namespace {

// Appends one name per callback, so a test can compare the kind, number and order of events in one
// go.
class Recorder : public UniversalInputReceiverBase {
public:
    std::vector<std::string> events;
    void OnInputPointerDown(const UniversalInputData&) override { events.push_back("down"); }
    void OnInputPointerUp(const UniversalInputData&) override { events.push_back("up"); }
    void OnTap(const UniversalInputData&) override { events.push_back("tap"); }
    void OnDoubleTap(const UniversalInputData&) override { events.push_back("double"); }
    void OnLongPress(const UniversalInputData&) override { events.push_back("long"); }
    void OnDragStart(const UniversalInputData&) override { events.push_back("dragstart"); }
    void OnDrag(const UniversalInputData&) override { events.push_back("drag"); }
    void OnDragEnd(const UniversalInputData&) override { events.push_back("dragend"); }
    void OnSwipe(const UniversalInputData&, UniversalSwipeDirection d) override {
        // Indexed by the numeric value of the direction, so the order up, down, left, right has to
        // match the enum.
        static const char* names[] = {"swipe-up", "swipe-down", "swipe-left", "swipe-right"};
        events.push_back(names[static_cast<int>(d)]);
    }
    void OnInputCancel(const UniversalInputData& d) override {
        events.push_back("cancel");
        lastCancelPhase = d.Phase;
    }
    // Starts at a value other than Canceled, so a test that finds Canceled knows the callback
    // delivered it.
    UniversalInputPhase lastCancelPhase = UniversalInputPhase::Began;
};

// Needs no code of its own: the base class puts a receiver on the provider's stack when it is
// enabled, without a push call in the test.
class StackReceiver : public UniversalInputStackReceiverBase {};

// Drives the provider with one pointer, frame by frame.
class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        // The platform is static and two of the lambdas capture this fixture. TearDown has to put
        // the engine's platform back before the fixture is gone, or the provider would read dead
        // fields.
        UniversalInputProvider::SetPlatform({
            [this](UniversalInputProvider::PointerSample& s) {
                // False means there is no pointer, which is how a test loses one in the middle of
                // a press.
                if (!present) return false;
                s.Position = pos;
                s.FingerId = -1;
                s.IsPressed = pressed;
                // Press and release are edges between two frames. Holding the button across
                // several Frame calls reports PressedThisFrame on the first one alone.
                s.PressedThisFrame = pressed && !wasPressed;
                s.ReleasedThisFrame = !pressed && wasPressed;
                // True on the release frame as well, although nothing is pressed any more.
                // Otherwise the provider would take a normal release for a lost pointer.
                return s.IsPressed || s.PressedThisFrame || s.ReleasedThisFrame;
            },
            [this](int) { return overUi; },
            [] { return Vector2{1080, 1920}; },
            nullptr,
        });
        provider = GameObject::Create("Input")->AddComponent<UniversalInputProvider>();
        recorder = GameObject::Create("Receiver")->AddComponent<Recorder>();
        provider->PushInputReceiver(recorder);
        World::Step(1.0 / 60);
    }
    void TearDown() override {
        UniversalInputProvider::SetPlatform(UniversalInputProvider::EnginePlatform());
        World::Reset();
        Log::SetConsoleEnabled(true);
    }
    void Frame(bool press, Vector2 at, double seconds = 1.0 / 60) {
        pressed = press;
        pos = at;
        World::Step(seconds);
        // Updated after the step, so that the sampler still sees the previous frame's value while
        // the step runs.
        wasPressed = press;
    }
    void Tap(Vector2 at) {
        Frame(true, at);
        Frame(false, at);
    }
    UniversalInputProvider* provider = nullptr;
    Recorder* recorder = nullptr;
    bool present = true, pressed = false, wasPressed = false, overUi = false;
    Vector2 pos{500, 500};
};

using Events = std::vector<std::string>;

TEST_F(GestureTest, TapsAndDoubleTap) {
    Tap({500, 500});
    EXPECT_EQ(recorder->events, (Events{"down", "tap", "up"}));
    recorder->events.clear();
    Tap({505, 500});
    Tap({505, 500});
    // The first of these two taps pairs with the one at 500,500 and becomes a double tap, 5 pixels
    // apart. That closes the pair, so the next tap counts as a single one again and not as another
    // double.
    EXPECT_EQ(recorder->events, (Events{"down", "double", "up", "down", "tap", "up"}));
}

TEST_F(GestureTest, LongPressSuppressesTap) {
    Frame(true, {500, 500});
    // With the first press this makes 41 frames, about 0.68 s. The long press fires once in that
    // time, and the release gives "up" without a tap.
    for (int i = 0; i < 40; ++i) Frame(true, {500, 500});
    Frame(false, {500, 500});
    EXPECT_EQ(recorder->events, (Events{"down", "long", "up"}));
}

TEST_F(GestureTest, DragThenSwipeDirectionTable) {
    struct Case {
        Vector2 move;
        const char* swipe;
    };
    // A swipe needs one clear axis: 100 by 60 still counts as right, while 100 by 80 is too
    // diagonal and ends as a plain drag. A negative y is down, so y grows upward.
    const Case cases[] = {{{100, 80}, nullptr}, {{100, 60}, "swipe-right"}, {{0, -50}, "swipe-down"}, {{-60, 0}, "swipe-left"}};
    for (const Case& c : cases) {
        recorder->events.clear();
        const Vector2 start{400, 400};
        Frame(true, start);
        Frame(true, start + c.move);
        // The pointer rests here for a second frame. Both frames together yield one "dragstart"
        // and one "drag".
        Frame(true, start + c.move);
        Frame(false, start + c.move);
        Events expected{"down", "dragstart", "drag", "dragend"};
        if (c.swipe) expected.push_back(c.swipe);
        expected.push_back("up");
        EXPECT_EQ(recorder->events, expected) << c.move.x << "," << c.move.y;
        // Keeps the cases apart in time, so that the next press begins a gesture of its own.
        World::StepSeconds(1.0);
    }
}

TEST_F(GestureTest, OverUiAndLostPointerCancel) {
    Frame(true, {500, 500});
    overUi = true;
    // Released over the UI, the gesture ends in "cancel" in place of "tap" and "up".
    Frame(false, {500, 500});
    EXPECT_EQ(recorder->events, (Events{"down", "cancel"}));
    EXPECT_EQ(recorder->lastCancelPhase, UniversalInputPhase::Canceled);
    overUi = false;
    recorder->events.clear();
    Frame(true, {500, 500});
    present = false;
    // The button still counts as held, but the sampler reports no pointer. The provider has to
    // cancel and go back to idle rather than wait for a release that will not come.
    Frame(true, {500, 500});
    EXPECT_EQ(recorder->events, (Events{"down", "cancel"}));
    EXPECT_EQ(provider->SessionState(), UniversalInputProvider::PointerSessionState::Idle);
}

TEST_F(GestureTest, ThresholdsClampAndStackRules) {
    // All three values lie outside their ranges: the drag distance 0 is raised to 1, the long
    // press 10 is lowered to 3 and the double-tap interval 2 to 1.5.
    provider->ApplyUserInputThresholds(0, 10, 2);
    EXPECT_FLOAT_EQ(provider->_dragThresholdPixels, 1.0f);
    EXPECT_FLOAT_EQ(provider->_longPressSeconds, 3.0f);
    EXPECT_FLOAT_EQ(provider->_doubleTapMaxIntervalSeconds, 1.5f);

    auto* lower = GameObject::Create("Lower")->AddComponent<StackReceiver>();
    auto* upper = GameObject::Create("Upper")->AddComponent<StackReceiver>();
    EXPECT_EQ(provider->PeekInputReceiver(), upper);
    lower->SetEnabled(false);  // not on top: stays
    // Three are the recorder from SetUp, lower and upper.
    EXPECT_EQ(provider->ReceiverCount(), 3u);
    upper->SetEnabled(false);
    // Disabling the top receiver removes it, which uncovers lower. It was disabled further down
    // and kept its place.
    EXPECT_EQ(provider->PeekInputReceiver(), lower);

    Destroy(lower->gameObject());
    World::Step(1.0 / 60);
    // The result is null and not the recorder, which was pushed first and still exists.
    EXPECT_EQ(provider->PeekInputReceiver(), nullptr);  // a destroyed receiver is never called
}

}  // namespace

namespace {

// Stands outside the fixture because it needs the engine's real input and not the sampler lambdas.
TEST(GestureEngineInputTest, MouseClickThroughEngineInputIsATap) {
    Log::SetConsoleEnabled(false);
    World::Reset();
    Input::Install();
    Input::Reset();
    UniversalInputProvider::SetPlatform(UniversalInputProvider::EnginePlatform());
    auto* provider = GameObject::Create("Input")->AddComponent<UniversalInputProvider>();
    auto* recorder = GameObject::Create("Receiver")->AddComponent<Recorder>();
    provider->PushInputReceiver(recorder);
    World::Step(1.0 / 60);
    Input::QueueMouseButton(0, true, {300, 300});
    World::Step(1.0 / 60);
    // The mouse moves 2 pixels between press and release, too little for a drag, so the click
    // still counts as a tap. Each queued change gets a step of its own, which gives the provider a
    // press frame and a release frame.
    Input::QueueMouseButton(0, false, {302, 300});
    World::Step(1.0 / 60);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "tap", "up"}));
    World::Reset();
    Input::Reset();
    Log::SetConsoleEnabled(true);
}

}  // namespace
