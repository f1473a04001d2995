#include "game/soulboard/view/InGameSoulBoardUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/uikit/UIButton.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"

namespace Game::InGame::SoulBoard {

void InGameSoulBoardUIManager::Awake() { EnsureReferences(); }

void InGameSoulBoardUIManager::EnsureReferences() {
    if (!_boardCompositionLockButtonRoot && _boardCompositionLockButton) _boardCompositionLockButtonRoot = _boardCompositionLockButton->gameObject();
    if (!_boardRuntime) _boardRuntime = engine::World::FindFirstObjectByType<SoulBoardRuntime>(true);
    if (!_phaseController) _phaseController = Core::IInGamePhaseSource::FindInScene();
}

void InGameSoulBoardUIManager::OnEnable() {
    EnsureReferences();
    Unsubscribe();
    if (SoulBoardRuntime* runtime = _boardRuntime.get()) {
        _lockToken = runtime->OnBoardCompositionLockChanged.Add(this, [this] { RefreshBoardCompositionLockButtonState(); });
        _subscribedRuntime = runtime;
    }
    if (Core::IInGamePhaseSource* phase = _phaseController.get()) {
        _phaseToken = phase->PhaseChanged().Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
        _subscribedPhase = phase;
    }
    RefreshBoardCompositionLockButtonState();
}

void InGameSoulBoardUIManager::Start() {
    BindButtons();
    _isInitialized = true;
    RefreshBoardCompositionLockButtonState();
}

void InGameSoulBoardUIManager::OnDisable() { Unsubscribe(); }

void InGameSoulBoardUIManager::OnDestroy() {
    Unsubscribe();
    UnbindButtons();
}

void InGameSoulBoardUIManager::Unsubscribe() {
    if (SoulBoardRuntime* runtime = _subscribedRuntime.get()) runtime->OnBoardCompositionLockChanged.Remove(_lockToken);
    _subscribedRuntime.reset();
    if (Core::IInGamePhaseSource* phase = _subscribedPhase.get()) phase->PhaseChanged().Remove(_phaseToken);
    _subscribedPhase.reset();
}

void InGameSoulBoardUIManager::BindButtons() {
    UnbindButtons();
    if (DRUV_UI::UIButton* button = _ownedSoulInventoryButton.get()) {
        _ownedClickToken = button->onClick.Add(this, [this] { HandleOwnedSoulInventoryClicked(); });
        _boundOwnedButton = button;
    }
    if (DRUV_UI::UIButton* button = _boardCompositionLockButton.get()) {
        _lockClickToken = button->onClick.Add(this, [this] { HandleLockToggleClicked(); });
        _boundLockButton = button;
    }
}

void InGameSoulBoardUIManager::UnbindButtons() {
    if (DRUV_UI::UIButton* button = _boundOwnedButton.get()) button->onClick.Remove(_ownedClickToken);
    if (DRUV_UI::UIButton* button = _boundLockButton.get()) button->onClick.Remove(_lockClickToken);
    _boundOwnedButton.reset();
    _boundLockButton.reset();
}

void InGameSoulBoardUIManager::RefreshBoardCompositionLockButtonState() {
    if (engine::GameObject* root = _boardCompositionLockButtonRoot.get())
        if (_isInitialized && !root->activeSelf()) root->SetActive(true);
    SoulBoardRuntime* runtime = _boardRuntime.get();
    _lockButtonSelected = runtime && runtime->IsBoardCompositionLocked();
    if (DRUV_UI::UIButton* button = _boardCompositionLockButton.get()) {
        button->SetInteractable(true);
        button->SetSelected(_lockButtonSelected);
    }
}

void InGameSoulBoardUIManager::HandleOwnedSoulInventoryClicked() {
    if (!_boardRuntime) {
        engine::Log::Warning("[InGameSoulBoardUIManager] SoulBoardRuntime이 없어 팝업을 열 수 없습니다.");
        return;
    }
    Ingame_OwnedSoulInventoryPopup::OpenFromResources(_boardRuntime.get(), nullptr);
}

void InGameSoulBoardUIManager::HandleLockToggleClicked() {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    if (runtime && runtime->Session()) runtime->Session()->ToggleBoardCompositionLock();
    RefreshBoardCompositionLockButtonState();
}

void InGameSoulBoardUIManager::HandlePhaseChanged(InGamePhase, InGamePhase next) {
    if (next == InGamePhase::Edit) RestoreOutgoingLinksForEditPhase();
}

void InGameSoulBoardUIManager::RestoreOutgoingLinksForEditPhase() {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    SoulBoardGrid* grid = runtime ? runtime->Grid() : nullptr;
    if (!grid) return;
    grid->RestoreOutgoingLinksForEdit();
    BoardTopologyMutationCoordinator::RefreshVisual(grid);
}

}  // namespace Game::InGame::SoulBoard
