#include "game/online/OnlineTemplates.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BaseTextFont.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/OnlineUi.h"
#include "game/online/VersionCheckPopup.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"

namespace Game::Online {

using namespace engine;
using namespace OnlineUi;

namespace {

const Color kGreenTop{0.42f, 0.80f, 0.40f, 1};
const Color kGreenBottom{0.18f, 0.54f, 0.26f, 1};
const Color kGreyTop{0.50f, 0.54f, 0.64f, 1};
const Color kGreyBottom{0.28f, 0.30f, 0.38f, 1};

GameObject* BuildNetworkPopup(Transform* parent) {
    Frame f = MakePopupFrame("UI_Title_Network", parent, {900, 720}, "UI_Text_Network_Error", false);
    f.title->translationKey = "UI_Text_Network_Error";
    // The ribbon holds a long sentence here: smaller type.
    f.title->gameObject()->GetComponent<Text>()->fontSize = 42;
    MakeImage("Inset", f.body, InsetSprite(), {780, 300}, {0, 40});
    MakeImage("Icon", f.body, DRUV_UI::UiArt::Glow(Color{1.0f, 0.45f, 0.35f, 0.9f}), {200, 200}, {0, 90});
    MakeLabel("Text_Desc", f.body, 40, kCream, {720, 120}, {0, -50}, TextAnchor::MiddleCenter, "Title_Loading_01");
    GameObject* indicator = MakeLabel("Indicator", f.body, 40, kGold, {720, 70}, {0, -140}, TextAnchor::MiddleCenter,
                                      "Common_Loading")
                                ->gameObject();
    indicator->SetActive(false);
    auto* retry = MakeButton("Button_Retry", f.body, {340, 130}, {-190, -260}, kGreenTop, kGreenBottom, "UI_Text_Retry", 46);
    auto* quit = MakeButton("Button_Quit", f.body, {340, 130}, {190, -260}, kGreyTop, kGreyBottom, "UI_Text_Quit", 46);
    auto* popup = f.root->AddComponent<Game::Network::NetworkCheckPopup>();
    WirePopup(popup, f);
    popup->retryButton = retry;
    popup->quitButton = quit;
    popup->indicatorObject = indicator;
    return f.root;
}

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

}  // namespace

void OnlineTemplates::Register() {
    Resources::RegisterTemplate(NetworkPopupPath, BuildNetworkPopup);
    Resources::RegisterTemplate(UpdatePopupPath, BuildUpdatePopup);
}

}  // namespace Game::Online
