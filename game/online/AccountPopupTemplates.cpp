/*
 * Builds the account popups in code and registers one builder for each popup's resource path. A
 * builder makes the frame, adds the popup component to its root, then creates the widgets and
 * stores pointers to them in the component's fields, which is how the popup logic reaches them.
 * The helpers stack up: labels go into buttons and text boxes, and those go into the body of a
 * frame. Positions count from the centre of the parent with y pointing up, so moving a panel moves
 * all that it holds.
 */
#include "game/online/AccountPopupTemplates.h"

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
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/online/AccountPopups.h"
#include "game/online/AccountSwitchGuard.h"
#include "game/online/OnlineUi.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::Account {

using namespace engine;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UIButton;
using DRUV_UI::UiArt;

namespace {

using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;
const Color kSoft{0.80f, 0.84f, 0.95f, 1.0f};
using DRUV_UI::UiPalette::kNavyTop;
using DRUV_UI::UiPalette::kNavyBottom;
// Edge colour of each button made by MakeButton, whatever its look.
const Color kRim{0.10f, 0.12f, 0.10f, 1.0f};

using DRUV_UI::UiTemplateKit::AsRect;
using DRUV_UI::UiTemplateKit::ButtonController;
using DRUV_UI::UiTemplateKit::Lerp;
using DRUV_UI::UiTemplateKit::MakeImage;
using DRUV_UI::UiTemplateKit::MakeRect;
using DRUV_UI::UiTemplateKit::SetScale;
using Game::Online::OnlineUi::PopupController;

// A localized label; `wrap` lets long texts run over several lines inside the box.
BaseTextFont* MakeLabel(const std::string& name, Transform* parent, const std::string& key, int fontSize, Color color,
                        Vector2 size, Vector2 pos = {}, bool wrap = false, TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform* rt = MakeRect(name, parent, size, pos);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->color = color;
    text->alignment = align;
    text->SetHorizontalOverflow(wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    text->SetLineSpacing(1.1f);
    // Labels let taps through, so a tap on a button's text still reaches the button image behind
    // it.
    text->raycastTarget = false;
    auto* font = rt->gameObject()->AddComponent<BaseTextFont>();
    // Only the key is stored here, not a finished text. Callers get the font component back and
    // fetch the Text from the same object when they need it, as MakeButton does for graying.
    font->translationKey = key;
    return font;
}

// The upper and lower panel colours and the label colour. The label is white unless a look names a
// third colour, as kWhite does, because white text would vanish on its near-white panel.
struct ButtonLook {
    Color top;
    Color bottom;
    Color label = Color::White();
};
const ButtonLook kGreen{{0.42f, 0.80f, 0.40f, 1}, {0.18f, 0.54f, 0.26f, 1}};
const ButtonLook kBlue{{0.36f, 0.58f, 0.95f, 1}, {0.16f, 0.32f, 0.70f, 1}};
const ButtonLook kRed{{0.90f, 0.38f, 0.34f, 1}, {0.60f, 0.16f, 0.18f, 1}};
const ButtonLook kWhite{{0.98f, 0.98f, 0.98f, 1}, {0.84f, 0.86f, 0.90f, 1}, {0.16f, 0.18f, 0.24f, 1}};
const ButtonLook kBlack{{0.20f, 0.20f, 0.22f, 1}, {0.04f, 0.04f, 0.05f, 1}};
const ButtonLook kSlate{{0.40f, 0.44f, 0.56f, 1}, {0.24f, 0.27f, 0.36f, 1}};

// The app button: a glossy panel with a bold localized label, pressed look by scale, gray-out.
UIButton* MakeButton(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, const ButtonLook& look,
                     const std::string& labelKey, int fontSize) {
    Image* image = MakeImage(name, parent, UiArt::Panel(look.top, look.bottom, kRim, 36, 4), size, pos);
    image->raycastTarget = true;
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    // The label is 40 narrower than the button, 20 on each side, and sits 2 higher: a 760 by 140
    // button gets a 720 by 140 label box.
    BaseTextFont* label = MakeLabel("Text", go->transform(), labelKey, fontSize, look.label, {size.x - 40, size.y}, {0, 2});
    auto* gray = go->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    // Panel and label are both listed, so that graying out covers the whole button and not just
    // its background.
    gray->spriteImages.emplace_back(image);
    gray->texts.emplace_back(label->gameObject()->GetComponent<Text>());
    // The grayed panel is a mid grey: a near-black label reads on it (about 5:1).
    gray->dimmedTextColor = Color{0.10f, 0.10f, 0.12f, 1.0f};
    auto* player = go->AddComponent<AnimationPlayer>();
    player->SetController(ButtonController());
    // Unscaled time lets the press animation run even while the game's time scale is 0.
    player->SetUnscaledTime(true);
    auto* motion = go->AddComponent<DRUV_UI::UiStateMotion>();
    motion->player = player;
    // The poses are kept by the motion component and run after this function has returned, so they
    // capture this reference by value and not a local by address.
    const Ref<Transform> t(go->transform());
    // A pose turns progress p from 0 to 1 into a scale. Normal grows from 0.95 to 1.0, and OutBack
    // carries it slightly past 1.0 before it settles.
    motion->SetPose("Normal", [t](float p) { SetScale(t, Lerp(0.95f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose("Pressed", [t](float p) { SetScale(t, Lerp(1.0f, 0.95f, Easing::Evaluate(Ease::OutQuad, p))); });
    // Ignores p, so a button disabled while held down goes to full size at once and does not stay
    // at 0.95.
    motion->SetPose("Disabled", [t](float) { SetScale(t, 1.0f); });
    auto* app = go->AddComponent<UIButton>();
    // The UIButton sits on the same object as the Button, so callers that need the plain Button
    // can get it from the returned component.
    app->textButton = label;
    return app;
}

// A popup frame: dim backdrop, panel, title ribbon and a close button; returns the panel body.
struct Frame {
    // Carries the popup component and is what the builders return.
    GameObject* root;
    // Parent of the popup's content; positions in it count from the panel's centre.
    RectTransform* body;
    Button* close;
    // Handed to the popup component as its animator.
    AnimationPlayer* player;
};

// PopupFrame makes the backdrop, the panel and the title from the style and fills in the player;
// the close button is added here on top of that. No click handler is attached, so each builder
// must put the returned close button into its popup's _closeButtons.
Frame MakeFrame(const std::string& name, Transform* parent, Vector2 panelSize, const std::string& titleKey) {
    GameObject* go = RectTransform::CreateObject(name, parent);
    DRUV_UI::UiTemplateKit::PopupFrameStyle style;
    style.dimAlpha = 0.78f;
    style.panel = UiArt::Panel(kNavyTop, kNavyBottom, kGold, 48, 6);
    style.title = DRUV_UI::UiTemplateKit::PopupFrameStyle::Title::Ribbon;
    style.titleFontSize = 50;
    style.titleLineSpacing = 1.1f;
    style.ribbonSize = {700, 130};
    // The ribbon's centre lies 10 below the panel's top edge, so the ribbon sticks out above it.
    // For a panel 1180 high the edge is at 590 and the centre at 580, and the 130 high ribbon
    // spans 515 to 645.
    style.ribbonAt = {0, panelSize.y / 2 - 10};
    style.titleBox = {660, 120};
    style.showFrom = 0.88f;
    style.controller = PopupController();
    style.unscaledTime = true;
    AnimationPlayer* player = nullptr;
    RectTransform* body = DRUV_UI::UiTemplateKit::PopupFrame(go, panelSize, {0, 0}, titleKey.c_str(), player, nullptr, style);

    // Centred 30 in from the top right corner, so the 100 by 100 button overhangs the panel by 20.
    // On a panel 940 wide its centre is at x 440 and its right side at 490, with the panel edge at
    // 470.
    Image* closeImage = MakeImage("Button_Close", body,
                                  UiArt::Panel(Color{0.45f, 0.48f, 0.60f, 1}, Color{0.24f, 0.26f, 0.36f, 1}, kGold, 40, 4),
                                  {100, 100}, {panelSize.x / 2 - 30, panelSize.y / 2 - 30});
    closeImage->raycastTarget = true;
    auto* close = closeImage->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeImage;
    // A bare Text and not MakeLabel, because the mark is the same in every language and needs no
    // translation key.
    Text* x = MakeRect("Text", closeImage->transform(), {100, 100})->gameObject()->AddComponent<Text>();
    x->SetFontSize(56);
    x->SetFontStyle(FontStyle::Bold);
    x->color = kCream;
    x->alignment = TextAnchor::MiddleCenter;
    x->raycastTarget = false;
    x->SetText("X");
    return {go, body, close, player};
}

// A loading cover over the panel, hidden until a request runs.
GameObject* MakeLoadingCover(RectTransform* body, Vector2 size) {
    Image* cover = MakeImage("LoadingIndicator", body, UiArt::Panel(Color{0.02f, 0.03f, 0.06f, 0.80f},
                                                                    Color{0.02f, 0.03f, 0.06f, 0.80f}, kGold, 48, 2),
                             size);
    // The cover takes the taps that land on the panel, so the widgets beneath it cannot be used
    // while it is shown.
    cover->raycastTarget = true;
    MakeLabel("Text_Loading", cover->transform(), "Common_Loading", 52, kCream, {size.x - 80, 120});
    cover->gameObject()->SetActive(false);
    return cover->gameObject();
}

// A text box: the typed text (or masked dots) with a localized placeholder.
InputField* MakeField(const std::string& name, Transform* parent, Vector2 pos, const std::string& placeholderKey,
                      bool password) {
    Image* box = MakeImage(name, parent,
                           UiArt::Panel(Color{0.05f, 0.06f, 0.11f, 1}, Color{0.10f, 0.12f, 0.20f, 1},
                                        Color{0.45f, 0.52f, 0.75f, 1}, 28, 3),
                           {800, 124}, pos);
    box->raycastTarget = true;
    auto* field = box->gameObject()->AddComponent<InputField>();
    // Typed text and placeholder get equal boxes and the same left alignment, 30 in from each side
    // of the 800 wide field, so typing starts where the hint stood.
    RectTransform* textRect = MakeRect("Text", box->transform(), {740, 110});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->SetFontSize(46);
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleLeft;
    // Wrapping together with truncation keeps a long entry inside its box, where overflow would
    // draw it past the edge of the field.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->verticalOverflow = VerticalWrapMode::Truncate;
    text->raycastTarget = false;
    BaseTextFont* hint = MakeLabel("Placeholder", box->transform(), placeholderKey, 44, Color{0.55f, 0.60f, 0.72f, 1},
                                   {740, 110}, {}, false, TextAnchor::MiddleLeft);
    // MakeLabel makes its text bold, so the hint is set back to normal weight afterwards.
    hint->gameObject()->GetComponent<Text>()->SetFontStyle(FontStyle::Normal);
    field->textComponent = text;
    field->placeholder = hint->gameObject()->GetComponent<Text>();
    if (password) field->SetContentType(InputField::ContentType::Password);
    return field;
}

// ---- the popups ----

GameObject* BuildLinkPopup(Transform* parent) {
    // Used for the frame and again for the loading cover, which has to be as large as the panel it
    // covers.
    const Vector2 size{940, 1180};
    Frame f = MakeFrame(Account_LinkPopup::PopupName, parent, size, "Account_Link_Title");
    auto* popup = f.root->AddComponent<Account_LinkPopup>();
    popup->animator = f.player;
    popup->_closeButtons.emplace_back(f.close);

    Image* noticeBack = MakeImage("Notice", f.body, Game::Online::OnlineUi::InsetSprite(), {840, 230}, {0, 340});
    popup->_noticeText = MakeLabel("Text_Notice", noticeBack->transform(), "Account_LonginNotice", 42, kSoft,
                                   {780, 200}, {}, true);

    // The login and logout panels have the same size and place, so only one may be active at a
    // time. Login starts active and logout is switched off below.
    RectTransform* login = MakeRect("Panel_Login", f.body, {840, 600}, {0, -130});
    popup->_loginPanel = login->gameObject();
    // The centres at 190, 20 and -150 are 170 apart, which leaves 30 between buttons 140 high.
    // These are fixed positions: hiding one button does not move the others.
    popup->_googleLoginButton = MakeButton("Button_Google", login, {760, 140}, {0, 190}, kWhite, "Account_Login_Google", 46);
    popup->_mailLogInButton = MakeButton("Button_Email", login, {760, 140}, {0, 20}, kBlue, "Account_Login_Email", 46);
    // Hidden where Apple sign-in is not offered.
    popup->_appleLoginButton = MakeButton("Button_Apple", login, {760, 140}, {0, -150}, kBlack, "Account_Login_Apple", 46);

    RectTransform* logout = MakeRect("Panel_Logout", f.body, {840, 600}, {0, -130});
    popup->_logoutPanel = logout->gameObject();
    MakeLabel("Text_Linked", logout, "Account_Linked_Desc", 40, kSoft, {780, 160}, {0, 190}, true);
    popup->_logoutButton = MakeButton("Button_Logout", logout, {760, 140}, {0, 20}, kSlate, "Account_Logout", 48);
    // Kept further away from its neighbour than the login buttons are: log-out ends at -50 and
    // this one starts at -110, a gap of 60.
    popup->_deleteAccountButton = MakeButton("Button_DeleteAccount", logout, {760, 120}, {0, -170}, kRed,
                                             "Account_Delete", 44);
    logout->gameObject()->SetActive(false);

    // Created after both panels, so it is the last child of the body and covers whichever panel is
    // active.
    popup->_loadingIndicator = MakeLoadingCover(f.body, size);
    return f.root;
}

// A confirm notice: its text in an inset, cancel on the left and the red confirm on the right.
struct NoticeLook {
    // The callers fill this struct by position in braces, so the order of the fields matters:
    // swapping two of the same type still compiles and only shows on screen.
    const char* titleKey;
    const char* descKey;
    const char* confirmKey;
    Vector2 size;
    Vector2 insetSize;
    // Height of the inset's centre relative to the panel's centre.
    float insetY;
    int descFontSize;
    // Shared by cancel and confirm; negative puts them below the panel's centre.
    float buttonsY;
};

// T must provide PopupName, animator, _closeButtons and _confirmButton. The notices differ only in
// their type and look, so a layout change here reaches both of them.
template <class T>
GameObject* BuildConfirmNotice(Transform* parent, const NoticeLook& look) {
    Frame f = MakeFrame(T::PopupName, parent, look.size, look.titleKey);
    auto* notice = f.root->AddComponent<T>();
    notice->animator = f.player;
    notice->_closeButtons.emplace_back(f.close);
    Image* inset = MakeImage("Inset", f.body, Game::Online::OnlineUi::InsetSprite(), look.insetSize, {0, look.insetY});
    // The text box is derived from the inset, with 30 free at each side and 15 above and below: an
    // 800 by 400 inset gives 740 by 370.
    MakeLabel("Text_Desc", inset->transform(), look.descKey, look.descFontSize, kSoft,
              {look.insetSize.x - 60, look.insetSize.y - 30}, {}, true);
    UIButton* cancel = MakeButton("Button_Cancel", f.body, {360, 130}, {-200, look.buttonsY}, kSlate, "UI_Text_Cancel", 46);
    // Cancel has no field of its own: it joins the frame's close button in the list, so both are
    // handled alike. The list takes the plain Button, hence the lookup.
    notice->_closeButtons.emplace_back(cancel->GetComponent<Button>());
    // At x -200 and 200 the two 360 wide buttons end at -20 and 20, which leaves 40 between them.
    notice->_confirmButton = MakeButton("Button_Confirm", f.body, {360, 130}, {200, look.buttonsY}, kRed, look.confirmKey, 46);
    return f.root;
}

// The inset ends at -120, which is 80 minus half of 400, and the buttons start at -205, so a
// taller inset has 85 to grow into before it touches them.
GameObject* BuildNotice(Transform* parent) {
    return BuildConfirmNotice<Account_Notice>(parent, {"Account_Delete_Title", "Account_Delete_Desc", "Account_Delete_Confirm",
                                                       {900, 860}, {800, 400}, 80, 42, -270});
}

// The inset is 40 taller than in the delete notice, and so is the panel. The buttons move down by
// 20 to match, which keeps their centres 160 above the panel's bottom edge in both notices.
GameObject* BuildSwitchNotice(Transform* parent) {
    return BuildConfirmNotice<Account_SwitchNotice>(parent, {"Account_SwitchNotice_Title", "Account_SwitchNotice_Desc",
                                                             "Account_SwitchNotice_Confirm", {900, 900}, {800, 440}, 70, 40,
                                                             -290});
}

// The text boxes are 124 high with centres 160 apart, which leaves 36 between them.
GameObject* BuildEmailLogIn(Transform* parent) {
    const Vector2 size{940, 1120};
    Frame f = MakeFrame(Account_EmailLogInPopup::PopupName, parent, size, "Account_EmailLogIn_Title");
    auto* popup = f.root->AddComponent<Account_EmailLogInPopup>();
    popup->animator = f.player;
    popup->_closeButtons.emplace_back(f.close);
    popup->_emailInputField = MakeField("Input_Email", f.body, {0, 330}, "Account_Email_Placeholder", false);
    popup->_passwordInputField = MakeField("Input_Password", f.body, {0, 170}, "Account_Password_Placeholder", true);
    // The popup keeps this label so that it can reach the message later. Wrapping is on, since a
    // translated sentence may need several lines within the 800 by 150 box.
    popup->_loginDescriptionText = MakeLabel("Text_Description", f.body, "Account_Login_warnningDesc_02", 38,
                                             Color{1.0f, 0.86f, 0.55f, 1}, {800, 150}, {0, 10}, true);
    popup->_logInButton = MakeButton("Button_LogIn", f.body, {760, 140}, {0, -170}, kGreen, "Account_LogIn_Button", 50);
    popup->_createAccountButton = MakeButton("Button_CreateAccount", f.body, {760, 120}, {0, -350}, kSlate,
                                             "Account_CreateAccount_Button", 42);
    popup->_loadingIndicator = MakeLoadingCover(f.body, size);
    return f.root;
}

// Holds one text box more than the login popup. The panel is 60 higher and the boxes stand 150
// apart instead of 160, so the gap between them shrinks from 36 to 26.
GameObject* BuildEmailCreate(Transform* parent) {
    const Vector2 size{940, 1180};
    Frame f = MakeFrame(Account_EmailCreatePopup::PopupName, parent, size, "Account_EmailCreate_Title");
    auto* popup = f.root->AddComponent<Account_EmailCreatePopup>();
    popup->animator = f.player;
    popup->_closeButtons.emplace_back(f.close);
    popup->_emailInputField = MakeField("Input_Email", f.body, {0, 360}, "Account_Email_Placeholder", false);
    popup->_passwordInputField = MakeField("Input_Password", f.body, {0, 210}, "Account_Password_Placeholder", true);
    // Masked like the first password box; it is a separate field so that the popup can compare the
    // two entries.
    popup->_confirmPasswordInputField =
        MakeField("Input_PasswordConfirm", f.body, {0, 60}, "Account_PasswordConfirm_Placeholder", true);
    popup->_createAccountDescriptionText = MakeLabel("Text_Description", f.body, "Account_Login_warnningDesc_02", 38,
                                                     Color{1.0f, 0.86f, 0.55f, 1}, {800, 170}, {0, -110}, true);
    popup->_signUpButton = MakeButton("Button_SignUp", f.body, {760, 140}, {0, -330}, kGreen, "Account_SignUp_Button", 50);
    popup->_loadingIndicator = MakeLoadingCover(f.body, size);
    return f.root;
}

// Puts the popup's name into the path pattern of PopupManager. Names come from the PopupName
// constants, so a renamed popup keeps its frame name and its registered path in step.
std::string Path(const char* name) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, name); }

}  // namespace

// Stores the builder functions without calling them, so no popup object is created here. It has to
// run before the first of these popups is requested by path.
void AccountPopupTemplates::Register() {
    Resources::RegisterTemplate(Path(Account_LinkPopup::PopupName), BuildLinkPopup);
    Resources::RegisterTemplate(Path(Account_Notice::PopupName), BuildNotice);
    Resources::RegisterTemplate(Path(Account_SwitchNotice::PopupName), BuildSwitchNotice);
    Resources::RegisterTemplate(Path(Account_EmailLogInPopup::PopupName), BuildEmailLogIn);
    Resources::RegisterTemplate(Path(Account_EmailCreatePopup::PopupName), BuildEmailCreate);
}

}  // namespace Game::Account
