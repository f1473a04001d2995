/*
 * Builds the reward slot, the reward popup and the two top resource bars as object trees in code,
 * and supplies the material that grays out UI. Register ties each builder to a resource path,
 * through which the widgets are then loaded. A builder lays out images and labels, adds the game
 * component and fills in its fields, and links animation states to poses through UiStateMotion.
 * The popup loads the slot by its path, so the slot must be registered before a popup is built.
 */
#include "game/uikit/WidgetTemplates.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/TopResourceUI.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"

namespace DRUV_UI {

using namespace engine;
using DRUV_table::Localization::BaseTextFont;
using Tavek_Data::ResourceType;
using namespace UiTemplateKit;

namespace {


// ---- palette ----
using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;
using DRUV_UI::UiPalette::kNavyTop;
using DRUV_UI::UiPalette::kNavyBottom;

// One controller, made on first use, serves all the pills. Its state names must match the poses
// set in BuildResourcePill, and Gain falls back to Idle through next.
std::shared_ptr<AnimationController> GainController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Gain", 0.35f).next = "Idle";
        controller->AddTransition("Gain", "Gain");
        controller->SetDefaultState("Idle");
        return controller;
    }();
    return c;
}

// ---- gray-out material ----

void GrayProgram(const Material&, DrawBatch& batch) {
    // Vertex colours and texture are grayed separately: a coloured tint over a gray texture would
    // bring colour back. A vertex of (1, 0.5, 0) becomes 0.299 + 0.2935 = 0.5925 in all three
    // channels, with its alpha kept.
    for (Vertex& v : batch.vertices) {
        const float l = 0.299f * v.color.r + 0.587f * v.color.g + 0.114f * v.color.b;
        v.color = {l, l, l, v.color.a};
    }
    if (!batch.texture) return;
    struct Entry {
        uint64_t version = 0;
        std::shared_ptr<Texture> gray;
    };
    static std::map<uint64_t, Entry> cache;
    const std::shared_ptr<Texture>& source = batch.texture;
    Entry& e = cache[source->id()];
    // The copy is made pixel by pixel, so it is reused until the source's version moves on: cached
    // at version 3, it is rebuilt at the first draw with version 4.
    if (!e.gray || e.version != source->version()) {
        e.gray = Texture::Create(source->width(), source->height(), Color::Clear(), source->name() + "_gray");
        for (int y = 0; y < source->height(); ++y)
            for (int x = 0; x < source->width(); ++x) {
                const Color c = source->GetPixel(x, y);
                const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                e.gray->SetPixel(x, y, {l, l, l, c.a});
            }
        e.gray->MarkChanged();
        e.version = source->version();
    }
    // Must come last: source is a reference to batch.texture, so from here on it would name the
    // gray copy.
    batch.texture = e.gray;
}

// ---- reward slot ----

GameObject* BuildRewardSlot(Transform* parent) {
    RectTransform* root = MakeRect("Result_Reward_Item_Slot", parent, {230, 340});
    GameObject* go = root->gameObject();
    // Gives the popup's row a size to work with: three slots of 230 with two gaps of 36 take 762
    // of its 840 pixels.
    auto* layout = go->AddComponent<LayoutElement>();
    layout->SetPreferredWidth(230);
    layout->SetPreferredHeight(340);
    auto* group = go->AddComponent<CanvasGroup>();
    // The slot is display only and lets pointer events through to what lies behind it. The same
    // group carries the fade of the Show pose.
    group->blocksRaycasts = false;

    MakeImage("Glow", root, UiArt::Glow(Color{1.0f, 0.80f, 0.40f, 0.55f}), {280, 280}, {0, 60});
    MakeImage("Frame", root,
              UiArt::Panel(Color{0.30f, 0.34f, 0.52f, 1}, Color{0.14f, 0.16f, 0.27f, 1}, Color{0.80f, 0.66f, 0.40f, 1}, 30, 5),
              {200, 200}, {0, 60});
    MakeImage("Shine", root, UiArt::Glow(Color{0.75f, 0.85f, 1.0f, 0.35f}), {164, 110}, {0, 102});
    Image* icon = MakeImage("Icon", root, nullptr, {140, 140}, {0, 62});
    // Fits an icon that is not square into the 140 box without stretching it. The image starts
    // with no sprite.
    icon->preserveAspect = true;
    BaseTextFont* count = MakeLabel("Text_Count", root, 44, Color{1.0f, 0.91f, 0.60f, 1}, {230, 64}, {0, -68});
    // What it grants, in the table's words; a long name wraps to a second line.
    BaseTextFont* name = MakeLabel("Text_Name", root, 26, Color{0.93f, 0.93f, 0.90f, 1}, {224, 72}, {0, -130});
    name->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);

    AnimationPlayer* player = AddPlayer(go, SlotController());
    auto* slot = go->AddComponent<Game::InGame::UI::Result_Reward_Item_Slot>();
    slot->_iconImage = icon;
    slot->_countText = count;
    slot->_nameText = name;
    slot->_animator = player;

    UiStateMotion* motion = AddMotion(go, player);
    const Ref<Transform> t(root);
    const Ref<CanvasGroup> g(group);
    // The scale overshoots 1 and settles back, while the alpha runs three times as fast: at p =
    // 0.2 it is 0.6, and from a third of the way the slot is fully opaque.
    motion->SetPose("Show", [t, g](float p) {
        SetScale(t, Easing::Evaluate(Ease::OutBack, p));
        SetAlpha(g, std::min(1.0f, p * 3.0f));
    });
    // Restores full scale and alpha whatever p is, so a slot at rest does not depend on how far
    // Show got.
    motion->SetPose("Idle", [t, g](float) {
        SetScale(t, 1.0f);
        SetAlpha(g, 1.0f);
    });
    return go;
}

// ---- reward popup ----

GameObject* BuildRewardPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject("UI_Reward", parent);
    PopupFrameStyle style;
    style.dimAlpha = 0.80f;
    style.underPanel = [](RectTransform* body) {
        MakeImage("Rays", body, UiArt::Rays(Color{1.0f, 0.86f, 0.50f, 0.30f}), {1400, 1400}, {0, 80});
    };
    style.panel = UiArt::Panel(kNavyTop, kNavyBottom, kGold, 48, 6);
    style.panelSize = {940, 780};
    style.title = PopupFrameStyle::Title::Ribbon;
    style.titleFontSize = 64;
    style.ribbonSize = {740, 150};
    // 390 is half the panel height of 780, so the two should change together.
    style.ribbonAt = {0, 390};
    style.titleBox = {700, 140};
    style.showFrom = 0.82f;
    style.hideTo = 0.92f;
    AnimationPlayer* player = nullptr;
    BaseTextFont* title = nullptr;
    // Fills in player and title, which the popup component receives below, so it has to run before
    // that wiring.
    RectTransform* body = PopupFrame(go, {1080, 1200}, {0, 40}, Reward_Popup::DefaultTitleKey, player, &title, style);
    MakeImage("Inset", body,
              UiArt::Panel(Color{0.05f, 0.06f, 0.11f, 0.92f}, Color{0.10f, 0.12f, 0.20f, 0.92f},
                           Color{0.32f, 0.37f, 0.55f, 1}, 32, 3),
              {860, 400}, {0, 40});

    RectTransform* container = MakeRect("Layout", body, {840, 300}, {0, 40});
    auto* row = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(36);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The slots keep their own size; the row only places them.
    row->LeaveChildSizesAlone();

    UIButton* confirm = MakeAppButton("Button_Confirm", body, {460, 140}, {0, -270}, Color{0.42f, 0.80f, 0.40f, 1},
                                      Color{0.18f, 0.54f, 0.26f, 1}, "UI_Text_Confirm", 54);

    auto* popup = go->AddComponent<Reward_Popup>();
    popup->animator = player;
    popup->titleText = title;
    popup->rewardSlotContainer = Ref<Transform>(container);
    // Looked up while the popup is being built, so RewardSlotPath has to be registered by then.
    popup->rewardItemSlotTemplate = Resources::LoadTemplate(WidgetTemplates::RewardSlotPath);
    // The confirm button is handed over as a close button, by the Button on the same object.
    popup->_closeButtons.emplace_back(confirm->GetComponent<Button>());
    return go;
}

// ---- top resource bar ----

struct SlotLook {
    ResourceType type;
    const char* name;
    // A function pointer rather than a sprite, so the icon is asked for only when the pill is
    // built.
    std::shared_ptr<Sprite> (*icon)();
    bool plus;
    bool timer;
};

// Builds one pill and appends its slot to the bar. The pill is anchored to the parent's top-left
// corner, so center counts from there with negative y going down: {343, -78} is 343 to the right
// and 78 below.
void BuildResourcePill(TopResourceUI* bar, RectTransform* parent, const SlotLook& look, Vector2 center) {
    RectTransform* pill = MakeRect(look.name, parent, {230, 76});
    pill->SetAnchors({0, 1}, {0, 1});
    pill->SetAnchoredPosition(center);
    MakeImage("Back", pill,
              UiArt::Panel(Color{0.03f, 0.04f, 0.08f, 0.88f}, Color{0.10f, 0.11f, 0.18f, 0.88f},
                           Color{0.36f, 0.41f, 0.60f, 1}, 40, 3),
              {230, 76});
    ResourceSlot slot;
    slot.type = look.type;
    Image* icon = MakeImage("Icon", pill, look.icon(), {88, 88}, {-104, 2});
    slot.icon = icon;
    // The value sits between the icon and the plus badge.
    slot.valueText = MakeLabel("Text_Value", pill, 32, Color::White(), {122, 70}, {look.plus ? 4.0f : 16.0f, 0});
    if (look.plus) {
        Image* plusImage = MakeImage("Button_Plus", pill, UiArt::PlusBadge(), {60, 60}, {96, 0});
        // The badge has to be a raycast target to receive clicks.
        plusImage->raycastTarget = true;
        GameObject* plusObject = plusImage->gameObject();
        auto* button = plusObject->AddComponent<Button>();
        button->targetGraphic = plusImage;
        AnimationPlayer* player = AddPlayer(plusObject, ButtonController());
        // Keeps the press animation running when game time is slowed or paused.
        player->SetUnscaledTime(true);
        UiStateMotion* motion = AddMotion(plusObject, player);
        const Ref<Transform> t(plusObject->transform());
        motion->SetPose("Pressed", [t](float p) { SetScale(t, Lerp(1.0f, 0.88f, p)); });
        // Starts at 0.88, where Pressed ends, so a completed press is released without a jump.
        motion->SetPose("Normal", [t](float p) { SetScale(t, Lerp(0.88f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
        slot.plusButton = plusObject->AddComponent<UIButton>();
    }
    if (look.timer) {
        Image* tab = MakeImage("Timer", pill,
                               UiArt::Panel(Color{0.12f, 0.36f, 0.50f, 0.95f}, Color{0.06f, 0.20f, 0.32f, 0.95f},
                                            Color{0.45f, 0.75f, 0.90f, 1}, 20, 2),
                               {140, 44}, {0, -58});
        slot.timerObject = tab->gameObject();
        slot.timerText = MakeLabel("Text_Timer", tab->transform(), 30, Color{0.84f, 0.96f, 1.0f, 1}, {140, 44});
        // The timer tab and the infinity sign both start hidden, and the slot keeps both objects
        // so they can be switched. The sign is a child of the pill, not of the tab, so it can show
        // while the tab is off.
        tab->gameObject()->SetActive(false);
        GameObject* infinity = MakeLabel("Infinity", pill, 40, Color{1.0f, 0.9f, 0.5f, 1}, {60, 60}, {-60, -56})
                                   ->gameObject();
        infinity->GetComponent<Text>()->SetText("\xE2\x88\x9E");
        infinity->SetActive(false);
        slot.infinityObject = infinity;
    }
    AnimationPlayer* gain = AddPlayer(pill->gameObject(), GainController());
    slot.effectAnimator = gain;
    UiStateMotion* motion = AddMotion(pill->gameObject(), gain);
    const Ref<Transform> t(icon->transform());
    // The player sits on the pill but only the icon pulses. The half sine wave gives 1.3 at p =
    // 0.5 and 1 at both ends, so it meets Idle without a jump.
    motion->SetPose("Gain", [t](float p) { SetScale(t, 1.0f + 0.3f * std::sin(mathf::PI * p)); });
    motion->SetPose("Idle", [t](float) { SetScale(t, 1.0f); });
    // push_back stores a copy, so all fields must be filled in before this line.
    bar->resourceSlots.push_back(slot);
}

void BuildProfile(RectTransform* parent) {
    RectTransform* area = MakeRect("TopResourceProfile", parent, {180, 170});
    area->SetAnchors({0, 1}, {0, 1});
    area->SetAnchoredPosition({110, -88});
    Image* badge = MakeImage("Badge", area,
                             UiArt::Panel(Color{0.95f, 0.80f, 0.45f, 1}, Color{0.70f, 0.46f, 0.16f, 1},
                                          Color{0.35f, 0.20f, 0.06f, 1}, 56, 5),
                             {112, 112}, {-34, 10});
    MakeLabel("Text_Caption", badge->transform(), 24, Color{0.35f, 0.20f, 0.06f, 1}, {112, 36}, {0, 31})
        ->gameObject()
        ->GetComponent<Text>()
        ->SetText("LV");
    BaseTextFont* level = MakeLabel("Text_Level", badge->transform(), 46, Color::White(), {112, 70}, {0, -10});

    RectTransform* sliderRect = MakeRect("Slider_Exp", area, {170, 22}, {-4, -64});
    MakeImage("Background", sliderRect,
              UiArt::Panel(Color{0.04f, 0.05f, 0.09f, 0.9f}, Color{0.10f, 0.11f, 0.18f, 0.9f},
                           Color{0.36f, 0.41f, 0.60f, 1}, 10, 2),
              {170, 22});
    RectTransform* fillArea = MakeRect("Fill Area", sliderRect, {0, 0});
    fillArea->StretchToParent();
    // Insets the fill by 3 on each side, leaving 164 by 16 of the 170 by 22 bar.
    fillArea->SetOffsetMin({3, 3});
    fillArea->SetOffsetMax({-3, -3});
    Image* fill = MakeImage("Fill", fillArea,
                            UiArt::Panel(Color{0.55f, 0.90f, 1.0f, 1}, Color{0.20f, 0.55f, 0.90f, 1},
                                         Color{0.20f, 0.55f, 0.90f, 1}, 7, 1),
                            {0, 0});
    RectTransform* fillRect = AsRect(fill->gameObject());
    // Both anchors at x = 0 with no extra size make the fill zero wide, so the bar starts empty
    // until the slider widens it.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    slider->transition = Selectable::Transition::None;
    slider->fillRect = Ref<RectTransform>(fillRect);
    // The bar only shows progress; the player cannot drag it.
    slider->SetInteractable(false);

    auto* profile = area->gameObject()->AddComponent<TopResourceProfile>();
    profile->_levelText = level;
    profile->_expSlider = slider;
}

GameObject* BuildTopBar(Transform* parent, bool inGame) {
    GameObject* go = RectTransform::CreateObject(inGame ? "TopResourceUI_InGame" : "TopResourceUI", parent);
    RectTransform* root = AsRect(go);
    // Stretches across the parent's top edge. With the pivot at the top and a size delta of {0,
    // 200}, the bar is as wide as its parent and hangs 200 down.
    root->SetAnchors({0, 1}, {1, 1});
    root->SetPivot({0.5f, 1.0f});
    root->SetSizeDelta({0, 200});
    root->SetAnchoredPosition({0, 0});
    Image* back = MakeImage("Background", root,
                            UiArt::Panel(Color{0.05f, 0.06f, 0.11f, 0.96f}, Color{0.05f, 0.06f, 0.11f, 0.0f},
                                         Color{0, 0, 0, 0}, 8, 1),
                            {0, 0});
    AsRect(back->gameObject())->StretchToParent();
    auto* bar = go->AddComponent<TopResourceUI>();
    // The in-game bar stops after a single pill, with no profile, plus badge or timer, so its
    // resourceSlots holds one entry instead of three.
    if (inGame) {
        BuildResourcePill(bar, root, {ResourceType::InGameRunCoin, "Slot_RunCoin", &UiArt::RunCoinIcon, false, false},
                          {160, -78});
        return go;
    }
    BuildProfile(root);
    // Pill centres lie 295 apart. Of the 65 between two pills, the next icon sticks out 33 and the
    // plus badge 11, which leaves 21 free; a wider pill needs new centres.
    BuildResourcePill(bar, root, {ResourceType::Stamina, "Slot_Stamina", &UiArt::StaminaIcon, true, true}, {343, -78});
    BuildResourcePill(bar, root, {ResourceType::Coin, "Slot_Coin", &UiArt::CoinIcon, true, false}, {638, -78});
    BuildResourcePill(bar, root, {ResourceType::Gem, "Slot_Gem", &UiArt::GemIcon, true, false}, {933, -78});
    return go;
}

}  // namespace

// One material is shared by all callers, so a change to it shows on everything grayed out. The
// shader is looked up first and registered only if the name is still unknown.
std::shared_ptr<Material> WidgetTemplates::GrayMaterial() {
    static const std::shared_ptr<Material> material = [] {
        const Shader* shader = Shader::Find(GrayShaderName);
        if (!shader) shader = Shader::Register(GrayShaderName, GrayProgram);
        auto m = std::make_shared<Material>(shader);
        m->name = "UI_Grayscale";
        return m;
    }();
    return material;
}

// Has to run before any of these paths is loaded. Both top bars come from one builder, and the
// lambdas fix the flag that tells them apart.
void WidgetTemplates::Register() {
    Resources::RegisterTemplate(RewardSlotPath, BuildRewardSlot);
    Resources::RegisterTemplate(RewardPopupPath, BuildRewardPopup);
    Resources::RegisterTemplate(TopBarPath, [](Transform* parent) { return BuildTopBar(parent, false); });
    Resources::RegisterTemplate(TopBarInGamePath, [](Transform* parent) { return BuildTopBar(parent, true); });
}

}  // namespace DRUV_UI
