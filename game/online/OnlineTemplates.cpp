/*
 * Builds the widget trees of the network, update, mail, ranking and profile popups in code, and
 * registers each builder under its resource path. A popup builder makes a frame, fills its body
 * with widgets, adds the popup component to the root, and then hands that component pointers to
 * the widgets it drives. Builders for rows and slots return a single entry instead, which the list
 * popups load as a template by path. Whatever depends on data is left blank or hidden here for the
 * components to fill in. Positions are offsets from the parent's centre with y pointing up, so
 * moving one widget usually means checking its neighbours' extents.
 */
#include "game/online/OnlineTemplates.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BaseTextFont.h"
#include "engine/ui/LayoutGroup.h"
#include "game/online/MailDetailPopup.h"
#include "game/online/MailItemSlot.h"
#include "game/online/MailboxPopup.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/online/Contents_Ranking.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/ProfilePopups.h"
#include "game/online/RankLoading.h"
#include "game/online/RankingItem.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"
#include "game/online/OnlineUi.h"
#include "game/online/VersionCheckPopup.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::Online {

using namespace engine;
using namespace OnlineUi;

namespace {

// Used in pairs as the top and bottom colours of a button: green for the main action of a popup,
// grey for Quit.
const Color kGreenTop{0.42f, 0.80f, 0.40f, 1};
const Color kGreenBottom{0.18f, 0.54f, 0.26f, 1};
const Color kGreyTop{0.50f, 0.54f, 0.64f, 1};
const Color kGreyBottom{0.28f, 0.30f, 0.38f, 1};

// The root carries the same name as NetworkCheckService::PopupName. The two buttons are 380 wide
// and centred at -200 and 200, so they span -390 to -10 and 10 to 390, with a gap of 20.
GameObject* BuildNetworkPopup(Transform* parent) {
    Frame f = MakePopupFrame("UI_Title_Network", parent, {900, 720}, "UI_Network_Title", false);
    MakeImage("Inset", f.body, InsetSprite(), {780, 300}, {0, 40});
    MakeImage("Icon", f.body, DRUV_UI::UiArt::Glow(Color{1.0f, 0.45f, 0.35f, 0.9f}), {200, 200}, {0, 110});
    MakeLabel("Text_Desc", f.body, 42, kCream, {720, 140}, {0, -20}, TextAnchor::MiddleCenter, "UI_Text_Network_Error");
    GameObject* indicator = MakeLabel("Indicator", f.body, 40, kGold, {720, 70}, {0, -140}, TextAnchor::MiddleCenter,
                                      "Common_Loading")
                                ->gameObject();
    // Starts hidden, and the popup receives the whole object rather than the label, so it can
    // switch it on while a retry runs.
    indicator->SetActive(false);
    auto* retry = MakeButton("Button_Retry", f.body, {380, 130}, {-200, -260}, kGreenTop, kGreenBottom, "UI_Text_Retry", 40);
    auto* quit = MakeButton("Button_Quit", f.body, {380, 130}, {200, -260}, kGreyTop, kGreyBottom, "UI_Text_Quit", 40);
    auto* popup = f.root->AddComponent<Game::Network::NetworkCheckPopup>();
    WirePopup(popup, f);
    popup->retryButton = retry;
    popup->quitButton = quit;
    popup->indicatorObject = indicator;
    return f.root;
}

// The description shares the centre of its inset and is smaller, 720 by 240 in 780 by 260, which
// leaves a margin of 30 at the sides and 10 above and below.
GameObject* BuildUpdatePopup(Transform* parent) {
    Frame f = MakePopupFrame("UI_Title_Update", parent, {900, 640}, "UI_Text_Update", false);
    MakeImage("Inset", f.body, InsetSprite(), {780, 260}, {0, 40});
    MakeLabel("Text_Desc", f.body, 42, kCream, {720, 240}, {0, 40}, TextAnchor::MiddleCenter, "UI_Text_Update_Required");
    auto* update = MakeButton("Button_Update", f.body, {460, 130}, {0, -210}, kGreenTop, kGreenBottom, "UI_Text_Update", 48);
    auto* popup = f.root->AddComponent<VersionCheck::Manager::VersionCheckPopup>();
    WirePopup(popup, f);
    popup->updateButton = update;
    return f.root;
}

// The row's background image is also its root object, so the button, the click target and the slot
// component all sit on one object and a tap anywhere on the row counts.
GameObject* BuildMailSlot(Transform* parent) {
    Image* back = MakeImage("MailItemSlot", parent, RowSprite(false), {880, 150});
    back->raycastTarget = true;
    GameObject* go = back->gameObject();
    // The size is given a second time for the layout of the list that will hold the row.
    SetPreferredSize(go, {880, 150});
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = back;
    auto* app = go->AddComponent<DRUV_UI::UIButton>();
    // Has no sprite yet, because the picture depends on the state of the mail. Keeping the aspect
    // lets any icon fit the square without being stretched.
    Image* icon = MakeImage("Icon_Status", go->transform(), nullptr, {110, 110}, {-370, 0});
    icon->preserveAspect = true;
    // A long title takes a second line rather than running under the date.
    auto* title = MakeLabel("Text_Title", go->transform(), 38, kCream, {500, 136}, {-40, 0}, TextAnchor::MiddleLeft);
    // The title box is 500 wide around -40 and ends at x 210, while the date box starts at 216.
    // Without wrapping, a long title would run across that gap of 6.
    title->GetComponent<engine::Text>()->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    auto* date = MakeLabel("Text_Date", go->transform(), 32, kMuted, {200, 60}, {316, 0}, TextAnchor::MiddleRight);
    auto* slot = go->AddComponent<Game::Mail::MailItemSlot>();
    slot->_titleText = title;
    slot->_dateText = date;
    slot->_statusIcon = icon;
    // The slot gets the UIButton, not the engine::Button beside it on the same object.
    slot->_slotButton = app;
    return go;
}

GameObject* BuildMailbox(Transform* parent) {
    Frame f = MakePopupFrame("UI_Mail", parent, {980, 1500}, "UI_Text_Mail");
    RectTransform* content = MakeScrollList("List", f.body, {900, 1260}, {0, -60}, 14);
    GameObject* empty = MakeLabel("Text_Empty", f.body, 44, kMuted, {820, 200}, {0, -60}, TextAnchor::MiddleCenter,
                                  "UI_Mail_Empty")
                            ->gameObject();
    // The message lies over the middle of the list, so it must stay hidden until the popup finds
    // that there is nothing to show.
    empty->SetActive(false);
    auto* popup = f.root->AddComponent<Game::Mail::MailboxPopup>();
    WirePopup(popup, f);
    popup->_mailSlotContainer = Ref<Transform>(content);
    // Loaded while the popup is being built, so MailSlotPath has to be registered before this
    // builder runs.
    popup->_mailSlotTemplate = Resources::LoadTemplate(OnlineTemplates::MailSlotPath);
    popup->_emptyMessage = empty;
    return f.root;
}

// The parts are stacked without overlap: title 380 to 500, text inset 40 to 370, reward panel -400
// to 20, claim button -555 to -425. A taller part needs the ones below it moved down.
GameObject* BuildMailDetail(Transform* parent) {
    Frame f = MakePopupFrame("UI_MailDetail", parent, {940, 1240}, "UI_Text_Mail");
    auto* title = MakeLabel("Text_MailTitle", f.body, 46, kGold, {820, 120}, {0, 440});
    MakeImage("Inset", f.body, InsetSprite(), {840, 330}, {0, 205});
    auto* content = MakeLabel("Text_Content", f.body, 38, kCream, {780, 290}, {0, 205}, TextAnchor::UpperLeft);
    content->gameObject()->GetComponent<Text>()->SetLineSpacing(1.15f);
    // The caption over the reward slots, clear of their frames.
    Image* panel = MakeImage("RewardPanel", f.body, InsetSprite(), {840, 420}, {-0.0f, -190});
    MakeLabel("Text_RewardCaption", panel->transform(), 34, kMuted, {780, 50}, {0, 180}, TextAnchor::MiddleCenter,
              "Common_Reward");
    // Inside the panel the row spans -200 to 140, and the caption above it starts at 155, which
    // leaves 15 between them.
    RectTransform* container = MakeRect("Layout_Rewards", panel->transform(), {800, 340}, {0, -30});
    auto* row = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The row only centres the reward slots and spaces them 24 apart; their sizes stay as their
    // own template made them.
    row->LeaveChildSizesAlone();
    auto* claim = MakeButton("Button_Claim", f.body, {460, 130}, {0, -490}, kGreenTop, kGreenBottom, "Common_Get", 48);
    auto* popup = f.root->AddComponent<Game::Mail::MailDetailPopup>();
    WirePopup(popup, f);
    popup->_titleText = title;
    popup->_contentText = content;
    // Caption and slots are children of this panel, so switching it off hides both for a mail
    // without rewards. The claim button belongs to the body and has to be handled separately.
    popup->_rewardPanel = panel->gameObject();
    popup->_rewardContainer = Ref<Transform>(container);
    popup->_rewardSlotTemplate = Resources::LoadTemplate(DRUV_UI::WidgetTemplates::RewardSlotPath);
    popup->_claimButton = claim;
    return f.root;
}

// One ranking row; `own` builds the player's fixed row (highlighted, with the "Me" badge).
GameObject* BuildRankingRow(Transform* parent, const std::string& name, bool own) {
    // The choice of sprite is the one thing `own` changes; the rest of the row is built alike in
    // both cases.
    Image* back = MakeImage(name, parent, RowSprite(own), {880, 140});
    GameObject* go = back->gameObject();
    SetPreferredSize(go, {880, 140});
    Image* medal = MakeImage("Medal", go->transform(), nullptr, {96, 96}, {-374, 0});
    // The medal and the rank number share the same centre, so the medal starts hidden to keep it
    // from covering the number.
    medal->gameObject()->SetActive(false);
    auto* rank = MakeLabel("Text_Rank", go->transform(), 40, kCream, {110, 90}, {-374, 0});
    Image* frame = MakeImage("PortraitFrame", go->transform(),
                             DRUV_UI::UiArt::Panel(Color{0.30f, 0.34f, 0.52f, 1}, Color{0.14f, 0.16f, 0.27f, 1}, kGold, 22, 3),
                             {118, 118}, {-250, 0});
    // A separate holder wraps the portrait because AddHeroIdlePortrait takes both the holder
    // object and the image. The image stays without a sprite until a player is assigned.
    RectTransform* portraitRoot = MakeRect("Portrait", frame->transform(), {104, 104});
    Image* portrait = MakeImage("Image_Portrait", portraitRoot, nullptr, {104, 104});
    portrait->preserveAspect = true;
    DRUV_UI::UiTemplateKit::AddHeroIdlePortrait(portraitRoot->gameObject(), portrait);
    auto* nickname = MakeLabel("Text_Nickname", go->transform(), 40, Color::White(), {400, 100}, {40, 0}, TextAnchor::MiddleLeft);
    auto* clears = MakeLabel("Text_Clears", go->transform(), 42, kGold, {150, 90}, {350, 0}, TextAnchor::MiddleRight);
    // The frame's lower edge is at -59 and the badge is centred at -62, so it straddles that edge.
    // It is created after the frame in order to be drawn over it.
    GameObject* badge = MakeImage("UserOnly", go->transform(),
                                  DRUV_UI::UiArt::Panel(Color{0.95f, 0.80f, 0.45f, 1}, Color{0.70f, 0.46f, 0.16f, 1},
                                                        Color{0.35f, 0.20f, 0.06f, 1}, 18, 2),
                                  {110, 48}, {-250, -62})
                            ->gameObject();
    MakeLabel("Text_Me", badge->transform(), 28, Color{0.25f, 0.14f, 0.04f, 1}, {104, 44}, {}, TextAnchor::MiddleCenter,
              "UI_Ranking_Me");
    // List rows carry this badge as well. It starts hidden everywhere, and the item component
    // receives it to turn it on for the player.
    badge->SetActive(false);
    auto* item = go->AddComponent<DRUV::Ranking::RankingItem>();
    item->_rankText = rank;
    item->_nicknameText = nickname;
    item->_assetText = clears;
    item->_profileIconImage = portrait;
    item->_userOnlyObject = badge;
    item->_medalImage = medal;
    return go;
}

// Fixes the name and the `own` flag, so that the builder has the parent-only signature that
// registration expects.
GameObject* BuildRankingItem(Transform* parent) { return BuildRankingRow(parent, "RankingItem", false); }

// Built on the first call and shared by each later overlay. The state names must match those
// passed to SetPose in BuildRanking, as the poses are tied to the states by name.
std::shared_ptr<AnimationController> RankLoadingController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Show", 1.2f, true);
        // The event sits at 0.3, the full length of the state, so it fires when the fade has
        // ended. If the length changes, the event time has to change with it.
        controller->AddState("Hide", 0.3f).AddEvent(0.3f, "OnHideAnimationComplete");
        controller->SetDefaultState("Show");
        return controller;
    }();
    return c;
}

// From top to bottom the body holds the captions at 665 to 715, the list at -430 to 660, the
// player's row at -600 to -460 and the countdown line at -695 to -635.
GameObject* BuildRanking(Transform* parent) {
    // As tall as fits between the lobby's top bar and the screen's foot.
    Frame f = MakePopupFrame("UI_Ranking", parent, {980, 1650}, "UI_Text_Ranking");
    // Column captions.
    MakeLabel("Text_CaptionRank", f.body, 30, kMuted, {140, 50}, {-374, 690}, TextAnchor::MiddleCenter, "UI_Ranking_Rank");
    // Uses the centre, width and left alignment of the nickname label in BuildRankingRow, so the
    // caption starts where the names start. Move the two together.
    MakeLabel("Text_CaptionPlayer", f.body, 30, kMuted, {400, 50}, {40, 690}, TextAnchor::MiddleLeft, "UI_Ranking_Player");
    MakeLabel("Text_CaptionClears", f.body, 30, kMuted, {200, 50}, {350, 690}, TextAnchor::MiddleRight, "UI_Ranking_Clears");
    // Seven whole rows of 140 in view.
    RectTransform* content = MakeScrollList("List", f.body, {920, 1090}, {0, 115}, 12);
    // The player's own row, fixed below the list.
    GameObject* ownRow = BuildRankingRow(f.body, "UserRankItem", true);
    // The row builder takes no position, so the row is moved here. Its top is at -530 + 70 = -460,
    // which is 30 below the list's lower end.
    AsRect(ownRow)->SetAnchoredPosition({0, -530});
    ownRow->SetActive(false);
    // Countdown to the next refresh.
    MakeLabel("Text_NextUpdate", f.body, 34, kMuted, {560, 60}, {-150, -665}, TextAnchor::MiddleRight, "UI_Ranking_NextUpdate");
    auto* countdown = MakeLabel("Text_Countdown", f.body, 40, kGold, {260, 60}, {300, -665}, TextAnchor::MiddleLeft);
    // Loading overlay over the list.
    Image* overlay = MakeImage("RankLoading", f.body, InsetSprite(), {920, 1090}, {0, 115});
    // The overlay has the list's size and position and is created after it, so it lies on top and
    // catches taps that would otherwise reach the rows during loading.
    overlay->raycastTarget = true;
    // One alpha for the whole overlay lets the Hide pose fade the backdrop, glow and text
    // together.
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    Image* glow = MakeImage("Spinner", overlay->transform(), DRUV_UI::UiArt::Glow(Color{1.0f, 0.85f, 0.45f, 0.8f}), {220, 220}, {0, 60});
    MakeLabel("Text_Loading", overlay->transform(), 44, kCream, {800, 80}, {0, -110}, TextAnchor::MiddleCenter, "Common_Loading");
    auto* player = overlay->gameObject()->AddComponent<AnimationPlayer>();
    player->SetController(RankLoadingController());
    auto* motion = overlay->gameObject()->AddComponent<DRUV_UI::UiStateMotion>();
    motion->player = player;
    // The poses keep these handles by value and test them on each call, so a pose that runs after
    // its target is gone does nothing.
    const Ref<Transform> spin(glow->transform());
    const Ref<CanvasGroup> g(group);
    motion->SetPose("Show", [spin, g](float p) {
        if (Transform* t = spin.get()) {
            // One sine wave per cycle: the scale goes from 0.85 up to 1.0 at p 0.25, down to 0.70
            // at 0.75, and is back at 0.85 at p 1, so a repeated cycle joins without a jump.
            const float s = 0.85f + 0.15f * std::sin(p * 6.2831853f);
            t->SetLocalScale({s, s, 1});
        }
        // Needed when the overlay is shown again, since the last Hide left the alpha at 0 and it
        // would stay invisible.
        if (CanvasGroup* cg = g.get()) cg->alpha = 1.0f;
    });
    motion->SetPose("Hide", [g](float p) {
        if (CanvasGroup* cg = g.get()) cg->alpha = 1.0f - p;
    });
    auto* loading = overlay->gameObject()->AddComponent<DRUV::Ranking::RankLoading>();
    loading->animator = player;
    // Switched off only after the player, the poses and the loading component are in place.
    overlay->gameObject()->SetActive(false);

    auto* popup = f.root->AddComponent<DRUV::Ranking::Contents_Ranking>();
    WirePopup(popup, f);
    popup->_rankingListContent = Ref<Transform>(content);
    popup->_rankingItemTemplate = Resources::LoadTemplate(OnlineTemplates::RankingItemPath);
    // The player's row is a finished object in this popup, so its component is passed directly,
    // while the list rows come from the template above.
    popup->_userRankItem = ownRow->GetComponent<DRUV::Ranking::RankingItem>();
    popup->_countdownText = countdown;
    popup->_rankLoading = loading;
    return f.root;
}

// A statistic: caption on the left, value on the right, in an inset strip.
DRUV_table::Localization::BaseTextFont* MakeStat(Transform* parent, const std::string& name, const std::string& key, float y) {
    // The caption box ends and the value box begins at x 90 within the strip, so widening one
    // makes it run into the other. Only the value label is returned, as the caption is set here
    // for good by its key.
    Image* strip = MakeImage(name, parent, InsetSprite(), {820, 110}, {0, y});
    MakeLabel("Text_Caption", strip->transform(), 36, kMuted, {480, 90}, {-150, 0}, TextAnchor::MiddleLeft, key);
    return MakeLabel("Text_Value", strip->transform(), 42, kCream, {300, 90}, {240, 0}, TextAnchor::MiddleRight);
}

GameObject* BuildProfile(Transform* parent) {
    Frame f = MakePopupFrame("UI_Profile", parent, {940, 1060}, "UI_Text_Profile");
    // Portrait button.
    Image* frame = MakeImage("Button_ProfileIcon", f.body,
                             DRUV_UI::UiArt::Panel(Color{0.30f, 0.34f, 0.52f, 1}, Color{0.14f, 0.16f, 0.27f, 1}, kGold, 40, 5),
                             {300, 300}, {-250, 240});
    // The whole portrait frame acts as the button for changing the icon, so the frame itself must
    // take the taps.
    frame->raycastTarget = true;
    frame->gameObject()->AddComponent<engine::Button>()->targetGraphic = frame;
    auto* iconButton = frame->gameObject()->AddComponent<DRUV_UI::UIButton>();
    RectTransform* portraitRoot = MakeRect("Portrait", frame->transform(), {260, 260});
    Image* portrait = MakeImage("Image_Portrait", portraitRoot, nullptr, {260, 260});
    portrait->preserveAspect = true;
    DRUV_UI::UiTemplateKit::AddHeroIdlePortrait(portraitRoot->gameObject(), portrait);
    // Nickname button and level.
    auto* nicknameButton = MakeButton("Button_Nickname", f.body, {500, 120}, {150, 430}, Color{0.30f, 0.36f, 0.58f, 1},
                                      Color{0.16f, 0.20f, 0.36f, 1}, "", 44);
    // This is the position that holds: it replaces the one given to MakeButton and puts the button
    // above the level badge and the experience bar.
    AsRect(nicknameButton->gameObject())->SetAnchoredPosition({150, 320});
    Image* badge = MakeImage("LevelBadge", f.body,
                             DRUV_UI::UiArt::Panel(Color{0.95f, 0.80f, 0.45f, 1}, Color{0.70f, 0.46f, 0.16f, 1},
                                                   Color{0.35f, 0.20f, 0.06f, 1}, 30, 4),
                             {130, 100}, {-30, 180});
    // The caption is a fixed text, set directly on the Text component and not through a
    // localization key.
    MakeLabel("Text_LevelCaption", badge->transform(), 24, Color{0.35f, 0.20f, 0.06f, 1}, {120, 36}, {0, 30})
        ->gameObject()->GetComponent<Text>()->SetText("LV");
    auto* level = MakeLabel("Text_Level", badge->transform(), 40, Color::White(), {120, 60}, {0, -14});
    RectTransform* sliderRect = MakeRect("Slider_Exp", f.body, {330, 34}, {235, 190});
    MakeImage("Background", sliderRect, InsetSprite(), {330, 34});
    RectTransform* fillArea = MakeRect("Fill Area", sliderRect, {0, 0});
    fillArea->StretchToParent();
    // Insets the fill by 4 on each side, so the strip behind it stays visible as a border: 330 by
    // 34 becomes 322 by 26.
    fillArea->SetOffsetMin({4, 4});
    fillArea->SetOffsetMax({-4, -4});
    Image* fill = MakeImage("Fill", fillArea,
                            DRUV_UI::UiArt::Panel(Color{0.55f, 0.90f, 1.0f, 1}, Color{0.20f, 0.55f, 0.90f, 1},
                                                  Color{0.20f, 0.55f, 0.90f, 1}, 10, 1),
                            {0, 0});
    RectTransform* fillRect = AsRect(fill->gameObject());
    // Anchored to the left edge at full height with no extra size, the fill starts empty and its
    // width comes from the anchors alone. Stretched to an anchor of 0.5 it would be 161 of the 322
    // wide.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    auto* exp = MakeLabel("Text_Exp", f.body, 30, kMuted, {330, 50}, {235, 140});
    // Statistics.
    auto* plays = MakeStat(f.body, "Stat_PlayCount", "UI_Profile_PlayCount", -50);
    // The strips are 110 high and placed 130 apart, which leaves 20 between them.
    auto* clears = MakeStat(f.body, "Stat_ClearCount", "UI_Profile_ClearCount", -180);
    auto* time = MakeStat(f.body, "Stat_PlayTime", "UI_Profile_PlayTime", -310);
    auto* popup = f.root->AddComponent<DRUV::Profile::UserProfileUI>();
    WirePopup(popup, f);
    popup->_nicknameButton = nicknameButton;
    popup->_profileIconButton = iconButton;
    // The nickname is shown as the button's own caption, so the popup writes to the label that
    // MakeButton created.
    popup->_nicknameDisplayText = nicknameButton->textButton.get();
    popup->_profileIconImage = portrait;
    popup->_userLevelText = level;
    popup->_expSlider = slider;
    popup->_expText = exp;
    popup->_playCountText = plays;
    popup->_clearCountText = clears;
    popup->_playTimeText = time;
    return f.root;
}

GameObject* BuildNickname(Transform* parent) {
    Frame f = MakePopupFrame("UI_Profile_Nickname", parent, {900, 760}, "UI_Profile_Nickname");
    Image* box = MakeImage("Input_Nickname", f.body, InsetSprite(), {760, 130}, {0, 120});
    // Taps are taken by the box and not by the text inside it, whose own raycast flag is cleared
    // below, so the whole strip selects the field.
    box->raycastTarget = true;
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    RectTransform* textRect = MakeRect("Text", box->transform(), {700, 110});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->SetFontSize(48);
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleLeft;
    // Keeps markup typed into a nickname as plain characters instead of letting it style the text.
    text->SetSupportRichText(false);
    text->raycastTarget = false;
    field->textComponent = text;
    // Caps the typing itself at 24 characters. Messages about the entered name go to the separate
    // notice label.
    field->characterLimit = 24;
    auto* notice = MakeLabel("Text_Notice", f.body, 34, kGold, {760, 110}, {0, -20});
    auto* confirm = MakeButton("Button_Confirm", f.body, {420, 130}, {0, -230}, kGreenTop, kGreenBottom, "UI_Text_Confirm", 48);
    auto* popup = f.root->AddComponent<DRUV::Profile::Contents_Nickname>();
    WirePopup(popup, f);
    popup->_nicknameInputField = field;
    popup->_confirmButton = confirm;
    popup->_nicknameNoticeText = notice;
    return f.root;
}

// Layers are created back to front: plate, selected plate, portrait. The selected plate has the
// full 180 by 180 size, so it covers the normal one completely, and the portrait must come after
// it to stay visible.
GameObject* BuildIconSlot(Transform* parent) {
    Image* back = MakeImage("Profile_IconSlot", parent,
                            DRUV_UI::UiArt::Panel(Color{0.30f, 0.34f, 0.52f, 1}, Color{0.14f, 0.16f, 0.27f, 1},
                                                  Color{0.40f, 0.46f, 0.66f, 1}, 26, 3),
                            {180, 180});
    back->raycastTarget = true;
    GameObject* go = back->gameObject();
    SetPreferredSize(go, {180, 180});
    go->AddComponent<engine::Button>()->targetGraphic = back;
    // The selected look: a gold plate under the portrait.
    GameObject* selected = MakeImage("Selected", go->transform(),
                                     DRUV_UI::UiArt::Panel(Color{1.0f, 0.86f, 0.50f, 1}, Color{0.80f, 0.56f, 0.20f, 1},
                                                           Color{1.0f, 0.95f, 0.80f, 1}, 26, 6),
                                     {180, 180})
                               ->gameObject();
    selected->SetActive(false);
    RectTransform* portraitRoot = MakeRect("Portrait", go->transform(), {150, 150});
    Image* portrait = MakeImage("Image_Portrait", portraitRoot, nullptr, {150, 150});
    portrait->preserveAspect = true;
    DRUV_UI::UiTemplateKit::AddHeroIdlePortrait(portraitRoot->gameObject(), portrait);
    auto* button = go->AddComponent<DRUV_UI::UIButton>();
    // UIButton receives the plate as its selected look; until then it stays hidden.
    button->buttonSelected = selected;
    auto* gray = go->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    // Only the normal plate and the portrait are listed for graying; the gold plate keeps its
    // colours.
    gray->spriteImages.emplace_back(back);
    gray->spriteImages.emplace_back(portrait);
    auto* slot = go->AddComponent<DRUV::Profile::Profile_IconSlot>();
    slot->_iconButton = button;
    slot->_iconImage = portrait;
    return go;
}

// The icons lie in a plain grid without scrolling. Four columns take 4 * 180 + 3 * 24 = 792 of the
// 840 width, and four rows take the same 792 of the 860 height, so 16 icons fit and a fifth row
// would run out of the inset.
GameObject* BuildIconPicker(Transform* parent) {
    Frame f = MakePopupFrame("UI_Profile_Icon", parent, {960, 1300}, "UI_Profile_Icon");
    Image* inset = MakeImage("Grid", f.body, InsetSprite(), {880, 900}, {0, 60});
    RectTransform* grid = MakeRect("Layout_Icons", inset->transform(), {840, 860});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({180, 180});
    layout->SetSpacing({24, 24});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(4);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    auto* confirm = MakeButton("Button_Confirm", f.body, {420, 130}, {0, -500}, kGreenTop, kGreenBottom, "UI_Text_Confirm", 48);
    auto* popup = f.root->AddComponent<DRUV::Profile::Contents_ProfileIcon>();
    WirePopup(popup, f);
    popup->_iconSlotParent = Ref<Transform>(grid);
    // The grid starts empty, and the popup fills it with copies of this slot, whose path must
    // already be registered.
    popup->_iconSlotTemplate = Resources::LoadTemplate(OnlineTemplates::ProfileIconSlotPath);
    popup->_confirmButton = confirm;
    return f.root;
}

}  // namespace

// Must run before any of these paths is loaded. Slots and rows come before the popups that load
// them, so keep that order when adding a pair. The reward slot used by the mail detail popup
// belongs to WidgetTemplates and is not registered here.
void OnlineTemplates::Register() {
    Resources::RegisterTemplate(ProfilePath, BuildProfile);
    Resources::RegisterTemplate(NicknamePath, BuildNickname);
    Resources::RegisterTemplate(ProfileIconSlotPath, BuildIconSlot);
    Resources::RegisterTemplate(ProfileIconPath, BuildIconPicker);
    Resources::RegisterTemplate(RankingItemPath, BuildRankingItem);
    Resources::RegisterTemplate(RankingPath, BuildRanking);
    Resources::RegisterTemplate(MailSlotPath, BuildMailSlot);
    Resources::RegisterTemplate(MailboxPath, BuildMailbox);
    Resources::RegisterTemplate(MailDetailPath, BuildMailDetail);
    Resources::RegisterTemplate(NetworkPopupPath, BuildNetworkPopup);
    Resources::RegisterTemplate(UpdatePopupPath, BuildUpdatePopup);
}

}  // namespace Game::Online
