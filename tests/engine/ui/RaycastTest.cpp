/*
 * Checks which UI objects lie under a screen point and in what order, front to back. Most of it is
 * a table: each entry builds a small scene on the fixture's canvas, names a point and lists the
 * expected hits. One parameterised test runs every entry and also checks that the single-hit query
 * agrees with the full list. Two separate tests cover canvas scaling and the pointer-over-UI
 * query.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Turns the hits at a screen point into object names, keeping their order. Scenes use distinct
// names so that a wrong order shows up in the comparison.
std::vector<std::string> HitNames(Vector2 at) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAllAt(at, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name);
    return names;
}

// One row of the table. The builder gets the canvas as an argument because that member is
// protected in the fixture and a free lambda could not read it.
struct RaycastCase {
    const char* label;
    std::function<void(UiTest&, Canvas*)> build;
    Vector2 offsetFromCentre;
    std::vector<std::string> expected;  // front to back
};

class RaycastOrder : public UiTest, public ::testing::WithParamInterface<RaycastCase> {};

// Stands in for the fixture's Box, which is protected and so out of reach of the table's lambdas.
// The parent must be given here; null does not fall back to the canvas.
Image* B(UiTest&, const std::string& n, Transform* p, Vector2 s, Vector2 pos = {0, 0}) {
    return UiFactory::CreateImage(n, p, Color::White(), s, pos);
}

// The lambdas are only stored when the table is initialised. They run later, inside the test, once
// SetUp has made a canvas.
const RaycastCase kCases[] = {
    {"later siblings are in front",
     [](UiTest& t, Canvas* c) {
         B(t, "Back", c->transform(), {400, 400});
         B(t, "Front", c->transform(), {200, 200});
     },
     {0, 0}, {"Front", "Back"}},
    {"children are in front of their parent",
     [](UiTest& t, Canvas* c) {
         Image* parent = B(t, "Parent", c->transform(), {400, 400});
         B(t, "Child", parent->transform(), {100, 100});
     },
     {0, 0}, {"Child", "Parent"}},
    {"outside a rectangle is no hit",
     [](UiTest& t, Canvas* c) { B(t, "Small", c->transform(), {100, 100}); },
     {80, 0}, {}},
    {"raycastTarget off is skipped",
     [](UiTest& t, Canvas* c) {
         B(t, "Back", c->transform(), {400, 400});
         // As the later sibling, Ghost would come first in the list if it were a raycast target.
         B(t, "Ghost", c->transform(), {400, 400})->raycastTarget = false;
     },
     {0, 0}, {"Back"}},
    {"inactive objects are skipped",
     [](UiTest& t, Canvas* c) {
         B(t, "Back", c->transform(), {400, 400});
         B(t, "Hidden", c->transform(), {400, 400})->gameObject()->SetActive(false);
     },
     {0, 0}, {"Back"}},
    {"a group that does not block raycasts lets them through its subtree",
     [](UiTest& t, Canvas* c) {
         B(t, "Back", c->transform(), {400, 400});
         Image* panel = B(t, "Panel", c->transform(), {400, 400});
         B(t, "Inner", panel->transform(), {100, 100});
         // The group sits on Panel but removes Inner as well, leaving only the sibling behind
         // them.
         panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     {0, 0}, {"Back"}},
    {"a transparent group still blocks",
     [](UiTest& t, Canvas* c) {
         B(t, "Back", c->transform(), {400, 400});
         Image* panel = B(t, "Panel", c->transform(), {400, 400});
         // Only the alpha changes; being invisible does not let the pointer through.
         panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
     },
     {0, 0}, {"Panel", "Back"}},
    {"a mask clips children outside it",
     [](UiTest& t, Canvas* c) {
         Image* viewport = B(t, "Viewport", c->transform(), {200, 200});
         viewport->gameObject()->AddComponent<RectMask2D>();
         // Content spans x from -100 to 700, so the tested point at 300 is inside it. Viewport
         // ends at 100, so the mask rejects Content there and Viewport itself is missed too.
         B(t, "Content", viewport->transform(), {800, 200}, {300, 0});
     },
     {300, 0}, {}},
    {"a higher sort order canvas is in front whatever the creation order",
     [](UiTest& t, Canvas* c) {
         Canvas* top = UiFactory::CreateCanvas("Top", 5);
         top->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
         B(t, "OnTop", top->transform(), {200, 200});
         // Created after Top yet expected last: sort order outranks creation order, and the
         // fixture's canvas falls between 5 and -3.
         Canvas* low = UiFactory::CreateCanvas("Low", -3);
         low->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
         B(t, "OnLow", low->transform(), {200, 200});
         B(t, "OnDefault", c->transform(), {200, 200});
     },
     {0, 0}, {"OnTop", "OnDefault", "OnLow"}},
    {"a nested canvas with its own sort order leaves its parent's order",
     [](UiTest& t, Canvas* c) {
         Image* holder = B(t, "Holder", c->transform(), {300, 300});
         Image* nested = B(t, "NestedImage", holder->transform(), {300, 300});
         auto* nc = nested->gameObject()->AddComponent<Canvas>();
         // Without the override the nested image would sort as a child, in front of Holder; with
         // it, order -1 puts it behind.
         nc->overrideSorting = true;
         nc->sortingOrder = -1;
     },
     {0, 0}, {"Holder", "NestedImage"}},
    {"rotated rectangles are hit in their own space",
     [](UiTest& t, Canvas* c) {
         Image* bar = B(t, "Bar", c->transform(), {400, 40});
         // Turned by 90 degrees, the 400 × 40 bar reaches 200 up and down. Unrotated it would end
         // 20 above the centre and miss the point at 150.
         bar->transform()->SetLocalEulerAngles({0, 0, 90});
     },
     {0, 150}, {"Bar"}},
};

TEST_P(RaycastOrder, HitsFrontToBack) {
    const RaycastCase& c = GetParam();
    c.build(*this, canvas);
    // Lets a frame pass so that the freshly built scene is updated before it is queried.
    driver->StepFrames(1);
    const Vector2 at = AtCentre(c.offsetFromCentre.x, c.offsetFromCentre.y);
    EXPECT_EQ(HitNames(at), c.expected) << c.label;
    // The front hit alone, as pointer events and clicks ask for it, is the first of all hits.
    RaycastResult top;
    // Starts with a non-null object on purpose: on a miss the query must clear it, or the name
    // check below would see "Canvas" instead of an empty string.
    top.gameObject = canvas->gameObject();
    const bool hit = EventSystem::RaycastTopAt(at, top);
    EXPECT_EQ(hit, !c.expected.empty()) << c.label;
    EXPECT_EQ(top.gameObject ? top.gameObject->name : std::string(), c.expected.empty() ? std::string() : c.expected.front()) << c.label;
}

// Instances are numbered by default, which is why the checks print the label.
INSTANTIATE_TEST_SUITE_P(Table, RaycastOrder, ::testing::ValuesIn(kCases));

TEST_F(UiTest, CanvasScalerMapsReferenceUnitsToTheScreen) {
    // Half of the 1080 × 1920 reference in both directions, giving the factor 0.5.
    Screen::SetSize(540, 960);
    canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    Image* img = Box("Corner", canvas->transform(), {108, 192});
    auto* rt = img->rectTransform();
    // With anchors and pivot all at (1, 1) and no offset, the box's top-right corner sits on the
    // canvas's.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    driver->StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->size(), (Vector2{1080, 1920}));
    // A 108 × 192 box in the top-right corner covers 54 × 96 screen pixels there.
    EXPECT_EQ(HitNames({540 - 27, 960 - 48}), std::vector<std::string>{"Corner"});
    // 60 pixels from the right edge is just past the 54 the box covers.
    EXPECT_TRUE(HitNames({540 - 60, 960 - 48}).empty());
    // A landscape window keeps the whole reference area: the height decides (Expand).
    Screen::SetSize(1920, 960);
    driver->StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The ratios are 1920 / 1080 ≈ 1.78 and 960 / 1920 = 0.5. The smaller one wins, so the canvas
    // measures 1920 / 0.5 by 960 / 0.5.
    EXPECT_EQ(canvas->rectTransform()->size(), (Vector2{3840, 1920}));
}

TEST_F(UiTest, PointerOverUiFollowsThePrimaryPointer) {
    Box("Panel", canvas->transform(), {200, 200});
    driver->PointerMove(AtCentre(0, 0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    // The panel reaches 100 from the centre, so 300 is off it.
    driver->PointerMove(AtCentre(300, 0));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
