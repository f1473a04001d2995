/*
 * Builds the title screen and its three popups in code and registers the builders by name. Each
 * popup builder creates the root object, lays out frame, labels and buttons, then adds the popup
 * component and stores in it the parts it has to drive. The scene builder does the same for the
 * screen: one "Title" object carries the network check, the view and the flow manager, and the
 * visible elements are wired into the view. All of that wiring happens inside one build scope,
 * because the components look each other up as soon as they wake.
 */
#include "game/outgame/title/TitleScene.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/online/NetworkCheckService.h"
#include "game/outgame/title/TitleManager.h"
#include "game/outgame/title/TitlePopups.h"
#include "game/outgame/title/TitleUIManager.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::Title {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;

namespace {

using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;

// Fills the popup manager's own path pattern with the name, so the keys registered below keep
// following that pattern if it changes.
std::string PopupPath(const char* name) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, name); }

// A small popup: the popup frame with a message; returns the body.
RectTransform* SmallPopup(GameObject* go, const char* messageKey, Vector2 panelSize, AnimationPlayer*& player) {
    // The frame call hands the animation player back through the reference. Callers start with
    // null and may read it only after this function returns.
    RectTransform* body = PopupFrame(go, panelSize, {}, nullptr, player);
    // The label is sized from the panel: 100 narrower, and placed 200 below half the panel height.
    // A 900 by 620 panel gives a width of 800 and y = 310 - 200 = 110; a 940 by 880 panel gives
    // 840 and y = 240.
    BaseTextFont* message = MakeLabel("Text_Message", body, 40, kCream, {panelSize.x - 100, 260}, {0, panelSize.y / 2 - 200});
    // The width is fixed while the length of the text depends on the language, so long messages
    // have to break into lines.
    message->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    message->translationKey = messageKey;
    return body;
}

// The order matters: the frame comes first because it yields both the body that holds the button
// and the player stored in the component.
GameObject* BuildBanNotice(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(BanNotice::PopupName, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = SmallPopup(go, "UI_Text_Banned", {900, 620}, player);
    auto* popup = go->AddComponent<BanNotice>();
    popup->animator = player;
    popup->supportButton = MakeAppButton("Button_Support", body, {460, 130}, {0, -180}, Color{0.55f, 0.58f, 0.70f, 1},
                                         Color{0.30f, 0.33f, 0.45f, 1}, "UI_Text_Support", 44);
    return go;
}

// Consent popup with two links to the documents side by side and the wider agree button below
// them. It shares the message layout of the ban notice through SmallPopup.
GameObject* BuildTermsPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Title_TermsAndPrivacyAgreed::PopupName, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = SmallPopup(go, "UI_Text_Terms", {940, 880}, player);
    auto* popup = go->AddComponent<Title_TermsAndPrivacyAgreed>();
    popup->animator = player;
    // The two document buttons are 400 wide and sit at x = -210 and 210. Their centres are 420
    // apart, which leaves a gap of 20; widening them needs new offsets as well.
    popup->termsButton = MakeAppButton("Button_Terms", body, {400, 120}, {-210, -60}, Color{0.42f, 0.46f, 0.66f, 1},
                                       Color{0.22f, 0.24f, 0.38f, 1}, "UI_Text_TermsOfService", 34);
    popup->privacyButton = MakeAppButton("Button_Privacy", body, {400, 120}, {210, -60}, Color{0.42f, 0.46f, 0.66f, 1},
                                         Color{0.22f, 0.24f, 0.38f, 1}, "UI_Text_PrivacyPolicy", 34);
    popup->agreeButton = MakeAppButton("Button_Agree", body, {520, 140}, {0, -290}, Color{0.42f, 0.80f, 0.40f, 1},
                                       Color{0.18f, 0.54f, 0.26f, 1}, "UI_Text_Agree", 48);
    return go;
}

// Calls PopupFrame directly because this popup has a title, which SmallPopup does not pass on. The
// message is therefore placed by hand, higher up, to leave room for the loading indicator beneath
// it.
GameObject* BuildAccountRetryPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Title_AccountRetryPopup::PopupName, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {900, 720}, {}, "Account_Link_Title", player);
    BaseTextFont* message = MakeLabel("Text_Message", body, 40, kCream, {780, 240}, {0, 90});
    message->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    message->translationKey = "UI_Text_Account_Error";
    BaseTextFont* indicator = MakeLabel("Indicator", body, 40, kGold, {720, 70}, {0, -80});
    indicator->translationKey = "Common_Loading";
    // The indicator starts hidden. The popup receives its object, not the label, because showing
    // and hiding is done on the object.
    indicator->gameObject()->SetActive(false);
    auto* popup = go->AddComponent<Title_AccountRetryPopup>();
    popup->animator = player;
    // Same spacing as in the terms popup: 380 wide with centres 400 apart leaves a gap of 20
    // between retry and quit.
    popup->retryButton = MakeAppButton("Button_Retry", body, {380, 130}, {-200, -240}, Color{0.42f, 0.80f, 0.40f, 1},
                                       Color{0.18f, 0.54f, 0.26f, 1}, "UI_Text_Retry", 40);
    popup->quitButton = MakeAppButton("Button_Quit", body, {380, 130}, {200, -240}, Color{0.50f, 0.54f, 0.64f, 1},
                                      Color{0.28f, 0.30f, 0.38f, 1}, "UI_Text_Quit", 40);
    popup->indicatorObject = indicator->gameObject();
    return go;
}

void BuildTitleScene() {
    World::BuildScope scope;  // wire every reference before anything wakes
    const ScreenCanvases canvases = BuildScreenScaffold(Color{0.05f, 0.06f, 0.10f, 1.0f});

    Transform* root = canvases.screen->transform();
    Image* background = MakeImage("Background", root, UiArt::Panel(Color{0.14f, 0.18f, 0.32f, 1}, Color{0.03f, 0.04f, 0.08f, 1},
                                                                    Color{0.03f, 0.04f, 0.08f, 1}, 8, 1),
                                  {1080, 1920});
    // Stretching replaces the fixed 1080 by 1920 size, so the background follows the size of its
    // parent on screens of other proportions.
    AsRect(background->gameObject())->StretchToParent();
    MakeImage("Glow", root, UiArt::Glow(Color{0.95f, 0.72f, 0.35f, 0.35f}), {1200, 900}, {0, 420});
    MakeImage("Band", root, nullptr, {1080, 10}, {0, 580}, kGold);
    // The Korean logo keeps its Korean face in every language (the language fonts lack Hangul).
    RectTransform* koRect = MakeRect("Text_Title_Ko", root, {1000, 220}, {0, 430});
    // A bare Text component instead of a MakeLabel label: the logo has no translation key, and its
    // font is set here by hand.
    auto* ko = koRect->gameObject()->AddComponent<Text>();
    ko->SetFont(Font::ForLanguage("ko"));
    ko->SetFontSize(150);
    ko->SetFontStyle(FontStyle::Bold);
    ko->color = Color{1.0f, 0.93f, 0.75f, 1.0f};
    ko->alignment = TextAnchor::MiddleCenter;
    ko->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // The logo is decoration, so its 1000 by 220 box must not catch pointer input.
    ko->raycastTarget = false;
    ko->SetText("바른홀트");
    BaseTextFont* en = MakeLabel("Text_Title", root, 96, Color{0.75f, 0.85f, 1.0f, 1.0f}, {1000, 140}, {0, 260});
    // The name is given as finished text, not as a translation key, so it reads the same in all
    // languages.
    en->SetDisplayText("VARNHOLT");

    // View and manager must share this object: TitleUIManager::Awake finds the manager with
    // GetComponent. The manager is added last, and that works only because the build scope holds
    // back waking until the function ends.
    GameObject* titleObject = GameObject::Create("Title");
    auto* network = titleObject->AddComponent<Game::Network::NetworkCheckService>();
    // The references of the screen are set before the screen and the flow wake.
    auto* ui = titleObject->AddComponent<TitleUIManager>();
    // Parent of both the bar and the loading text, so ShowGameStartButton can hide the two with
    // one call. The start button is placed at the same point (0, -560) and takes over the space.
    RectTransform* loading = MakeRect("Loading", root, {900, 200}, {0, -560});
    ui->_loadingObject = loading->gameObject();
    GameObject* sliderObject = MakeRect("LoadingBar", loading, {860, 48}, {0, -20})->gameObject();
    MakeImage("Background", sliderObject->transform(), UiArt::Panel(Color{0.05f, 0.06f, 0.11f, 0.95f}, Color{0.10f, 0.12f, 0.20f, 0.95f},
                                                                    Color{0.32f, 0.37f, 0.55f, 1}, 18, 3),
              {860, 48});
    // The fill area is 16 smaller than the 860 by 48 bar in both directions, which leaves a rim of
    // 8 on each side.
    RectTransform* fillArea = MakeRect("Fill Area", sliderObject->transform(), {844, 32});
    Image* fill = MakeImage("Fill", fillArea, nullptr, {844, 32}, {}, Color{0.98f, 0.74f, 0.34f, 1.0f});
    AsRect(fill->gameObject())->StretchToParent();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = AsRect(fill->gameObject());
    // The bar only displays progress. TitleUIManager writes its value, and the player must not be
    // able to drag it.
    slider->SetInteractable(false);
    ui->_loadingBarSlider = slider;
    // The holder is what SetLoadingState switches on and off; the label inside it is what Update
    // writes to.
    RectTransform* loadingTextHolder = MakeRect("LoadingText", loading, {900, 70}, {0, 50});
    ui->_loadingTextObject = loadingTextHolder->gameObject();
    ui->_loadingText = MakeLabel("Text_Loading", loadingTextHolder, 40, kCream, {900, 70});
    UIButton* start = MakeAppButton("Button_GameStart", root, {620, 180}, {0, -560}, Color{0.98f, 0.72f, 0.30f, 1},
                                    Color{0.80f, 0.42f, 0.14f, 1}, "UI_Text_Start", 72);
    // Object and component are kept separately: the object is switched to show or hide the button,
    // the component supplies the click event.
    ui->_gameStartButtonObject = start->gameObject();
    ui->_gameStartButton = start;
    // Like the start button, this one is built active and hidden by TitleUIManager::Awake until it
    // is asked for.
    UIButton* guest = MakeAppButton("Button_GuestAccount", root, {620, 150}, {0, -380}, Color{0.42f, 0.46f, 0.66f, 1},
                                    Color{0.22f, 0.24f, 0.38f, 1}, "UI_Text_GuestAccount", 44);
    ui->_accountObject = guest->gameObject();
    ui->_guestAccountCreateButton = guest;
    ui->_versionText = MakeLabel("Text_Version", root, 32, Color{0.55f, 0.58f, 0.68f, 1.0f}, {600, 60}, {0, -880});
    auto* manager = titleObject->AddComponent<TitleManager>();
    manager->uiManager = ui;
    manager->networkCheckService = network;
}

}  // namespace

// Passes the builder functions without calling them. The names come from constants of the popup
// and manager classes, so code that opens a popup or loads the scene by the same constants finds
// these entries.
void RegisterTitleScene() {
    Resources::RegisterTemplate(PopupPath(BanNotice::PopupName), BuildBanNotice);
    Resources::RegisterTemplate(PopupPath(Title_TermsAndPrivacyAgreed::PopupName), BuildTermsPopup);
    Resources::RegisterTemplate(PopupPath(Title_AccountRetryPopup::PopupName), BuildAccountRetryPopup);
    SceneManager::RegisterScene(TitleManager::TitleSceneName, BuildTitleScene);
}

}  // namespace Game::Title
