/*
 * Exercises toggles, sliders, scroll views, input fields and rectangle layout, mostly through
 * simulated input. Each test builds its widget by hand from boxes and components, wires up the
 * parts, then acts through the driver or the setters. It checks both the widget's value and what
 * is shown for it, such as anchors, positions or enabled graphics. Callbacks append to local
 * lists, so missing, repeated or misordered notifications are caught as well.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres at -200, 0 and 200 with a width of 100, so the toggles don't overlap.
        Image* img = Box("Toggle" + std::to_string(i), nullptr, {100, 100}, {-200.0f + 200.0f * i, 0});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        Image* check = Box("Check", img->transform(), {50, 50});
        // The check mark lies over the toggle's centre, where the click lands; it must not take
        // the hit from the toggle's own image.
        check->raycastTarget = false;
        t->graphic = check;
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // Added after the initial state is set and the group joined, so the list holds only what
        // the clicks cause.
        t->onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    ASSERT_TRUE(driver->Click(toggles[2]->gameObject()));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    // Clicking the one that is on does not switch it off without allowSwitchOff.
    driver->Click(toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set, a click on the active toggle may leave the group with none on.
    group->allowSwitchOff = true;
    driver->Click(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderFollowsThePointerAndClamps) {
    Image* bg = Box("Slider", nullptr, {400, 40});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = UiFactory::CreateRect("FillArea", bg->transform());
    // The fill's anchors are fractions of this area, so it has to span the whole slider for the
    // fill to match the value.
    fillArea->StretchToParent();
    Image* fill = Box("Fill", fillArea, {0, 0});
    fill->rectTransform()->StretchToParent();
    slider->fillRect = fill->rectTransform();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the range is set up, so only pointer changes are recorded.
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    driver->PointerDown(AtCentre(-100, 0));  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // 2.5 rounds to even
    // The slider spans -200 to 200, so 150 is 350 / 400 of the way: 8.75, rounded to 9.
    driver->PointerMove(AtCentre(150, 0));
    driver->PointerMove(AtCentre(900, 0));  // beyond the end
    driver->PointerUp(AtCentre(900, 0));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // Three entries for four pointer calls: the release at the same spot changes nothing and
    // notifies nobody.
    EXPECT_EQ(values, (std::vector<float>{2, 9, 10}));
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 1.0f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(values.size(), 3u);
    // 5 out of 10 fills half of the 400 units.
    EXPECT_FLOAT_EQ(fill->rectTransform()->size().x, 200.0f);
}

// Setting the value a slider already shows leaves its rectangles alone, unless something changed
// them or what they are drawn from since.
TEST_F(UiTest, SliderSetToTheSameValueRestoresWhatChangedSince) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the objects of the
        // current round as arguments.
        void (*change)(Slider& slider, RectTransform& fill, RectTransform& handle, RectTransform& spare);
        Vector2 fillMax;    // after the same value is set again
        Vector2 handleMin;  // of the slider's handle then
    };
    // The value is 0.25 throughout. Right to left, the fill runs from 0.75 to 1 and the handle
    // sits at 1 - 0.25 = 0.75. In the vertical case y becomes 0.25 while x keeps the 0.25 left
    // from the horizontal layout.
    const Case cases[] = {
        {"nothing changed", [](Slider&, RectTransform&, RectTransform&, RectTransform&) {}, {0.25f, 1}, {0.25f, 0}},
        {"fill anchors moved",
         [](Slider&, RectTransform& fill, RectTransform&, RectTransform&) { fill.SetAnchors({0, 0}, {0.9f, 1}); },
         {0.25f, 1}, {0.25f, 0}},
        {"handle anchors moved",
         [](Slider&, RectTransform&, RectTransform& handle, RectTransform&) { handle.SetAnchors({0.7f, 0}, {0.7f, 1}); },
         {0.25f, 1}, {0.25f, 0}},
        {"another fill rect", [](Slider& s, RectTransform&, RectTransform&, RectTransform& spare) { s.fillRect = &spare; },
         {0.25f, 1}, {0.25f, 0}},
        {"direction flipped",
         [](Slider& s, RectTransform&, RectTransform&, RectTransform&) { s.direction = Slider::Direction::RightToLeft; },
         {1, 1}, {0.75f, 0}},
        {"vertical", [](Slider& s, RectTransform&, RectTransform&, RectTransform&) { s.direction = Slider::Direction::BottomToTop; },
         {0.25f, 0.25f}, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* bg = Box("Slider", nullptr, {400, 40});
        auto* slider = bg->gameObject()->AddComponent<Slider>();
        RectTransform* fill = Box("Fill", bg->transform(), {0, 0})->rectTransform();
        RectTransform* handle = Box("Handle", bg->transform(), {10, 0})->rectTransform();
        RectTransform* spare = Box("Spare", bg->transform(), {0, 0})->rectTransform();
        fill->SetAnchors({0, 0}, {1, 1});
        handle->SetAnchors({0, 0}, {0, 1});
        spare->SetAnchors({0, 0}, {1, 1});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->SetValue(0.25f);
        // Confirms the starting layout, so a later mismatch can be blamed on the change and the
        // second set.
        ASSERT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));
        c.change(*slider, *fill, *handle, *spare);
        // Same value as before: an early return on equality alone would leave the changed
        // rectangles as they are.
        slider->SetValue(0.25f);
        // Read from the slider again, because one case replaces the fill with the spare.
        RectTransform* shownFill = slider->fillRect.get();
        EXPECT_EQ(shownFill->anchorMax(), c.fillMax);
        EXPECT_EQ(handle->anchorMin(), c.handleMin);
        // Removes this round's slider so that the cases don't pile up on the canvas.
        engine::Destroy(bg->gameObject());
    }
}

// A min or max change with the value kept moves the fill: the value's place in the range moved.
TEST_F(UiTest, SliderRangeChangeWithTheValueKeptMovesTheFill) {
    Image* bg = Box("Slider", nullptr, {400, 40});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Box("Fill", bg->transform(), {0, 0})->rectTransform();
    fill->SetAnchors({0, 0}, {1, 1});
    slider->fillRect = fill;
    slider->SetMaxValue(4.0f);
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // The value stays 1 while its place moves from 1 / 4 to 1 / 2 of the range.
    slider->SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    // The value now equals the minimum, (1 - 1) / (2 - 1) = 0, so the fill is empty.
    slider->SetMinValue(1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.0f);
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.0f);
}

TEST_F(UiTest, ScrollRectTakesDragsThatStartOnItsButtons) {
    Image* view = Box("Scroll", nullptr, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stays where the drag left it, so exact positions can be
    // compared.
    scroll->inertia = false;
    RectTransform* content = UiFactory::CreateRect("Content", view->transform(), {400, 1200});
    // Anchored along the view's top edge with the pivot at the top: an anchored y of 0 shows the
    // start, and a growing y scrolls down.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The width is stretched by the anchors, so x is now the difference from the view's width, 0,
    // instead of the 400 given at creation.
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    int clicks = 0;
    Button* item = UiFactory::CreateButton("Item", content, "Item", {300, 100}, {0, 450});  // 150 below the view's top
    item->onClick.Add([&] { ++clicks; });
    // 1 means the top of the content and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // Drag up by 300 px starting on the button: content moves, the button is not clicked.
    driver->DragBetween(driver->ScreenCenterOf(item->gameObject()), driver->ScreenCenterOf(item->gameObject()) + Vector2{0, 300}, 6);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    EXPECT_EQ(clicks, 0);
    // Dragging far past the end stops at the bottom of the content.
    driver->DragBetween(AtCentre(0, -150), AtCentre(0, 1500), 6);
    // Content of 1200 in a view of 400 can scroll by 800. The drag of 1650 from 300 would have
    // gone to 1950.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Halfway along the range of 800.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    // A plain click on the button still clicks.
    scroll->SetVerticalNormalizedPosition(1.0f);
    // Needs the scroll back at the top: at other positions the button may lie outside the mask and
    // could not be hit.
    ASSERT_TRUE(driver->Click(item->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InputFieldTypesMasksAndLimits) {
    Image* box = Box("Password", nullptr, {600, 100});
    auto* field = box->gameObject()->AddComponent<InputField>();
    Text* label = UiFactory::CreateText("Text", box->transform(), "", 40, {600, 100});
    Text* hint = UiFactory::CreateText("Placeholder", box->transform(), "password", 40, {600, 100});
    field->textComponent = label;
    field->placeholder = hint;
    field->SetContentType(InputField::ContentType::Password);
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    // The empty field shows its placeholder after a frame.
    driver->StepFrames(1);
    EXPECT_TRUE(hint->enabled());
    driver->TypeText("abc");  // not focused yet
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(driver->Click(box->gameObject()));
    EXPECT_TRUE(field->isFocused());
    driver->TypeText("s3cr\x01" "\xED\x95\x9C" "xyz");  // control characters are dropped
    // The limit of 6 counts characters, not bytes. The three-byte UTF-8 sequence is one character,
    // so x is the sixth, and y and z are dropped.
    EXPECT_EQ(field->text(), "s3cr\xED\x95\x9Cx");
    // One star for each character, so six for eight bytes of text.
    EXPECT_EQ(label->text(), "******");
    EXPECT_FALSE(hint->enabled());
    driver->PressKey(KeyCode::Backspace);
    // The second press removes the whole three-byte character; cutting a single byte would leave
    // broken UTF-8.
    driver->PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "s3cr");
    driver->PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // Return ends the edit once, reporting the real text and not the stars.
    EXPECT_EQ(ended, std::vector<std::string>{"s3cr"});
}

TEST_F(UiTest, RectTransformCornersAnchorsAndInversePoints) {
    RectTransform* parent = UiFactory::CreateRect("Parent", canvas->transform(), {400, 200});
    RectTransform* child = UiFactory::CreateRect("Child", parent);
    // Spans the parent's full width and its lower half, so the size is 400 - 20 = 380 by 100 + 10
    // = 110.
    child->SetAnchors({0, 0}, {1, 0.5f});
    child->SetSizeDelta({-20, 10});
    child->SetPivot({0, 0});
    child->SetAnchoredPosition({10, 5});
    // The rectangle is given relative to the pivot, so a pivot of (0, 0) puts its origin at 0.
    EXPECT_EQ(child->rect(), (Rect{0, 0, 380, 110}));
    Vector3 c[4];
    child->GetWorldCorners(c);
    // Parent's bottom-left on screen is (340, 860).
    EXPECT_EQ(c[0], (Vector3{350, 865, 0}));
    EXPECT_EQ(c[1], (Vector3{350, 975, 0}));
    EXPECT_EQ(c[2], (Vector3{730, 975, 0}));
    EXPECT_EQ(c[3], (Vector3{730, 865, 0}));
    // Resizing the parent moves and resizes the stretched child.
    parent->SetSizeDelta({600, 400});
    // 600 - 20 = 580 and 400 / 2 + 10 = 210.
    EXPECT_EQ(child->rect().size(), (Vector2{580, 210}));
    // Rotated and scaled: a world point maps back to the local point it came from.
    parent->SetLocalEulerAngles({0, 0, 30});
    parent->SetLocalScale({2, 2, 1});
    const Vector3 world = child->TransformPoint({17, 23, 0});
    const Vector3 local = child->InverseTransformPoint(world);
    // A tolerance, because rotation and its inverse don't cancel exactly in floating point.
    EXPECT_NEAR(local.x, 17.0f, 1e-3f);
    EXPECT_NEAR(local.y, 23.0f, 1e-3f);
    // Setting the world position moves the anchored position.
    child->SetPosition(parent->TransformPoint({0, 0, 0}));
    // The parent's origin is its centre, which lies (300, 200) from the bottom-left corner the
    // child is anchored to. Rotation and scale drop out because the anchored position is measured
    // in the parent's space.
    EXPECT_NEAR(child->anchoredPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, 200.0f, 1e-3f);
    // Sibling order.
    RectTransform* second = UiFactory::CreateRect("Second", parent);
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    // Moving Second to the front of the list pushes the child from index 0 to 1.
    EXPECT_EQ(child->GetSiblingIndex(), 1);
}

}  // namespace
