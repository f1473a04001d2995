/*
 * Keeps the lobby's shared elements in step with popups, player data and the stage selection, and
 * decides whether a run may start. Start subscribes to three events, initializes the party and
 * stage views and wires the buttons; from then on control arrives through those callbacks, and
 * through OnEnable when the screen shows again. Both routes end in small refresh methods that skip
 * empty references, so a scene may leave parts of the lobby unassigned. The event tokens are
 * shared state: OnDestroy must remove everything Start added.
 */
#include "game/outgame/OutGame_CommonUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/CommonPreset.h"
#include "game/outgame/OutGameCommonPartyHeroSlotsView.h"
#include "game/outgame/OutGameManager.h"
#include "game/outgame/OutGameStageSelectView.h"
#include "game/online/MailManager.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIPopupBase.h"

namespace Game::OutGame {

using engine::StringUtil;
using Tavek_Data::GameDatabaseHelper;

void OutGame_CommonUIManager::Awake() { _mainPopupFlow->SetOwner(this); }

void OutGame_CommonUIManager::OnEnable() {
    UpdateRedDots();
    RefreshCommonPartyHeroSlots();
    RefreshStageSelect();
    ApplyMainPopupPresenceVisuals();
    RefreshTopResourceProfile();
}

// Reads the popup state afresh instead of tracking opens and closes, so repeated calls give the
// same result. With no PopupManager, all three tabs fall back to unselected.
void OutGame_CommonUIManager::ApplyMainPopupPresenceVisuals() {
    const bool anyOpen = OutGameMainPopupFlow::IsAnyMainPopupOpen();
    for (const auto& ref : _deactivateWhileAnyMainPopupOpen)
        if (engine::GameObject* object = ref.get()) object->SetActive(!anyOpen);
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    const auto select = [popups](const engine::Ref<DRUV_UI::UIButton>& button, const char* key) {
        if (DRUV_UI::UIButton* b = button.get()) b->SetSelected(popups && popups->IsPopupOpen(key));
    };
    select(shopMainButton, OutGameMainPopupFlow::ShopMainPopupKey);
    select(heroMainButton, OutGameMainPopupFlow::HeroMainPopupKey);
    select(relicMainButton, OutGameMainPopupFlow::RelicMainPopupKey);
}

void OutGame_CommonUIManager::Start() {
    _presenceToken = _mainPopupFlow->MainPopupPresenceChanged.Add(this, [this] { OnMainPopupPresenceChanged(); });
    _savedToken = GameDatabaseHelper::OnDataSaved.Add(this, [this] { UpdateRedDots(); });
    _popupClosedToken = DRUV_UI::UIPopupBase::OnAnyPopupClosed.Add(this, [this] { UpdateRedDots(); });
    if (auto* party = _commonPartyHeroSlots.get()) {
        // The callback can run long after Start, so it holds a Ref and looks the lobby up again
        // instead of relying on a raw pointer that might no longer be valid.
        const engine::Ref<OutGame_CommonUIManager> self(this);
        party->Initialize([self] {
            if (OutGame_CommonUIManager* shell = self.get()) shell->OpenHeroMainPopup();
        });
    }
    InitializeStageSelect();
    // Called directly once, because a popup opened before the subscription above raised no call
    // here.
    OnMainPopupPresenceChanged();
    WireButtons();
    UpdateRedDots();
    RefreshTopResourceProfile();
}

void OutGame_CommonUIManager::OnDestroy() {
    _mainPopupFlow->MainPopupPresenceChanged.Remove(_presenceToken);
    GameDatabaseHelper::OnDataSaved.Remove(_savedToken);
    DRUV_UI::UIPopupBase::OnAnyPopupClosed.Remove(_popupClosedToken);
}

void OutGame_CommonUIManager::WireButtons() {
    // Takes a member function pointer so one helper serves every button. Listeners are added
    // without a check for earlier ones, so this belongs in Start and not in OnEnable.
    const auto wire = [this](const engine::Ref<DRUV_UI::UIButton>& button, void (OutGame_CommonUIManager::*action)()) {
        if (DRUV_UI::UIButton* b = button.get()) b->onClick.Add(this, [this, action] { (this->*action)(); });
    };
    wire(settingButton, &OutGame_CommonUIManager::OpenSettingPopup);
    wire(profileButton, &OutGame_CommonUIManager::OpenProfilePopup);
    wire(rankingButton, &OutGame_CommonUIManager::OpenRankingPopup);
    wire(mailButton, &OutGame_CommonUIManager::OpenMailPopup);
    wire(missionButton, &OutGame_CommonUIManager::OpenMissionPopup);
    wire(shopMainButton, &OutGame_CommonUIManager::OpenShopMainPopup);
    wire(heroMainButton, &OutGame_CommonUIManager::OpenHeroMainPopup);
    wire(relicMainButton, &OutGame_CommonUIManager::OpenRelicMainPopup);
    wire(startInGameButton, &OutGame_CommonUIManager::StartInGame);
}

void OutGame_CommonUIManager::OpenSidePopup(const char* key) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    // The key does double duty: it names the popup to the manager and fills the path pattern, so
    // the two names must stay the same.
    popups->OpenPopup<DRUV_UI::UIPopupBase>(key, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, key), true, nullptr,
                                            false);
}

void OutGame_CommonUIManager::OnMainPopupPresenceChanged() {
    ApplyMainPopupPresenceVisuals();
    RefreshCommonPartyHeroSlots();
    if (!OutGameMainPopupFlow::IsAnyMainPopupOpen()) {
        UpdateRedDots();
        RefreshTopResourceProfile();
    }
}

void OutGame_CommonUIManager::UpdateRedDots() {
    // A save made by a predicate during Refresh raises OnDataSaved, which leads back here through
    // the subscription from Start. The flag makes that inner call return at once, so the refresh
    // cannot recurse.
    if (_refreshingRedDots) return;
    _refreshingRedDots = true;
    redDots.Refresh();
    _refreshingRedDots = false;
}

bool OutGame_CommonUIManager::HasUnreadMail() {
    const Game::Mail::MailManager* mail = Game::Mail::MailManager::Instance();
    return mail && mail->GetUnreadMailCount() > 0;
}

bool OutGame_CommonUIManager::HasClaimableMainMission() {
    Game::Mission::MissionManager* missions = Game::Mission::MissionManager::Instance();
    return missions && missions->HasClaimableMainMission();
}

void OutGame_CommonUIManager::RefreshTopResourceProfile() {
    if (!_topResourceProfile) _topResourceProfile = engine::World::FindFirstObjectByType<DRUV_UI::TopResourceProfile>();
    if (DRUV_UI::TopResourceProfile* profile = _topResourceProfile.get()) profile->UpdateProfile();
}

void OutGame_CommonUIManager::RefreshCommonPartyHeroSlots() {
    if (auto* party = _commonPartyHeroSlots.get()) party->Refresh();
}

void OutGame_CommonUIManager::RefreshStageSelect() {
    if (auto* stages = _stageSelectView.get()) stages->Refresh();
}

void OutGame_CommonUIManager::InitializeStageSelect() {
    if (auto* stages = _stageSelectView.get()) stages->Initialize();
}

// The pointer is borrowed from the stage view, so use it at once rather than keeping it across a
// refresh.
const std::string* OutGame_CommonUIManager::SelectedMainStageStringId() const {
    const OutGameStageSelectView* stages = _stageSelectView.get();
    return stages ? stages->SelectedStringId() : nullptr;
}

bool OutGame_CommonUIManager::HasAnyPartyHeroAssigned() {
    // One filled slot is enough; an id made only of spaces counts as an empty slot.
    for (int i = 0; i < GameDatabaseHelper::OutGamePartySlotCount; ++i)
        if (!StringUtil::IsNullOrWhiteSpace(GameDatabaseHelper::GetOutGamePartyHeroStringId(i))) return true;
    return false;
}

bool OutGame_CommonUIManager::IsSelectedMainStageUnlockedForPlay() const {
    const OutGameStageSelectView* stages = _stageSelectView.get();
    // False without a stage view, so StartInGame then answers with the locked-stage toast.
    return stages && stages->IsUnlockedAt(stages->SelectedIndex());
}

void OutGame_CommonUIManager::ShowToast(const char* key) {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

// The checks stop at the first failure, so a player with neither a hero nor an unlocked stage sees
// just the hero toast. Nothing is saved until both pass, so a refused press does not count as a
// play.
void OutGame_CommonUIManager::StartInGame() {
    OutGameManager* manager = OutGameManager::Instance();
    if (!manager) return;
    if (!HasAnyPartyHeroAssigned()) {
        ShowToast("Outgame_Toast_MinHeroRequired");
        return;
    }
    if (!IsSelectedMainStageUnlockedForPlay()) {
        ShowToast("Toast_Common_StageUnlook");
        return;
    }
    if (const std::string* stage = SelectedMainStageStringId(); stage && !StringUtil::IsNullOrWhiteSpace(*stage))
        GameDatabaseHelper::SetLastEnteredMainStageStringId(*stage);
    // The stage id and the play count are written before the session data is built and the scene
    // changes, so anything reading the player data from there on sees the new values.
    GameDatabaseHelper::IncrementPlayCount();
    manager->GoToInGame(OutGameManager::InGameSceneName, manager->BuildCurrentSessionBootstrap());
}

}  // namespace Game::OutGame
