/*
 * Builds the hero, relic and mission screens in code and registers their builders under resource
 * paths. Each popup builder creates the root object, lets PopupFrame supply the body and animation
 * player, adds widgets and stores references to them in the popup component. Row builders are
 * handed to containers as templates, so rows appear later, when data arrives. Widgets made later
 * lie on top of earlier siblings, so the order of creation matters. Shared animation controllers
 * pair with poses by state name, and those names must agree.
 */
#include "game/outgame/OutGameScreenTemplates.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameHeroEnhanceSlotContainer.h"
#include "game/outgame/OutGameHeroEnhanceSlotView.h"
#include "game/outgame/OutGameHeroMainPopup.h"
#include "game/outgame/OutGameHeroPartySlotView.h"
#include "game/outgame/OutGameHeroSkillSlots.h"
#include "game/outgame/OutGameHeroStatLineView.h"
#include "game/outgame/OutGameHeroStatsDisplay.h"
#include "game/outgame/OutGameHeroTableSlotContainer.h"
#include "game/outgame/OutGameHeroTableSlotView.h"
#include "game/outgame/OutGameRelicDetailPanelView.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/outgame/OutGameRelicTableSlotContainer.h"
#include "game/outgame/OutGameRelicTableSlotView.h"
#include "game/outgame/mission/MissionPopup.h"
#include "game/outgame/mission/MissionSlot.h"
#include "game/outgame/shop/OutGameShopTemplates.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::OutGame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;
using DRUV_UI::UiStateMotion;
using Popups::OutGameHeroBuffSlotView;
using Popups::OutGameHeroDetailPopup;
using Popups::OutGameHeroMainPopup;
using Popups::OutGameHeroPartySlotView;
using Popups::OutGameHeroSkillBuffTooltipView;
using Popups::OutGameHeroSkillSlotView;
using Popups::OutGameHeroTableSlotContainer;
using Popups::OutGameHeroTableSlotView;
using Popups::OutGameRelicDetailPanelView;
using Popups::OutGameRelicMainPopup;
using Popups::OutGameRelicTableSlotContainer;
using Popups::OutGameRelicTableSlotView;

namespace {

using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;
using DRUV_UI::UiPalette::kMuted;
// Marks gains and rewards alike: stat bonuses, a relic's next effect and the rim of a claimable
// mission.
const Color kBonus{0.48f, 0.92f, 0.52f, 1.0f};
using DRUV_UI::UiPalette::kInsetRim;

// Used for both hero and relic popups. The path must come from the same key that the popup is
// opened with, or the registered builder is not found.
std::string OutGamePopupPath(const char* key) { return DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, key); }

// Makes a full-card shade that starts hidden and becomes the button's cover, which the row views
// switch through SetCover. The rim colour has zero alpha, so only the fill shows. Call it after
// the card's other widgets, or they will lie on top of the shade.
GameObject* AddCover(UIButton* button, RectTransform* card, Vector2 size, Color color) {
    Image* cover = MakeImage("Cover", card, UiArt::Panel(color, color, Color{color.r, color.g, color.b, 0.0f}, 24, 1), size);
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
    return cover->gameObject();
}

// A portrait image under a rig object, so the portrait binder finds the sequence drawer next to it.
Image* MakePortrait(Transform* parent, Vector2 size, Vector2 at) {
    RectTransform* rig = MakeRect("Portrait", parent, size, at);
    Image* icon = MakeImage("Icon", rig, nullptr, size);
    icon->preserveAspect = true;
    // The rig object is passed along with the icon because the idle portrait needs a place of its
    // own beside the image.
    AddHeroIdlePortrait(rig->gameObject(), icon);
    return icon;
}

// A clipped vertical scroll of the given layout; the content grows with its children from the top.
template <class Layout>
Layout* VerticalScroll(const char* name, Transform* parent, Vector2 size, Vector2 at, float topPad, RectTransform*& view,
                       RectTransform*& content) {
    // Both view and content are handed back through reference parameters: callers attach the
    // container component to the view and let rows be parented to the content.
    view = MakeRect(name, parent, size, at);
    MakeImage("Back", view, UiArt::Inset(), size);
    // Cuts off rows that reach beyond the viewport while scrolling.
    view->gameObject()->AddComponent<RectMask2D>();
    // The content is 20 narrower than the view, so a width of 940 leaves 920 for cards. Its height
    // starts at zero because the fitter below sets it from the rows.
    content = MakeRect("Content", view, {size.x - 20, 0});
    // Anchoring and pivoting at the top centre keeps the upper edge fixed, so added rows extend
    // the content downwards. With a centred pivot it would grow both ways and push the first row
    // out of view.
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, -topPad});
    auto* layout = content->gameObject()->AddComponent<Layout>();
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Stops the list at its ends instead of letting it be dragged past them.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return layout;
}

// ---- hero roster ----

GameObject* BuildPartySlot(Transform* parent, int index, Vector2 at) {
    RectTransform* card = MakeRect("PartySlot_" + std::to_string(index), parent, {250, 250}, at);
    UIButton* button = MakeCardButton(card, UiArt::Panel(Color{0.20f, 0.23f, 0.36f, 1}, Color{0.10f, 0.12f, 0.20f, 1}, kInsetRim, 34, 4));
    // Made before the cover, so the plus sign is hidden once a hero fills the slot and the cover
    // is shown.
    MakeLabel("Text_Empty", card, 80, Color{0.45f, 0.50f, 0.66f, 1.0f}, {200, 200})->SetDisplayText("+");
    // The cover marks a filled slot: a gold-rimmed backdrop under the portrait.
    Image* cover = MakeImage("Cover", card, UiArt::Panel(Color{0.30f, 0.27f, 0.18f, 1}, Color{0.16f, 0.13f, 0.08f, 1}, kGold, 34, 6),
                             {250, 250});
    // Hidden at first, because a new slot is empty. Unlike the covers made by AddCover, this one
    // signals a filled slot and not a locked one.
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
    Image* icon = MakePortrait(card, {220, 220}, {0, 4});
    // The card reaches 125 from its centre, so an offset of 104 puts the dot 21 inside the upper
    // right corner.
    AddRedDot(button, card, {104, 104});
    auto* view = card->gameObject()->AddComponent<OutGameHeroPartySlotView>();
    view->_button = button;
    view->_heroIconImage = icon;
    return card->gameObject();
}

GameObject* BuildHeroRow(Transform* parent) {
    // The size must equal the grid's cell size in BuildHeroMainPopup, since the cover, the name
    // and the bars are placed for 290 by 310.
    RectTransform* card = MakeRect("HeroTableSlot", parent, {290, 310});
    UIButton* button = MakeCardButton(card, UiArt::Panel(Color{0.22f, 0.25f, 0.38f, 1}, Color{0.12f, 0.13f, 0.22f, 1}, kInsetRim, 30, 4));
    MakeImage("PortraitBack", card, UiArt::Inset(26), {230, 190}, {0, 40});
    Image* icon = MakePortrait(card, {190, 190}, {0, 40});
    BaseTextFont* name = MakeLabel("Text_Name", card, 36, kCream, {270, 56}, {0, -90});
    name->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    RectTransform* badge = MakeRect("LevelBadge", card, {92, 60}, {-92, 116});
    MakeImage("Back", badge, UiArt::Panel(Color{0.95f, 0.80f, 0.42f, 1}, Color{0.70f, 0.52f, 0.20f, 1}, kCream, 18, 3), {92, 60});
    BaseTextFont* level = MakeLabel("Text_Level", badge, 36, Color{0.18f, 0.12f, 0.05f, 1}, {92, 60});
    MakeImage("FillBack", card, UiArt::Inset(10), {240, 26}, {0, -132});
    Image* fill = MakeImage("Fill", card, nullptr, {232, 18}, {0, -132}, Color{0.45f, 0.82f, 1.0f, 1.0f});
    // Only a filled image reacts to a fill amount, which the row view uses for progress. The bar
    // is 232 by 18 on a 240 by 26 back, so a rim of 4 stays visible.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    // Added after the badge, name and bar, so the shade darkens the whole card.
    AddCover(button, card, {290, 310}, Color{0.02f, 0.02f, 0.05f, 0.55f});
    // The gray effect is optional on a card, hence the check. Adding the portrait and name makes
    // them lose their colour with the card; the level badge and progress bar are not added.
    if (auto* gray = card->gameObject()->GetComponent<DRUV_UI::GrayScaleUI>()) {
        gray->spriteImages.emplace_back(icon);
        gray->texts.emplace_back(name->GetComponent<Text>());
    }
    // The view finds nothing by name; a widget that is not assigned here stays a null reference.
    auto* view = card->gameObject()->AddComponent<OutGameHeroTableSlotView>();
    view->_rowButton = button;
    view->_heroIconImage = icon;
    view->_fillImage = fill;
    view->_heroNameText = name;
    view->_heroLevelText = level;
    return card->gameObject();
}

GameObject* BuildHeroMainPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(OutGameHeroMainPopup::PopupResourceKey, parent);
    // PopupFrame fills this in, so it may only be read after that call.
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {1010, 1620}, {0, -60}, "UI_Text_Heroes", player);
    auto* popup = go->AddComponent<OutGameHeroMainPopup>();
    popup->animator = player;

    // Party row.
    MakeImage("PartyBack", body, UiArt::Inset(), {930, 330}, {0, 520});
    BaseTextFont* party = MakeLabel("Text_Party", body, 38, kGold, {400, 56}, {0, 650});
    party->translationKey = "UI_Text_Party";
    for (int i = 0; i < OutGameHeroMainPopup::PartySlotCount; ++i) {
        // Slots sit 300 apart: index 0 at x -300, index 1 at 0. With cards 250 wide, that leaves a
        // gap of 50.
        GameObject* slot = BuildPartySlot(body, i, {-300.0f + 300.0f * i, 500});
        // The popup's slot array needs room for PartySlotCount entries, as the index is not
        // checked here.
        popup->_partySlots[static_cast<size_t>(i)] = slot->GetComponent<OutGameHeroPartySlotView>();
    }

    // Hero table: a vertical scroll of three-column cards, three whole rows in view.
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    auto* grid = VerticalScroll<GridLayoutGroup>("TableViewport", body, {940, 986}, {0, -163}, 14, view, content);
    // Three cells of 290 and two gaps of 24 take 918 of the 920 content width. Three rows of 310,
    // two gaps of 16 and the top padding of 14 take 976 of the 986 view height. Change any of
    // these together.
    grid->SetCellSize({290, 310});
    grid->SetSpacing({24, 16});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    auto* table = view->gameObject()->AddComponent<OutGameHeroTableSlotContainer>();
    table->_contentRoot = Ref<Transform>(content);
    // The builder function itself is the template; the container runs it for every row it needs,
    // so nothing is built here.
    table->_heroTableRowTemplate = BuildHeroRow;
    popup->_heroTableSlotContainer = table;

    AddCloseButton(popup, body, {0, -730});
    return go;
}

// ---- hero detail ----

OutGameHeroStatLineView* BuildStatLine(Transform* parent, const char* labelKey, Vector2 at) {
    RectTransform* row = MakeRect(std::string("StatLine_") + labelKey, parent, {500, 50}, at);
    auto* view = row->gameObject()->AddComponent<OutGameHeroStatLineView>();
    // The three texts share a 500 wide row without touching: the label spans -250 to 6, the base
    // value 9 to 125 and the bonus 130 to 250.
    BaseTextFont* label = MakeLabel("Text_Label", row, 30, kMuted, {256, 50}, {-122, 0}, TextAnchor::MiddleLeft);
    label->translationKey = labelKey;
    view->_baseStatText = MakeLabel("Text_Base", row, 34, kCream, {116, 50}, {67, 0}, TextAnchor::MiddleRight);
    // The bonus has its own root object, so the view can hide it while label and base value stay.
    RectTransform* bonus = MakeRect("LevelBonus", row, {120, 50}, {190, 0});
    view->_levelBonusActiveRoot = bonus->gameObject();
    view->_additionalStatText = MakeLabel("Text_Bonus", bonus, 30, kBonus, {120, 50}, {}, TextAnchor::MiddleLeft);
    return view;
}

GameObject* BuildEnhanceSlot(Transform* parent) {
    RectTransform* row = MakeRect("HeroEnhanceSlot", parent, {900, 52});
    MakeImage("Back", row, UiArt::Panel(Color{0.14f, 0.16f, 0.26f, 1}, Color{0.10f, 0.11f, 0.19f, 1}, kInsetRim, 16, 2), {900, 52});
    // The same size as the plain back and made after it, so it replaces the back's look when
    // active, while the two labels created later stay readable on top.
    Image* reached = MakeImage("Reached", row, UiArt::Panel(Color{0.35f, 0.30f, 0.12f, 1}, Color{0.22f, 0.18f, 0.06f, 1}, kGold, 16, 3),
                               {900, 52});
    auto* view = row->gameObject()->AddComponent<OutGameHeroEnhanceSlotView>();
    view->_levelUpStateRoot = reached->gameObject();
    view->_milestoneLevelText = MakeLabel("Text_Level", row, 32, kGold, {130, 52}, {-375, 0});
    view->_growthIncreaseText = MakeLabel("Text_Growth", row, 30, kCream, {720, 52}, {80, 0}, TextAnchor::MiddleLeft);
    AnimationPlayer* player = AddPlayer(row->gameObject(), SlotController());
    view->_animator = player;
    UiStateMotion* motion = AddMotion(row->gameObject(), player);
    // The poses keep a Ref and not the raw pointer, because the motion calls them later, when the
    // row may already be gone.
    const Ref<Transform> t(row);
    // The row starts at 1.12 times its size when p is 0 and settles at 1 when p reaches 1.
    motion->SetPose("Show", [t](float p) { SetScale(t, Lerp(1.12f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    // Sets the normal scale again, so a row whose Show was cut short does not stay enlarged.
    motion->SetPose("Idle", [t](float) { SetScale(t, 1.0f); });
    return row->gameObject();
}

std::shared_ptr<AnimationController> TooltipController() {
    // A local static is created on the first call and then shared, so every tooltip uses the same
    // controller. Treat it as fixed after this block; a later change would affect all its users.
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Idle", 0.1f);
        controller->AddState("Show", 0.15f);
        controller->AddState("Hide", 0.12f);
        // The Idle pose sets alpha to zero, so the tooltip starts out invisible although its
        // object is active.
        controller->SetDefaultState("Idle");
        return controller;
    }();
    return c;
}

OutGameHeroSkillBuffTooltipView* BuildTooltip(Transform* parent, Vector2 at) {
    RectTransform* root = MakeRect("SkillBuffTooltip", parent, {900, 230}, at);
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    // The tooltip overlaps the lower edge of the icon buttons, so it must let input through.
    // Otherwise it could take over the very press that made it appear.
    group->blocksRaycasts = false;
    MakeImage("Back", root, UiArt::Panel(Color{0.08f, 0.09f, 0.15f, 0.97f}, Color{0.05f, 0.06f, 0.10f, 0.97f}, kGold, 26, 4), {900, 230});
    auto* tooltip = root->gameObject()->AddComponent<OutGameHeroSkillBuffTooltipView>();
    tooltip->_nameText = MakeLabel("Text_Name", root, 40, kGold, {840, 60}, {0, 70});
    BaseTextFont* description = MakeLabel("Text_Desc", root, 32, kCream, {840, 130}, {0, -30});
    description->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    tooltip->_descriptionText = description;
    AnimationPlayer* player = AddPlayer(root->gameObject(), TooltipController());
    // Lets the tooltip fade even while the game's time scale is slowed or stopped.
    player->SetUnscaledTime(true);
    tooltip->_animator = player;
    UiStateMotion* motion = AddMotion(root->gameObject(), player);
    const Ref<CanvasGroup> g(group);
    // Each name here must match a state in TooltipController. The motion passes p from 0 to 1
    // during a state, so Show fades in with p and Hide fades out with its complement.
    motion->SetPose("Idle", [g](float) { SetAlpha(g, 0.0f); });
    motion->SetPose("Show", [g](float p) { SetAlpha(g, p); });
    motion->SetPose("Hide", [g](float p) { SetAlpha(g, 1.0f - p); });
    return tooltip;
}

// A square icon button with its cover (a lock shade).
UIButton* BuildIconButton(const std::string& name, Transform* parent, Vector2 at, Image*& icon) {
    RectTransform* card = MakeRect(name, parent, {160, 160}, at);
    UIButton* button = MakeCardButton(card, UiArt::Panel(Color{0.24f, 0.27f, 0.42f, 1}, Color{0.12f, 0.14f, 0.24f, 1}, kGold, 28, 4));
    // Handed back to the caller, because the slot view needs the image to set its sprite. There is
    // no sprite until then.
    icon = MakeImage("Icon", card, nullptr, {130, 130});
    icon->preserveAspect = true;
    GameObject* cover = AddCover(button, card, {160, 160}, Color{0.02f, 0.02f, 0.05f, 0.62f});
    // The lock mark is a child of the cover, so it appears and disappears together with the shade.
    MakeLabel("Text_Lock", cover->transform(), 64, Color{0.75f, 0.78f, 0.90f, 0.9f}, {160, 160})->SetDisplayText("×");
    return button;
}

GameObject* BuildHeroDetailPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(OutGameHeroDetailPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    BaseTextFont* name = nullptr;
    // No title key is given, since the title changes with the hero. The frame returns its title
    // label through the last argument, and the popup uses that as the hero name.
    RectTransform* body = PopupFrame(go, {1010, 1700}, {0, -70}, nullptr, player, &name);
    auto* popup = go->AddComponent<OutGameHeroDetailPopup>();
    popup->animator = player;
    popup->_heroNameText = name;
    popup->_heroLevelText = MakeLabel("Text_Level", body, 40, kGold, {500, 62}, {0, 700});

    // Portrait and stats.
    MakeImage("PortraitBack", body, UiArt::Inset(), {330, 360}, {-305, 470});
    popup->_heroIconImage = MakePortrait(body, {300, 300}, {-305, 470});
    RectTransform* statsRoot = MakeRect("Stats", body, {560, 360}, {185, 470});
    MakeImage("Back", statsRoot, UiArt::Inset(), {560, 360});
    auto* stats = statsRoot->gameObject()->AddComponent<OutGameHeroStatsDisplay>();
    // This array and the one below are matched by index, so a new stat needs an entry at the same
    // position in both, and a higher count in the loop.
    const char* statKeys[] = {"UI_Stat_Attack", "UI_Stat_Health", "UI_Stat_AttackCooldown", "UI_Stat_Defense",
                              "UI_Stat_CritChance", "UI_Stat_CritDamage"};
    // Holds addresses of the display's fields, so assigning through them in the loop fills the
    // display itself.
    engine::Ref<OutGameHeroStatLineView>* lines[] = {&stats->_attackStatLine,  &stats->_healthStatLine,   &stats->_attackCooldownStatLine,
                                                     &stats->_defenseStatLine, &stats->_critChanceStatLine, &stats->_critDamageStatLine};
    // The lines run from y 140 down to -140 in steps of 56: 140, 84, 28, -28, -84, -140. At a
    // height of 50, each leaves a gap of 6.
    for (int i = 0; i < 6; ++i) *lines[i] = BuildStatLine(statsRoot, statKeys[i], {0, 140.0f - 56.0f * i});
    popup->_heroStatsDisplay = stats;

    // Buff and skills, with the shared press tooltip.
    Image* icon = nullptr;
    // Every BuildIconButton call overwrites icon, so the image must be stored in its slot view
    // before the next button is built.
    auto* buffObject = BuildIconButton("Buff", body, {-345, 190}, icon)->gameObject();
    auto* buff = buffObject->AddComponent<OutGameHeroBuffSlotView>();
    buff->_button = buffObject->GetComponent<UIButton>();
    buff->_buffIconImage = icon;
    popup->_buffSlot = buff;
    engine::Ref<OutGameHeroSkillSlotView>* skills[] = {&popup->_skillSlot01, &popup->_skillSlot02, &popup->_skillSlot03};
    for (int i = 0; i < 3; ++i) {
        // The names run from Skill_01 to Skill_03 at x -115, 115 and 345. With the buff at -345,
        // all four buttons are 230 apart.
        auto* skillObject = BuildIconButton("Skill_0" + std::to_string(i + 1), body, {-115.0f + 230.0f * i, 190}, icon)->gameObject();
        auto* skill = skillObject->AddComponent<OutGameHeroSkillSlotView>();
        skill->_button = skillObject->GetComponent<UIButton>();
        skill->_skillIconImage = icon;
        *skills[i] = skill;
    }
    MakeLabel("Text_BuffCaption", body, 26, kMuted, {236, 40}, {-345, 88})->translationKey = "UI_Text_ClassBuff";
    // Centred at x 115, under the middle one of the three skill buttons.
    MakeLabel("Text_SkillCaption", body, 26, kMuted, {500, 40}, {115, 88})->translationKey = "UI_Text_Skills";

    // Growth milestones.
    RectTransform* milestones = MakeRect("Milestones", body, {930, 590}, {0, -232});
    MakeImage("Back", milestones, UiArt::Inset(), {930, 590});
    RectTransform* list = MakeRect("Content", milestones, {900, 570});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // This list has no scroll view, so the milestones must fit: ten rows of 52 with nine gaps of 4
    // need 556 of the 570 available, while an eleventh would not fit.
    column->SetSpacing(4);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    // Keeps each row at the 900 by 52 its builder gave it, rather than letting the layout resize
    // it.
    column->LeaveChildSizesAlone();
    auto* container = milestones->gameObject()->AddComponent<OutGameHeroEnhanceSlotContainer>();
    container->_contentRoot = Ref<Transform>(list);
    container->_slotTemplate = BuildEnhanceSlot;
    popup->_enhanceSlotContainer = container;

    // Shards, cost and the one action button.
    RectTransform* upgrade = MakeRect("Upgrade", body, {930, 200}, {0, -635});
    // Everything about the next level goes under this one object, so it can be hidden at the
    // maximum in one step. The action button is a child of the outer group and is unaffected.
    popup->_activeWhenHeroSoulBelowMaxObjects.emplace_back(MakeRect("BelowMax", upgrade, {930, 200})->gameObject());
    Transform* belowMax = popup->_activeWhenHeroSoulBelowMaxObjects.back()->transform();
    GameObject* sliderObject = MakeRect("ShardSlider", belowMax, {440, 44}, {-220, 60})->gameObject();
    MakeImage("Background", sliderObject->transform(), UiArt::Inset(14), {440, 44});
    // The area is 12 smaller than the background each way, leaving a rim of 6 around the fill.
    RectTransform* fillArea = MakeRect("Fill Area", sliderObject->transform(), {428, 32});
    Image* fill = MakeImage("Fill", fillArea, nullptr, {428, 32}, {}, Color{0.62f, 0.48f, 1.0f, 1.0f});
    // The fill has to follow its area, because the slider shows its value by resizing this
    // rectangle within the parent.
    AsRect(fill->gameObject())->StretchToParent();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = AsRect(fill->gameObject());
    // The slider only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    popup->_nextLevelShardSlider = slider;
    popup->_nextLevelShardOwnedNeedText = MakeLabel("Text_Shards", belowMax, 32, kCream, {420, 50}, {-220, 60});
    Image* coin = MakeImage("CoinIcon", belowMax, UiArt::CoinIcon(), {54, 54}, {-380, -20});
    coin->preserveAspect = true;
    popup->_nextLevelCostText = MakeLabel("Text_Cost", belowMax, 40, Color{1.0f, 0.88f, 0.50f, 1}, {300, 60}, {-200, -20},
                                          TextAnchor::MiddleLeft);
    UIButton* action = MakeAppButton("Button_Upgrade", upgrade, {380, 130}, {250, 20}, Color{0.98f, 0.72f, 0.30f, 1},
                                     Color{0.80f, 0.42f, 0.14f, 1}, "Common_Upgrade", 48);
    AddRedDot(action, AsRect(action->gameObject()), {172, 50});
    popup->_upgradeButton = action;

    // Built after the portrait, skills and milestones so that it covers them when shown; one
    // tooltip serves all four icon buttons.
    popup->_skillBuffTooltip = BuildTooltip(body, {0, 40});
    // Clear of the frame's lower border.
    AddCloseButton(popup, body, {0, -770});
    return go;
}


// ---- relic collection ----

GameObject* BuildRelicRow(Transform* parent) {
    // Matches the 210 by 250 grid cell in BuildRelicMainPopup; the two sizes must change together.
    RectTransform* card = MakeRect("RelicTableSlot", parent, {210, 250});
    UIButton* button = MakeCardButton(card, UiArt::Panel(Color{0.24f, 0.22f, 0.34f, 1}, Color{0.13f, 0.12f, 0.21f, 1}, kInsetRim, 26, 4));
    MakeImage("IconBack", card, UiArt::Inset(22), {150, 140}, {0, 44});
    Image* icon = MakeImage("Icon", card, nullptr, {124, 124}, {0, 44});
    icon->preserveAspect = true;
    // Long names take a second line.
    BaseTextFont* name = MakeLabel("Text_Name", card, 24, kCream, {204, 62}, {0, -58});
    name->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    RectTransform* badge = MakeRect("LevelBadge", card, {70, 46}, {-64, 100});
    MakeImage("Back", badge, UiArt::Panel(Color{0.95f, 0.80f, 0.42f, 1}, Color{0.70f, 0.52f, 0.20f, 1}, kCream, 14, 3), {70, 46});
    BaseTextFont* level = MakeLabel("Text_Level", badge, 30, Color{0.18f, 0.12f, 0.05f, 1}, {70, 46});
    MakeImage("FillBack", card, UiArt::Inset(8), {176, 20}, {0, -106});
    Image* fill = MakeImage("Fill", card, nullptr, {170, 14}, {0, -106}, Color{0.98f, 0.62f, 0.36f, 1.0f});
    // Filled mode is what makes the fill amount set by the row view visible. The bar is 6 smaller
    // than its back in both directions, a rim of 3.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Comes after all other widgets so that the shade also covers the badge and progress bar of a
    // relic not owned.
    AddCover(button, card, {210, 250}, Color{0.02f, 0.02f, 0.05f, 0.55f});
    if (auto* gray = card->gameObject()->GetComponent<DRUV_UI::GrayScaleUI>()) {
        // Only the icon and name join the card's gray effect; the level badge keeps its gold.
        gray->spriteImages.emplace_back(icon);
        gray->texts.emplace_back(name->GetComponent<Text>());
    }
    auto* view = card->gameObject()->AddComponent<OutGameRelicTableSlotView>();
    view->_rowButton = button;
    view->_relicIconImage = icon;
    view->_fillImage = fill;
    view->_relicNameText = name;
    view->_relicLevelText = level;
    return card->gameObject();
}

// Built once and shared like the tooltip's controller. Select, SelectOther and SelectHide must be
// spelled as in the constants of OutGameRelicMainPopup, which plays them by name.
std::shared_ptr<AnimationController> RelicDetailController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Hidden", 0.1f);
        controller->AddState("Select", 0.22f);
        controller->AddState("SelectOther", 0.18f);
        controller->AddState("SelectHide", 0.16f);
        // Nothing is selected when the popup opens, so the panel rests in a state whose pose makes
        // it transparent.
        controller->SetDefaultState("Hidden");
        return controller;
    }();
    return c;
}

GameObject* BuildRelicMainPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(OutGameRelicMainPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {1010, 1700}, {0, -70}, "UI_Text_Relics", player);
    auto* popup = go->AddComponent<OutGameRelicMainPopup>();
    popup->animator = player;

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    // Three whole rows of four cards in view.
    auto* grid = VerticalScroll<GridLayoutGroup>("TableViewport", body, {940, 810}, {0, 305}, 14, view, content);
    // Four cells of 210 with three gaps of 16 need 888 of the 920 content width. Three rows of
    // 250, two gaps of 18 and the padding of 14 need 800 of the 810 view height.
    grid->SetCellSize({210, 250});
    grid->SetSpacing({16, 18});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    auto* table = view->gameObject()->AddComponent<OutGameRelicTableSlotContainer>();
    table->_contentRoot = Ref<Transform>(content);
    table->_relicTableRowTemplate = BuildRelicRow;
    // Setting the table here means the popup's own lookup returns at once.
    popup->_relicTableSlotContainer = table;

    // The detail panel, shown by its select states.
    RectTransform* panelRoot = MakeRect("RelicDetailPanel", body, {940, 590}, {0, -405});
    // The group lets the poses below fade the panel and everything in it through a single alpha
    // value.
    auto* group = panelRoot->gameObject()->AddComponent<CanvasGroup>();
    MakeImage("Back", panelRoot, UiArt::Panel(Color{0.20f, 0.18f, 0.30f, 1}, Color{0.10f, 0.09f, 0.17f, 1}, kGold, 34, 5), {940, 590});
    auto* panel = panelRoot->gameObject()->AddComponent<OutGameRelicDetailPanelView>();
    MakeImage("IconBack", panelRoot, UiArt::Inset(26), {200, 200}, {-340, 180});
    Image* icon = MakeImage("Icon", panelRoot, nullptr, {176, 176}, {-340, 180});
    icon->preserveAspect = true;
    panel->_relicIconImage = icon;
    panel->_relicNameText = MakeLabel("Text_Name", panelRoot, 46, kCream, {540, 70}, {80, 230}, TextAnchor::MiddleLeft);
    panel->_relicLevelText = MakeLabel("Text_Level", panelRoot, 36, kGold, {540, 56}, {80, 166}, TextAnchor::MiddleLeft);
    // A relic not owned has no current effect: its caption goes with the empty value.
    BaseTextFont* currentCaption = MakeLabel("Text_CurrentCaption", panelRoot, 28, kMuted, {860, 40}, {0, 60}, TextAnchor::MiddleLeft);
    currentCaption->translationKey = "UI_Text_CurrentEffect";
    BaseTextFont* current = MakeLabel("Text_CurrentEffect", panelRoot, 32, kCream, {860, 50}, {0, 20}, TextAnchor::MiddleLeft);
    panel->_currentEffectText = current;
    panel->_activeOnlyWhenRelicOwnedObjects.emplace_back(currentCaption->gameObject());
    panel->_activeOnlyWhenRelicOwnedObjects.emplace_back(current->gameObject());
    // This caption is not in the owned-only list, so a relic that is not owned still announces
    // what its first step would give.
    MakeLabel("Text_NextCaption", panelRoot, 28, kMuted, {860, 40}, {0, -40}, TextAnchor::MiddleLeft)->translationKey =
        "UI_Text_NextEffect";
    panel->_nextUpgradeEffectText = MakeLabel("Text_NextEffect", panelRoot, 32, kBonus, {860, 50}, {0, -80}, TextAnchor::MiddleLeft);

    // Groups the slider, shard count and price so they leave together at the top tier. The upgrade
    // button is attached to the panel itself, as it also has to show the maximum.
    RectTransform* belowMax = MakeRect("BelowMax", panelRoot, {940, 200}, {0, -220});
    panel->_activeWhenRelicBelowMaxTierObjects.emplace_back(belowMax->gameObject());
    GameObject* sliderObject = MakeRect("ShardSlider", belowMax, {420, 44}, {-220, 30})->gameObject();
    MakeImage("Background", sliderObject->transform(), UiArt::Inset(14), {420, 44});
    RectTransform* fillArea = MakeRect("Fill Area", sliderObject->transform(), {408, 32});
    Image* fill = MakeImage("Fill", fillArea, nullptr, {408, 32}, {}, Color{0.98f, 0.62f, 0.36f, 1.0f});
    // As in the hero popup, the slider resizes this fill within its area, so the fill must be
    // stretched to that parent.
    AsRect(fill->gameObject())->StretchToParent();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = AsRect(fill->gameObject());
    slider->SetInteractable(false);
    panel->_nextMilestoneShardSlider = slider;
    panel->_shardOwnedNeedText = MakeLabel("Text_Shards", belowMax, 30, kCream, {400, 50}, {-220, 30});
    MakeImage("CoinIcon", belowMax, UiArt::CoinIcon(), {50, 50}, {-400, -40})->preserveAspect = true;
    panel->_nextMilestoneCoinText = MakeLabel("Text_Cost", belowMax, 38, Color{1.0f, 0.88f, 0.50f, 1}, {300, 56}, {-220, -40},
                                              TextAnchor::MiddleLeft);
    UIButton* action = MakeAppButton("Button_Upgrade", panelRoot, {360, 124}, {250, -230}, Color{0.98f, 0.72f, 0.30f, 1},
                                     Color{0.80f, 0.42f, 0.14f, 1}, "Common_Upgrade", 46);
    AddRedDot(action, AsRect(action->gameObject()), {164, 48});
    panel->_upgradeButton = action;
    UIButton* hide = MakeAppButton("Button_PanelClose", panelRoot, {90, 90}, {410, 240}, Color{0.55f, 0.58f, 0.70f, 1},
                                   Color{0.30f, 0.33f, 0.45f, 1}, "", 50);
    // The cross is a literal character, so it is set as display text and not looked up as a key.
    hide->textButton->SetDisplayText("×");
    // The button lies on the panel but is wired by the popup, because closing the panel must also
    // reset the popup's selection.
    popup->_detailPanelCloseButton = hide;
    popup->_relicDetailPanel = panel;

    // The panel has its own player beside the popup's, so selecting a relic does not disturb the
    // animation of the popup frame.
    AnimationPlayer* detailPlayer = AddPlayer(panelRoot->gameObject(), RelicDetailController());
    popup->_relicDetailAnimator = detailPlayer;
    UiStateMotion* motion = AddMotion(panelRoot->gameObject(), detailPlayer);
    // These references are captured by the poses, which run long after this function has returned.
    const Ref<Transform> t(panelRoot);
    const Ref<CanvasGroup> g(group);
    motion->SetPose("Hidden", [g](float) { SetAlpha(g, 0.0f); });
    // The first selection fades in from zero alpha while growing from 0.92 to full size.
    motion->SetPose("Select", [t, g](float p) {
        SetAlpha(g, Easing::Evaluate(Ease::OutQuad, p));
        SetScale(t, Lerp(0.92f, 1.0f, Easing::Evaluate(Ease::OutBack, p)));
    });
    // Switching relics holds alpha at 1, so the panel does not blink out between two selections; a
    // smaller growth from 0.97 marks the change. It also makes the panel opaque if a fade-in was
    // still under way.
    motion->SetPose("SelectOther", [t, g](float p) {
        SetAlpha(g, 1.0f);
        SetScale(t, Lerp(0.97f, 1.0f, Easing::Evaluate(Ease::OutBack, p)));
    });
    // Changes only the alpha; the next select state sets the scale anew.
    motion->SetPose("SelectHide", [g](float p) { SetAlpha(g, 1.0f - p); });

    AddCloseButton(popup, body, {0, -775});
    return go;
}

// ---- missions ----

GameObject* BuildMissionSlot(Transform* parent) {
    RectTransform* row = MakeRect("MissionSlot", parent, {920, 170});
    // Kept in a variable because the gray effect below needs this image.
    Image* back = MakeImage("Back", row, UiArt::Panel(Color{0.22f, 0.25f, 0.38f, 1}, Color{0.12f, 0.13f, 0.22f, 1}, kInsetRim, 26, 3),
                            {920, 170});
    // A claimable step lights its card green behind the texts.
    Image* glow = MakeImage("Claimable", row, UiArt::Panel(Color{0.20f, 0.40f, 0.26f, 1}, Color{0.10f, 0.22f, 0.14f, 1}, kBonus, 26, 4),
                            {920, 170});
    // The mission row is not a card button, so its gray effect is added and given its material
    // here.
    auto* gray = row->gameObject()->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    gray->spriteImages.emplace_back(back);
    auto* slot = row->gameObject()->AddComponent<Game::Mission::MissionSlot>();
    // The glow lies over the plain back and under the texts, so switching this object changes the
    // card's look without hiding anything written on it.
    slot->_claimableObjects.emplace_back(glow->gameObject());
    slot->_completeGrayScale = gray;
    slot->_titleText = MakeLabel("Text_Title", row, 34, kCream, {540, 50}, {-160, 42}, TextAnchor::MiddleLeft);
    slot->_progressText = MakeLabel("Text_Progress", row, 28, kMuted, {300, 40}, {-280, -50}, TextAnchor::MiddleLeft);
    MakeImage("BarBack", row, UiArt::Inset(10), {560, 26}, {-150, -10});
    Image* fill = MakeImage("BarFill", row, nullptr, {552, 18}, {-150, -10}, Color{0.45f, 0.82f, 1.0f, 1.0f});
    // Progress is shown by cutting the image horizontally, so the bar keeps its full rectangle of
    // 552 by 18 at any value.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    slot->_progressBarFill = fill;
    RectTransform* reward = MakeRect("Reward", row, {120, 120}, {178, 6});
    Image* icon = MakeImage("Icon", reward, nullptr, {84, 84}, {0, 10});
    icon->preserveAspect = true;
    // The icon must accept pointer hits, as it serves as a button for the reward tooltip, apart
    // from the claim button.
    icon->raycastTarget = true;
    icon->gameObject()->AddComponent<Button>()->targetGraphic = icon;
    slot->_tooltipButton = icon->gameObject()->AddComponent<UIButton>();
    slot->_rewardIcon = icon;
    slot->_rewardText = MakeLabel("Text_Reward", reward, 28, Color{1.0f, 0.88f, 0.50f, 1}, {140, 40}, {0, -46});
    UIButton* claim = MakeAppButton("Button_Claim", row, {220, 110}, {332, 0}, Color{0.42f, 0.80f, 0.40f, 1}, Color{0.18f, 0.54f, 0.26f, 1}, "", 30);
    slot->_claimButton = claim;
    // The state text is the claim button's own label, so wording set by the slot appears on the
    // button and hides along with it.
    slot->_stateText = claim->textButton.get();
    slot->_normalStateObjects.emplace_back(claim->gameObject());
    // Has the same size and position as the claim button, so the two stand in for each other. It
    // starts hidden, because a new row offers the button first.
    Image* done = MakeImage("Complete", row, UiArt::Panel(Color{0.30f, 0.27f, 0.18f, 1}, Color{0.16f, 0.13f, 0.08f, 1}, kGold, 22, 3),
                            {220, 110}, {332, 0});
    MakeLabel("Text_Complete", done->transform(), 28, kGold, {220, 110})->translationKey = "Common_Claimed";
    done->gameObject()->SetActive(false);
    slot->_completeObject = done->gameObject();
    return row->gameObject();
}

GameObject* BuildMissionPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Game::Mission::MissionPopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {1010, 1640}, {0, -60}, "UI_Text_Missions", player);
    auto* popup = go->AddComponent<Game::Mission::MissionPopup>();
    popup->animator = player;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    // The 960 wide view leaves 940 for content, so the 920 wide rows keep a margin of 10 on either
    // side.
    auto* column = VerticalScroll<VerticalLayoutGroup>("ListViewport", body, {960, 1260}, {0, 30}, 16, view, content);
    column->SetSpacing(16);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->LeaveChildSizesAlone();
    popup->_missionSlotContainer = Ref<Transform>(content);
    // Run by the popup for the missions it lists; the rows become children of the scroll content,
    // where the column layout arranges them.
    popup->_missionSlotTemplate = BuildMissionSlot;
    // A child of the viewport and not of the content, so the column layout does not move it and it
    // adds no height to the list.
    BaseTextFont* empty = MakeLabel("Text_Empty", view, 40, kMuted, {800, 80});
    empty->translationKey = "UI_Text_NoMissions";
    empty->gameObject()->SetActive(false);
    popup->_emptyMessage = empty->gameObject();

    // Attached to the body after the list, so it lies over the rows and the viewport's mask does
    // not cut it off.
    RectTransform* tooltip = MakeRect("RewardTooltip", body, {520, 170});
    MakeImage("Back", tooltip, UiArt::Panel(Color{0.08f, 0.09f, 0.15f, 0.97f}, Color{0.05f, 0.06f, 0.10f, 0.97f}, kGold, 24, 4), {520, 170});
    popup->_tooltipNameText = MakeLabel("Text_Name", tooltip, 34, kGold, {480, 50}, {0, 40});
    BaseTextFont* desc = MakeLabel("Text_Desc", tooltip, 28, kCream, {480, 80}, {0, -24});
    desc->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    popup->_tooltipDescText = desc;
    popup->_tooltipPanel = tooltip->gameObject();

    AddCloseButton(popup, body, {0, -725});
    return go;
}

}  // namespace

// Must run before one of these popups is requested by path. Only the builder functions are stored,
// so registering creates no screen objects.
void RegisterOutGameScreenTemplates() {
    Resources::RegisterTemplate(OutGamePopupPath(OutGameHeroMainPopup::PopupResourceKey), BuildHeroMainPopup);
    Resources::RegisterTemplate(OutGamePopupPath(OutGameHeroDetailPopup::PopupResourceKey), BuildHeroDetailPopup);
    Resources::RegisterTemplate(OutGamePopupPath(OutGameRelicMainPopup::PopupResourceKey), BuildRelicMainPopup);
    // Missions use the popup manager's general path pattern, unlike the three popups above, which
    // share the hero detail popup's pattern.
    Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Game::Mission::MissionPopup::PopupKey),
                                BuildMissionPopup);
    RegisterOutGameShopTemplates();
}

}  // namespace Game::OutGame
