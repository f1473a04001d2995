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
std::string InGamePath(const char* name) { return DRUV_Data::CommonPreset::Format(kInGamePath, name); }

const Color kGreenTop{0.36f, 0.72f, 0.40f, 1};
const Color kGreenBottom{0.18f, 0.44f, 0.22f, 1};
const Color kGoldTop{0.95f, 0.74f, 0.32f, 1};
const Color kGoldBottom{0.66f, 0.44f, 0.14f, 1};
const Color kBlueTop{0.36f, 0.52f, 0.86f, 1};
const Color kBlueBottom{0.18f, 0.28f, 0.56f, 1};

// A clickable card: its panel is the button's target; gray-out wired.
UIButton* MakeCardButton(RectTransform* card, std::shared_ptr<Sprite> face) {
    Image* image = card->gameObject()->AddComponent<Image>();
    image->sprite = std::move(face);
    if (image->sprite && image->sprite->border.x > 0) image->type = Image::Type::Sliced;
    image->raycastTarget = true;
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    auto* gray = card->gameObject()->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    gray->spriteImages.emplace_back(image);
    return card->gameObject()->AddComponent<UIButton>();
}

Text* Wrap(BaseTextFont* label) {
    Text* text = label->GetComponent<Text>();
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    return text;
}

// ---- augment offer ----

Soul_SelectPanel* BuildOfferCard(Transform* parent, int index, Vector2 at) {
    RectTransform* card = MakeRect("Soul_SelectPanel_" + std::to_string(index + 1), parent, {920, 340}, at);
    UIButton* button = MakeCardButton(card, Frame::Card(Color{0.45f, 0.50f, 0.70f, 1}, 34));
    // Frame images tinted by the soul type: the side band and the icon's ring.
    Image* band = MakeImage("TypeBand", card, UiArt::Panel(Color::White(), Color{0.85f, 0.85f, 0.85f, 1}, Color::White(), 14, 1),
                            {22, 300}, {-436, 0});
    Image* ring = MakeImage("IconRing", card, UiArt::Panel(Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0.6f}, Color::White(), 30, 4),
                            {236, 236}, {-290, 0});
    MakeImage("IconBack", card, Frame::Inset(26), {216, 216}, {-290, 0});
    Image* icon = MakeImage("Icon", card, nullptr, {196, 196}, {-290, 0});
    icon->preserveAspect = true;
    BaseTextFont* type = MakeLabel("Text_Type", card, 30, Frame::Gold, {560, 44}, {150, 130}, TextAnchor::MiddleLeft);
    BaseTextFont* name = MakeLabel("Text_Name", card, 44, Frame::Cream, {560, 64}, {150, 74}, TextAnchor::MiddleLeft);
    BaseTextFont* ability = MakeLabel("Text_Ability", card, 30, Frame::Muted, {560, 170}, {150, -52}, TextAnchor::UpperLeft);
    Wrap(ability)->fontStyle = FontStyle::Normal;
    auto* panel = card->gameObject()->AddComponent<Soul_SelectPanel>();
    panel->_typeText = type;
    panel->_nameText = name;
    panel->_abilityText = ability;
    panel->_iconImage = icon;
    panel->_selectButton = button;
    panel->_abilitySoulTypeTintImages = {Ref<Image>(band), Ref<Image>(ring)};
    return panel;
}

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
    RectTransform* body = Frame::Build(go, {1000, 1500}, {0, 0}, "UI_Text_ChooseAugment", player);
    auto* popup = go->AddComponent<Ingame_SoulSelectPopup>();
    popup->animator = player;
    for (int i = 0; i < 3; ++i)
        popup->_selectPanels[static_cast<size_t>(i)] = BuildOfferCard(body, i, {0, 430.0f - 370.0f * i});

    RectTransform* pips = MakeRect("RerollCharges", body, {600, 50}, {0, -470});
    auto* row = pips->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    popup->_rerollChargeContainer = Ref<Transform>(pips);
    Resources::RegisterTemplate(InGamePath("00_Contents/Reroll_Charge"), &BuildRerollPip);
    popup->_rerollChargeTemplate = Resources::LoadTemplate(InGamePath("00_Contents/Reroll_Charge"));

    // The reroll's flash: a glow behind the button that pops and fades.
    Image* glow = MakeImage("RerollFlash", body, UiArt::Glow(Color{1.0f, 0.86f, 0.46f, 1}), {620, 260}, {0, -590},
                            Color{1, 1, 1, 0});
    UIButton* reroll = MakeAppButton("Button_Reroll", body, {460, 130}, {0, -590}, kBlueTop, kBlueBottom, "UI_Text_Reroll", 48);
    popup->_rerollButton = reroll;
    AnimationPlayer* flash = AddPlayer(glow->gameObject(), PopupController());
    DRUV_UI::UiStateMotion* motion = AddMotion(glow->gameObject(), flash);
    const Ref<Transform> t(glow->transform());
    const Ref<Image> g(glow);
    motion->SetPose("Show", [t, g](float p) {
        SetScale(t, Lerp(0.8f, 1.2f, Easing::Evaluate(Ease::OutQuad, p)));
        if (Image* image = g.get()) image->color.a = p >= 1.0f ? 0.0f : 0.9f * (1.0f - p);
    });
    popup->_rerollStatePlayer = flash;
    return go;
}

}  // namespace

void RegisterInGameRunPopupTemplates() {
    OwnedSoulInventoryTemplates::Register();
    Resources::RegisterTemplate(InGamePath(Ingame_SoulSelectPopup::PopupResourceKey), &BuildSoulSelectPopup);
}

}  // namespace Game::InGame
