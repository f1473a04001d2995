/*
 * Connects the run's settings and speed buttons to the game: one opens a popup that pauses the
 * run, the other switches between two time scales. Phase events are held from OnEnable to
 * OnDisable, button handlers from Start to OnDestroy. Leaving the battle phase drops the speed
 * back to normal. The fast flag is shared by these paths, and RefreshSpeedButton redraws the
 * button from it and from the pause state, so it must follow every change to either.
 */
#include "game/run/InGame_CommonUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/CommonPreset.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/uikit/IInGameSettingPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UI_TutorialPopup.h"

namespace Game::InGame {

// Fills only references that are still empty, so ones assigned beforehand win. It can therefore
// run again at any time.
void InGame_CommonUIManager::ResolveReferences() {
    if (!speedButtonRoot) {
        if (DRUV_UI::UIButton* button = speedButton.get()) speedButtonRoot = button->gameObject();
    }
    if (!phaseController) phaseController = InGamePhaseController::FindInScene();
}

void InGame_CommonUIManager::Awake() { ResolveReferences(); }

void InGame_CommonUIManager::Start() {
    // The handler is removed from the button it was added to, which may differ from the current
    // one if the field was reassigned. Running Start twice thus leaves a single handler.
    if (DRUV_UI::UIButton* button = _boundSettingButton.get()) button->onClick.Remove(_settingToken);
    _boundSettingButton = settingButton;
    if (DRUV_UI::UIButton* button = settingButton.get()) _settingToken = button->onClick.Add(this, [this] { OpenSettingPopup(); });
    if (DRUV_UI::UIButton* button = _boundSpeedButton.get()) button->onClick.Remove(_speedToken);
    _boundSpeedButton = speedButton;
    if (DRUV_UI::UIButton* button = speedButton.get()) _speedToken = button->onClick.Add(this, [this] { ToggleSpeed(); });
    // Set before the refresh, which shows the button's root only once this flag is true.
    isInitialized = true;
    RefreshSpeedButton();
    TryOpenTutorialPopupIfNeeded();
}

void InGame_CommonUIManager::OnEnable() {
    // Tries again here because the controller may not have existed at Awake. Without one, no phase
    // events arrive until a later enable finds it.
    ResolveReferences();
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    _subscribedPhase = phaseController;
    if (InGamePhaseController* phase = phaseController.get()) {
        _phaseToken = phase->OnPhaseChanged.Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
}

void InGame_CommonUIManager::OnDisable() {
    if (InGamePhaseController* phase = _subscribedPhase.get()) phase->OnPhaseChanged.Remove(_phaseToken);
    _subscribedPhase.reset();
    _phaseToken = 0;
}

void InGame_CommonUIManager::OnDestroy() {
    if (DRUV_UI::UIButton* button = _boundSettingButton.get()) button->onClick.Remove(_settingToken);
    _boundSettingButton.reset();
    if (DRUV_UI::UIButton* button = _boundSpeedButton.get()) button->onClick.Remove(_speedToken);
    _boundSpeedButton.reset();
}

void InGame_CommonUIManager::OpenSettingPopup() {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    InGameManager* root = InGameManager::Instance();
    // A pause that is not the popup's own (the result's) must not end when the popup closes.
    if (root && root->IsGamePaused()) return;
    // Read before the run is paused, so the popup receives the scale the run was playing at.
    const float previousTimeScale = engine::Time::timeScale();
    // The close callback can outlive this component, so it holds a Ref and does nothing once the
    // component is gone.
    engine::Ref<InGame_CommonUIManager> self(this);
    DRUV_UI::IInGameSettingPopup* popup = popups->OpenPopup<DRUV_UI::IInGameSettingPopup>(
        DRUV_UI::IInGameSettingPopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, SettingPopupTemplate),
        true, [self] {
            if (InGame_CommonUIManager* ui = self.get()) ui->RefreshSpeedButton();
        });
    if (!popup) return;
    // The pause popup covers the board: a soul or item tooltip left open would wait behind it.
    SoulBoard::SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
    // Without a run manager the popup still opens, but there is nothing to pause.
    if (!root) return;
    root->PauseGame();
    popup->SetPreviousTimeScale(previousTimeScale);
    RefreshSpeedButton();
}

void InGame_CommonUIManager::TryOpenTutorialPopupIfNeeded() {
    if (Tavek_Data::GameDatabaseHelper::IsTutorialCompleted()) return;
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) {
        engine::Log::Warning("[InGame_CommonUIManager] PopupManager가 없어 튜토리얼 팝업을 열 수 없습니다.");
        return;
    }
    popups->OpenPopup<DRUV_UI::UI_TutorialPopup>(TutorialPopupName,
                                                 DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, TutorialPopupTemplate));
}

void InGame_CommonUIManager::ToggleSpeed() {
    InGameManager* root = InGameManager::Instance();
    // Ignoring the press before the flag flips keeps the flag and the time scale in step.
    if (!root || root->IsGamePaused()) return;
    isFastSpeed = !isFastSpeed;
    root->SetTimeScale(isFastSpeed ? fastSpeed : normalSpeed);
    RefreshSpeedButton();
}

void InGame_CommonUIManager::ResetSpeed() {
    isFastSpeed = false;
    // Also while paused (the result may have paused the run before this listener ran): the
    // scale the resume restores becomes the normal speed, so x2 does not come back after a revive.
    if (InGameManager* root = InGameManager::Instance()) root->SetTimeScale(normalSpeed);
    RefreshSpeedButton();
}

void InGame_CommonUIManager::HandlePhaseChanged(InGamePhase previous, InGamePhase next) {
    // Only leaving Battle resets the speed; entering it, or moving between other phases, keeps the
    // flag and just redraws the button.
    if (previous == InGamePhase::Battle && next != InGamePhase::Battle) {
        ResetSpeed();
    } else {
        RefreshSpeedButton();
    }
}

void InGame_CommonUIManager::RefreshSpeedButton() {
    // Brings a hidden root back but never hides it; before Start has run, it is left as it is.
    if (engine::GameObject* root = speedButtonRoot.get(); root && isInitialized && !root->activeSelf()) root->SetActive(true);
    DRUV_UI::UIButton* button = speedButton.get();
    if (!button) return;
    InGameManager* manager = InGameManager::Instance();
    // With no manager the button is disabled as well, matching ToggleSpeed, which would ignore the
    // press.
    button->SetInteractable(manager && !manager->IsGamePaused());
    button->SetSelected(isFastSpeed);
    button->SetText(isFastSpeed ? "x2" : "x1");
}

}  // namespace Game::InGame
