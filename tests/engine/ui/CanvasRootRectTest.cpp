/*
 * Checks that a root canvas keeps its rectangle fitted to the screen or to its camera, and that
 * the set of drawn canvases follows canvases as they come and go. The tests disturb an input, run
 * a frame or a forced update, and then compare the rectangle with values worked out from the
 * screen, the scale or the camera. Rootness and draw order are also checked with no frame between
 * the change and the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

// canvas and driver are made public because the case functions reach them through a
// CanvasRootRectTest&; a protected member could not be used that way from the class that TEST_F
// derives.
class CanvasRootRectTest : public UiTest {
public:
    using UiTest::canvas;
    using UiTest::driver;
    void TearDown() override {
        // Screen size is static, so a case that set 720 by 1280 would otherwise reach the next
        // one.
        Screen::SetSize(1080, 1920);
        UiTest::TearDown();
    }
    RectTransform* rect() const { return canvas->rectTransform(); }
    // The root rectangle is the screen at the scaler's scale, centred.
    void ExpectCoversScreen(float scale, const char* label) const {
        // At 1080 by 1920 and scale 0.5 the size must be 2160 by 3840, the local scale 0.5 and the
        // centre (540, 960): size times scale gives the screen again.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        EXPECT_EQ(rect()->anchorMin(), (Vector2{0.5f, 0.5f})) << label;
        EXPECT_EQ(rect()->anchorMax(), (Vector2{0.5f, 0.5f})) << label;
        EXPECT_EQ(rect()->pivot(), (Vector2{0.5f, 0.5f})) << label;
        EXPECT_EQ(rect()->sizeDelta(), (Vector2{w / scale, h / scale})) << label;
        EXPECT_EQ(rect()->localScale(), (Vector3{scale, scale, 1})) << label;
        EXPECT_EQ(rect()->position(), (Vector3{w * 0.5f, h * 0.5f, 0})) << label;
    }
};

// Whatever changes the root rectangle, the screen or the scale between two updates, the next
// update (a frame, or a forced one) puts the rectangle back over the screen.
TEST_F(CanvasRootRectTest, EveryChangeOfItsInputsIsSeen) {
    struct Case {
        const char* label;
        std::function<void(CanvasRootRectTest&)> change;
        float scale;
    };
    const Case cases[] = {
        {"nothing", [](CanvasRootRectTest&) {}, 1.0f},
        {"size set by hand", [](CanvasRootRectTest& t) { t.rect()->SetSizeDelta({10, 10}); }, 1.0f},
        {"anchors set by hand", [](CanvasRootRectTest& t) { t.rect()->SetAnchors({0, 0}, {1, 1}); }, 1.0f},
        {"pivot set by hand", [](CanvasRootRectTest& t) { t.rect()->SetPivot({0, 0}); }, 1.0f},
        {"moved by hand", [](CanvasRootRectTest& t) { t.rect()->SetPosition({3, 4, 0}); }, 1.0f},
        {"scaled by hand", [](CanvasRootRectTest& t) { t.rect()->SetLocalScale({2, 2, 1}); }, 1.0f},
        {"screen resized", [](CanvasRootRectTest&) { Screen::SetSize(720, 1280); }, 1.0f},
        {"scale factor", [](CanvasRootRectTest& t) { t.canvas->GetComponent<CanvasScaler>()->scaleFactor = 0.5f; }, 0.5f},
        {"scaler disabled",
         [](CanvasRootRectTest& t) {
             // A frame at 0.5 comes first, so the canvas really has that scale when the scaler
             // goes off and must fall back to 1.
             auto* scaler = t.canvas->GetComponent<CanvasScaler>();
             scaler->scaleFactor = 0.5f;
             t.driver->StepFrames(1);
             scaler->SetEnabled(false);
         },
         1.0f},
        {"scaler destroyed",
         [](CanvasRootRectTest& t) {
             auto* scaler = t.canvas->GetComponent<CanvasScaler>();
             scaler->scaleFactor = 0.5f;
             t.driver->StepFrames(1);
             // In the forced round no frame runs between this call and the check, so a scaler
             // marked for destruction must stop counting at once.
             Destroy(scaler);
         },
         1.0f},
        {"scaler added",
         [](CanvasRootRectTest& t) {
             // The old scaler is destroyed and a frame run before the new one is added, so the
             // canvas first settles without a scaler.
             Destroy(t.canvas->GetComponent<CanvasScaler>());
             t.driver->StepFrames(1);
             auto* scaler = t.canvas->gameObject()->AddComponent<CanvasScaler>();
             scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
             scaler->scaleFactor = 0.5f;
         },
         0.5f},
        {"parent moved",
         [](CanvasRootRectTest& t) {
             // Only the holder moves, yet it takes the canvas along; position() must come back to
             // the middle of the screen. The holder has no Canvas, so the canvas under it is still
             // a root.
             GameObject* holder = GameObject::Create("Holder");
             t.canvas->transform()->SetParent(holder->transform(), true);
             t.driver->StepFrames(1);
             holder->transform()->SetPosition({50, 60, 0});
         },
         1.0f},
    };
    for (const bool forced : {false, true}) {
        for (const Case& c : cases) {
            // Each case starts on a fresh scene. TearDown goes first because the fixture is
            // already set up when the body begins, and the last SetUp is matched by the TearDown
            // that gtest runs at the end.
            TearDown();
            SetUp();
            driver->StepFrames(2);
            ExpectCoversScreen(1.0f, c.label);
            c.change(*this);
            if (forced) Canvas::ForceUpdateCanvases();
            else driver->StepFrames(1);
            ExpectCoversScreen(c.scale, c.label);
            driver->StepFrames(1);  // and it stays there
            ExpectCoversScreen(c.scale, c.label);
        }
    }
}

// A canvas put under another one stops being a root at once, and is one again when taken out.
TEST_F(CanvasRootRectTest, RootnessFollowsTheParents) {
    Canvas* outer = UiFactory::CreateCanvas("Outer");
    driver->StepFrames(1);
    ASSERT_TRUE(canvas->isRootCanvas());
    canvas->transform()->SetParent(outer->transform(), false);
    EXPECT_FALSE(canvas->isRootCanvas());
    EXPECT_EQ(canvas->rootCanvas(), outer);
    canvas->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(canvas->rootCanvas(), canvas);
    driver->StepFrames(1);
    ExpectCoversScreen(1.0f, "a root again");
}

// A canvas in front of a camera follows the camera's place and size, the plane distance and the
// screen, and whatever moves or resizes the canvas by hand is undone at the next frame.
TEST_F(CanvasRootRectTest, ACameraCanvasFollowsItsCamera) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    const auto expectInFront = [&](const char* label) {
        const float k = camera->WorldUnitsPerPixel();  // the scaler's constant scale is 1
        const Vector3 c = camera->transform()->position();
        EXPECT_EQ(rect()->localScale(), (Vector3{k, k, 1})) << label;
        // With the camera at (3, -2, -10) and a plane distance of 40 the canvas must stand at (3,
        // -2, 30).
        EXPECT_EQ(rect()->position(), (Vector3{c.x, c.y, c.z + canvas->planeDistance})) << label;
        EXPECT_EQ(rect()->sizeDelta(), (Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}))
            << label;
    };
    // The changes add up, since the scene is not reset between entries: the camera is still moved
    // and zoomed when the screen is resized. The last entry checks that a frame without a change
    // keeps the placing.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first frame", [] {}},
        {"camera moved", [&] { camera->transform()->SetPosition({3, -2, -10}); }},
        {"camera zoomed", [&] { camera->orthographicSize = 8.0f; }},
        {"plane distance", [&] { canvas->planeDistance = 40.0f; }},
        {"screen resized", [] { Screen::SetSize(720, 1280); }},
        {"canvas moved by hand", [&] { rect()->SetPosition({1, 1, 1}); }},
        {"canvas scaled by hand", [&] { rect()->SetLocalScale({2, 2, 1}); }},
        {"canvas sized by hand", [&] { rect()->SetSizeDelta({10, 10}); }},
        {"nothing", [] {}},
    };
    for (const auto& [label, change] : changes) {
        change();
        driver->StepFrames(1);
        expectInFront(label);
    }
}

// The canvases drawn follow at once every way a canvas comes and goes: made, disabled and enabled,
// its object or a parent switched off and on, destroyed and freed.
TEST_F(CanvasRootRectTest, DrawOrderFollowsCanvasesComingAndGoing) {
    const auto drawn = [](const Canvas* c) {
        const std::vector<Canvas*> order = Canvas::DrawOrder();
        return std::find(order.begin(), order.end(), c) != order.end();
    };
    driver->StepFrames(1);
    ASSERT_TRUE(drawn(canvas));
    Canvas* other = UiFactory::CreateCanvas("Other");
    EXPECT_TRUE(drawn(other));
    other->SetEnabled(false);
    EXPECT_FALSE(drawn(other));
    other->SetEnabled(true);
    EXPECT_TRUE(drawn(other));
    GameObject* holder = GameObject::Create("Holder");
    other->transform()->SetParent(holder->transform(), false);
    EXPECT_TRUE(drawn(other));
    holder->SetActive(false);
    EXPECT_FALSE(drawn(other));
    holder->SetActive(true);
    EXPECT_TRUE(drawn(other));
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(drawn(other));
    other->gameObject()->SetActive(true);
    EXPECT_TRUE(drawn(other));
    // Destroying the parent must take its canvas out of the drawing at once, before the frame
    // below; after that frame the order holds the fixture's canvas alone.
    Destroy(holder);
    EXPECT_FALSE(drawn(other));  // on its way out
    driver->StepFrames(1);
    EXPECT_EQ(Canvas::DrawOrder(), std::vector<Canvas*>{canvas});
}

}  // namespace
