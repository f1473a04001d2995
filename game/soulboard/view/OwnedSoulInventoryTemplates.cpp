/*
 * Builds the owned-soul popup and its list row in code and registers both builders under resource
 * paths. The popup builder loads the row template by its path and hands it to the popup, which
 * later makes one copy per owned soul.
 */
#include "game/soulboard/view/OwnedSoulInventoryTemplates.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/soulboard/view/InGamePopupFrame.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;

namespace {

GameObject* BuildRow(Transform* parent) {
    // Offsets run from the row's centre, so its 880 width spans -440 to 440. The icon back covers
    // -425 to -285 and the texts -245 to 415, which leaves 40 between them.
    RectTransform* row = MakeRect("OwnedSoul_Slot", parent, {880, 170});
    MakeImage("Back", row, PopupFrame::Card(), {880, 170});
    MakeImage("IconBack", row, PopupFrame::Inset(22), {140, 140}, {-355, 0});
    Image* icon = MakeImage("Icon", row, nullptr, {124, 124}, {-355, 0});
    icon->preserveAspect = true;
    BaseTextFont* name = MakeLabel("Text_Name", row, 40, PopupFrame::Cream, {660, 60}, {85, 44}, TextAnchor::MiddleLeft);
    BaseTextFont* ability = MakeLabel("Text_Ability", row, 30, PopupFrame::Muted, {660, 84}, {85, -30}, TextAnchor::UpperLeft);
    Text* abilityText = ability->GetComponent<Text>();
    abilityText->SetFontStyle(FontStyle::Normal);
    abilityText->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // The view sits on the row's root object, so when the popup destroys the view's object the
    // whole row goes with it.
    auto* view = row->gameObject()->AddComponent<OwnedSoulInventorySlotView>();
    view->_soulIconImage = icon;
    view->_soulNameText = name;
    view->_soulAbilityText = ability;
    return row->gameObject();
}

GameObject* BuildPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Ingame_OwnedSoulInventoryPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame::Build(go, {1000, 1560}, {0, -40}, "UI_Text_OwnedSouls", player);
    auto* popup = go->AddComponent<Ingame_OwnedSoulInventoryPopup>();
    popup->animator = player;
    // The 1200 high list spans -600 to 600 in the body. The close button, 120 high at -690, starts
    // at -630 and so clears it by 30.
    popup->_slotContainer = Ref<Transform>(PopupFrame::VerticalScroll(body, {920, 1200}, {0, 0}, 14));
    popup->_slotTemplate = Resources::LoadTemplate(Ingame_OwnedSoulInventoryPopup::SlotTemplatePath);
    PopupFrame::AddCloseButton(popup, body, {0, -690}, {380, 120}, "CloseButton");
    return go;
}

}  // namespace

void OwnedSoulInventoryTemplates::Register() {
    // BuildPopup loads the row by this same path, so the row is registered first.
    Resources::RegisterTemplate(Ingame_OwnedSoulInventoryPopup::SlotTemplatePath, &BuildRow);
    // Formatted from the same two constants as in OpenFromResources; a path built differently here
    // would not match the one requested on opening.
    Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(Ingame_OwnedSoulInventoryPopup::PathPopup,
                                                                Ingame_OwnedSoulInventoryPopup::PopupResourceKey),
                                &BuildPopup);
}

}  // namespace Game::InGame
