#include "game/run/InGame_CommonUIManager.h"

#include "engine/core/GameObject.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

void InGame_CommonUIManager::ResolveReferences() {
    if (!speedButtonRoot) {
        if (DRUV_UI::UIButton* button = speedButton.get()) speedButtonRoot = button->gameObject();
    }
    if (!phaseController) phaseController = InGamePhaseController::FindInScene();
}

void InGame_CommonUIManager::Awake() { ResolveReferences(); }

void InGame_CommonUIManager::Start() {
    if (DRUV_UI::UIButton* button = _boundSpeedButton.get()) button->onClick.Remove(_speedToken);
    _boundSpeedButton = speedButton;
    if (DRUV_UI::UIButton* button = speedButton.get()) _speedToken = button->onClick.Add(this, [this] { ToggleSpeed(); });
    isInitialized = true;
    RefreshSpeedButton();
}

void InGame_CommonUIManager::OnEnable() {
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
    if (DRUV_UI::UIButton* button = _boundSpeedButton.get()) button->onClick.Remove(_speedToken);
    _boundSpeedButton.reset();
}

void InGame_CommonUIManager::ToggleSpeed() {
    InGameManager* root = InGameManager::Instance();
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
    if (previous == InGamePhase::Battle && next != InGamePhase::Battle) {
        ResetSpeed();
    } else {
        RefreshSpeedButton();
    }
}

void InGame_CommonUIManager::RefreshSpeedButton() {
    if (engine::GameObject* root = speedButtonRoot.get(); root && isInitialized && !root->activeSelf()) root->SetActive(true);
    DRUV_UI::UIButton* button = speedButton.get();
    if (!button) return;
    InGameManager* manager = InGameManager::Instance();
    button->SetInteractable(manager && !manager->IsGamePaused());
    button->SetSelected(isFastSpeed);
    button->SetText(isFastSpeed ? "x2" : "x1");
}

}  // namespace Game::InGame
