/*
 * Builds the lobby scene in code: canvases, manager components, side buttons, stage card, party
 * slots, start button, main tabs and top bar. BuildLobbyScene runs from top to bottom and hands
 * the finished widgets to OutGame_CommonUIManager, the shell, which is where the scene's parts
 * meet. The helpers above it each build one kind of widget and return the button or view with its
 * references set. Nothing is built at registration: RegisterLobbyScene stores the builder under
 * LobbySceneName for the SceneManager to run.
 */
#include "game/outgame/OutGameLobbyScene.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/online/UserProfileManager.h"
#include "game/outgame/OutGameCommonPartyHeroSlotsView.h"
#include "game/outgame/OutGameHeroPartySlotView.h"
#include "game/outgame/OutGameManager.h"
#include "game/outgame/OutGameStageSelectView.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/outgame/visual/OutGamePartyLinkTriangleLinesView.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiTemplateKit.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::OutGame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;

namespace {

using DRUV_UI::UiPalette::kGold;
using DRUV_UI::UiPalette::kCream;
const Color kRim{0.32f, 0.37f, 0.55f, 1.0f};

// Makes a 190 by 112 button with its label and red dot. The default position suits children of a
// layout row, which places them itself; TabButton passes a position because its parent has no
// layout group.
UIButton* SideButton(Transform* parent, const std::string& name, const char* labelKey, Vector2 at = {}) {
    UIButton* button = MakeAppButton(name, parent, {190, 112}, at, Color{0.30f, 0.34f, 0.52f, 1}, Color{0.16f, 0.18f, 0.30f, 1}, labelKey, 24);
    // A long label takes two lines inside the button's rim.
    if (auto* label = button->textButton.get()) {
        // The label box is 12 narrower and 8 lower than the button, 6 and 4 units per side, so
        // wrapped text stays off the edge.
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({178, 104});
        if (auto* text = label->GetComponent<Text>()) text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    }
    AddRedDot(button, button->transform(), {80, 42}, 48, 26, 12);
    return button;
}

// Starts from a SideButton and enlarges it to 320 by 150. A size changed here needs the same
// change in the label and the Selected frame, and a new offset for the red dot.
UIButton* TabButton(Transform* parent, const std::string& name, const char* labelKey, Vector2 at) {
    UIButton* button = SideButton(parent, name, labelKey, at);
    button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    static_cast<RectTransform*>(button->transform())->SetSizeDelta({320, 150});
    if (auto* label = button->textButton.get()) {
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({320, 150});
        if (auto* text = label->GetComponent<Text>()) text->SetFontSize(44);
    }
    // The dot from SideButton sits at {80, 42}, which on the larger tab would be well inside the
    // face. With half sizes of 160 and 75, {140, 60} puts it 20 and 15 units in from the edges.
    static_cast<RectTransform*>(button->objRedDot->transform())->SetAnchoredPosition({140, 60});
    // Both fill colours have zero alpha, so the frame shows just its gold rim and leaves the label
    // visible. It starts hidden and is handed over as buttonSelected for the button to switch.
    Image* selected = MakeImage("Selected", button->transform(), UiArt::Panel(Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, kGold, 36, 6), {320, 150});
    selected->gameObject()->SetActive(false);
    button->buttonSelected = selected->gameObject();
    return button;
}

// Builds one party card and its pedestal. The pedestal comes back through the reference parameter
// because it is a sibling of the card, not a child, and the caller stores it in a separate array;
// hiding the card therefore leaves the pedestal alone.
Popups::OutGameHeroPartySlotView* LobbyPartySlot(Transform* parent, int index, Vector2 at, GameObject*& pedestal) {
    pedestal = MakeImage("Pedestal_" + std::to_string(index), parent, UiArt::Glow(Color{0.95f, 0.80f, 0.45f, 0.55f}), {330, 140},
                         {at.x, at.y - 150})
                   ->gameObject();
    RectTransform* card = MakeRect("LobbyPartySlot_" + std::to_string(index), parent, {280, 300}, at);
    Image* face = card->gameObject()->AddComponent<Image>();
    face->SetSprite(UiArt::Panel(Color{0.18f, 0.21f, 0.34f, 0.9f}, Color{0.09f, 0.10f, 0.18f, 0.9f}, kRim, 36, 4));
    face->type = Image::Type::Sliced;
    face->raycastTarget = true;
    card->gameObject()->AddComponent<Button>()->targetGraphic = face;
    auto* button = card->gameObject()->AddComponent<UIButton>();
    MakeLabel("Text_Empty", card, 96, Color{0.45f, 0.50f, 0.66f, 1.0f}, {240, 240})->SetDisplayText("+");
    Image* cover = MakeImage("Cover", card, UiArt::Panel(Color{0.30f, 0.27f, 0.18f, 1}, Color{0.16f, 0.13f, 0.08f, 1}, kGold, 36, 6), {280, 300});
    cover->gameObject()->SetActive(false);
    button->buttonCover = cover->gameObject();
    // The icon sits in its own rect so that the idle portrait is attached to that rect and not to
    // the card, which carries the button and the view.
    RectTransform* rig = MakeRect("Portrait", card, {250, 270}, {0, 0});
    Image* icon = MakeImage("Icon", rig, nullptr, {250, 270});
    icon->preserveAspect = true;
    AddHeroIdlePortrait(rig->gameObject(), icon);
    auto* view = card->gameObject()->AddComponent<Popups::OutGameHeroPartySlotView>();
    view->_button = button;
    view->_heroIconImage = icon;
    return view;
}

// Builds the stage selector: a card between two arrow buttons. With positions taken as centres,
// the card reaches 330 to each side and an arrow at 420 starts at 355, leaving a gap of 25. The
// view receives its run start button later, in BuildLobbyScene.
OutGameStageSelectView* StageCard(Transform* parent, Vector2 at) {
    RectTransform* root = MakeRect("StageSelect", parent, {1000, 330}, at);
    auto* view = root->gameObject()->AddComponent<OutGameStageSelectView>();
    RectTransform* card = MakeRect("StageCard", root, {660, 320});
    Image* face = card->gameObject()->AddComponent<Image>();
    face->SetSprite(UiArt::Panel(Color{0.24f, 0.28f, 0.44f, 1}, Color{0.11f, 0.13f, 0.22f, 1}, kGold, 40, 5));
    face->type = Image::Type::Sliced;
    auto* gray = card->gameObject()->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    // Face and icon both join the gray list, so frame and picture turn gray together; another
    // image on the card needs its own entry.
    gray->spriteImages.emplace_back(face);
    auto* cardButton = card->gameObject()->AddComponent<UIButton>();
    Image* icon = MakeImage("Icon", card, nullptr, {200, 200}, {-200, 10});
    icon->preserveAspect = true;
    gray->spriteImages.emplace_back(icon);
    BaseTextFont* number = MakeLabel("Text_StageNumber", card, 34, kGold, {380, 50}, {110, 80});
    // The name keeps clear of the picture and wraps a long name to a second line.
    BaseTextFont* name = MakeLabel("Text_StageName", card, 44, kCream, {370, 120}, {115, -10});
    name->GetComponent<engine::Text>()->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    Image* cover = MakeImage("Cover", card, UiArt::Panel(Color{0.02f, 0.02f, 0.05f, 0.45f}, Color{0.02f, 0.02f, 0.05f, 0.45f},
                                                         Color{0.02f, 0.02f, 0.05f, 0.0f}, 40, 1),
                             {660, 320});
    // The lock mark stands over the stage's picture, leaving its name readable.
    MakeLabel("Text_Lock", cover->transform(), 110, Color{0.80f, 0.82f, 0.92f, 0.9f}, {200, 200}, {-200, 10})->SetDisplayText("×");
    cover->gameObject()->SetActive(false);
    cardButton->buttonCover = cover->gameObject();
    UIButton* prev = MakeAppButton("Button_Prev", root, {130, 200}, {-420, 0}, Color{0.42f, 0.46f, 0.66f, 1}, Color{0.22f, 0.24f, 0.38f, 1}, "", 80);
    prev->textButton->SetDisplayText("<");
    UIButton* next = MakeAppButton("Button_Next", root, {130, 200}, {420, 0}, Color{0.42f, 0.46f, 0.66f, 1}, Color{0.22f, 0.24f, 0.38f, 1}, "", 80);
    next->textButton->SetDisplayText(">");
    view->_iconImage = icon;
    view->_stageNameText = name;
    view->_stageNumberText = number;
    view->_stageButton = cardButton;
    view->_prevButton = prev;
    view->_nextButton = next;
    return view;
}

void BuildLobbyScene() {
    // The scope lasts until the function returns, so the top bar instantiated at the end is
    // covered too. Ending it earlier would let components wake with references still unset.
    World::BuildScope scope;  // wire every reference before anything wakes
    const ScreenCanvases canvases = BuildScreenScaffold(Color{0.07f, 0.08f, 0.15f, 1.0f});
    // The profile popup reads the profile through its manager, which lives from the first visit on.
    DRUV::Profile::UserProfileManager::EnsureInstance();

    Transform* root = canvases.screen->transform();
    MakeImage("Glow", root, UiArt::Glow(Color{0.55f, 0.62f, 1.0f, 0.25f}), {1300, 900}, {0, 40});

    GameObject* lobby = GameObject::Create("OutGame");
    lobby->AddComponent<OutGameManager>();
    auto* shell = lobby->AddComponent<OutGame_CommonUIManager>();
    lobby->AddComponent<OutGameReviewEntry>();

    // The side buttons under the top bar.
    // The side buttons under the top bar, in a row centred by its layout: another button is one
    // more line here.
    RectTransform* side = MakeRect("SideButtons", root, {1040, 120}, {0, 690});
    auto* row = side->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Five buttons of 190 with four gaps of 18 take 1022 of the row's 1040 units.
    row->SetSpacing(18);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->LeaveChildSizesAlone();
    shell->settingButton = SideButton(side, "Button_Setting", "UI_Text_Settings");
    shell->profileButton = SideButton(side, "Button_Profile", "UI_Text_Profile");
    shell->rankingButton = SideButton(side, "Button_Ranking", "UI_Text_Ranking");
    shell->mailButton = SideButton(side, "Button_Mail", "UI_Text_Mail");
    shell->missionButton = SideButton(side, "Button_Mission", "UI_Text_Missions");
    // The row object is listed and not the five buttons, so switching it covers its children,
    // including ones added later.
    shell->_deactivateWhileAnyMainPopupOpen.emplace_back(side->gameObject());
    shell->redDots.Add(shell->mailButton.get(), &OutGame_CommonUIManager::HasUnreadMail);
    shell->redDots.Add(shell->missionButton.get(), &OutGame_CommonUIManager::HasClaimableMainMission);

    shell->_stageSelectView = StageCard(root, {0, 420});

    // The party.
    RectTransform* partyRoot = MakeRect("Party", root, {1040, 420}, {0, -30});
    auto* party = partyRoot->gameObject()->AddComponent<Popups::OutGameCommonPartyHeroSlotsView>();
    for (int i = 0; i < 3; ++i) {
        GameObject* pedestal = nullptr;
        // Slots stand at x -320, 0 and 320, the middle one raised to y 90 against -40 for the
        // outer two, which gives the triangle its height of 130.
        party->_partySlots[static_cast<size_t>(i)] = LobbyPartySlot(partyRoot, i, {-320.0f + 320.0f * i, i == 1 ? 90.0f : -40.0f}, pedestal);
        party->_partySlotParentObjects[static_cast<size_t>(i)] = pedestal;
    }
    shell->_commonPartyHeroSlots = party;
    // The party triangle joins the three slots' centres behind them.
    auto* triangle = partyRoot->gameObject()->AddComponent<Visual::OutGamePartyLinkTriangleLinesView>();
    triangle->SetAnchors(AsRect(party->_partySlots[0]->gameObject()), AsRect(party->_partySlots[1]->gameObject()),
                         AsRect(party->_partySlots[2]->gameObject()));

    shell->startInGameButton = MakeAppButton("Button_StartInGame", root, {620, 190}, {0, -440}, Color{0.98f, 0.72f, 0.30f, 1},
                                             Color{0.80f, 0.42f, 0.14f, 1}, "UI_Text_Start", 72);
    // The stage view was made before the start button, so this reference can be set just from here
    // on.
    if (auto* stages = shell->_stageSelectView.get()) stages->_runStartButton = shell->startInGameButton;

    // The main tabs.
    RectTransform* tabs = MakeRect("MainTabs", root, {1060, 170}, {0, -835});
    MakeImage("Back", tabs, UiArt::Panel(Color{0.10f, 0.12f, 0.20f, 0.95f}, Color{0.05f, 0.06f, 0.10f, 0.95f}, kRim, 30, 3), {1060, 170});
    shell->shopMainButton = TabButton(tabs, "Button_ShopMain", "UI_Text_Shop", {-345, 0});
    shell->heroMainButton = TabButton(tabs, "Button_HeroMain", "UI_Text_Heroes", {0, 0});
    shell->relicMainButton = TabButton(tabs, "Button_RelicMain", "UI_Text_Relics", {345, 0});
    shell->redDots.Add(shell->shopMainButton.get(), &Tavek_Data::GameDatabaseHelper::HasClaimableShopFreeCurrency);

    Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, canvases.front->transform());
}

}  // namespace

// The HasScene check lets this be called repeatedly: the first registration stays.
void RegisterLobbyScene() {
    if (!SceneManager::HasScene(LobbySceneName)) SceneManager::RegisterScene(LobbySceneName, BuildLobbyScene);
}

}  // namespace Game::OutGame
