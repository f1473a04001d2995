/*
 * Checks that canvas walks and hit tests keep up with scene changes made between frames. KeptWalk
 * and FreshWalk record the same fields of each walked item, one without and one with newly made
 * inputs, so the two lists can be compared directly. The first test applies seeded random changes
 * to a scene with three canvases and compares both walks after each change, stepping a frame only
 * now and then. The second builds a small scene for each case, asks the driver for the top hit,
 * makes one change and asks again with no frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

// One walked item reduced to the values under comparison. The defaulted equality is exact, floats
// included, and the graphic is compared by address, so a kept walk that is only roughly right
// fails.
struct Seen {
    const Graphic* graphic;
    float alpha;
    bool blocks;
    std::optional<Rect> clip;
    int depth;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> KeptWalk(Canvas* canvas) {
    std::vector<Seen> out;
    CanvasWalker::Walk(canvas, [&](const CanvasWalkItem& i) { out.push_back({i.graphic, i.alpha, i.blocksRaycasts, i.clip, i.depth}); });
    return out;
}

std::vector<Seen> FreshWalk(Canvas* canvas) {
    std::vector<Seen> out;
    // These inputs live only for this call, so nothing gathered by an earlier walk can reach this
    // one. Sharing one object across calls would take away the independent reference.
    CanvasWalkInputs inputs;
    CanvasWalker::Walk(canvas, [&](const CanvasWalkItem& i) { out.push_back({i.graphic, i.alpha, i.blocksRaycasts, i.clip, i.depth}); }, inputs);
    return out;
}

class HitTestCacheTest : public UiTest {
protected:
    // The screen size is static state, and one of the random changes switches it to 900 wide.
    // Putting it back keeps that from leaking into the next test.
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        UiTest::TearDown();
    }
};

// Random changes between walks, with no frame in between: a walk a canvas keeps gives the
// items a fresh walk gives, every time.
TEST_F(HitTestCacheTest, KeptWalkMatchesAFreshWalkAfterEveryChange) {
    std::vector<Ref<GameObject>> nodes;
    std::vector<Ref<Graphic>> graphics;
    // Files each image in both lists: nodes for changes to objects, graphics for changes to
    // components. The lists only grow, so the size of graphics gives each image a new number.
    auto add = [&](Transform* parent, Vector2 pos) {
        Image* img = Box("Img" + std::to_string(graphics.size()), parent, {120, 80}, pos);
        nodes.emplace_back(img->gameObject());
        graphics.emplace_back(img);
    };
    RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform(), {900, 1400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* viewport = UiFactory::CreateRect("Viewport", panel, {500, 300}, {0, 300});
    auto* rectMask = viewport->gameObject()->AddComponent<RectMask2D>();
    Image* maskImage = Box("MaskImage", panel, {400, 400}, {0, -300});
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    GameObject* nestedGo = RectTransform::CreateObject("Nested", panel);
    auto* nested = nestedGo->AddComponent<Canvas>();
    auto* nestedGroup = nestedGo->AddComponent<CanvasGroup>();
    // Each of these four parents goes into nodes along with its three images, at x -200, -50 and
    // 100 and y 0, 40 and 80. With the three images under CameraMasked below, the run starts with
    // 15 graphics and 19 nodes.
    for (Transform* parent : std::vector<Transform*>{panel, viewport, maskImage->transform(), nestedGo->transform()}) {
        nodes.emplace_back(parent->gameObject());
        for (int i = 0; i < 3; ++i) add(parent, {-200.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i)});
    }
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    Canvas* cameraCanvas = UiFactory::CreateCanvas("CameraCanvas", 1);
    cameraCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    cameraCanvas->worldCamera = camera;
    RectTransform* cameraMasked = UiFactory::CreateRect("CameraMasked", cameraCanvas->transform(), {600, 400});
    cameraMasked->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 3; ++i) add(cameraMasked, {-300.0f + 250.0f * static_cast<float>(i), 0});
    driver->StepFrames(1);

    // The fixed seed repeats the run on one standard library. The distributions' algorithms are
    // left to the implementation, so another library may draw other changes for the same step.
    std::mt19937 rng(3737);
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); };
    // Draws up to eight times because destroyed objects stay listed and their handles can give
    // null. After eight misses it returns null, so callers must test the result, and such a step
    // changes nothing.
    auto pick = [&](auto& list) -> decltype(list[0].get()) {
        for (int tries = 0; tries < 8; ++tries)
            if (auto* p = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)].get()) return p;
        return nullptr;
    };
    auto rectOf = [](GameObject* go) { return static_cast<RectTransform*>(go->transform()); };
    // Objects the changes use through raw pointers, or that hold such objects. They are never
    // reparented or destroyed, and because they stay where they are, destroying an image cannot
    // take one of them along as a child.
    const std::vector<GameObject*> fixed = {panel->gameObject(), viewport->gameObject(), maskImage->gameObject(), nestedGo,
                                            cameraCanvas->gameObject(), cameraMasked->gameObject()};
    auto isFixed = [&](const GameObject* go) { return std::find(fixed.begin(), fixed.end(), go) != fixed.end(); };
    const std::vector<std::function<void()>> changes = {
        [&] { if (auto* g = pick(graphics)) g->SetEnabled(!g->enabled()); },
        [&] { if (auto* g = pick(graphics)) g->maskable = !g->maskable; },
        [&] { if (auto* go = pick(nodes)) go->SetActive(!go->activeSelf()); },
        [&] { if (auto* go = pick(nodes)) rectOf(go)->SetAnchoredPosition({unit() * 600 - 300, unit() * 600 - 300}); },
        [&] { if (auto* go = pick(nodes)) rectOf(go)->SetSizeDelta({50 + unit() * 300, 50 + unit() * 300}); },
        [&] { if (auto* go = pick(nodes)) go->transform()->SetLocalScale({0.5f + unit(), 0.5f + unit(), 1}); },
        [&] { if (auto* go = pick(nodes)) go->transform()->SetSiblingIndex(static_cast<int>(unit() * 4)); },
        [&] {
            // Only the object being moved has to be outside the fixed list; a fixed node may still
            // become the new parent.
            GameObject* go = pick(nodes);
            GameObject* to = pick(nodes);
            if (go && to && !isFixed(go)) go->transform()->SetParent(to->transform(), unit() < 0.5f);
        },
        [&] { group->alpha = unit() < 0.2f ? 0.0f : unit(); },
        [&] { group->blocksRaycasts = !group->blocksRaycasts; },
        [&] { nestedGroup->ignoreParentGroups = !nestedGroup->ignoreParentGroups; },
        [&] { group->SetEnabled(!group->enabled()); },
        [&] { rectMask->SetEnabled(!rectMask->enabled()); },
        [&] { mask->showMaskGraphic = !mask->showMaskGraphic; },
        [&] { viewport->SetSizeDelta({300 + unit() * 400, 200 + unit() * 300}); },
        [&] { nested->overrideSorting = !nested->overrideSorting; },
        [&] { nested->SetEnabled(!nested->enabled()); },
        [&] { if (auto* go = pick(nodes)) add(go->transform(), {unit() * 200, unit() * 200}); },
        [&] { if (auto* g = pick(graphics); g && !isFixed(g->gameObject())) Destroy(g->gameObject()); },
        [&] { if (auto* g = pick(graphics); g && !isFixed(g->gameObject())) Destroy(g); },
        [&] { camera->transform()->SetPosition({unit() * 2 - 1, unit() * 2 - 1, -10}); },
        [&] { camera->orthographicSize = 4 + unit() * 2; },
        [&] { Screen::SetSize(unit() < 0.5f ? 1080 : 900, 1920); },
    };

    // Counts how often the main canvas gives a list unlike the one before. Without it the
    // comparison could pass on changes that never altered a walk; more than 60 of the 600 steps
    // must differ.
    int differentWalks = 0;
    std::vector<Seen> last;
    for (int step = 0; step < 600; ++step) {
        changes[std::uniform_int_distribution<size_t>(0, changes.size() - 1)(rng)]();
        // A frame comes after each 25 changes, 24 times in the run, so the walks in between also
        // meet objects whose destruction is still pending.
        if (step % 25 == 24) driver->StepFrames(1);  // destroys happen, and so do layouts
        for (Canvas* c : {canvas, nested, cameraCanvas}) {
            const auto fresh = FreshWalk(c);
            ASSERT_EQ(KeptWalk(c), fresh) << "canvas " << c->gameObject()->name << " after change " << step;
            if (c == canvas) {
                if (fresh != last) ++differentWalks;
                last = fresh;
            }
        }
    }
    EXPECT_GT(differentWalks, 60);  // the changes reached the walk
}

// The auto-player's hit test, asked again in the same frame after the button under it changed,
// sees the change.
TEST_F(HitTestCacheTest, TopHitFollowsChangesWithinAFrame) {
    struct Case {
        const char* label;
        std::function<void(Image* button, Image* back, Canvas* canvas)> change;
        const char* expected;  // "" for no hit
    };
    // The probe is the canvas centre. The button is 200 wide and sits 60 to the right, so it spans
    // x -40 to 160 and covers 0. Moved to 400 it spans 300 to 500, shrunk to 10 it spans 55 to 65,
    // and with its parent moved by 500 it spans 460 to 660. Back, 800 wide, is then hit instead.
    const Case cases[] = {
        {"nothing", [](Image*, Image*, Canvas*) {}, "Button"},
        {"button moved away", [](Image* b, Image*, Canvas*) { static_cast<RectTransform*>(b->transform())->SetAnchoredPosition({400, 0}); }, "Back"},
        {"button disabled", [](Image* b, Image*, Canvas*) { b->SetEnabled(false); }, "Back"},
        {"button deactivated", [](Image* b, Image*, Canvas*) { b->gameObject()->SetActive(false); }, "Back"},
        {"button no raycast target", [](Image* b, Image*, Canvas*) { b->raycastTarget = false; }, "Back"},
        {"button destroyed", [](Image* b, Image*, Canvas*) { Destroy(b->gameObject()); }, "Back"},
        {"button shrunk", [](Image* b, Image*, Canvas*) { static_cast<RectTransform*>(b->transform())->SetSizeDelta({10, 10}); }, "Back"},
        {"back brought to the front", [](Image*, Image* back, Canvas*) { back->transform()->SetAsLastSibling(); }, "Back"},
        {"covered by a new image",
         [](Image*, Image*, Canvas* canvas) { UiFactory::CreateImage("Cover", canvas->transform(), Color::White(), {300, 300}, {0, 0}); },
         "Cover"},
        {"parent group lets raycasts through",
         [](Image* b, Image*, Canvas*) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Back"},
        {"parent moved", [](Image* b, Image*, Canvas*) { b->transform()->parent()->SetLocalPosition({500, 0, 0}); }, "Back"},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp once, so each round tears down first and builds again. The
        // last round's scene is left for gtest's own TearDown.
        TearDown();
        SetUp();
        Image* back = Box("Back", canvas->transform(), {800, 800});
        RectTransform* holder = UiFactory::CreateRect("Holder", canvas->transform(), {300, 300});
        Image* button = Box("Button", holder, {200, 100}, {60, 0});
        driver->StepFrames(1);
        const Vector2 at = AtCentre(0, 0);
        // Besides checking the scene, this first query gives the hit test a chance to keep
        // something for reuse. No frame is stepped before the second query, which has to notice
        // the change by itself.
        GameObject* before = driver->TopHitAt(at);
        ASSERT_TRUE(before) << c.label;
        ASSERT_EQ(before->name, "Button") << c.label;
        c.change(button, back, canvas);
        GameObject* after = driver->TopHitAt(at);
        EXPECT_EQ(after ? after->name : std::string(), c.expected) << c.label;
    }
}

}  // namespace
