/*
 * Builds the object trees of the shop, notice, stamina, settings, language, review and tutorial
 * popups in code and registers each builder under a resource path. A builder makes a frame, adds
 * the popup component, then creates the widgets and stores them in the component's public fields;
 * behaviour is left to the popup classes. Small helpers make the shared parts, such as cost
 * buttons, covers and toggles. Positions are offsets from the parent's centre, and children made
 * later draw over earlier ones, so the order of the calls matters.
 */
#include "game/outgame/shop/OutGameShopTemplates.h"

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
#include "game/outgame/OutGameMainPopupFlow.h"
#include "game/outgame/StaminaPurchasePopup.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/outgame/shop/ShopSlot.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/settings/Setting_InGamePopup.h"
#include "game/outgame/settings/Setting_LanguagePopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ResourcePathTableIconHelper.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/TableArt.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::OutGame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;
using Popups::CommonNoticePopup;
using Popups::OutGameShopMainPopup;

namespace {

using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;
using DRUV_UI::UiPalette::kMuted;
using DRUV_UI::UiPalette::kInsetRim;
// Top and bottom colours, passed to the button helpers in pairs.
const Color kGreenTop{0.42f, 0.80f, 0.40f, 1};
const Color kGreenBottom{0.18f, 0.54f, 0.26f, 1};
const Color kBlueTop{0.40f, 0.62f, 0.95f, 1};
const Color kBlueBottom{0.18f, 0.32f, 0.66f, 1};
const Color kPurpleTop{0.66f, 0.46f, 0.92f, 1};
const Color kPurpleBottom{0.38f, 0.22f, 0.62f, 1};

// A purchase tapped twice in quick succession pays once.
constexpr float kPurchaseRepeatGuardSeconds = 0.5f;

// Builds the same path that the shop passes to OpenPopup for a popup key, so a template registered
// with it is the one found there. Both sides must use the same key.
std::string PopupPath(const char* key) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, key); }

// The cover is made hidden and handed to the button as its buttonCover. As a later child it draws
// over the children already there, so it has to be added after the label and icon.
void AddCover(UIButton* button, Vector2 size) {
    Image* cover = MakeImage("Cover", button->transform(), UiArt::Panel(Color{0.02f, 0.02f, 0.05f, 0.6f}, Color{0.02f, 0.02f, 0.05f, 0.6f},
                                                                         Color{0, 0, 0, 0}, 30, 1),
                             size);
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
}

// A cost icon: the resource table's ad marker, the one the shop's ad offers show (hidden without
// it), or the gem.
void SetCostIcon(Image* icon, bool ad) {
    icon->SetSprite(ad ? Game::InGame::ResourcePathTableIconHelper::TryGetSprite("Ads") : UiArt::GemIcon());
    icon->gameObject()->SetActive(icon->sprite() != nullptr);
}

// A cost button: a label with an icon on its left that the slot fills from the resource table.
UIButton* MakeCostButton(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Color top, Color bottom,
                         Image** costIcon = nullptr) {
    UIButton* button = MakeAppButton(name, parent, size, at, top, bottom, "", 38);
    button->_clickRepeatGuardSeconds = kPurchaseRepeatGuardSeconds;
    if (costIcon) {
        // The icon sits 40 from the left edge, and the label gives up 80 of its width and moves 24
        // right to make room. At a width of 260 the icon spans -113 to -67 and the label -66 to
        // 114, so they don't overlap. The icon stays hidden until the button's owner shows it.
        Image* icon = MakeImage("CostIcon", button->transform(), nullptr, {46, 46}, {-size.x / 2 + 40, 2});
        icon->preserveAspect = true;
        icon->gameObject()->SetActive(false);
        *costIcon = icon;
        if (auto* label = AsRect(button->textButton->gameObject())) label->SetSizeDelta({size.x - 80, size.y});
        if (auto* label = AsRect(button->textButton->gameObject())) label->SetAnchoredPosition({24, 2});
    }
    // The cover must come after the icon and label to dim them, and the red dot after the cover so
    // that it stays bright.
    AddCover(button, size);
    AddRedDot(button, button->transform(), {size.x / 2 - 8, size.y / 2 - 8}, 50, 28);
    return button;
}

// ---- shop ----

ShopSlot* BuildShopSlot(Transform* parent, const std::string& name, Vector2 at) {
    // Builds one offer card. The name, icon and count are left blank, because the slot gets its
    // row later through Initialize. Cards are 300 wide and placed 315 apart, which leaves 15
    // between them.
    RectTransform* card = MakeRect(name, parent, {300, 330}, at);
    MakeImage("Back", card, UiArt::Panel(Color{0.22f, 0.25f, 0.38f, 1}, Color{0.12f, 0.13f, 0.22f, 1}, kInsetRim, 30, 4), {300, 330});
    auto* slot = card->gameObject()->AddComponent<ShopSlot>();
    BaseTextFont* title = MakeLabel("Text_Name", card, 26, kCream, {292, 50}, {0, 132});
    slot->_itemNameText = title;
    MakeImage("IconBack", card, UiArt::Inset(24), {150, 120}, {0, 42});
    Image* icon = MakeImage("Icon", card, nullptr, {110, 110}, {0, 42});
    icon->preserveAspect = true;
    slot->_itemIconImage = icon;
    slot->_rewardCountText = MakeLabel("Text_Count", card, 38, kGold, {280, 56}, {0, -45});
    Image* costIcon = nullptr;
    slot->_purchaseButton = MakeCostButton("Button_Purchase", card, {260, 90}, {0, -116}, kGreenTop, kGreenBottom, &costIcon);
    // MakeCostButton sets costIcon whenever it is given an address, so the pointer can be used at
    // once. The icon image and its root are the same object here.
    slot->_costIconImage = costIcon;
    slot->_costIconRoot = costIcon->gameObject();
    return slot;
}

void BuildShopSection(RectTransform* body, OutGameShopMainPopup* popup, bool coin, float top) {
    // The top argument is the upper edge and the section is 420 high, so its centre lies 210
    // below: 710 gives 500 and 280 gives 70, with a gap of 10 between the two sections.
    RectTransform* section = MakeRect(coin ? "Section_Coin" : "Section_Gem", body, {960, 420}, {0, top - 210});
    MakeImage("Back", section, UiArt::Inset(), {960, 420});
    Image* badge = MakeImage("HeaderIcon", section, coin ? UiArt::CoinIcon() : UiArt::GemIcon(), {54, 54}, {-420, 174});
    badge->preserveAspect = true;
    BaseTextFont* header = MakeLabel("Text_Header", section, 40, kGold, {700, 60}, {-40, 174}, TextAnchor::MiddleLeft);
    header->translationKey = coin ? "Resource_Coin_Name" : "Resource_Gem_Name";
    // SetupSection assigns rows by index, so the order of the calls below must stay free, ad,
    // paid, paid. With two paid cards, the two paid rows with the lowest Ids are shown; another
    // card added at the end would take the next row.
    auto& slots = coin ? popup->_coinPurchaseSlots : popup->_gemPurchaseSlots;
    // The free and the ad offer share the first place; the section shows one of them.
    slots.emplace_back(BuildShopSlot(section, "Slot_Free", {-315, -26}));
    slots.emplace_back(BuildShopSlot(section, "Slot_Ads", {-315, -26}));
    slots.emplace_back(BuildShopSlot(section, "Slot_Paid_1", {0, -26}));
    slots.emplace_back(BuildShopSlot(section, "Slot_Paid_2", {315, -26}));
}

// Unlike a section, a pull row is placed by its centre. This only lays out the buttons and stores
// them in the popup; SetupGachaButtons adds the handlers, and UpdateGachaKindUi fills in the
// prices and the ad count.
void BuildPullRow(RectTransform* body, OutGameShopMainPopup* popup, bool hero, float centre) {
    RectTransform* row = MakeRect(hero ? "Pull_Hero" : "Pull_Relic", body, {960, 240}, {0, centre});
    MakeImage("Back", row, UiArt::Panel(hero ? Color{0.24f, 0.22f, 0.40f, 1} : Color{0.30f, 0.22f, 0.24f, 1},
                                        hero ? Color{0.12f, 0.11f, 0.24f, 1} : Color{0.17f, 0.11f, 0.13f, 1}, kInsetRim, 30, 4),
              {960, 240});
    BaseTextFont* title = MakeLabel("Text_Title", row, 40, kGold, {600, 60}, {-110, 78}, TextAnchor::MiddleLeft);
    title->translationKey = hero ? "Shop_HeroPull_Name" : "Shop_RelicPull_Name";
    UIButton* help = MakeAppButton("Button_Tooltip", row, {70, 70}, {430, 78}, kMuted, Color{0.36f, 0.40f, 0.55f, 1}, "", 44);
    help->textButton->SetDisplayText("?");
    help->textButton->IsPreserve = true;
    auto labelled = [row](const char* name, float x, const char* caption, Color top, Color bottom) {
        BaseTextFont* text = MakeLabel(std::string("Caption_") + name, row, 28, kCream, {280, 40}, {x, 4});
        text->SetDisplayText(caption);
        text->IsPreserve = true;
        Image* icon = nullptr;
        UIButton* button = MakeCostButton(name, row, {280, 100}, {x, -60}, top, bottom, &icon);
        // The icon is chosen from the object name: Button_Ad contains "Ad" and gets the ad marker,
        // while Button_Single and Button_Ten get the gem. A new gem button must not have "Ad"
        // anywhere in its name.
        if (icon) SetCostIcon(icon, std::string(name).find("Ad") != std::string::npos);
        return button;
    };
    // The x1 and x10 captions are fixed here, but the number of draws comes from the row's
    // RewardItemValue, so a change in the table needs the same change in the caption.
    UIButton* ad = labelled("Button_Ad", -315, "x1", kGreenTop, kGreenBottom);
    UIButton* single = labelled("Button_Single", 0, "x1", kBlueTop, kBlueBottom);
    UIButton* ten = labelled("Button_Ten", 315, "x10", kPurpleTop, kPurpleBottom);
    if (hero) {
        popup->_heroGachaAdButton = ad;
        popup->_heroGachaSingleButton = single;
        popup->_heroGachaTenButton = ten;
        popup->_heroGachaTooltipButton = help;
    } else {
        popup->_relicGachaAdButton = ad;
        popup->_relicGachaSingleButton = single;
        popup->_relicGachaTenButton = ten;
        popup->_relicGachaTooltipButton = help;
    }
}

// PopupFrame returns the body that holds the content and sets player through a reference, and the
// popup then takes player as its animator. The other popup builders follow the same steps.
GameObject* BuildShopPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(OutGameShopMainPopup::PopupResourceKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {1010, 1680}, {0, -60}, "UI_Text_Shop", player);
    auto* popup = go->AddComponent<OutGameShopMainPopup>();
    popup->animator = player;
    UIButton* notice = MakeAppButton("Button_Notice", body, {90, 90}, {420, 768}, kMuted, Color{0.36f, 0.40f, 0.55f, 1}, "", 50);
    notice->textButton->SetDisplayText("!");
    notice->textButton->IsPreserve = true;
    popup->_noticeButton = notice;
    // The blocks run from top to bottom: the sections span 710 to 290 and 280 to -140, the pull
    // rows -162 to -402 and -420 to -660. Making one taller means moving those below it.
    BuildShopSection(body, popup, true, 710);
    BuildShopSection(body, popup, false, 280);
    BuildPullRow(body, popup, true, -282);
    BuildPullRow(body, popup, false, -540);

    // Made after the sections and rows so that it draws over them. The position is only a starting
    // point, since ShowTooltipAbove places the panel again at each press.
    RectTransform* tooltip = MakeRect("Tooltip", body, {640, 170}, {0, -80});
    MakeImage("Back", tooltip, UiArt::Panel(Color{0.08f, 0.09f, 0.15f, 0.97f}, Color{0.05f, 0.06f, 0.10f, 0.97f}, kGold, 24, 4), {640, 170});
    BaseTextFont* text = MakeLabel("Text_Desc", tooltip, 30, kCream, {600, 140});
    // Wrapping breaks a long description into lines within the label's width of 600.
    text->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    popup->_tooltipText = text;
    popup->_tooltipPanel = tooltip->gameObject();
    AddCloseButton(popup, body, {0, -770});
    return go;
}

GameObject* BuildNoticePopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(OutGameShopMainPopup::NoticePopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {900, 900}, {0, 0}, "Shop_Notice_Title", player);
    auto* popup = go->AddComponent<CommonNoticePopup>();
    popup->animator = player;
    MakeImage("Back", body, UiArt::Inset(), {820, 560}, {0, 20});
    BaseTextFont* desc = MakeLabel("Text_Desc", body, 34, kCream, {760, 520}, {0, 20}, TextAnchor::UpperLeft);
    desc->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    desc->translationKey = "Shop_Notice_Desc";
    AddCloseButton(popup, body, {0, -360});
    return go;
}

// ---- stamina offers ----

GameObject* BuildStaminaPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(StaminaPurchasePopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {940, 860}, {0, 0}, "Resource_Stamina_Name", player);
    auto* popup = go->AddComponent<StaminaPurchasePopup>();
    popup->animator = player;
    BaseTextFont* desc = MakeLabel("Text_Desc", body, 32, kMuted, {840, 60}, {0, 300});
    desc->translationKey = "Resource_Stamina_Desc";
    // Builds one offer card and hands back three parts: the button as the result, the reward icon
    // and the amount label through the reference parameters. The amount is left without text here.
    // Cards 400 wide at -220 and 220 leave 40 between them.
    auto offer = [body](const char* name, float x, Color top, Color bottom, bool ad, Image*& icon, BaseTextFont*& amount) {
        RectTransform* card = MakeRect(name, body, {400, 460}, {x, 20});
        MakeImage("Back", card, UiArt::Panel(Color{0.22f, 0.25f, 0.38f, 1}, Color{0.12f, 0.13f, 0.22f, 1}, kInsetRim, 30, 4), {400, 460});
        MakeImage("IconBack", card, UiArt::Inset(24), {220, 190}, {0, 110});
        icon = MakeImage("Icon", card, UiArt::StaminaIcon(), {160, 160}, {0, 110});
        icon->preserveAspect = true;
        amount = MakeLabel("Text_Amount", card, 40, kGold, {380, 60}, {0, -30});
        Image* cost = nullptr;
        UIButton* button = MakeCostButton("Button_Purchase", card, {340, 110}, {0, -150}, top, bottom, &cost);
        SetCostIcon(cost, ad);
        return button;
    };
    Image* adIcon = nullptr;
    Image* gemIcon = nullptr;
    BaseTextFont* adAmount = nullptr;
    BaseTextFont* gemAmount = nullptr;
    popup->_adPurchaseButton = offer("Offer_Ad", -220, kGreenTop, kGreenBottom, true, adIcon, adAmount);
    popup->_gemPurchaseButton = offer("Offer_Gem", 220, kBlueTop, kBlueBottom, false, gemIcon, gemAmount);
    popup->_adRewardIcon = adIcon;
    popup->_adRewardText = adAmount;
    popup->_gemRewardIcon = gemIcon;
    popup->_gemRewardText = gemAmount;
    AddCloseButton(popup, body, {0, -340});
    return go;
}


// ---- settings ----

// A toggle: an app button whose cover (shown while the setting is off) greys it with "OFF".
UIButton* MakeToggle(const std::string& name, Transform* parent, Vector2 at, const char* labelKey) {
    // The cover hides the button's own label, so it repeats that label with the same key and adds
    // the OFF mark near the upper right corner. It starts hidden, which reads as on, so the owning
    // popup has to show it when the setting is off.
    UIButton* button = MakeAppButton(name, parent, {400, 120}, at, kBlueTop, kBlueBottom, labelKey, 40);
    Image* cover = MakeImage("Cover", button->transform(), UiArt::Panel(Color{0.12f, 0.13f, 0.18f, 0.88f}, Color{0.08f, 0.09f, 0.12f, 0.88f},
                                                                         Color{0.30f, 0.32f, 0.40f, 1}, 36, 4),
                             {400, 120});
    BaseTextFont* off = MakeLabel("Text_Off", cover->transform(), 40, kMuted, {400, 120});
    off->translationKey = labelKey;
    MakeLabel("Text_OffMark", cover->transform(), 26, Color{1.0f, 0.55f, 0.50f, 1}, {120, 40}, {140, 36})->SetDisplayText("OFF");
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
    return button;
}

GameObject* BuildSettingsPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Setting_DefaultPopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {960, 1480}, {0, -20}, "UI_Text_Settings", player);
    auto* popup = go->AddComponent<Setting_DefaultPopup>();
    popup->animator = player;
    RectTransform* uid = MakeRect("UidRow", body, {860, 110}, {0, 540});
    MakeImage("Back", uid, UiArt::Inset(24), {860, 110});
    BaseTextFont* uidText = MakeLabel("Text_Uid", uid, 30, kCream, {600, 90}, {-110, 0}, TextAnchor::MiddleLeft);
    // A long id breaks onto another line instead of running under the copy button, which starts at
    // 218 while the label ends at 190.
    uidText->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    popup->_uidText = uidText;
    popup->_uidCopyButton = MakeAppButton("Button_Copy", uid, {200, 84}, {318, 0}, kMuted, Color{0.36f, 0.40f, 0.55f, 1}, "UI_Text_Copy", 32);
    // Toggles stand in two columns: 400 wide at -215 and 215, with 30 between them.
    popup->_bgmButton = MakeToggle("Button_Bgm", body, {-215, 380}, "UI_Text_Music");
    popup->_sfxButton = MakeToggle("Button_Sfx", body, {215, 380}, "UI_Text_Sound");
    popup->_vibrationButton = MakeToggle("Button_Vibration", body, {-215, 230}, "UI_Text_Vibration");
    popup->_notificationButton = MakeToggle("Button_Notification", body, {215, 230}, "UI_Text_Notification");
    // The y argument is the button's centre. Buttons are 110 high, so centres must be more than
    // 110 apart; the steps used are 130 at first and 120 lower down.
    auto wide = [body](const char* name, float y, const char* key, Color top, Color bottom) {
        return MakeAppButton(name, body, {830, 110}, {0, y}, top, bottom, key, 40);
    };
    popup->_languageButton = wide("Button_Language", 70, "UI_Text_Language", kGreenTop, kGreenBottom);
    popup->_accountLinkButton = wide("Button_Account", -60, "Account_Link_Title", kGreenTop, kGreenBottom);
    const Color grayTop{0.55f, 0.58f, 0.70f, 1}, grayBottom{0.30f, 0.33f, 0.45f, 1};
    popup->_termsButton = wide("Button_Terms", -190, "UI_Text_TermsOfService", grayTop, grayBottom);
    popup->_privacyButton = wide("Button_Privacy", -310, "UI_Text_PrivacyPolicy", grayTop, grayBottom);
    popup->_supportButton = wide("Button_Support", -430, "UI_Text_Support", kPurpleTop, kPurpleBottom);
    // The display mode indicator: its cover shows while the mode is off.
    UIButton* mode = MakeAppButton("Button_Mode", body, {300, 80}, {-300, -560}, kMuted, Color{0.36f, 0.40f, 0.55f, 1}, "UI_Text_DarkMode", 28);
    // This cover is translucent and lets the label show through, unlike the toggles' cover, which
    // brings a label of its own.
    AddCover(mode, {300, 80});
    popup->_modeButton = mode;
    AddCloseButton(popup, body, {150, -610});
    return go;
}

GameObject* BuildInGameSettingsPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Setting_InGamePopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {960, 1200}, {0, 0}, "UI_Text_Pause", player);
    auto* popup = go->AddComponent<Setting_InGamePopup>();
    // It opens over a paused run: its own motion runs on real time.
    player->SetUnscaledTime(true);
    popup->animator = player;
    RectTransform* kills = MakeRect("KillRow", body, {860, 110}, {0, 400});
    MakeImage("Back", kills, UiArt::Inset(24), {860, 110});
    MakeLabel("Text_KillLabel", kills, 34, kMuted, {600, 90}, {-110, 0}, TextAnchor::MiddleLeft)->translationKey = "UI_Text_Kills";
    popup->_killCountText = MakeLabel("Text_KillCount", kills, 44, kGold, {200, 90}, {310, 0});
    popup->_bgmButton = MakeToggle("Button_Bgm", body, {-215, 240}, "UI_Text_Music");
    popup->_sfxButton = MakeToggle("Button_Sfx", body, {215, 240}, "UI_Text_Sound");
    popup->_vibrationButton = MakeToggle("Button_Vibration", body, {-215, 90}, "UI_Text_Vibration");
    popup->_replayTutorialButton = MakeAppButton("Button_Tutorial", body, {400, 120}, {215, 90}, kPurpleTop, kPurpleBottom, "UI_Text_ReplayTutorial", 34);
    popup->_restartButton = MakeAppButton("Button_Restart", body, {830, 110}, {0, -70}, kGreenTop, kGreenBottom, "UI_Text_Restart", 40);
    popup->_gameExitButton = MakeAppButton("Button_Exit", body, {830, 110}, {0, -200}, Color{0.92f, 0.45f, 0.40f, 1}, Color{0.62f, 0.20f, 0.18f, 1},
                                           "UI_Text_LeaveRun", 40);
    AddCloseButton(popup, body, {0, -450});
    return go;
}

// Makes one button for the language list. The caption is empty because no language is known here,
// and the position is left at zero because the list's column layout places it.
GameObject* BuildLanguageEntry(Transform* parent) {
    UIButton* button = MakeAppButton("LanguageButton", parent, {700, 110}, {}, kBlueTop, kBlueBottom, "", 42);
    // The cover marks the current language: a gold frame with a check.
    Image* cover = MakeImage("Selected", button->transform(), UiArt::Panel(Color{0.95f, 0.80f, 0.42f, 1}, Color{0.70f, 0.52f, 0.20f, 1}, kCream, 36, 5),
                             {700, 110});
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
    // The label draws over the cover.
    button->textButton->transform()->SetAsLastSibling();
    auto* entry = button->gameObject()->AddComponent<::OutGame::Setting_LanguageButton>();
    entry->_button = button;
    return button->gameObject();
}

GameObject* BuildLanguagePopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(Setting_DefaultPopup::LanguagePopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {860, 1260}, {0, 0}, "UI_Text_Language", player);
    auto* popup = go->AddComponent<::OutGame::Setting_LanguagePopup>();
    popup->animator = player;
    RectTransform* list = MakeRect("List", body, {760, 900}, {0, 20});
    // The column spaces the entries but keeps their own size of 700 by 110. Seven entries take 7 x
    // 110 + 6 x 16 = 866 of the 900 units; an eighth would bring that to 992 and need a taller
    // list.
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->LeaveChildSizesAlone();
    popup->_languageButtonContainer = Ref<Transform>(list);
    // This stores the function itself and builds no entry here; each call to it makes a new
    // button.
    popup->_languageButtonTemplate = BuildLanguageEntry;
    AddCloseButton(popup, body, {0, -540});
    return go;
}

// ---- review prompt and tutorial ----

GameObject* BuildReviewPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(DRUV_UI::UI_ReviewPopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    RectTransform* body = PopupFrame(go, {900, 760}, {0, 0}, "Review_Title", player);
    // No corner button here: the question may use the panel's width.
    if (Transform* title = body->Find("Text_Title")) AsRect(title->gameObject())->SetSizeDelta({820, 90});
    auto* popup = go->AddComponent<DRUV_UI::UI_ReviewPopup>();
    popup->animator = player;
    BaseTextFont* desc = MakeLabel("Text_Desc", body, 34, kMuted, {800, 70}, {0, 200});
    desc->translationKey = "Review_Desc";
    for (int i = 0; i < 5; ++i) {
        // Five stars 140 wide stand 160 apart, from -320 for i = 0 to 320 for i = 4, so the row is
        // centred with gaps of 20.
        const Vector2 at{-320.0f + 160.0f * static_cast<float>(i), 40};
        UIButton* star = MakeAppButton("Button_Star_" + std::to_string(i), body, {140, 140}, at, Color{0.30f, 0.33f, 0.45f, 1},
                                       Color{0.18f, 0.20f, 0.30f, 1}, "", 90);
        star->textButton->SetDisplayText("\u2606");
        // The cover is the lit star.
        Image* lit = MakeImage("Lit", star->transform(), UiArt::Panel(Color{1.0f, 0.86f, 0.40f, 1}, Color{0.85f, 0.58f, 0.16f, 1}, kCream, 36, 4),
                               {140, 140});
        // The lit panel hides the hollow star beneath it, so it carries a filled one of its own.
        MakeLabel("Text_Lit", lit->transform(), 90, Color{0.45f, 0.25f, 0.05f, 1}, {140, 140})->SetDisplayText("\u2605");
        lit->gameObject()->SetActive(false);
        star->buttonCover = lit->gameObject();
        // Index 0 is the leftmost star, and the array must have room for all five.
        popup->starButtons[static_cast<size_t>(i)] = star;
    }
    popup->submitButton = MakeAppButton("Button_Submit", body, {380, 120}, {-200, -250}, kGreenTop, kGreenBottom, "Common_Submit", 44);
    AddCloseButton(popup, body, {200, -250});
    return go;
}

GameObject* BuildTutorialPopup(Transform* parent) {
    GameObject* go = RectTransform::CreateObject(DRUV_UI::UI_TutorialPopup::PopupKey, parent);
    AnimationPlayer* player = nullptr;
    // No title key is passed and no close button is added; the three buttons at the bottom take
    // their place.
    RectTransform* body = PopupFrame(go, {960, 1300}, {0, 0}, nullptr, player);
    auto* popup = go->AddComponent<DRUV_UI::UI_TutorialPopup>();
    player->SetUnscaledTime(true);  // it may open over a paused run
    popup->animator = player;
    const char* pages[] = {"Tutorial_Page_01", "Tutorial_Page_02", "Tutorial_Page_03", "Tutorial_Page_04"};

    // The pages lie on the same spot and cover one another unless one is shown at a time;
    // tutorialPanels receives them in reading order. The count 4 stands in the loop, in the "/ 4"
    // text and in the length of the pages array, so a fifth page must change all three and needs a
    // picture for number 5.
    for (int i = 0; i < 4; ++i) {
        RectTransform* page = MakeRect("Page_" + std::to_string(i + 1), body, {880, 900}, {0, 90});
        MakeImage("Back", page, UiArt::Inset(), {880, 900});
        MakeLabel("Text_Number", page, 40, kGold, {200, 60}, {0, 390})->SetDisplayText(std::to_string(i + 1) + " / 4");
        // What the page says, drawn with the game's icons: the party, the map, the board, a battle.
        Image* picture = MakeImage("Picture", page, DRUV_UI::TableArt::TutorialPicture(i + 1), {680, 420}, {0, 140});
        picture->preserveAspect = true;
        BaseTextFont* text = MakeLabel("Text_Desc", page, 40, kCream, {780, 300}, {0, -230});
        text->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        text->translationKey = pages[i];
        popup->tutorialPanels.emplace_back(page->gameObject());
    }
    const Color grayTop{0.55f, 0.58f, 0.70f, 1}, grayBottom{0.30f, 0.33f, 0.45f, 1};
    popup->prevButton = MakeAppButton("Button_Prev", body, {200, 120}, {-330, -520}, grayTop, grayBottom, "", 60);
    popup->prevButton->textButton->SetDisplayText("<");
    popup->nextButton = MakeAppButton("Button_Next", body, {200, 120}, {330, -520}, grayTop, grayBottom, "", 60);
    popup->nextButton->textButton->SetDisplayText(">");
    popup->skipButton = MakeAppButton("Button_Skip", body, {380, 120}, {0, -520}, kGreenTop, kGreenBottom, DRUV_UI::UI_TutorialPopup::LOCALKEY_SKIP, 44);
    return go;
}

}  // namespace

// Pairs each popup's resource path with the function that builds it, so this must run before the
// first of these popups is opened by path. The shop itself goes under PathOutGamePopup and the
// others under PathPopup, so PopupPath would give the shop a different path.
void RegisterOutGameShopTemplates() {
    Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(OutGameMainPopupFlow::PathOutGamePopup, OutGameShopMainPopup::PopupResourceKey),
                                BuildShopPopup);
    Resources::RegisterTemplate(PopupPath(OutGameShopMainPopup::NoticePopupKey), BuildNoticePopup);
    Resources::RegisterTemplate(PopupPath(StaminaPurchasePopup::PopupKey), BuildStaminaPopup);
    Resources::RegisterTemplate(PopupPath(Setting_DefaultPopup::PopupKey), BuildSettingsPopup);
    Resources::RegisterTemplate(PopupPath(Setting_DefaultPopup::LanguagePopupKey), BuildLanguagePopup);
    Resources::RegisterTemplate(PopupPath(Setting_InGamePopup::PopupKey), BuildInGameSettingsPopup);
    Resources::RegisterTemplate(PopupPath(DRUV_UI::UI_ReviewPopup::PopupKey), BuildReviewPopup);
    // Registered by TemplateName, whereas the object is named by PopupKey; code that opens the
    // tutorial by path must build that path from TemplateName.
    Resources::RegisterTemplate(PopupPath(DRUV_UI::UI_TutorialPopup::TemplateName), BuildTutorialPopup);
}

}  // namespace Game::OutGame
