/*
 * Builds the object tree of the field tooltips in code: a press button per slot point, one hero
 * panel, one monster panel, and the presenter that drives them. Build makes the buttons and panels
 * first, then adds the presenter, because the panels' animation handlers are registered with it as
 * owner. Panels start transparent at the canvas centre and are moved only when a press shows them.
 * The finished presenter still needs Configure, since its press handlers are attached there or on
 * a refresh, and without a phase source a press shows nothing.
 */
#include "game/presentation/tooltip/FieldUnitTooltipOverlayBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/presentation/tooltip/FieldUnitTooltipPanelFitter.h"
#include "game/presentation/tooltip/FieldUnitTooltipViews.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame::Battle {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace Kit = DRUV_UI::UiTemplateKit;

namespace {

// As wide as the columns of the field stand apart, so neighbouring units never share a press.
constexpr Vector2 SlotButtonSize{100, 200};
constexpr float PanelWidth = 660.0f;

// A unit's press area stands over its figure: from just below its feet to above its head.
constexpr float SlotButtonRise = 80.0f;

// With a 200 tall button raised by 80, feet at y = -300 give a centre at -220 and a press area
// from -320 to -120.
DRUV_UI::UIButton* MakeSlotButton(const std::string& name, Transform* parent, Vector2 feet) {
    RectTransform* rect = Kit::MakeRect(name, parent, SlotButtonSize, {feet.x, feet.y + SlotButtonRise});
    auto* hit = rect->gameObject()->AddComponent<engine::Image>();
    // Alpha 0 keeps the image unseen, while raycastTarget still lets it receive the pointer; the
    // button has no other graphic to press until its highlight is active.
    hit->color = Color::Rgb(255, 255, 255, 0);
    hit->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<DRUV_UI::UIButton>();
    // The highlight is a child of the button and starts inactive, so nothing looks selected before
    // the first press.
    GameObject* selected = Kit::MakeImage("Selected", rect, nullptr, SlotButtonSize, {}, Color::Rgb(255, 230, 140, 60))->gameObject();
    button->buttonSelected = selected;
    selected->SetActive(false);
    return button;
}

// The panel's states carry its visibility: "Show" fades it in, "Hide" out, "Idle" keeps it hidden.
void AddPanelStates(GameObject* panel, engine::Component* owner) {
    // The panel must not take the pointer: if it came to lie over the held button and blocked
    // raycasts, the button could get a pointer exit, and the presenter hides the tooltip on exit.
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    auto controller = std::make_shared<engine::AnimationController>();
    // Each state fires ApplyLook at its time 0, with 1 for Show and 0 for the other two, so the
    // look is set as soon as a state begins.
    controller->AddState("Idle", 0.1f, true).AddEvent(0.0f, "ApplyLook", 0);
    controller->AddState("Show", 0.1f).AddEvent(0.0f, "ApplyLook", 1);
    controller->AddState("Hide", 0.1f).AddEvent(0.0f, "ApplyLook", 0);
    controller->SetDefaultState("Idle");
    auto* player = panel->AddComponent<engine::AnimationPlayer>();
    player->SetController(controller);
    // Unscaled time keeps the panel's states running when the game's time scale is slowed or set
    // to zero.
    player->SetUnscaledTime(true);
    engine::Ref<engine::CanvasGroup> ref(group);
    // The handler keeps a Ref instead of the raw pointer and tests it on each event, so an event
    // that arrives after the group is gone does nothing.
    player->AddEventHandler("ApplyLook", owner, [ref](const engine::AnimationEvent& e) {
        if (engine::CanvasGroup* g = ref.get()) g->alpha = e.intParameter == 1 ? 1.0f : 0.0f;
    });
}

DRUV_table::Localization::BaseTextFont* Label(const std::string& name, Transform* parent, int size, Color color, Vector2 box, Vector2 at,
                                              engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return Kit::MakeLabel(name, parent, size, color, box, at, align);
}

// Returns the label's Text so that the fitter can be given it along with the row; the result is
// null when the label's object has no Text. Rows of fixed content pass nullptr in the same place.
engine::Text* Wrapped(DRUV_table::Localization::BaseTextFont* label) {
    auto* text = label->gameObject()->GetComponent<engine::Text>();
    if (text) text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

// Name at the top, the three stat boxes, an optional description and three skill rows, stacked
// by the panel's fitter once the texts are set (hidden rows take no room).
GameObject* BuildPanel(const std::string& name, Transform* parent, bool monster) {
    const float height = monster ? 640.0f : 540.0f;
    RectTransform* panel = Kit::MakeRect(name, parent, {PanelWidth, height}, {0, 0});
    auto* fitter = panel->gameObject()->AddComponent<FieldUnitTooltipPanelFitter>();
    // Frame is 8 units larger than Back in both directions, which leaves a border of 4 on each
    // side. BackgroundInsets lists 0 and 8 in the same order as Backgrounds, so the two lists must
    // be changed together.
    fitter->Backgrounds.emplace_back(Kit::MakeImage("Frame", panel, nullptr, {PanelWidth, height}, {}, Color::Rgb(236, 210, 150, 235))->rectTransform());
    fitter->Backgrounds.emplace_back(Kit::MakeImage("Back", panel, nullptr, {PanelWidth - 8, height - 8}, {}, Color::Rgb(22, 24, 40, 245))->rectTransform());
    fitter->BackgroundInsets = {0.0f, 8.0f};
    RectTransform* nameRow = Kit::MakeRect(monster ? "Monster" : "Hero", panel, {PanelWidth - 40, 70}, {});
    Label("Name", nameRow, 44, Color::Rgb(255, 226, 150), {PanelWidth - 180, 70}, {-70, 0});
    fitter->Rows.push_back({nameRow, 70.0f, nullptr, 0.0f, {}});
    if (monster) {
        // The badge names come from the view's own constants, so a rename there reaches the built
        // objects too.
        RectTransform* atk = Kit::MakeRect(MonsterTooltipView::AtkBoostedObjectName, nameRow, {100, 44}, {PanelWidth * 0.5f - 130, 0});
        Kit::MakeImage("Badge", atk, nullptr, {100, 44}, {}, Color::Rgb(200, 60, 50));
        Label("Text", atk, 24, Color::Rgb(255, 255, 255), {100, 44}, {}, engine::TextAnchor::MiddleCenter)->SetDisplayText("ATK+");
        RectTransform* def = Kit::MakeRect(MonsterTooltipView::DefBoostedObjectName, nameRow, {100, 44}, {PanelWidth * 0.5f - 130, 0});
        Kit::MakeImage("Badge", def, nullptr, {100, 44}, {}, Color::Rgb(60, 110, 210));
        Label("Text", def, 24, Color::Rgb(255, 255, 255), {100, 44}, {}, engine::TextAnchor::MiddleCenter)->SetDisplayText("DEF+");
    }
    const char* statNames[] = {"HP", "ATK", "DEF"};
    const Color statColors[] = {Color::Rgb(120, 220, 120), Color::Rgb(240, 130, 100), Color::Rgb(130, 170, 250)};
    // The 60 taken off is two side margins of 20 and two gaps of 10, so each box is (660 - 60) / 3
    // = 200 wide. The centres then fall at x = -210, 0 and 210, and the outer edges at -310 and
    // 310.
    const float boxWidth = (PanelWidth - 60.0f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float x = -PanelWidth * 0.5f + 20.0f + boxWidth * (static_cast<float>(i) + 0.5f) + 10.0f * static_cast<float>(i);
        RectTransform* box = Kit::MakeRect("Text_Box" + std::to_string(i + 1), panel, {boxWidth, 76}, {x, 0});
        Kit::MakeImage("Back", box, nullptr, {boxWidth, 76}, {}, Color::Rgb(44, 48, 72));
        Label("Value", box, 34, Color::Rgb(255, 255, 255), {boxWidth - 80, 76}, {30, 0}, engine::TextAnchor::MiddleRight);
        auto* caption = Label("Label", box, 24, statColors[i], {80, 76}, {-boxWidth * 0.5f + 48, 0});
        // Captions are fixed here, while the Value labels get no text from the builder.
        caption->SetDisplayText(statNames[i]);
        fitter->Rows.push_back({box, 76.0f, nullptr, 0.0f, {}});
    }
    // Three boxes side by side: only the first advances the stack.
    fitter->Rows[fitter->Rows.size() - 2].SharesLineWithPrevious = true;
    // Rows holds four entries at this point, the name and the three boxes, so the last two are the
    // second and third box. A row pushed before these flags are set would shift them onto the
    // wrong entries.
    fitter->Rows[fitter->Rows.size() - 1].SharesLineWithPrevious = true;
    if (monster) {
        RectTransform* desc = Kit::MakeRect("Text_Desc", panel, {PanelWidth - 48, 100}, {});
        engine::Text* text = Wrapped(Label("Text", desc, 26, Color::Rgb(214, 214, 226), {PanelWidth - 48, 100}, {}, engine::TextAnchor::UpperLeft));
        fitter->Rows.push_back({desc, 40.0f, text, 4.0f, {}});
    }
    // Both panels get three skill rows, named with a suffix of 01 to 03. For a monster the
    // presenter supplies two skill texts and an empty third.
    for (int n = 1; n <= 3; ++n) {
        RectTransform* row = Kit::MakeRect((monster ? "MonSkill_0" : "HeroSkill_0") + std::to_string(n), panel, {PanelWidth - 40, 96}, {});
        engine::Image* back = Kit::MakeImage("Back", row, nullptr, {PanelWidth - 40, 96}, {}, Color::Rgb(34, 38, 58));
        Kit::MakeImage("Marker", row, nullptr, {10, 80}, {-(PanelWidth - 40) * 0.5f + 12, 0}, Color::Rgb(236, 200, 110));
        engine::Text* text = Wrapped(Label("Text", row, 25, Color::Rgb(232, 232, 240), {PanelWidth - 90, 90}, {14, 0}, engine::TextAnchor::MiddleLeft));
        // The row's own background goes along with its text, so the fitter has both at hand when
        // it sizes the row.
        fitter->Rows.push_back({row, 96.0f, text, 18.0f, {back->rectTransform()}});
    }
    return panel->gameObject();
}

}  // namespace

// The position of a point in its list becomes the slot index of its button. The presenter attaches
// press events to at most HeroSlotCount and MonsterSlotCount buttons, so further points would give
// buttons that show no tooltip.
FieldUnitTooltipOverlayPresenter* FieldUnitTooltipOverlayBuilder::Build(Transform* canvas, const std::vector<Vector2>& heroSlotPoints,
                                                                        const std::vector<Vector2>& monsterSlotPoints) {
    RectTransform* root = Kit::MakeRect("MonsterTooltip", canvas, {1080, 1920});
    root->StretchToParent();
    std::vector<engine::Ref<DRUV_UI::UIButton>> heroButtons, monsterButtons;
    for (size_t i = 0; i < heroSlotPoints.size(); ++i)
        heroButtons.emplace_back(MakeSlotButton("HeroSlotButton" + std::to_string(i), root, heroSlotPoints[i]));
    for (size_t i = 0; i < monsterSlotPoints.size(); ++i)
        monsterButtons.emplace_back(MakeSlotButton("MonsterSlotButton" + std::to_string(i), root, monsterSlotPoints[i]));

    // Buttons and panels share the root as parent, so the presenter can place a panel using the
    // anchored position of a button directly.
    GameObject* heroPanel = BuildPanel("HeroTooltipPanel", root, false);
    GameObject* monsterPanel = BuildPanel("MonsterTooltipPanel", root, true);
    auto* presenter = root->gameObject()->AddComponent<FieldUnitTooltipOverlayPresenter>();
    AddPanelStates(heroPanel, presenter);
    AddPanelStates(monsterPanel, presenter);
    auto* heroView = heroPanel->AddComponent<HeroTooltipView>();
    // Each view gets its panel as root before the presenter receives the view. Views set here also
    // keep Configure from adding bare ones to the presenter's own object.
    heroView->_root = heroPanel;
    auto* monsterView = monsterPanel->AddComponent<MonsterTooltipView>();
    monsterView->_root = monsterPanel;
    presenter->_heroSlotButtons = heroButtons;
    presenter->_monsterSlotButtons = monsterButtons;
    presenter->_heroTooltipView = heroView;
    presenter->_monsterTooltipView = monsterView;
    return presenter;
}

}  // namespace Game::InGame::Battle
