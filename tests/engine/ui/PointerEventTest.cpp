/*
 * Drives pointer input through the scene's driver and compares the order of events the UI logs.
 * Recorders attached to boxes append to a log local to the test, so one list shows the order
 * across all the objects involved. Hover entries mostly aren't the point, so many tests strip them
 * with Without before comparing. The later tests leave the log aside and check the driver's own
 * lookups, and whether a button's click callback ran.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Drops the entries that contain the fragment anywhere and keeps the rest in order. It is a
// substring match, so the object name and tag count too.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.find(fragment) == std::string::npos) out.push_back(e);
    return out;
}

TEST_F(UiTest, ClickGoesDownUpClickToEveryHandlerOnTheObject) {
    std::vector<std::string> log;
    Image* target = Box("Target", nullptr, {200, 200});
    target->gameObject()->AddComponent<EventRecorder>(&log, "#1");
    target->gameObject()->AddComponent<EventRecorder>(&log, "#2");
    ASSERT_TRUE(driver->Click(target->gameObject()));
    // Both recorders get one event before either gets the next, in the order they were added.
    EXPECT_EQ(Without(log, ":enter"), (std::vector<std::string>{"Target#1:down", "Target#2:down", "Target#1:up", "Target#2:up",
                                                                "Target#1:click", "Target#2:click"}));
}

TEST_F(UiTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    std::vector<std::string> log;
    // The three boxes share one centre, so the click on Leaf also lies inside Middle and Outer;
    // only the nesting decides who receives it.
    Image* outer = Box("Outer", nullptr, {400, 400});
    outer->gameObject()->AddComponent<EventRecorder>(&log);
    Image* middle = Box("Middle", outer->transform(), {300, 300});
    middle->gameObject()->AddComponent<EventRecorder>(&log);
    Image* leaf = Box("Leaf", middle->transform(), {100, 100});  // no handler of its own
    ASSERT_TRUE(driver->Click(leaf->gameObject()));
    // Enter goes to each object entered; down/up/click only to the nearest handler.
    EXPECT_EQ(Without(log, ":enter"), (std::vector<std::string>{"Middle:down", "Middle:up", "Middle:click"}));
}

TEST_F(UiTest, ReleaseOutsideThePressedObjectGivesNoClick) {
    std::vector<std::string> log;
    Image* a = Box("A", nullptr, {100, 100}, {-200, 0});
    a->gameObject()->AddComponent<EventRecorder>(&log);
    Box("B", nullptr, {100, 100}, {200, 0});
    driver->PointerDown(AtCentre(-200, 0));
    driver->PointerUp(AtCentre(200, 0));
    // The short fragment ":e" removes enter and exit in one pass. It would remove ":end" as well,
    // so it suits only tests that expect no drag.
    EXPECT_EQ(Without(log, ":e"), (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(UiTest, DragDeliversDropBeforeEndDrag) {
    std::vector<std::string> log;
    Image* source = Box("Source", nullptr, {100, 100}, {-300, 0});
    source->gameObject()->AddComponent<EventRecorder>(&log);
    Image* target = Box("Target", nullptr, {100, 100}, {300, 0});
    target->gameObject()->AddComponent<EventRecorder>(&log);
    // The 4 passed here is matched by the four drag entries below. Begin comes before the first of
    // them, and no click follows the release.
    ASSERT_TRUE(driver->Drag(source->gameObject(), target->gameObject(), 4));
    const auto events = Without(Without(log, ":enter"), ":exit");
    const std::vector<std::string> expected{"Source:down", "Source:begin", "Source:drag", "Source:drag", "Source:drag",
                                            "Source:drag", "Source:up", "Target:drop", "Source:end"};
    EXPECT_EQ(events, expected);
}

TEST_F(UiTest, MovesBelowTheDragThresholdStayAClick) {
    std::vector<std::string> log;
    Image* target = Box("Target", nullptr, {200, 200});
    target->gameObject()->AddComponent<EventRecorder>(&log);
    // Set explicitly so that the distances below don't depend on the default threshold.
    EventSystem::current()->pixelDragThreshold = 10;
    driver->DragBetween(AtCentre(0, 0), AtCentre(6, 6), 3);  // 8.5 px < 10
    EXPECT_EQ(Without(log, ":enter"), (std::vector<std::string>{"Target:down", "Target:up", "Target:click"}));
    log.clear();
    // 12 px is past the threshold of 10, so the same kind of gesture is now a drag.
    driver->DragBetween(AtCentre(0, 0), AtCentre(12, 0), 3);
    const auto events = Without(log, ":enter");
    // back() on an empty vector is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(events.empty());
    // Index 0 is the press, which comes before the drag is recognised.
    EXPECT_EQ(events[1], "Target:begin");
    EXPECT_EQ(events.back(), "Target:end");
}

TEST_F(UiTest, EnterAndExitFollowThePointer) {
    std::vector<std::string> log;
    Image* a = Box("A", nullptr, {100, 100}, {-200, 0});
    a->gameObject()->AddComponent<EventRecorder>(&log);
    // A covers x from -250 to -150 relative to the centre, so the second move, to 0, leaves it.
    driver->PointerMove(AtCentre(-200, 0));
    driver->PointerMove(AtCentre(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:exit"}));
}

TEST_F(UiTest, ATouchClicksAndLeavesWhenLifted) {
    std::vector<std::string> log;
    Image* target = Box("Target", nullptr, {200, 200});
    target->gameObject()->AddComponent<EventRecorder>(&log);
    // Queued input is seen only once a frame is stepped, hence one StepFrames after each phase.
    Input::QueueTouch(3, TouchPhase::Began, AtCentre(10, 10));
    driver->StepFrames(1);
    EXPECT_TRUE(Input::PrimaryPressedThisFrame());
    Input::QueueTouch(3, TouchPhase::Ended, AtCentre(12, 10));
    driver->StepFrames(1);
    EXPECT_TRUE(Input::PrimaryReleasedThisFrame());
    // Unlike a mouse, a lifted finger no longer points anywhere, so exit follows the click even
    // though the touch ended over the target.
    EXPECT_EQ(log, (std::vector<std::string>{"Target:enter", "Target:down", "Target:up", "Target:click", "Target:exit"}));
    // The ended touch is expected to be gone from the count one frame after its last phase.
    driver->StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(UiTest, DriverFindsObjectsByPathOrNameAndReadsTexts) {
    RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform());
    UiFactory::CreateText("Text_Title", panel, "제목", 40);
    GameObject* hidden = UiFactory::CreateText("Text_Hidden", panel, "x", 40)->gameObject();
    hidden->SetActive(false);
    EXPECT_EQ(driver->Find("Canvas/Panel/Text_Title"), driver->Find("Text_Title"));
    EXPECT_EQ(driver->ReadText("Canvas/Panel/Text_Title"), "제목");
    // Panel is a bare rectangle without text of its own; the result comes from the active text
    // below it.
    EXPECT_EQ(driver->ReadText("Panel"), "제목");
    EXPECT_EQ(driver->Find("Canvas/Panel/Text_Hidden"), nullptr);
    // The second argument makes the search include inactive objects, which the default search
    // above passes over.
    EXPECT_EQ(driver->Find("Text_Hidden", true), hidden);
    EXPECT_EQ(driver->Find("Canvas/Nope"), nullptr);
}

TEST_F(UiTest, ButtonClicksOnlyWhileInteractable) {
    int clicks = 0;
    Button* b = UiFactory::CreateButton("Button", canvas->transform(), "Go");
    b->onClick.Add([&] { ++clicks; });
    ASSERT_TRUE(driver->Click(b->gameObject()));
    b->SetInteractable(false);
    // The result is not checked, because what matters is that the callback count stays at 1.
    driver->Click(b->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AHandlerMayDestroyItsObjectDuringTheClick) {
    Button* b = UiFactory::CreateButton("Button", canvas->transform(), "Go");
    GameObject* go = b->gameObject();
    // Captures the object pointer by value, so the callback doesn't reach through the button it is
    // destroying.
    b->onClick.Add([go] { Destroy(go); });
    ASSERT_TRUE(driver->Click(go));
    // The lookup waits two frames, so the object need not vanish within the click itself.
    driver->StepFrames(2);
    EXPECT_EQ(driver->Find("Button"), nullptr);
}

TEST_F(UiTest, ClickFailsWhenSomethingElseIsOnTop) {
    int clicks = 0;
    Button* b = UiFactory::CreateButton("Button", canvas->transform(), "Go");
    b->onClick.Add([&] { ++clicks; });
    // Created after the button under the same parent, so it is drawn and hit in front of it. Click
    // reports failure instead of reaching through the cover.
    Box("Cover", nullptr, {600, 600});
    EXPECT_FALSE(driver->Click(b->gameObject()));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
