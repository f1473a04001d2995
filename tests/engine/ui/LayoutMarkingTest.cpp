/*
 * Checks that a layout root is marked whenever an input of its layout changes, and that the frames
 * then leave the same rectangles as a full pass. The fixture builds a canvas with several groups
 * and settles it. Tests change something, look at the mark or count passes per frame, settle
 * again, and compare a snapshot of the hierarchy before and after a forced rebuild. A table covers
 * one change at a time, two tests cover repeated passes and objects that leave the canvas, and the
 * last mixes random changes and uses a hash of the inputs to decide when a mark is required.
 */
#include <functional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Every rectangle under `root`, as the layout leaves it.
struct RectState {
    // Compared exactly, with no tolerance. Anchors and size delta are kept beside the resulting
    // size because different combinations of them can give the same size, and a pass that swapped
    // one for another would otherwise go unnoticed.
    std::string name;
    Vector3 position;
    Vector2 sizeDelta, anchorMin, anchorMax, size;
    bool operator==(const RectState&) const = default;
};
// Prints name, x, y and size only. Two states that differ just in size delta, anchors or z look
// the same in a failure message.
std::ostream& operator<<(std::ostream& os, const RectState& r) {
    return os << r.name << " at (" << r.position.x << ", " << r.position.y << ") size " << r.size.x << " x " << r.size.y;
}
// Visits a parent before its children and the children in sibling order, so a changed order also
// makes two snapshots differ. A plain Transform adds no entry, but the walk still goes on below
// it.
void Snapshot(const Transform* t, std::vector<RectState>& out) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(t))
        out.push_back({t->gameObject()->name, rt->localPosition(), rt->sizeDelta(), rt->anchorMin(), rt->anchorMax(), rt->size()});
    for (const Transform* c : t->children()) Snapshot(c, out);
}
std::vector<RectState> Snapshot(const Transform* root) {
    std::vector<RectState> out;
    Snapshot(root, out);
    return out;
}

// Only the rectangle is filled in, which is enough to give an image another sprite size.
std::shared_ptr<Sprite> SpriteOf(float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, w, h};
    return s;
}

// A panel with a fitted vertical list (a label, a box with a layout element, a nested row of
// two boxes, a hidden box) and a grid of three cells; a loose box outside both.
class LayoutMarkingTest : public UiTest {
public:
    using UiTest::canvas;
    using UiTest::driver;
    void SetUp() override {
        UiTest::SetUp();
        list = UiFactory::CreateRect("List", canvas->transform(), {600, 800});
        group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        // Added with its modes left alone, which the table below treats as unconstrained. The list
        // therefore keeps its own height until a test picks another mode.
        fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
        label = UiFactory::CreateText("Label", list, "Hello", 30, {600, 40});
        box = Box("Box", list, {600, 50});
        element = box->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredHeight(50);
        row = UiFactory::CreateRect("Row", list, {600, 60});
        rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        rowLeft = Box("RowLeft", row, {100, 60});
        rowRight = Box("RowRight", row, {100, 60});
        hidden = Box("Hidden", list, {600, 70});
        hidden->gameObject()->SetActive(false);
        gridRect = UiFactory::CreateRect("Grid", canvas->transform(), {400, 400}, {0, -500});
        grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        for (int i = 0; i < 3; ++i) Box("Cell" + std::to_string(i), gridRect, {10, 10});
        // The group in Stretched gets its rectangle from Holder. Resizing Holder thus changes what
        // that group reads without touching any field of its own, while moving Holder does not.
        holder = UiFactory::CreateRect("Holder", canvas->transform(), {300, 300}, {0, 600});
        stretched = UiFactory::CreateRect("Stretched", holder, {0, 0});
        stretched->StretchToParent();
        stretched->gameObject()->AddComponent<VerticalLayoutGroup>();
        Box("StretchedChild", stretched, {10, 10});
        loose = Box("Loose", canvas->transform(), {30, 30}, {300, 300});
        // Ends the setup with no layout pending, so the passes a test counts come from its own
        // changes.
        Settle();
    }
    Image* Box(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
        return UiTest::Box(name, parent, size, pos);
    }
    uint64_t PassesOver(int frames) {
        const uint64_t before = LayoutRebuilder::passCount();
        driver->StepFrames(frames);
        return LayoutRebuilder::passCount() - before;
    }
    // Passes in each of the next `frames` frames.
    std::vector<uint64_t> PassesPerFrame(int frames) {
        // Steps the frames one at a time, which shows in which frame a pass ran and not just how
        // many there were.
        std::vector<uint64_t> out;
        for (int i = 0; i < frames; ++i) out.push_back(PassesOver(1));
        return out;
    }
    // Frames until a frame runs no pass (at most ten).
    void Settle() {
        // The frame is stepped in the loop condition, so the body stays empty. It gives up after
        // ten frames without failing; a caller that needs a settled layout has to check for it
        // afterwards.
        for (int i = 0; i < 10 && PassesOver(1) > 0; ++i) {
        }
    }
    Transform* root() const { return canvas->transform(); }
    // Marks belong to a root: this asks about the fixture's canvas only, and other canvases need
    // their own IsMarked call.
    bool Marked() const { return LayoutRebuilder::IsMarked(root()); }

    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* label = nullptr;
    Image* box = nullptr;
    LayoutElement* element = nullptr;
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* rowGroup = nullptr;
    Image* rowLeft = nullptr;
    Image* rowRight = nullptr;
    Image* hidden = nullptr;
    RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectTransform* holder = nullptr;
    RectTransform* stretched = nullptr;
    Image* loose = nullptr;
};

struct InputCase {
    const char* label;
    // Gets the fixture by reference because SetUp replaces the objects for each case; a pointer
    // captured when the table is built would refer to the first scene.
    std::function<void(LayoutMarkingTest&)> change;
    bool relayout;
};

// The cast is unchecked, so it may be used only on components whose object has a RectTransform, as
// the UI objects here do.
RectTransform* RectOf(Component* c) { return static_cast<RectTransform*>(c->transform()); }

// Each kind of input a pass reads lays the root out again when it changes, and only then; the
// same value set again, or a change nothing reads, runs no pass.
TEST_F(LayoutMarkingTest, EachInputKindRelaysOutOnlyWhenItChanges) {
    using T = LayoutMarkingTest;
    // The rows that set the same value repeat what SetUp or the components' defaults give, such as
    // the text Hello, font size 30 and preferred height 50. If the fixture changes, these rows
    // must follow, or they turn into real changes and fail.
    const InputCase cases[] = {
        {"nothing", [](T&) {}, false},
        // Values set to what they are.
        {"same text", [](T& t) { t.label->SetText("Hello"); }, false},
        {"same font size", [](T& t) { t.label->SetFontSize(30); }, false},
        {"same font style", [](T& t) { t.label->SetFontStyle(FontStyle::Normal); }, false},
        {"same line spacing", [](T& t) { t.label->SetLineSpacing(1.0f); }, false},
        {"same layout element value", [](T& t) { t.element->SetPreferredHeight(50); }, false},
        {"same group spacing", [](T& t) { t.group->SetSpacing(0); }, false},
        {"same padding", [](T& t) { t.group->SetPadding({}); }, false},
        {"same grid cell size", [](T& t) { t.grid->SetCellSize({100, 100}); }, false},
        {"same fitter mode", [](T& t) { t.fitter->SetVerticalFit(ContentSizeFitter::FitMode::Unconstrained); }, false},
        {"same size delta", [](T& t) { t.list->SetSizeDelta(t.list->sizeDelta()); }, false},
        {"same size with current anchors", [](T& t) { t.row->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, t.row->size().x); }, false},
        {"same position", [](T& t) { t.list->SetLocalPosition(t.list->localPosition()); }, false},
        {"same scale", [](T& t) { t.list->SetLocalScale(t.list->localScale()); }, false},
        {"same sibling index", [](T& t) { t.box->transform()->SetSiblingIndex(t.box->transform()->GetSiblingIndex()); }, false},
        {"same active state", [](T& t) { t.box->gameObject()->SetActive(true); }, false},
        {"same enabled state", [](T& t) { t.element->SetEnabled(true); }, false},
        // Changes nothing reads.
        {"colour of a label", [](T& t) { t.label->color = Color{1, 0, 0, 1}; }, false},
        {"loose box moved", [](T& t) { RectOf(t.loose)->SetAnchoredPosition({5, 5}); }, false},
        {"loose box resized", [](T& t) { RectOf(t.loose)->SetSizeDelta({50, 50}); }, false},
        {"loose box gets a layout element", [](T& t) { t.loose->gameObject()->AddComponent<LayoutElement>(); }, false},
        {"object under a row child moved", [](T& t) { RectOf(t.Box("Deep", t.rowLeft->transform(), {5, 5}))->SetAnchoredPosition({1, 1}); }, false},
        {"box rotated", [](T& t) { t.box->transform()->SetLocalEulerAngles({0, 0, 10}); }, false},
        {"object outside any canvas", [](T& t) { RectOf(t.Box("Free", nullptr, {10, 10}))->SetAnchoredPosition({5, 5}); }, false},
        // Text inputs.
        {"text", [](T& t) { t.label->SetText("Hello again"); }, true},
        {"font size", [](T& t) { t.label->SetFontSize(40); }, true},
        {"font style", [](T& t) { t.label->SetFontStyle(FontStyle::Bold); }, true},
        {"line spacing", [](T& t) { t.label->SetLineSpacing(1.5f); }, true},
        {"overflow", [](T& t) { t.label->SetHorizontalOverflow(HorizontalWrapMode::Overflow); }, true},
        {"rich text", [](T& t) { t.label->SetSupportRichText(false); }, true},
        // Image and layout element inputs.
        {"sprite", [](T& t) { t.box->SetSprite(SpriteOf(20, 30)); }, true},
        {"pixels per unit", [](T& t) { t.box->SetPixelsPerUnitMultiplier(2); }, true},
        {"layout element preferred", [](T& t) { t.element->SetPreferredHeight(90); }, true},
        {"layout element min", [](T& t) { t.element->SetMinWidth(10); }, true},
        {"layout element flexible", [](T& t) { t.element->SetFlexibleHeight(1); }, true},
        {"layout element priority", [](T& t) { t.element->SetLayoutPriority(3); }, true},
        {"layout element ignores", [](T& t) { t.element->SetIgnoreLayout(true); }, true},
        {"layout element disabled", [](T& t) { t.element->SetEnabled(false); }, true},
        {"layout element destroyed", [](T& t) { Destroy(t.element); }, true},
        {"layout element added", [](T& t) { t.rowLeft->gameObject()->AddComponent<LayoutElement>(); }, true},
        // Group, grid and fitter settings.
        {"spacing", [](T& t) { t.group->SetSpacing(12); }, true},
        {"padding", [](T& t) { t.group->SetPadding({1, 2, 3, 4}); }, true},
        {"alignment", [](T& t) { t.group->SetChildAlignment(TextAnchor::MiddleCenter); }, true},
        {"force expand", [](T& t) { t.group->SetChildForceExpandWidth(false); }, true},
        {"control", [](T& t) { t.group->SetChildControlHeight(false); }, true},
        {"scale", [](T& t) { t.group->SetChildScaleWidth(true); }, true},
        {"reverse", [](T& t) { t.rowGroup->SetReverseArrangement(true); }, true},
        {"grid cell size", [](T& t) { t.grid->SetCellSize({50, 50}); }, true},
        {"grid spacing", [](T& t) { t.grid->SetSpacing({4, 4}); }, true},
        {"grid constraint", [](T& t) { t.grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount); }, true},
        {"grid corner", [](T& t) { t.grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight); }, true},
        {"grid axis", [](T& t) { t.grid->SetStartAxis(GridLayoutGroup::Axis::Vertical); }, true},
        {"fitter mode", [](T& t) { t.fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize); }, true},
        {"group disabled", [](T& t) { t.rowGroup->SetEnabled(false); }, true},
        {"group destroyed", [](T& t) { Destroy(t.grid); }, true},
        {"group set dirty", [](T& t) { t.rowGroup->SetDirty(); }, true},
        // Rectangles of controllers and of their children.
        {"list resized", [](T& t) { t.list->SetSizeDelta({500, 800}); }, true},
        {"list moved", [](T& t) { t.list->SetAnchoredPosition({3, 3}); }, true},
        {"list scaled", [](T& t) { t.list->SetLocalScale({2, 2, 1}); }, true},
        {"list pivot", [](T& t) { t.list->SetPivot({0, 1}); }, true},
        {"list stretched", [](T& t) { t.list->StretchToParent(); }, true},
        {"child moved by hand", [](T& t) { RectOf(t.box)->SetAnchoredPosition({3, 3}); }, true},
        {"child anchors", [](T& t) { RectOf(t.rowLeft)->SetAnchors({0, 0}, {1, 1}); }, true},
        {"child offset", [](T& t) { RectOf(t.rowLeft)->SetOffsetMax({7, 7}); }, true},
        {"holder resized: the stretched group in it follows", [](T& t) { t.holder->SetSizeDelta({200, 250}); }, true},
        {"holder moved", [](T& t) { t.holder->SetAnchoredPosition({5, 5}); }, false},
        // Children: activity, order, membership.
        {"child activated", [](T& t) { t.hidden->gameObject()->SetActive(true); }, true},
        {"child deactivated", [](T& t) { t.box->gameObject()->SetActive(false); }, true},
        {"list deactivated", [](T& t) { t.list->gameObject()->SetActive(false); }, true},
        {"child added", [](T& t) { t.Box("New", t.list, {600, 20}); }, true},
        {"child destroyed", [](T& t) { Destroy(t.box->gameObject()); }, true},
        {"sibling order", [](T& t) { t.box->transform()->SetAsFirstSibling(); }, true},
        {"child moved to the other group", [](T& t) { t.box->transform()->SetParent(t.gridRect, false); }, true},
        {"child moved out", [](T& t) { t.box->transform()->SetParent(nullptr, false); }, true},
        {"free subtree with a group moved in",
         [](T& t) {
             // Builds a group that belongs to no canvas and steps a frame while it is still free.
             // The pass count is taken after this function returns, so a pass counted for this
             // case follows from the move into the canvas and not from that frame.
             RectTransform* holder = UiFactory::CreateRect("Holder", nullptr, {10, 10});
             RectTransform* inner = UiFactory::CreateRect("Inner", holder, {10, 10});
             inner->gameObject()->AddComponent<VerticalLayoutGroup>();
             t.Box("InnerChild", inner, {5, 5});
             t.driver->StepFrames(1);
             holder->SetParent(t.canvas->transform(), false);
         },
         true},
        {"marked for rebuild", [](T& t) { LayoutRebuilder::MarkLayoutForRebuild(t.row); }, true},
    };
    // Each round starts from a new scene and checks that it is quiet, so a pass seen after the
    // change can be put down to that change. The number of passes is left open; only some or none
    // is compared.
    for (const InputCase& c : cases) {
        TearDown();
        SetUp();
        ASSERT_EQ(PassesOver(2), 0u) << c.label << ": settled before the change";
        c.change(*this);
        EXPECT_EQ(PassesOver(2) > 0, c.relayout) << c.label;
        // Two frames may not be enough for a change whose effects spread, so the rest is allowed
        // to finish before quiet is demanded.
        Settle();
        EXPECT_EQ(PassesOver(2), 0u) << c.label << ": settles again";
        // What the frames left is what a full pass gives.
        const auto marked = Snapshot(root());
        // Rebuilding from the root ignores whether anything is marked. If a needed pass had been
        // skipped, this one would move a rectangle and the two snapshots would differ.
        LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(root()));
        EXPECT_EQ(Snapshot(root()), marked) << c.label;
    }
}

// A pass that changed what it reads runs once more the next frame; the one that changes nothing ends it.
TEST_F(LayoutMarkingTest, APassThatMovesSomethingRunsOnceMore) {
    label->SetText("A longer label that wraps onto a second line in the list and makes it taller");
    // The first frame wraps the label and moves the rows below it, the second finds nothing left
    // to move, and the third runs no pass.
    EXPECT_EQ(PassesPerFrame(3), (std::vector<uint64_t>{1, 1, 0}));
    // A mark with nothing to move: one pass.
    LayoutRebuilder::MarkLayoutForRebuild(list);
    EXPECT_EQ(PassesPerFrame(3), (std::vector<uint64_t>{1, 0, 0}));
    // A change made while nothing else changes is seen by the next frame only.
    EXPECT_FALSE(Marked());
    // The setter itself leaves the mark, before any frame, and a single frame is then enough to
    // bring the box to its new height.
    element->SetPreferredHeight(75);
    EXPECT_TRUE(Marked());
    driver->StepFrames(1);
    EXPECT_FLOAT_EQ(RectOf(box)->size().y, 75.0f);
}

// Objects destroyed or moved away stop counting for the layout they left: a group taken out
// of the canvas and then changed leaves the canvas alone, the canvas it joins lays it out.
TEST_F(LayoutMarkingTest, DestroyedAndReparentedObjects) {
    Canvas* other = UiFactory::CreateCanvas("Other", 1);
    // Adding a canvas may itself cause passes. They are run off here so that the marks checked
    // next come from the move.
    Settle();
    row->SetParent(other->transform(), false);
    // Both roots have to be marked: the old one loses a row from its list and the new one gains a
    // group.
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(LayoutRebuilder::IsMarked(other->transform()));
    Settle();
    // Changes in the moved row concern the other canvas only.
    rowGroup->SetSpacing(30);
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(LayoutRebuilder::IsMarked(other->transform()));
    driver->StepFrames(1);
    // The distance between the two positions is half of each width plus the spacing. As both boxes
    // have the same width and pivot, that is one width plus 30.
    EXPECT_FLOAT_EQ(RectOf(rowRight)->localPosition().x - RectOf(rowLeft)->localPosition().x, RectOf(rowLeft)->size().x + 30);
    // A destroyed group and its children: marked once, then never again.
    Destroy(row->gameObject());
    // The mark is there before the frame that removes the objects, so the layout does not wait for
    // the removal.
    EXPECT_TRUE(LayoutRebuilder::IsMarked(other->transform()));
    Settle();
    // The row's group must no longer be counted here. A count that stayed above zero would make an
    // empty canvas look as if it still had something to lay out.
    EXPECT_EQ(other->transform()->layoutControllersBelow(), 0);
    EXPECT_EQ(root()->layoutControllersBelow(), 4);  // the list's group and fitter, the grid, the stretched group
    EXPECT_EQ(PassesOver(2), 0u);
    // A destroyed child of a group leaves a settled layout.
    Destroy(box->gameObject());
    Settle();
    const auto marked = Snapshot(root());
    LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(root()));
    EXPECT_EQ(Snapshot(root()), marked);
}

// Random changes of every kind: whenever what a pass reads differs from what it read when the
// layout last settled, the root is marked, and the frames leave what a full pass gives.
TEST_F(LayoutMarkingTest, RandomChangesAreAllMarked) {
    // The generator's output is fixed by the C++ standard and pick takes it modulo n without a
    // library distribution, so a failing step number leads to the same draws on any platform.
    std::mt19937 rng(20261229);
    // Gives 0 to n - 1. n must be above zero, which is why childOf looks at the child count before
    // it draws.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Held as raw pointers for the whole run, so these three must not be destroyed. List and Grid
    // are never drawn as children, and the changes below leave Row out by name.
    std::vector<RectTransform*> containers{list, row, gridRect};
    auto childOf = [&](RectTransform* c) -> Transform* { return c->childCount() > 0 ? c->GetChild(pick(c->childCount())) : nullptr; };
    const std::vector<std::function<void()>> changes = {
        [&] { label->SetText(pick(2) ? "Short" : "A label long enough to wrap onto more lines than one in the list"); },
        [&] { label->SetFontSize(20 + pick(3) * 10); },
        [&] { element->SetPreferredHeight(static_cast<float>(40 + pick(3) * 20)); },
        [&] { element->SetEnabled(pick(2) == 0); },
        [&] { group->SetSpacing(static_cast<float>(pick(3) * 5)); },
        [&] { group->SetPadding({pick(3), 0, pick(3), 0}); },
        [&] { group->SetChildControlWidth(pick(2) == 0); },
        [&] { rowGroup->SetChildForceExpandWidth(pick(2) == 0); },
        [&] { rowGroup->SetEnabled(pick(2) == 0); },
        [&] { grid->SetCellSize({static_cast<float>(50 + pick(3) * 25), 60}); },
        [&] { grid->SetConstraint(pick(2) ? GridLayoutGroup::Constraint::Flexible : GridLayoutGroup::Constraint::FixedColumnCount); },
        [&] { fitter->SetVerticalFit(pick(2) ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained); },
        [&] { list->SetSizeDelta({static_cast<float>(400 + pick(3) * 100), list->sizeDelta().y}); },
        [&] { gridRect->SetSizeDelta({static_cast<float>(200 + pick(3) * 100), 400}); },
        [&] {
            // The child drawn from the list can be the row itself, so a whole nested group may be
            // switched off and on.
            if (Transform* c = childOf(containers[static_cast<size_t>(pick(3))])) c->gameObject()->SetActive(!c->gameObject()->activeSelf());
        },
        [&] {
            // childOf returned a child, so the container is not empty and the second draw has a
            // valid range.
            RectTransform* from = containers[static_cast<size_t>(pick(3))];
            if (Transform* c = childOf(from)) c->SetSiblingIndex(pick(from->childCount()));
        },
        [&] {
            // Source and target may be the same container. Row stays in the list, and the
            // IsChildOf test refuses a target that lies below the moved object, which would close
            // a loop in the hierarchy.
            RectTransform* from = containers[static_cast<size_t>(pick(3))];
            RectTransform* to = containers[static_cast<size_t>(pick(3))];
            Transform* c = childOf(from);
            if (c && c != row && !to->IsChildOf(c)) c->SetParent(to, false);
        },
        [&] { Box("Added", containers[static_cast<size_t>(pick(3))], {static_cast<float>(10 + pick(5) * 10), 30}); },
        [&] {
            // Label and Box are spared because other changes keep using them, and the layout
            // element on Box, through the fixture's pointers. They may still be moved, reordered
            // or deactivated.
            Transform* c = childOf(containers[static_cast<size_t>(pick(3))]);
            if (c && c != row && c != label->transform() && c != box->transform()) Destroy(c->gameObject());
        },
        [&] {
            if (Transform* c = childOf(containers[static_cast<size_t>(pick(3))]))
                static_cast<RectTransform*>(c)->SetAnchoredPosition({static_cast<float>(pick(50)), 0});
        },
        [&] { box->SetSprite(pick(2) ? SpriteOf(40, 90) : nullptr); },
    };
    // A hash of what a pass reads, taken while the layout is settled; the next step's changes are
    // measured against it.
    uint64_t settled = LayoutRebuilder::InputsHash(root());
    for (int step = 0; step < 300; ++step) {
        // One to three changes run before the check, so they can also meet or undo each other
        // within a step.
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i) changes[static_cast<size_t>(pick(static_cast<int>(changes.size())))]();
        // The demand goes one way only. Different inputs require a mark, but a mark with equal
        // inputs is accepted, for instance when a spacing is changed and set back in the same
        // step.
        if (LayoutRebuilder::InputsHash(root()) != settled) {
            ASSERT_TRUE(Marked()) << "step " << step;
        }
        Settle();
        // Settle can stop at its limit of ten frames without a word, so this makes sure that no
        // mark is left before the result is compared.
        ASSERT_FALSE(Marked()) << "step " << step;
        const auto marked = Snapshot(root());
        LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(root()));
        ASSERT_EQ(Snapshot(root()), marked) << "step " << step;
        // Taken anew at the end of each step. Compared with the starting hash instead, a step that
        // happened to return to the first inputs would need no mark although it changed the
        // layout.
        settled = LayoutRebuilder::InputsHash(root());
    }
}

}  // namespace
