/*
 * Builds the object trees of the run's popups in code and registers each builder under a resource
 * path, so the popups load like prefabs. A popup builder creates the root, lets the shared frame
 * add a body and an animation player, attaches the popup component, then makes the widgets and
 * stores pointers to them in the component's fields. Positions are offsets from the parent's
 * centre with y upwards, unless anchors are set. Siblings draw in the order they are made, so
 * backs come before icons and covers come last. Slots that repeat have templates of their own.
 */
#include "game/run/popups/InGameRunPopupTemplates.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "engine/anim/AnimationController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "engine/ui/Slider.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/soulboard/view/InGamePopupFrame.h"
#include "game/soulboard/view/OwnedSoulInventoryTemplates.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::InGame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;
namespace Frame = PopupFrame;

namespace {

constexpr const char* kInGamePath = "Prefabs/01_UI/Popup/00_InGame/{0}";
// Puts a name in place of {0}: "00_Contents/Reroll_Charge" becomes
// "Prefabs/01_UI/Popup/00_InGame/00_Contents/Reroll_Charge". Registering and loading both go
// through here, so the two paths cannot differ.
std::string InGamePath(const char* name) { return DRUV_Data::CommonPreset::Format(kInGamePath, name); }

const Color kGreenTop{0.36f, 0.72f, 0.40f, 1};
const Color kGreenBottom{0.18f, 0.44f, 0.22f, 1};
const Color kGoldTop{0.95f, 0.74f, 0.32f, 1};
const Color kGoldBottom{0.66f, 0.44f, 0.14f, 1};
const Color kBlueTop{0.36f, 0.52f, 0.86f, 1};
const Color kBlueBottom{0.18f, 0.28f, 0.56f, 1};

// Turns on line wrapping and returns the Text, so that a caller can chain further settings such as
// the font style. The label must have its Text on the same object, as the pointer is used without
// a check.
Text* Wrap(BaseTextFont* label) {
    Text* text = label->GetComponent<Text>();
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    return text;
}

// ---- augment offer ----

Soul_SelectPanel* BuildOfferCard(Transform* parent, int index, Vector2 at) {
    // The name counts from 1 while index counts from 0, so index 0 makes Soul_SelectPanel_1. The
    // card itself is the button, which makes its whole 920 by 340 area the place to press.
    RectTransform* card = MakeRect("Soul_SelectPanel_" + std::to_string(index + 1), parent, {920, 340}, at);
    UIButton* button = MakeCardButton(card, Frame::Card(Color{0.45f, 0.50f, 0.70f, 1}, 34));
    // Frame images tinted by the soul type: the side band and the icon's ring.
    Image* band = MakeImage("TypeBand", card, UiArt::Panel(Color::White(), Color{0.85f, 0.85f, 0.85f, 1}, Color::White(), 14, 1),
                            {22, 300}, {-436, 0});
    // The ring is 236 wide and the back made after it is 216, so the back hides the ring's middle
    // and leaves a 10-unit edge showing. The 196-wide icon then sits 10 units inside the back.
    Image* ring = MakeImage("IconRing", card, UiArt::Panel(Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0.6f}, Color::White(), 30, 4),
                            {236, 236}, {-290, 0});
    MakeImage("IconBack", card, Frame::Inset(26), {216, 216}, {-290, 0});
    Image* icon = MakeImage("Icon", card, nullptr, {196, 196}, {-290, 0});
    icon->preserveAspect = true;
    // The text column starts at x = 150 - 280 = -130, clear of the ring, whose right edge is at
    // -290 + 118 = -172. Widening a label means moving its centre too.
    BaseTextFont* type = MakeLabel("Text_Type", card, 30, Frame::Gold, {560, 44}, {150, 130}, TextAnchor::MiddleLeft);
    BaseTextFont* name = MakeLabel("Text_Name", card, 44, Frame::Cream, {560, 64}, {150, 74}, TextAnchor::MiddleLeft);
    // Large and light enough to read at phone size: "-8%" must never pass for "-0%".
    BaseTextFont* ability = MakeLabel("Text_Ability", card, 38, Frame::Cream, {580, 170}, {150, -52}, TextAnchor::UpperLeft);
    Wrap(ability);
    auto* panel = card->gameObject()->AddComponent<Soul_SelectPanel>();
    panel->_typeText = type;
    panel->_nameText = name;
    panel->_abilityText = ability;
    panel->_iconImage = icon;
    panel->_selectButton = button;
    // The two images are drawn in white and greys so that a tint multiplies cleanly into the
    // type's colour. Any other image that should follow the soul type has to be added to this
    // list.
    panel->_abilitySoulTypeTintImages = {Ref<Image>(band), Ref<Image>(ring)};
    return panel;
}

// Stacks two images of the same size: the lit one covers the spent one. The view is given only the
// lit image, so hiding that is enough to show the charge as used.
GameObject* BuildRerollPip(Transform* parent) {
    RectTransform* pip = MakeRect("RerollCharge", parent, {44, 44});
    MakeImage("Spent", pip, UiArt::Panel(Color{0.16f, 0.18f, 0.26f, 1}, Color{0.10f, 0.11f, 0.16f, 1}, Frame::InsetRim, 22, 3), {44, 44});
    Image* lit = MakeImage("Available", pip, UiArt::Panel(Color{1.0f, 0.86f, 0.46f, 1}, Color{0.86f, 0.58f, 0.18f, 1}, Frame::Cream, 22, 3),
                           {44, 44});
    auto* view = pip->gameObject()->AddComponent<SoulSelectRerollChargeView>();
    view->_availableVisual = lit->gameObject();
    return pip->gameObject();
}

GameObject* BuildSoulSelectPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_SoulSelectPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    // Frame::Build hands the animation player back through its last argument, so it has to run
    // before the popup's animator is set from that variable.
    RectTransform* body = Frame::Build(go, {1000, 1500}, {0, 0}, "UI_Text_ChooseAugment", player);
    auto* popup = go->AddComponent<Ingame_SoulSelectPopup>();
    popup->animator = player;
    // The cards stand at y = 450, 80 and -290. A step of 370 with cards 340 high leaves 30 units
    // between them, and the last card ends at -460, above the row of charges that starts at -490.
    for (int i = 0; i < 3; ++i)
        popup->_selectPanels[static_cast<size_t>(i)] = BuildOfferCard(body, i, {0, 450.0f - 370.0f * i});

    RectTransform* pips = MakeRect("RerollCharges", body, {600, 50}, {0, -515});
    auto* row = pips->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout only places the pips, and each keeps the 44 by 44 it was built with.
    row->LeaveChildSizesAlone();
    popup->_rerollChargeContainer = Ref<Transform>(pips);
    // The pip is registered right before it is loaded, because the load on the next line looks up
    // this very path. Building the popup again just registers the same builder once more.
    Resources::RegisterTemplate(InGamePath("00_Contents/Reroll_Charge"), &BuildRerollPip);
    popup->_rerollChargeTemplate = Resources::LoadTemplate(InGamePath("00_Contents/Reroll_Charge"));

    // The reroll's flash: a glow behind the button that pops and fades.
    Image* glow = MakeImage("RerollFlash", body, UiArt::Glow(Color{1.0f, 0.86f, 0.46f, 1}), {620, 260}, {0, -630},
                            Color{1, 1, 1, 0});
    // Made after the glow so that it covers the glow's middle. The glow is 620 by 260 against 460
    // by 130, so 80 units show at each side and 65 above and below before scaling.
    UIButton* reroll = MakeAppButton("Button_Reroll", body, {460, 130}, {0, -630}, kBlueTop, kBlueBottom, "UI_Text_Reroll", 48);
    popup->_rerollButton = reroll;
    AnimationPlayer* flash = AddPlayer(glow->gameObject(), PopupController());
    DRUV_UI::UiStateMotion* motion = AddMotion(glow->gameObject(), flash);
    // The pose outlives this function, so it captures Refs by value instead of the local raw
    // pointers. The image is looked up again on each call and skipped when it is gone.
    const Ref<Transform> t(glow->transform());
    const Ref<Image> g(glow);
    motion->SetPose("Show", [t, g](float p) {
        // With p running from 0 to 1, the glow starts at scale 0.8 and alpha 0.9. Halfway, OutQuad
        // gives 0.75, so the scale is 1.1 and the alpha 0.45. At the end the scale is 1.2 and the
        // alpha exactly 0, so nothing of the glow stays on screen.
        SetScale(t, Lerp(0.8f, 1.2f, Easing::Evaluate(Ease::OutQuad, p)));
        if (Image* image = g.get()) image->color.a = p >= 1.0f ? 0.0f : 0.9f * (1.0f - p);
    });
    popup->_rerollStatePlayer = flash;
    return go;
}

// ---- exploration map ----

GameObject* BuildNodeSlot(Transform* parent) {
    // The node keeps a size of 160 for the layout, while its overlays reach past it. Around the
    // 160-wide face, the 250 glow shows 45 units, the 200 disc 20 and the 184 disc 12. Changing
    // the face size changes all three rings.
    RectTransform* node = MakeRect("Wave_SlotNode_Button", parent, {160, 160});
    // The overlays sit behind the face and show as rings around it.
    Image* selectable = MakeImage("Selectable", node, UiArt::Glow(Color{1.0f, 0.88f, 0.50f, 1}), {250, 250});
    Image* selecting = MakeImage("Selecting", node, UiArt::Panel(Frame::Cream, Color{0.95f, 0.90f, 0.75f, 1}, Frame::Cream, 100, 2), {200, 200});
    Image* selected = MakeImage("Selected", node, UiArt::Panel(Frame::Gold, Color{0.75f, 0.56f, 0.24f, 1}, Frame::Gold, 92, 2), {184, 184});
    RectTransform* face = MakeRect("Face", node, {160, 160});
    UIButton* button = MakeCardButton(face, UiArt::Panel(Color{0.26f, 0.29f, 0.44f, 1}, Color{0.13f, 0.15f, 0.24f, 1}, Frame::InsetRim, 80, 5));
    Image* icon = MakeImage("Icon", face, nullptr, {112, 112});
    icon->preserveAspect = true;
    // The icon is made after the button, so it is added by hand to the images that turn grey with
    // it. Without this the face would grey out and the icon would keep its colours.
    if (auto* gray = face->gameObject()->GetComponent<DRUV_UI::GrayScaleUI>()) gray->spriteImages.emplace_back(icon);
    // A new slot starts with all three markers off. The view holds each overlay as a separate
    // object, so they can be switched independently.
    selectable->gameObject()->SetActive(false);
    selected->gameObject()->SetActive(false);
    selecting->gameObject()->SetActive(false);
    auto* view = node->gameObject()->AddComponent<Exploration_NodeSlot>();
    view->_iconImage = icon;
    view->_button = button;
    view->_selectedOverlay = selected->gameObject();
    view->_selectableOverlay = selectable->gameObject();
    view->_selectingOverlay = selecting->gameObject();
    return node->gameObject();
}

GameObject* BuildWaveRow(Transform* parent) {
    // The row holds its nodes in an inner container, which is what the wave component fills. Four
    // nodes take 4 * 160 + 3 * 60 = 820 of the 940 units; five would need 1040 and stick out on
    // both sides.
    RectTransform* row = MakeRect("Wave", parent, {940, 200});
    RectTransform* slots = MakeRect("Layout_Container", row, {940, 200});
    auto* layout = slots->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(60);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->LeaveChildSizesAlone();
    row->gameObject()->AddComponent<Exploration_WaveContainer>()->_slotRoot = Ref<Transform>(slots);
    return row->gameObject();
}

std::shared_ptr<AnimationController> SelectPanelController() {
    // The lambda runs once, on the first call, and later calls return the same controller.
    // Whatever changes its states therefore changes them for every panel that uses it.
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState(Ingame_CombatExplorationPopup::AnimStateSelect, 0.3f);
        controller->AddState(Ingame_CombatExplorationPopup::AnimStateSelectOther, 0.2f);
        controller->SetDefaultState(Ingame_CombatExplorationPopup::AnimStateSelect);
        return controller;
    }();
    return c;
}

GameObject* BuildExplorationPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_CombatExplorationPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    BaseTextFont* title = nullptr;
    // No title key is passed here. The title label comes back through the last argument instead,
    // so that the popup can write the text itself.
    RectTransform* body = Frame::Build(go, {1040, 1840}, {0, 0}, nullptr, player, &title);
    auto* popup = go->AddComponent<Ingame_CombatExplorationPopup>();
    popup->animator = player;
    popup->_titleText = title;

    // The map: a masked viewport with the rails under the scrolling rows (wave 1 at the bottom).
    // Five whole rows tall, the active one in the middle.
    RectTransform* view = MakeRect("MapViewport", body, {980, 1160}, {0, 220});
    Image* back = MakeImage("Back", view, Frame::Inset(), {980, 1160});
    // The back takes pointer hits, so a drag that starts between the nodes still lands inside the
    // map.
    back->raycastTarget = true;
    view->gameObject()->AddComponent<RectMask2D>();
    // The rails are a sibling of the content, not a child, so scrolling does not move this object
    // along with the rows. It is made first so that the rows draw over it.
    RectTransform* lines = MakeRect("PathLines", view, {980, 1160});
    lines->StretchToParent();
    auto* linesView = lines->gameObject()->AddComponent<Exploration_MapPathLinesView>();
    linesView->_railThickness = 8.0f;
    // The face's half width is 80, so 84 is 4 units more than the distance from a node's centre to
    // its edge. Keep the two in step when the node size changes.
    linesView->_endpointInset = 84.0f;
    linesView->_defaultPathColor = Color{0.46f, 0.44f, 0.56f, 0.55f};
    popup->_pathLinesView = linesView;
    // Starts with no height and hangs from the viewport's top edge: with anchor and pivot both at
    // the top, the content grows downwards as rows are added.
    RectTransform* content = MakeRect("Content", view, {960, 0});
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(36);
    column->SetPadding(RectOffset{0, 0, 30, 30});
    // Reverses the order of the children, so the first row added ends up at the bottom and later
    // ones stack above it.
    column->SetReverseArrangement(true);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->LeaveChildSizesAlone();
    // Sets the content's height from its rows, without which it would stay 0 and leave nothing to
    // scroll. Ten rows give 10 * 200 + 9 * 36 + 60 = 2384, so the map can scroll by 2384 - 1160 =
    // 1224.
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    // Clamped stops the map at its first and last row instead of letting it be pulled past the
    // ends.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    popup->_scrollView = scroll;

    // The marked node: name, description and the monsters waiting there.
    RectTransform* detail = MakeRect("SelectPanel", body, {980, 300}, {0, -520});
    MakeImage("Back", detail, Frame::Card(), {980, 300});
    BaseTextFont* name = MakeLabel("Text_NodeName", detail, 50, Frame::Gold, {900, 72}, {0, 100});
    BaseTextFont* desc = MakeLabel("Text_NodeDesc", detail, 34, Frame::Cream, {900, 128}, {0, 0});
    Wrap(desc)->SetFontStyle(FontStyle::Normal);
    RectTransform* monsters = MakeRect("MonsterCount", detail, {600, 70}, {0, -105});
    auto* row = monsters->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->LeaveChildSizesAlone();
    // Five pips are made up front and kept in order from left to right, so five is the most the
    // row can show. They take 5 * 60 + 4 * 24 = 396 of the 600 units. With some switched off, the
    // rest stay centred.
    for (int i = 0; i < 5; ++i) {
        Image* pip = MakeImage("Monster_" + std::to_string(i + 1), monsters,
                               UiArt::Panel(Color{0.92f, 0.36f, 0.32f, 1}, Color{0.62f, 0.14f, 0.14f, 1}, Frame::Cream, 30, 4), {60, 60});
        popup->_battleMonsterCountIndicators.emplace_back(pip->gameObject());
    }
    // Hidden until a node with monsters is shown. The popup holds the root as well as the pips, so
    // it can hide the whole row at once.
    monsters->gameObject()->SetActive(false);
    popup->_nodeNameText = name;
    popup->_nodeDescText = desc;
    popup->_battleMonsterCountRoot = monsters->gameObject();
    AnimationPlayer* select = AddPlayer(detail->gameObject(), SelectPanelController());
    DRUV_UI::UiStateMotion* motion = AddMotion(detail->gameObject(), select);
    const Ref<Transform> d(detail);
    // The pose names have to match the states added in SelectPanelController. This one grows from
    // 0.92 and, with OutBack, goes slightly past full size before it settles. The other starts at
    // 0.97 and does not overshoot, a smaller move for a change of node. Both end at 1.
    motion->SetPose(Ingame_CombatExplorationPopup::AnimStateSelect, [d](float p) { SetScale(d, Lerp(0.92f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose(Ingame_CombatExplorationPopup::AnimStateSelectOther, [d](float p) { SetScale(d, Lerp(0.97f, 1.0f, Easing::Evaluate(Ease::OutQuad, p))); });
    popup->_selectStatePlayer = select;

    // Clear of the frame's lower border.
    popup->_enterButton = MakeAppButton("Button_Enter", body, {760, 130}, {0, -765}, kGoldTop, kGoldBottom,
                                        Ingame_CombatExplorationPopup::LocaleKeyEnterButtonIdle, 44);
    return go;
}

// ---- run shop ----

GameObject* BuildShopSlot(Transform* parent) {
    // The gold back fills the slot and the face is 16 smaller each way, so an 8-unit border shows
    // when the slot is selected. The slot's 280 by 330 must equal the grid's cell size in the shop
    // popup.
    RectTransform* slot = MakeRect("ShopSlot", parent, {280, 330});
    Image* selected = MakeImage("Selected", slot, UiArt::Panel(Frame::Gold, Color{0.80f, 0.60f, 0.26f, 1}, Frame::Cream, 34, 3), {280, 330});
    RectTransform* card = MakeRect("Face", slot, {264, 314});
    UIButton* button = MakeCardButton(card, Frame::Card());
    MakeImage("IconBack", card, Frame::Inset(24), {200, 200}, {0, 40});
    Image* icon = MakeImage("Icon", card, nullptr, {180, 180}, {0, 40});
    icon->preserveAspect = true;
    MakeImage("CoinIcon", card, UiArt::RunCoinIcon(), {46, 46}, {-70, -112});
    BaseTextFont* cost = MakeLabel("Text_Cost", card, 44, Frame::Cream, {150, 68}, {30, -112});
    // The price label becomes the button's own text. The slot view gets only the button and the
    // icon, so the price, the selection border and the sold cover are all reached through the
    // button.
    button->textButton = cost;
    if (auto* gray = card->gameObject()->GetComponent<DRUV_UI::GrayScaleUI>()) {
        gray->spriteImages.emplace_back(icon);
        gray->texts.emplace_back(cost->GetComponent<Text>());
    }
    selected->gameObject()->SetActive(false);
    button->buttonSelected = selected->gameObject();
    // The cover is made last so that its dark shade lies over the icon and the price. It starts
    // hidden, and the item stays faintly visible through it at an alpha of 0.72.
    RectTransform* coverRect = MakeRect("Cover", card, {264, 314});
    MakeImage("Shade", coverRect, nullptr, {264, 314}, {}, Color{0.02f, 0.02f, 0.05f, 0.72f});
    MakeLabel("Text_Sold", coverRect, 34, Frame::Gold, {250, 64}, {0, 40})->translationKey = "Shop_Purchased";
    coverRect->gameObject()->SetActive(false);
    button->buttonCover = coverRect->gameObject();
    auto* view = slot->gameObject()->AddComponent<Ingame_RunShopSlotView>();
    view->_button = button;
    view->_iconImage = icon;
    return slot->gameObject();
}

UIButton* MakeTab(const std::string& name, Transform* parent, Vector2 at, const char* key) {
    UIButton* tab = MakeAppButton(name, parent, {300, 110}, at, Color{0.30f, 0.34f, 0.50f, 1}, Color{0.16f, 0.18f, 0.28f, 1}, key, 32);
    // The selection mark is a bar below the tab: the tab's lower edge is at -55 and the bar runs
    // from -62 to -74. It hangs on buttonSelected, as the border of a shop slot does, so both are
    // switched in the same way.
    Image* selected = MakeImage("Selected", tab->transform(), UiArt::Panel(Frame::Gold, Color{0.80f, 0.60f, 0.26f, 1}, Frame::Cream, 5, 1),
                                {240, 12}, {0, -68});
    selected->gameObject()->SetActive(false);
    tab->buttonSelected = selected->gameObject();
    return tab;
}

GameObject* BuildRunShopPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_RunShopPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = Frame::Build(go, {1040, 1800}, {0, 0}, "Resource_Node_Shop_Name", player);
    auto* popup = go->AddComponent<Ingame_RunShopPopup>();
    popup->animator = player;

    RectTransform* coins = MakeRect("RunCoin", body, {320, 80}, {330, 760});
    MakeImage("Back", coins, Frame::Inset(30), {320, 80});
    MakeImage("Icon", coins, UiArt::RunCoinIcon(), {60, 60}, {-115, 0});
    popup->_runCoinText = MakeLabel("Text_RunCoin", coins, 44, Frame::Gold, {220, 64}, {30, 0});

    // Tabs of 300 placed 320 apart leave 20 units between them. Their selection bars reach down to
    // 620 - 74 = 546, just above the slot area, which starts at 540.
    popup->_abilitySoulTabButton = MakeTab("Tab_Soul", body, {-320, 620}, Ingame_RunShopPopup::SoulTabNameKey);
    popup->_itemTabButton = MakeTab("Tab_Item", body, {0, 620}, Ingame_RunShopPopup::ItemTabNameKey);
    popup->_ownedSoulTabButton = MakeTab("Tab_OwnedSoul", body, {320, 620}, Ingame_RunShopPopup::OwnedSoulTabNameKey);

    // Slots: three a row, scrolling when the owned souls do not fit.
    RectTransform* view = MakeRect("SlotViewport", body, {960, 720}, {0, 180});
    Image* back = MakeImage("Back", view, Frame::Inset(), {960, 720});
    back->raycastTarget = true;
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view, {940, 0});
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({280, 330});
    grid->SetSpacing({26, 24});
    grid->SetPadding(RectOffset{0, 0, 18, 18});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Three cells of 280 with two gaps of 26 take 892 of the 940 units. Two rows take 18 + 330 +
    // 24 + 330 + 18 = 720, exactly the viewport's height, so up to six slots show without
    // scrolling. A seventh adds a third row and 354 units of scroll.
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    popup->_slotContainer = Ref<Transform>(content);
    // Registered before the load that follows, as with the reroll charges. The popup keeps the
    // template and the container, and makes its slots from them later.
    Resources::RegisterTemplate(InGamePath("00_Contents/RunShop_Slot"), &BuildShopSlot);
    popup->_slotTemplate = Resources::LoadTemplate(InGamePath("00_Contents/RunShop_Slot"));

    RectTransform* detail = MakeRect("Detail", body, {960, 330}, {0, -395});
    MakeImage("Back", detail, Frame::Card(), {960, 330});
    popup->_detailNameText = MakeLabel("Text_DetailName", detail, 46, Frame::Gold, {900, 66}, {0, 110});
    BaseTextFont* desc = MakeLabel("Text_DetailDesc", detail, 32, Frame::Cream, {900, 200}, {0, -40}, TextAnchor::UpperCenter);
    Wrap(desc)->SetFontStyle(FontStyle::Normal);
    popup->_detailDescText = desc;

    // The purchase button spans x from -490 to 110 and the close button from 130 to 470, so they
    // share a line with 20 units between them.
    popup->_purchaseButton = MakeAppButton("Button_Purchase", body, {600, 140}, {-190, -720}, kGoldTop, kGoldBottom,
                                           Ingame_RunShopPopup::LocaleKeyPurchaseDefault, 36);
    Frame::AddCloseButton(popup, body, {300, -720}, {340, 140});
    return go;
}

// ---- run result ----

std::shared_ptr<AnimationController> ResultController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        // Within the 0.7 of the show, the stats event comes at 0.3 and the rewards event at 0.6.
        // Both must lie inside the state's length, so shortening the state means moving them too.
        controller->AddState("Show", 0.7f).AddEvent(0.3f, "OnStatsAnimationStart").AddEvent(0.6f, "OnRewardAnimationStart");
        // The event sits at the very end of the state, so the closing is reported only once the
        // hide has played through.
        controller->AddState("Hide", 0.18f).AddEvent(0.18f, "OnCloseAnimationEnd");
        controller->SetDefaultState("Show");
        return controller;
    }();
    return c;
}

BaseTextFont* StatRow(Transform* parent, const char* name, const char* key, float y) {
    // Returns only the value label, which the popup writes. The caption is set once, by its
    // translation key. The caption ends at x = 150 and the value starts at 170, so long captions
    // do not run into the number.
    RectTransform* row = MakeRect(std::string("Stat_") + name, parent, {860, 90}, {0, y});
    MakeImage("Back", row, Frame::Inset(22), {860, 90});
    MakeLabel("Text_Label", row, 38, Frame::Muted, {560, 60}, {-130, 0}, TextAnchor::MiddleLeft)->translationKey = key;
    return MakeLabel(std::string("Text_") + name, row, 46, Frame::Cream, {240, 72}, {290, 0}, TextAnchor::MiddleRight);
}

GameObject* BuildResultPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(InGame_Result_Popup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    BaseTextFont* title = nullptr;
    RectTransform* body = Frame::Build(go, {1000, 1640}, {0, 0}, nullptr, player, &title);
    // The result's own show: the stats count up, then the rewards come in.
    player->SetController(ResultController());
    player->SetUnscaledTime(true);  // the run is paused under the result
    auto* popup = go->AddComponent<InGame_Result_Popup>();
    popup->animator = player;
    title->GetComponent<Text>()->SetFontSize(62);
    title->GetComponent<Text>()->color = Frame::Gold;
    popup->_titleText = title;
    popup->_stageText = MakeLabel("Text_Stage", body, 44, Frame::Cream, {860, 64}, {0, 640});
    popup->_killCountText = StatRow(body, "KillCount", "UI_Text_Kills", 500);
    popup->_unusedRunCoinText = StatRow(body, "UnusedRunCoin", "UI_Text_RunCoinsLeft", 390);
    popup->_expCountText = StatRow(body, "ExpCount", "UI_Text_ExpEarned", 280);

    MakeLabel("Text_Rewards", body, 40, Frame::Gold, {600, 60}, {0, 165})->translationKey = "UI_Text_Rewards";
    // The box holds its reward slots whole, from the picture's frame to the name under it.
    RectTransform* rewards = MakeRect("Rewards", body, {860, 350}, {0, -45});
    MakeImage("Back", rewards, Frame::Inset(), {860, 350});
    // The shown rewards stand centred in their box, one or two of them.
    RectTransform* rewardRow = MakeRect("Slots", rewards, {860, 350});
    auto* rewardLayout = rewardRow->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rewardLayout->SetSpacing(60);
    rewardLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    rewardLayout->LeaveChildSizesAlone();
    // Makes both slots ahead of time. A slot that could not be created is passed over, so
    // _rewardSlots may hold fewer than two entries: go by its size, not by a fixed count.
    for (int i = 0; i < 2; ++i) {
        GameObject* slot = Instantiate(Resources::LoadTemplate(DRUV_UI::WidgetTemplates::RewardSlotPath), rewardRow);
        if (!slot) continue;
        if (auto* view = slot->GetComponent<UI::Result_Reward_Item_Slot>()) popup->_rewardSlots.emplace_back(view);
        // The run is paused under the result: the slot's show runs on real time.
        for (auto* anim : slot->GetComponentsInChildren<AnimationPlayer>(true)) anim->SetUnscaledTime(true);
        for (auto* text : slot->GetComponentsInChildren<Text>(true)) {
            RectTransform* rect = text->rectTransform();
            // Gives each text more room in this popup: 40 units wider and a fifth taller, so a box
            // of 200 by 50 becomes 240 by 60. Only the instance changes, not the template.
            rect->SetSizeDelta({rect->size().x + 40.0f, rect->size().y * 1.2f});
        }
        // Switched off last, once its parts are set up. The layout leaves inactive slots out,
        // which is how a single reward ends up in the middle.
        slot->SetActive(false);
    }

    // The revive offers of a defeat side by side, centred whichever of them are shown.
    RectTransform* revives = MakeRect("Revives", body, {870, 130}, {0, -305});
    auto* reviveLayout = revives->gameObject()->AddComponent<HorizontalLayoutGroup>();
    reviveLayout->SetSpacing(30);
    reviveLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    reviveLayout->LeaveChildSizesAlone();
    popup->_rewardAdReviveButton = MakeAppButton("Button_ReviveAd", revives, {420, 130}, {}, kGreenTop, kGreenBottom, "UI_Text_ReviveAd", 36);
    popup->_relicReviveButton = MakeAppButton("Button_ReviveRelic", revives, {420, 130}, {}, kBlueTop, kBlueBottom, "UI_Text_ReviveRelic", 36);
    popup->_restartStageButton = MakeAppButton("Button_Restart", body, {520, 130}, {0, -660}, kBlueTop, kBlueBottom, "UI_Text_Restart", 44);
    // Lobby stands above Restart although it is made after it: y = -480 against -660, with 50
    // units between their edges.
    popup->_goToOutGameButton = MakeAppButton("Button_Lobby", body, {520, 130}, {0, -480}, kGoldTop, kGoldBottom, "UI_Text_Lobby", 44);
    return go;
}

// ---- event node ----

GameObject* BuildEventPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_EventNodePopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = Frame::Build(go, {1000, 1200}, {0, 0}, "Resource_Node_Event_Name", player);
    auto* popup = go->AddComponent<Ingame_EventNodePopup>();
    popup->animator = player;
    BaseTextFont* title = MakeLabel("Text_Found", body, 42, Frame::Gold, {900, 120}, {0, 380});
    Wrap(title);
    popup->_titleText = title;
    MakeImage("IconBack", body, Frame::Inset(40), {320, 320}, {0, 130});
    // The icon has no sprite yet, since the item is known only when the popup is shown.
    // preserveAspect keeps pictures of other shapes from being stretched to the square.
    Image* icon = MakeImage("Icon", body, nullptr, {280, 280}, {0, 130});
    icon->preserveAspect = true;
    popup->_itemIcon = icon;
    BaseTextFont* desc = MakeLabel("Text_Desc", body, 34, Frame::Cream, {880, 200}, {0, -160}, TextAnchor::UpperCenter);
    Wrap(desc)->SetFontStyle(FontStyle::Normal);
    popup->_itemDescText = desc;
    popup->_equipButton = MakeAppButton("Button_Equip", body, {420, 140}, {-225, -440}, kGreenTop, kGreenBottom, "UI_Text_Equip", 44);
    // "Sell", the coin and the price the popup writes: the button says what it does.
    UIButton* sell = MakeAppButton("Button_Sell", body, {420, 140}, {225, -440}, kGoldTop, kGoldBottom, "", 44);
    MakeLabel("Text_Caption", sell->transform(), 40, Color::White(), {190, 70}, {-110, 2})->translationKey = "Ingame_Shop_Btn_Sell";
    MakeImage("CoinIcon", sell->transform(), UiArt::RunCoinIcon(), {56, 56}, {12, 0});
    // The button's own label covered its full width, so it is moved aside to make room for the
    // caption and the coin. The coin spans -16 to 40 and the price 45 to 205, inside the button's
    // edge at 210. The cast is needed because transform() gives the base type, and a label without
    // a RectTransform is left as it is.
    if (auto* price = dynamic_cast<RectTransform*>(sell->textButton->transform())) {
        price->SetSizeDelta({160, 140});
        price->SetAnchoredPosition({125, 2});
    }
    popup->_sellButton = sell;
    return go;
}

// ---- rest node ----

Ingame_RestNodeHeroSlotView* BuildRestHeroSlot(Transform* parent, int index, Vector2 at) {
    RectTransform* slot = MakeRect("HeroSlot_" + std::to_string(index + 1), parent, {290, 420}, at);
    // Everything visible goes under Content, while the view sits on the slot around it. Hiding
    // Content empties the place without switching off the view's own object.
    RectTransform* content = MakeRect("Content", slot, {290, 420});
    MakeImage("Back", content, Frame::Card(), {290, 420});
    RectTransform* rig = MakeRect("Portrait", content, {240, 240}, {0, 60});
    Image* icon = MakeImage("Icon", rig, nullptr, {240, 240});
    icon->preserveAspect = true;
    AddHeroIdlePortrait(rig->gameObject(), icon);
    GameObject* sliderObject = MakeRect("HpBar", content, {250, 40}, {0, -110})->gameObject();
    MakeImage("Background", sliderObject->transform(), Frame::Inset(12), {250, 40});
    // The area is 12 smaller than the bar each way, which leaves a 6-unit rim of background. The
    // fill stretches to this area, so its 238 units stand for full health.
    RectTransform* fillArea = MakeRect("Fill Area", sliderObject->transform(), {238, 28});
    Image* fill = MakeImage("Fill", fillArea, nullptr, {238, 28});
    AsRect(fill->gameObject())->StretchToParent();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = AsRect(fill->gameObject());
    // The slider only displays health, so it must not react to touches.
    slider->SetInteractable(false);
    BaseTextFont* hp = MakeLabel("Text_Hp", content, 36, Frame::Cream, {270, 56}, {0, -166});
    auto* view = slot->gameObject()->AddComponent<Ingame_RestNodeHeroSlotView>();
    view->_contentRoot = content->gameObject();
    view->_heroIconImage = icon;
    view->_hpSlider = slider;
    view->_hpText = hp;
    return view;
}

GameObject* BuildRestPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_RestNodePopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = Frame::Build(go, {1000, 1240}, {0, 0}, "Resource_Node_Rest_Name", player);
    auto* popup = go->AddComponent<Ingame_RestNodePopup>();
    popup->animator = player;
    RectTransform* coins = MakeRect("RunCoin", body, {320, 80}, {0, 430});
    MakeImage("Back", coins, Frame::Inset(30), {320, 80});
    MakeImage("Icon", coins, UiArt::RunCoinIcon(), {60, 60}, {-115, 0});
    popup->_runCoinText = MakeLabel("Text_RunCoin", coins, 44, Frame::Gold, {220, 64}, {30, 0});
    // Slots of 290 placed 310 apart leave 20 units between them and take 910 of the body's 1000.
    // The three fields are separate, so a fourth hero would need a new field as well as a new
    // position.
    popup->_heroSlot1 = BuildRestHeroSlot(body, 0, {-310, 120});
    popup->_heroSlot2 = BuildRestHeroSlot(body, 1, {0, 120});
    popup->_heroSlot3 = BuildRestHeroSlot(body, 2, {310, 120});
    popup->_freeHealButton = MakeAppButton("Button_FreeHeal", body, {880, 130}, {0, -250}, kGreenTop, kGreenBottom, "", 30);
    UIButton* paid = MakeAppButton("Button_PaidHeal", body, {880, 130}, {0, -410}, kGoldTop, kGoldBottom, "", 30);
    // Makes room for the price at the right end of the button. The caption now spans -410 to 290,
    // and the cost group begins exactly there, at 360 - 70 = 290. Both lines allow for a button
    // without a label.
    if (paid->textButton) AsRect(paid->textButton->gameObject())->SetSizeDelta({700, 100});
    if (paid->textButton) AsRect(paid->textButton->gameObject())->SetAnchoredPosition({-60, 2});
    RectTransform* cost = MakeRect("Cost", paid->transform(), {140, 70}, {360, 0});
    MakeImage("CoinIcon", cost, UiArt::RunCoinIcon(), {48, 48}, {-40, 0});
    // The price is fixed display text. The popup gets no pointer to this label, so a different
    // price has to be written here too.
    MakeLabel("Text_Cost", cost, 38, Color::White(), {80, 60}, {25, 0})->SetDisplayText("50");
    popup->_paidHealButton = paid;
    return go;
}

}  // namespace

// Has to run before any of these popups is loaded by path. It only stores the builders; no popup
// object is created until a template is needed. The reroll charge and the shop slot are absent
// because their popups register them while being built. Each PopupResourceKey serves both as the
// end of the path and as the root object's name.
void RegisterInGameRunPopupTemplates() {
    OwnedSoulInventoryTemplates::Register();
    Resources::RegisterTemplate(InGamePath(Ingame_SoulSelectPopup::PopupResourceKey), &BuildSoulSelectPopup);
    Resources::RegisterTemplate(InGamePath(Ingame_CombatExplorationPopup::NodeSlotTemplateResourceName), &BuildNodeSlot);
    Resources::RegisterTemplate(InGamePath(Ingame_CombatExplorationPopup::WaveContainerTemplateResourceName), &BuildWaveRow);
    Resources::RegisterTemplate(InGamePath(Ingame_CombatExplorationPopup::PopupResourceKey), &BuildExplorationPopup);
    Resources::RegisterTemplate(InGamePath(Ingame_RunShopPopup::PopupResourceKey), &BuildRunShopPopup);
    Resources::RegisterTemplate(InGamePath(InGame_Result_Popup::PopupResourceKey), &BuildResultPopup);
    Resources::RegisterTemplate(InGamePath(Ingame_EventNodePopup::PopupResourceKey), &BuildEventPopup);
    Resources::RegisterTemplate(InGamePath(Ingame_RestNodePopup::PopupResourceKey), &BuildRestPopup);
}

}  // namespace Game::InGame
