/*
 * Checks where layout groups put their children and when the layout runs at all. LayoutTest builds
 * a container with children, forces a rebuild and compares Arrangement, the child rectangles
 * measured from the container's top-left corner, with numbers worked out by hand.
 * IncrementalLayoutTest keeps a settled list and reads the difference in LayoutRebuilder's pass
 * counter around frames or forced updates, so it can tell a skipped layout from one that ran and
 * changed nothing. Both rely on sibling order, since rectangles are matched to expectations by
 * child index.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Child rectangles relative to the container's top-left corner: x right, y down.
struct Placed {
    float x, y, w, h;
    // Allows each field a difference below 0.01, because the values are differences of world-space
    // floats and need not come out exact.
    bool operator==(const Placed& o) const {
        auto eq = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        return eq(x, o.x) && eq(y, o.y) && eq(w, o.w) && eq(h, o.h);
    }
};
// gtest finds this through the argument's namespace and prints readable rectangles when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

// Reads corner 0 as bottom left, 1 as top left and 2 as top right. World y points up, so y is the
// container's top minus the child's top: a child whose top lies 5 below it gives 5. The
// differences include any scale above the container, so they equal layout units only while that
// scale is 1. Inactive and ignored children are listed too, which keeps indices equal to sibling
// positions.
std::vector<Placed> Arrangement(RectTransform* container) {
    Vector3 c[4];
    container->GetWorldCorners(c);
    const Vector3 topLeft = c[1];
    std::vector<Placed> out;
    for (Transform* t : container->children()) {
        auto* rt = static_cast<RectTransform*>(t);
        Vector3 k[4];
        rt->GetWorldCorners(k);
        out.push_back({k[1].x - topLeft.x, topLeft.y - k[1].y, k[2].x - k[1].x, k[1].y - k[0].y});
    }
    return out;
}

class LayoutTest : public UiTest {
protected:
    // Must run before Children and Layout, which both work on the stored pointer. A test that
    // rebuilds the world has to call it again, since the pointer still refers to the old
    // container.
    RectTransform* Container(Vector2 size) {
        container = UiFactory::CreateRect("Container", canvas->transform(), size);
        return container;
    }
    // Creation order becomes sibling order, and with it the order of the expected rectangles.
    // Numbering restarts at Child0 on each call.
    void Children(std::initializer_list<Vector2> sizes) {
        int i = 0;
        for (Vector2 s : sizes) UiFactory::CreateRect("Child" + std::to_string(i++), container, s);
    }
    // Runs the layout on the spot, so the tests need no frame between setting up a group and
    // reading the result.
    std::vector<Placed> Layout() {
        LayoutRebuilder::ForceRebuildLayoutImmediate(container);
        return Arrangement(container);
    }
    RectTransform* container = nullptr;
};

// The padding leaves 400 - 10 - 20 = 370, and the children with their gap take 50 + 10 + 70 = 130,
// so 240 is spare. Centred, the row starts at 10 + 120 = 130; aligned right, at 10 + 240 = 250.
// Expanded cells get 120 more each: the first is 170 wide and the second starts at 10 + 170 + 10 =
// 190. Controlled widths are (370 - 10) / 2 = 180. Vertically 90 is free, so the centred 40-high
// child sits at 5 + 25 = 30.
TEST_F(LayoutTest, HorizontalGroupArrangements) {
    struct Case {
        const char* label;
        bool controlWidth, expandWidth;
        TextAnchor align;
        std::vector<Placed> expected;
    };
    // Container 400 × 100, padding left 10 right 20 top 5 bottom 5, spacing 10, children 50 × 40 and 70 × 60.
    const Case cases[] = {
        {"fixed sizes, upper left", false, false, TextAnchor::UpperLeft, {{10, 5, 50, 40}, {70, 5, 70, 60}}},
        {"fixed sizes, middle centre", false, false, TextAnchor::MiddleCenter, {{130, 30, 50, 40}, {190, 20, 70, 60}}},
        {"fixed sizes, lower right", false, false, TextAnchor::LowerRight, {{250, 55, 50, 40}, {310, 35, 70, 60}}},
        // Cells share the surplus; fixed children sit at their cell's start.
        {"expanded cells", false, true, TextAnchor::UpperLeft, {{10, 5, 50, 40}, {190, 5, 70, 60}}},
        // Controlled without preferred sizes: widths come from flexible space only.
        {"controlled and expanded", true, true, TextAnchor::UpperLeft, {{10, 5, 180, 40}, {200, 5, 180, 60}}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world. SetUp has to come before Container, which parents
        // the new container to the canvas made there.
        World::Reset();
        SetUp();
        Container({400, 100});
        auto* g = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
        g->SetPadding({10, 20, 5, 5});
        g->SetSpacing(10);
        g->SetChildControlWidth(c.controlWidth);
        g->SetChildForceExpandWidth(c.expandWidth);
        // Heights are neither controlled nor expanded in any case, so the children keep 40 and 60
        // and only the alignment moves them vertically.
        g->SetChildControlHeight(false);
        g->SetChildForceExpandHeight(false);
        g->SetChildAlignment(c.align);
        Children({{50, 40}, {70, 60}});
        EXPECT_EQ(Layout(), c.expected) << c.label;
    }
}

// Controlled and expanded width stretches the children from 50 to the full 200, while heights stay
// their own. Downwards the tops are 0, 100 + 5 = 105 and 105 + 60 + 5 = 170. Reversed, the last
// child comes first: 0, 40 + 5 = 45 and 45 + 60 + 5 = 110.
TEST_F(LayoutTest, VerticalGroupStacksDownwardsAndCanReverse) {
    Container({200, 500});
    auto* g = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetSpacing(5);
    g->SetChildControlWidth(true);
    g->SetChildForceExpandWidth(true);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandHeight(false);
    Children({{50, 100}, {50, 60}, {50, 40}});
    EXPECT_EQ(Layout(), (std::vector<Placed>{{0, 0, 200, 100}, {0, 105, 200, 60}, {0, 170, 200, 40}}));
    // Reversing changes the placement and not the hierarchy, so the expected list still names the
    // children in sibling order.
    g->SetReverseArrangement(true);
    EXPECT_EQ(Layout(), (std::vector<Placed>{{0, 110, 200, 100}, {0, 45, 200, 60}, {0, 0, 200, 40}}));
}

TEST_F(LayoutTest, LayoutElementsAndIgnoredChildren) {
    Container({300, 100});
    auto* g = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetChildControlHeight(true);
    Children({{10, 10}, {10, 10}, {10, 10}});
    // This child asks for 60 and no share of the surplus. The second asks for one flexible part
    // and so gets the remaining 300 - 60 = 240.
    auto* fixed = container->GetChild(0)->gameObject()->AddComponent<LayoutElement>();
    fixed->SetPreferredWidth(60);
    fixed->SetFlexibleWidth(0);
    // With expansion off, the surplus follows the flexible widths alone, which is what the 60 and
    // 240 below depend on.
    g->SetChildForceExpandWidth(false);
    container->GetChild(1)->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    // An ignored child takes no room in the row. It stays centred in the 300 × 100 container, at
    // (300 - 10) / 2 = 145 and (100 - 10) / 2 = 45.
    container->GetChild(2)->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    const auto placed = Layout();
    EXPECT_EQ(placed[0], (Placed{0, 0, 60, 100}));
    EXPECT_EQ(placed[1], (Placed{60, 0, 240, 100}));
    // The ignored child keeps its own rectangle (centred, 10 × 10).
    EXPECT_EQ(placed[2], (Placed{145, 45, 10, 10}));
}

// Columns repeat each 110 and rows each 70. Three cells with their gaps need 320 of the 330, while
// a fourth would need 430, so the flexible grid breaks after three. In the last case two rows make
// three columns; that block is 320 wide and starts at the left edge, so its rightmost column is at
// 220 and not at 230.
TEST_F(LayoutTest, GridArrangements) {
    struct Case {
        const char* label;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        std::vector<Placed> expected;
    };
    // Container 330 wide; cells 100 × 50, spacing 10 × 20; five children.
    const Case cases[] = {
        {"flexible rows of three", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible, 3,
         {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 70, 100, 50}, {110, 70, 100, 50}}},
        {"two fixed columns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 2,
         {{0, 0, 100, 50}, {110, 0, 100, 50}, {0, 70, 100, 50}, {110, 70, 100, 50}, {0, 140, 100, 50}}},
        {"columns first from the upper right", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount, 2,
         {{220, 0, 100, 50}, {220, 70, 100, 50}, {110, 0, 100, 50}, {110, 70, 100, 50}, {0, 0, 100, 50}}},
    };
    for (const Case& c : cases) {
        World::Reset();
        SetUp();
        Container({330, 400});
        auto* g = container->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 50});
        g->SetSpacing({10, 20});
        g->SetStartCorner(c.corner);
        g->SetStartAxis(c.axis);
        g->SetConstraint(c.constraint);
        g->SetConstraintCount(c.count);
        // The children are made 1 × 1 so that the expected 100 × 50 can come only from the cell
        // size.
        Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
        EXPECT_EQ(Layout(), c.expected) << c.label;
    }
}

// The fitted width is the widest child plus side padding, 120 + 4 + 4 = 128, and the height is 8 +
// 90 + 4 + 8 = 110. The container starts at 10 × 10, so neither number can be left over from its
// creation.
TEST_F(LayoutTest, ContentSizeFitterTakesTheGroupsPreferredSize) {
    Container({10, 10});
    container->SetPivot({0.5f, 1.0f});
    auto* g = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({4, 4, 8, 8});
    g->SetSpacing(2);
    g->SetChildControlHeight(false);
    g->SetChildControlWidth(false);
    auto* fit = container->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Children({{80, 30}, {120, 30}, {60, 30}});
    Layout();
    EXPECT_EQ(container->size(), (Vector2{128, 8 + 30 * 3 + 2 * 2 + 8}));
    // The frame's own pass does the same without being asked.
    UiFactory::CreateRect("Child3", container, {50, 30});
    // The fourth child is narrower than 120 and so leaves the width alone. The height grows by 30
    // and one gap of 2, to 142.
    driver->StepFrames(1);
    EXPECT_FLOAT_EQ(container->size().y, 8 + 30 * 4 + 2 * 3 + 8);
}

}  // namespace

namespace {

// A vertical list with a label, a box with a layout element and a hidden third row; which
// changes make the next frame lay it out again and which leave it alone.
class IncrementalLayoutTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        list = UiFactory::CreateRect("List", canvas->transform(), {600, 800});
        group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        // Without this the rows could share the spare height of the 800-high list, and the box
        // would not end up at exactly its preferred height, as the tests expect.
        group->SetChildForceExpandHeight(false);
        label = UiFactory::CreateText("Label", list, "Hello", 30, {600, 40});
        box = Box("Box", list, {600, 50});
        element = box->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredHeight(50);
        hidden = Box("Hidden", list, {600, 70});
        // Kept inactive from the start so that a test can activate a child that already exists.
        hidden->gameObject()->SetActive(false);
        driver->StepFrames(4);  // laid out and settled
    }
    void TearDown() override { UiTest::TearDown(); }
    // Gives the name public access in this class. The change functions call it through an
    // IncrementalLayoutTest reference, and C++ allows protected access only through the derived
    // test's own type.
    Image* Box(const std::string& name, Transform* parent, Vector2 size) { return UiTest::Box(name, parent, size); }
    // Layout passes during the next two frames.
    uint64_t PassesOverTwoFrames() {
        // The counter only makes sense as a difference. Two frames are stepped because a pass that
        // moved something may be followed by another in the next frame.
        const uint64_t before = LayoutRebuilder::passCount();
        driver->StepFrames(2);
        return LayoutRebuilder::passCount() - before;
    }
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    Text* label = nullptr;
    Image* box = nullptr;
    LayoutElement* element = nullptr;
    Image* hidden = nullptr;
};

TEST_F(IncrementalLayoutTest, OnlyChangesTheLayoutReadsTriggerAPass) {
    struct Case {
        const char* label;
        std::function<void(IncrementalLayoutTest&)> change;
        bool relayout;
    };
    const Case cases[] = {
        {"nothing", [](IncrementalLayoutTest&) {}, false},
        {"text set to the same value", [](IncrementalLayoutTest& t) { t.label->SetText("Hello"); }, false},
        {"colour of a label", [](IncrementalLayoutTest& t) { t.label->color = Color{1, 0, 0, 1}; }, false},
        {"image outside the list moved",
         [](IncrementalLayoutTest& t) { static_cast<RectTransform*>(t.Box("Free", nullptr, {10, 10})->transform())->SetAnchoredPosition({5, 5}); },
         false},
        {"text changed", [](IncrementalLayoutTest& t) { t.label->SetText("Hello again"); }, true},
        {"font size", [](IncrementalLayoutTest& t) { t.label->SetFontSize(40); }, true},
        {"a child activated", [](IncrementalLayoutTest& t) { t.hidden->gameObject()->SetActive(true); }, true},
        {"a child deactivated", [](IncrementalLayoutTest& t) { t.box->gameObject()->SetActive(false); }, true},
        {"a child added", [](IncrementalLayoutTest& t) { t.Box("New", t.list, {600, 20}); }, true},
        {"sibling order", [](IncrementalLayoutTest& t) { t.box->transform()->SetAsFirstSibling(); }, true},
        {"layout element value", [](IncrementalLayoutTest& t) { t.element->SetPreferredHeight(90); }, true},
        {"layout element disabled", [](IncrementalLayoutTest& t) { t.element->SetEnabled(false); }, true},
        {"group setting", [](IncrementalLayoutTest& t) { t.group->SetSpacing(12); }, true},
        {"list resized", [](IncrementalLayoutTest& t) { t.list->SetSizeDelta({500, 800}); }, true},
        {"laid-out child moved by hand", [](IncrementalLayoutTest& t) { static_cast<RectTransform*>(t.box->transform())->SetAnchoredPosition({3, 3}); }, true},
        {"marked for rebuild", [](IncrementalLayoutTest& t) { LayoutRebuilder::MarkLayoutForRebuild(t.list); }, true},
    };
    // Each round proves three things in order: no passes before the change, passes after it
    // exactly when the case expects them, and none in the two frames after that. Only whether a
    // pass ran is compared, since one change may take one pass or two.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_EQ(PassesOverTwoFrames(), 0u) << c.label << ": settled before the change";
        c.change(*this);
        EXPECT_EQ(PassesOverTwoFrames() > 0, c.relayout) << c.label;
        EXPECT_EQ(PassesOverTwoFrames(), 0u) << c.label << ": settles again";
    }
}

// The result of a skipped frame is the result a full pass gives, after each kind of change.
TEST_F(IncrementalLayoutTest, IncrementalResultEqualsAForcedPass) {
    // The changes are made together, before a frame, so the frames have to handle them in
    // combination. The forced rebuild afterwards must move nothing by 0.01 or more.
    label->SetText("A longer label that wraps onto a second line in the list");
    label->SetFontSize(36);
    hidden->gameObject()->SetActive(true);
    element->SetPreferredHeight(120);
    driver->StepFrames(3);
    const auto incremental = Arrangement(list);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_EQ(Arrangement(list), incremental);
    EXPECT_GT(incremental[0].h, 40.0f);  // the wrapped label grew
    EXPECT_FLOAT_EQ(incremental[1].h, 120.0f);
}

// A forced update lays out at once what changed or was marked since the root's last pass and
// leaves a settled root alone (its pass would give the same rectangles); an immediate rebuild of
// a rectangle always runs.
TEST_F(IncrementalLayoutTest, ForcedUpdatesLayOutWhatChangedAtOnce) {
    // Counts the passes fn runs by itself; no frame is stepped here, so the frame's own layout
    // cannot add to the number.
    auto passes = [](const std::function<void()>& fn) {
        const uint64_t before = LayoutRebuilder::passCount();
        fn();
        return LayoutRebuilder::passCount() - before;
    };
    EXPECT_EQ(passes([] { Canvas::ForceUpdateCanvases(); }), 0u) << "settled";
    EXPECT_EQ(passes([this] { LayoutRebuilder::ForceRebuildLayoutImmediate(list); }), 1u);

    element->SetPreferredHeight(90);
    EXPECT_EQ(passes([] { Canvas::ForceUpdateCanvases(); }), 1u) << "changed";
    EXPECT_FLOAT_EQ(box->rectTransform()->size().y, 90.0f);  // laid out before the frame ends
    // A pass that moved what it reads runs again, as the frame's update would, until one changes nothing.
    int forced = 1;
    while (forced < 5 && passes([] { Canvas::ForceUpdateCanvases(); }) > 0) ++forced;
    EXPECT_LT(forced, 5) << "settles";
    EXPECT_EQ(PassesOverTwoFrames(), 0u) << "settled by the forced passes";

    LayoutRebuilder::MarkLayoutForRebuild(list);
    EXPECT_EQ(passes([] { Canvas::ForceUpdateCanvases(); }), 1u) << "marked";
    EXPECT_EQ(PassesOverTwoFrames(), 0u) << "the mark was taken by the forced pass";
}

}  // namespace
