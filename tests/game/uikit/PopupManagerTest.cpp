/*
 * Covers PopupManager with small templates registered under the paths it loads from: opening,
 * cached reuse, closing with and without an animation, toasts and tooltips. A popup without an
 * animator closes inside the ClosePopup call, while one with an animator stays open until an event
 * at the end of its "Hide" state arrives. The manager keeps closed popups registered under their
 * name and hands the same object out again. Toasts instead destroy themselves, and their static
 * Instance() lets one live at a time. Time moves only when a test steps the World, so the waits
 * are chosen around the 0.3 s length of "Hide".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/ToolTip.h"
#include "game/uikit/UIRectTransformUtil.h"

using namespace engine;
using namespace DRUV_UI;

namespace {

// Counts the calls to Open, which tells a real opening apart from a request that merely returned
// the popup already on screen.
class TestPopup : public UIPopupBase {
public:
    int opens = 0;
    void Open(std::function<void()> onClosed) override {
        ++opens;
        UIPopupBase::Open(std::move(onClosed));
    }
};

// A separate type gives the animated template its own default name and path.
class AnimatedPopup : public TestPopup {};

// The event sits at 0.3 s, the very end of the 0.3 s "Hide" state. Popups and toasts finish
// closing on differently named events, so the caller passes the name its component answers to.
std::shared_ptr<AnimationController> HideController(const char* endEvent) {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Show", 0.2f);
    c->AddState("Hide", 0.3f).AddEvent(0.3f, endEvent);
    return c;
}

class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        Resources::RegisterTemplate("Prefabs/01_UI/Popup/TestPopup", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("TestPopup", parent);
            auto* popup = go->AddComponent<TestPopup>();
            popup->_closeButtons.push_back(UiFactory::CreateButton("Button_Close", go->transform(), "X"));
            return go;
        });
        Resources::RegisterTemplate("Prefabs/01_UI/Popup/AnimatedPopup", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("AnimatedPopup", parent);
            auto* player = go->AddComponent<AnimationPlayer>();
            player->SetController(HideController("OnCloseAnimationEnd"));
            // Setting the animator is what sends closing through "Hide"; TestPopup leaves it unset
            // and closes at once.
            go->AddComponent<AnimatedPopup>()->animator = player;
            return go;
        });
        Resources::RegisterTemplate("Prefabs/01_UI/Popup/Toast_Test", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("Toast", parent);
            auto* player = go->AddComponent<AnimationPlayer>();
            player->SetController(HideController("OnHideAnimationEnd"));
            go->AddComponent<ToastMessage>()->animator = player;
            return go;
        });
        GameObject* root = GameObject::Create("PopupManager");
        manager = root->AddComponent<PopupManager>();
        manager->_defaultCanvas = UiFactory::CreateCanvas("DefaultCanvas")->gameObject();
        // The higher order puts this canvas in front of the default one. Toasts appear here, as do
        // popups that ask for it.
        manager->_frontCanvas = UiFactory::CreateCanvas("FrontCanvas", 10)->gameObject();
    }
    void TearDown() override {
        World::Reset();
        Log::SetConsoleEnabled(true);
    }
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, ReopenWhileOpenKeepsFirstCallbackAndCachedReuse) {
    int firstClosed = 0, secondClosed = 0;
    TestPopup* a = manager->OpenPopup<TestPopup>("", "", true, [&] { ++firstClosed; });
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), manager->_defaultCanvas->transform());
    // The popup is already open, so the call returns the same object without opening it again and
    // drops the new callback. That is why opens stays at 1 and secondClosed stays at 0 after the
    // close.
    TestPopup* b = manager->OpenPopup<TestPopup>("", "", true, [&] { ++secondClosed; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->opens, 1);
    manager->ClosePopup("TestPopup");
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    EXPECT_TRUE(manager->FindRegistered("TestPopup"));  // closing never unregisters
    EXPECT_EQ(manager->OpenPopup<TestPopup>(), a);
    EXPECT_EQ(a->opens, 2);
}

TEST_F(PopupManagerTest, CloseButtonCarriesOneListenerAcrossOpenings) {
    int closed = 0;
    TestPopup* p = manager->OpenPopup<TestPopup>("", "", true, [&] { ++closed; });
    manager->ClosePopup("TestPopup");
    manager->OpenPopup<TestPopup>("", "", true, [&] { ++closed; });
    Button* close = p->_closeButtons[0].get();
    // Opening hooks up the close button each time, so without cleanup two openings would leave two
    // listeners on it.
    EXPECT_EQ(close->onClick.Count(), 1u);
    close->onClick.Invoke();
    // One close came from ClosePopup after the first opening and one from the button after the
    // second, which makes 2.
    EXPECT_EQ(closed, 2);
}

TEST_F(PopupManagerTest, CustomNameUsesTypePathAndFrontCanvasOnRequest) {
    // The custom name is only the registry key. With the path left empty the template is still
    // found through the type, so "Other" is open while "TestPopup" is not.
    TestPopup* p = manager->OpenPopup<TestPopup>("Other", "", true, nullptr, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(manager->IsPopupOpen("Other"));
    EXPECT_FALSE(manager->IsPopupOpen("TestPopup"));
    EXPECT_EQ(p->transform()->parent(), manager->_frontCanvas->transform());
    LogCapture log;
    // A path with no template behind it yields null and an error naming that path, so callers must
    // be ready for a null popup.
    EXPECT_EQ(manager->OpenPopup<TestPopup>("X", "Prefabs/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("[PopupManager] 팝업 경로가 잘못되었거나 없습니다. path: Prefabs/Nope"));
}

TEST_F(PopupManagerTest, AnimatedCloseCompletesAtHideEnd) {
    int closed = 0;
    AnimatedPopup* p = manager->OpenPopup<AnimatedPopup>("", "", true, [&] { ++closed; });
    World::Step(1.0 / 60);
    manager->CloseAllPopups();
    EXPECT_TRUE(p->gameObject()->activeSelf());  // "Hide" plays
    EXPECT_TRUE(manager->IsPopupOpen("AnimatedPopup"));
    // 0.2 s is inside the 0.3 s "Hide", so the callback must not have run yet; the next 0.2 s
    // bring the total to 0.4 s and pass the event.
    World::StepSeconds(0.2);
    EXPECT_EQ(closed, 0);
    World::StepSeconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

// Closing a popup that is already closed does nothing: the next opening stays open.
TEST_F(PopupManagerTest, ClosingAClosedPopupLeavesTheNextOpeningOpen) {
    int closed = 0;
    AnimatedPopup* p = manager->OpenPopup<AnimatedPopup>("", "", true, [&] { ++closed; });
    World::Step(1.0 / 60);
    manager->ClosePopup("AnimatedPopup");
    World::StepSeconds(0.5);
    ASSERT_FALSE(p->gameObject()->activeSelf());
    // The popup is inactive by now. If this call started another "Hide" or left a close pending,
    // it would strike the popup after it is opened again below.
    manager->ClosePopup("AnimatedPopup");
    World::StepSeconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager->OpenPopup<AnimatedPopup>(), p);
    // Longer than the 0.3 s "Hide", so a leftover close would have had time to finish before the
    // popup is checked.
    World::StepSeconds(0.5);
    EXPECT_TRUE(manager->IsPopupOpen("AnimatedPopup"));
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupManagerTest, OneToastAtATimeOnTheScaledClock) {
    manager->ShowToast("Toast_Warning_Default", "Prefabs/01_UI/Popup/Toast_Test", 1.0f, false);
    // Held in a Ref because the toast destroys itself, and the test has to ask later whether it is
    // gone.
    Ref<ToastMessage> first(ToastMessage::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), manager->_frontCanvas->transform());
    manager->ShowToast("Toast_Warning_Default", "Prefabs/01_UI/Popup/Toast_Test", 1.0f, false);
    // The second toast is removed by deferred destruction, so the child count is right only after
    // a step.
    World::Step(1.0 / 60);
    EXPECT_EQ(ToastMessage::Instance(), first.get());
    EXPECT_EQ(manager->_frontCanvas->transform()->childCount(), 1);  // the second removed itself
    Time::SetTimeScale(2.0f);
    // On an unscaled clock the toast would still be on display after 0.85 s, because its 1.0 s
    // would not have run out.
    World::StepSeconds(0.5 + 0.35);  // hides after 0.5 s of real time, then 0.3 s of "Hide" at x2
    World::StepFrames(2);
    EXPECT_FALSE(first);
    manager->ShowToast("Toast_Warning_Default", "Prefabs/01_UI/Popup/Toast_Test", 1.0f, false);
    EXPECT_NE(ToastMessage::Instance(), nullptr);
}

TEST_F(PopupManagerTest, ASuppressedToastStillPlaysItsSound) {
    Resources::RegisterTemplate("Prefabs/01_UI/Popup/Toast_Sound", [](Transform* parent) {
        GameObject* go = RectTransform::CreateObject("Toast", parent);
        go->AddComponent<ToastMessage>()->_toastSound = AudioClip::Placeholder("ToastPing");
        return go;
    });
    // Playing a clip creates a temporary object with this name, so counting such objects tells how
    // many sounds were started. The null check skips empty entries in the object list.
    auto oneShots = [] {
        int n = 0;
        for (GameObject* go : World::AllObjects())
            if (go && go->name == "One shot audio") ++n;
        return n;
    };
    // The last argument switches the sound: the first toast is shown silently and the count stays
    // at 0, so the single sound counted later can only come from the suppressed second toast.
    manager->ShowToast("Toast_Warning_Default", "Prefabs/01_UI/Popup/Toast_Sound", 1.0f, false);
    Ref<ToastMessage> first(ToastMessage::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(oneShots(), 0);
    manager->ShowToast("Toast_Warning_Default", "Prefabs/01_UI/Popup/Toast_Sound", 1.0f, true);
    EXPECT_EQ(oneShots(), 1);  // the newcomer removed itself, yet its sound plays
    World::Step(1.0 / 60);
    EXPECT_EQ(ToastMessage::Instance(), first.get());
    EXPECT_EQ(manager->_frontCanvas->transform()->childCount(), 1);
}

TEST_F(PopupManagerTest, TooltipPlacementAndHideOnTouch) {
    auto* canvas = manager->_defaultCanvas->transform();
    RectTransform* target = UiFactory::CreateRect("Target", canvas, {200, 100}, {100, 0});
    RectTransform* panel = UiFactory::CreateRect("Tip", canvas, {300, 150}, {0, -400});
    UIRectTransformUtil::PositionAboveYOnly(panel, target, 0);
    Vector3 t[4], p[4];
    target->GetWorldCorners(t);
    panel->GetWorldCorners(p);
    // Corner 0 of the panel is a bottom corner and corner 1 of the target a top one, so with a gap
    // of 0 the two heights must meet.
    EXPECT_NEAR(p[0].y, t[1].y, 1e-3);
    // The target sits at x = 100 and the panel at x = 0. Only the height may change, so the panel
    // keeps its 0.
    EXPECT_NEAR(panel->anchoredPosition().x, 0.0f, 1e-3);
    auto* tip = panel->gameObject()->AddComponent<ToolTip>();
    Input::Install();
    Input::Reset();
    // A frame without any touch comes first, to show that the tooltip does not hide by itself.
    World::Step(1.0 / 60);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    Input::QueueTouch(0, TouchPhase::Began, {10, 10});
    World::Step(1.0 / 60);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // Input is static as well, so the touch is cleared before the next test can see it.
    Input::Reset();
}

}  // namespace
