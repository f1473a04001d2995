#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/outgame/OutGameMainPopupFlow.h"
#include "game/uikit/ILobbyShopOpener.h"
#include "game/uikit/RedDotList.h"

namespace engine {
class GameObject;
}
namespace DRUV_UI {
class TopResourceProfile;
class UIButton;
}  // namespace DRUV_UI

namespace Game::OutGame {

namespace Popups {
class OutGameCommonPartyHeroSlotsView;
}
class OutGameStageSelectView;

// The lobby's screen controller: tab and side buttons, the one-main-popup flow, red dots, the
// party display, the stage selector and the run start.
class OutGame_CommonUIManager : public engine::Component, public DRUV_UI::ILobbyShopOpener {
public:
    engine::Ref<DRUV_UI::UIButton> shopMainButton;
    engine::Ref<DRUV_UI::UIButton> heroMainButton;
    engine::Ref<DRUV_UI::UIButton> relicMainButton;
    engine::Ref<DRUV_UI::UIButton> startInGameButton;
    std::vector<engine::Ref<engine::GameObject>> _deactivateWhileAnyMainPopupOpen;
    engine::Ref<DRUV_UI::UIButton> settingButton;
    engine::Ref<DRUV_UI::UIButton> profileButton;
    engine::Ref<DRUV_UI::UIButton> rankingButton;
    engine::Ref<DRUV_UI::UIButton> mailButton;
    engine::Ref<DRUV_UI::UIButton> missionButton;
    engine::Ref<DRUV_UI::TopResourceProfile> _topResourceProfile;
    engine::Ref<Popups::OutGameCommonPartyHeroSlotsView> _commonPartyHeroSlots;
    engine::Ref<OutGameStageSelectView> _stageSelectView;

    OutGameMainPopupFlow& MainPopupFlow() { return *_mainPopupFlow; }

    void OpenShopMainPopup() override { _mainPopupFlow->OpenShopMainPopup(); }
    void OpenHeroMainPopup() { _mainPopupFlow->OpenHeroMainPopup(); }
    void OpenRelicMainPopup() { _mainPopupFlow->OpenRelicMainPopup(); }
    void OpenSettingPopup() { OpenSidePopup("UI_Setting_Default"); }
    void OpenProfilePopup() { OpenSidePopup("UI_Profile"); }
    void OpenRankingPopup() { OpenSidePopup("UI_Ranking"); }
    void OpenMailPopup() { OpenSidePopup("UI_Mail"); }
    void OpenMissionPopup() { OpenSidePopup("UI_Mission"); }

    // The lobby's red dots, each registered once with its button (the scene builder does);
    // refreshed together when the lobby starts or shows again, after every save of the player
    // data and whenever a popup closes.
    DRUV_UI::RedDotList redDots;
    void UpdateRedDots();
    void RefreshCommonPartyHeroSlots();
    void RefreshStageSelect();
    void InitializeStageSelect();
    static bool HasUnreadMail();
    static bool HasClaimableMainMission();

    // The selector's selected stage id; none without a selector or a selection.
    const std::string* SelectedMainStageStringId() const;
    void StartInGame();
    static bool HasAnyPartyHeroAssigned();
    bool IsSelectedMainStageUnlockedForPlay() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenSidePopup(const char* key);
    void OnMainPopupPresenceChanged();
    // The hidden-while-open objects and the selected look of the three main tabs.
    void ApplyMainPopupPresenceVisuals();
    void RefreshTopResourceProfile();
    void WireButtons();
    void ShowToast(const char* key);

    std::unique_ptr<OutGameMainPopupFlow> _mainPopupFlow = std::make_unique<OutGameMainPopupFlow>();
    engine::Event<>::Token _presenceToken = 0;
    engine::Event<>::Token _savedToken = 0;
    engine::Event<>::Token _popupClosedToken = 0;
    // A predicate may itself save (the shop's check saves its daily counters): no refresh inside a
    // refresh.
    bool _refreshingRedDots = false;
};

}  // namespace Game::OutGame
