/*
 * Registers template builders under resource paths and holds the builder for the toast popup.
 * Registration stores BuildToast, LoadingPopup::Build and the sound managers' BuildWired as
 * functions; no toast object is made here until BuildToast is called. The toast's motion comes
 * from one controller shared by its copies, and its ToastMessage component receives the label and
 * player it works with. Registration also hands the sprite atlas a fallback source of drawn icons.
 */
#include "game/uikit/UiKitTemplates.h"

#include <memory>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/LoadingPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/WidgetTemplates.h"

namespace DRUV_UI {

namespace {

// "Show" on appearance, "Hide" raising the end event at its last frame.
std::shared_ptr<engine::AnimationController> ToastController() {
    // Built on the first call and then shared, so a state or event added to it later would show up
    // in each toast that uses it.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimationController>();
        c->AddState("Show", 0.2f);
        // The event time equals the state's length, so the hide motion has run fully before the
        // handler is called. Change both numbers together.
        c->AddState("Hide", 0.25f).AddEvent(0.25f, "OnHideAnimationEnd");
        c->SetDefaultState("Show");
        return c;
    }();
    return controller;
}

engine::GameObject* BuildToast(engine::Transform* parent) {
    using namespace engine;
    GameObject* root = RectTransform::CreateObject("Toast_Popup", parent);
    auto* rt = dynamic_cast<RectTransform*>(root->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({900, 150});
    rt->SetAnchoredPosition({0, 520});
    Image* panel = UiFactory::CreateImage("Panel", root->transform(), Color{0.08f, 0.09f, 0.13f, 0.92f}, {900, 150});
    panel->raycastTarget = false;
    // Offsets count from the panel's centre: the panel reaches 75 down, and a strip 6 high centred
    // at -72 covers -69 to -75, flush with the bottom edge.
    Image* accent = UiFactory::CreateImage("Accent", panel->transform(), Color{0.95f, 0.75f, 0.30f, 1.0f}, {900, 6},
                                           {0, -72});
    accent->raycastTarget = false;
    Text* label = UiFactory::CreateText("Text_Message", panel->transform(), "", 44, {840, 130});
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    // Panel, accent and label all refuse raycasts, so a toast lying over a button does not take
    // its touches.
    label->raycastTarget = false;
    auto* font = label->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    auto* player = root->AddComponent<AnimationPlayer>();
    player->SetController(ToastController());
    auto* toast = root->AddComponent<ToastMessage>();
    // ToastMessage gets the localised font component, not the Text beside it on the same object.
    toast->messageText = font;
    toast->animator = player;
    return root;
}

}  // namespace

void RegisterUiKitTemplates() {
    engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(PopupManager::PathPopup, "Toast_Popup"), BuildToast);
    engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(PopupManager::PathPopup, LoadingManager::TemplateName),
                                        LoadingPopup::Build);
    engine::Resources::RegisterTemplate(DRUV_System::SoundManager::TemplatePath, DRUV_System::SoundManager::BuildWired);
    engine::Resources::RegisterTemplate(Game::InGame::InGameSoundManager::TemplatePath,
                                        Game::InGame::InGameSoundManager::BuildWired);
    WidgetTemplates::Register();
    // Atlases without art show the drawn coin, gem, stamina and status icons under the tables' names.
    engine::SpriteAtlas::SetPlaceholderSource(&UiArt::DrawnResourceIcon);
}

}  // namespace DRUV_UI
