/*
 * Keeps the battle button, the wave number text and the battle state animation in step with the
 * current run phase. Enabling, starting, a phase change and a refused battle start all lead to
 * RefreshBattleButtonState, which reads the phase afresh instead of relying on the event's
 * arguments. The wave number is also polled in LateUpdate, since it can change without a phase
 * change. Until Start sets _isInitialized, refreshes leave the button root and the animation
 * alone.
 */
#include "game/presentation/hud/InGameBattleUIManager.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/data/BaseTextFont.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame::Battle {

// Fills only the references that are still empty, so assigned ones are kept and repeated calls do
// no new search. A lookup may still find nothing, so callers check for null.
void InGameBattleUIManager::EnsureReferences() {
    if (!_battleSessionHost) _battleSessionHost = engine::World::FindFirstObjectByType<InGameBattleSessionHost>();
    if (!_phaseController) _phaseController = Core::IInGamePhaseSource::FindInScene();
    if (!_battleButtonRoot) {
        if (DRUV_UI::UIButton* button = _battleButton.get()) _battleButtonRoot = button->gameObject();
    }
}

InGamePhase InGameBattleUIManager::CurrentPhase() const {
    Core::IInGamePhaseSource* phase = _phaseController.get();
    return phase ? phase->CurrentPhase() : InGamePhase::None;
}

void InGameBattleUIManager::Awake() {
    EnsureReferences();
    if (engine::AnimationPlayer* animator = _battleStateUIAnimator.get()) animator->gameObject()->SetActive(true);
}

void InGameBattleUIManager::Start() {
    BindBattleButton();
    // Must be set before the refresh below, or the button root and animation steps would return
    // early.
    _isInitialized = true;
    RefreshBattleButtonState();
}

void InGameBattleUIManager::OnEnable() {
    EnsureReferences();
    // Removes the handler from the source that issued the token, which may no longer be the one in
    // _phaseController.
    if (Core::IInGamePhaseSource* phase = _subscribedPhase.get()) phase->PhaseChanged().Remove(_phaseToken);
    _subscribedPhase.reset();
    if (Core::IInGamePhaseSource* phase = _phaseController.get()) {
        _subscribedPhase = phase;
        _phaseToken = phase->PhaseChanged().Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
    }
    // Picks up a phase that changed while this component was disabled and unsubscribed.
    RefreshBattleButtonState();
}

void InGameBattleUIManager::OnDisable() {
    if (Core::IInGamePhaseSource* phase = _subscribedPhase.get()) phase->PhaseChanged().Remove(_phaseToken);
    _subscribedPhase.reset();
    _phaseToken = 0;
}

// The click binding lasts from Start to destruction, while the phase subscription ends at each
// disable.
void InGameBattleUIManager::OnDestroy() { UnbindBattleButton(); }

void InGameBattleUIManager::BindBattleButton() {
    UnbindBattleButton();
    DRUV_UI::UIButton* button = _battleButton.get();
    if (!button) return;
    // Remembered so that the token is later removed from this button even if _battleButton then
    // refers to another.
    _boundButton = button;
    _clickToken = button->onClick.Add(this, [this] { HandleBattleButtonClicked(); });
}

void InGameBattleUIManager::UnbindBattleButton() {
    if (DRUV_UI::UIButton* button = _boundButton.get()) button->onClick.Remove(_clickToken);
    _boundButton.reset();
    _clickToken = 0;
}

bool InGameBattleUIManager::TryStartAutoBattle() {
    EnsureReferences();
    InGameBattleSessionHost* host = _battleSessionHost.get();
    if (!host) {
        engine::Log::Warning("[InGameBattleUIManager] InGameBattleSessionHost가 없어 전투를 시작할 수 없습니다.");
        return false;
    }
    if (host->TryEnterBattleFromEdit()) return true;
    engine::Log::Warning("[InGameBattleUIManager] 현재 상태에서 전투를 시작할 수 없습니다.");
    RefreshBattleButtonState();
    return false;
}

void InGameBattleUIManager::HandlePhaseChanged(InGamePhase, InGamePhase) { RefreshBattleButtonState(); }

void InGameBattleUIManager::RefreshBattleButtonState() {
    const InGamePhase phase = CurrentPhase();
    const bool isEdit = phase == InGamePhase::Edit;
    const bool isBattle = phase == InGamePhase::Battle;
    RefreshCurrentWaveText();
    ApplyBattleButtonRootVisible();
    ApplyBattleStateUiPresentation(isEdit);
    if (DRUV_UI::UIButton* button = _battleButton.get()) {
        // In Edit without a session host the button is neither clickable nor selected; in Battle
        // it is selected but not clickable.
        button->SetInteractable(isEdit && _battleSessionHost);
        button->SetSelected(isBattle);
    }
}

int InGameBattleUIManager::RunWaveIndex() {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    const Core::InRunState* state = root ? root->RunState() : nullptr;
    // A missing run root, missing state or an index of 0 or less gives 1; an index of 3 gives 3.
    return state && state->CurrentWaveIndex > 0 ? state->CurrentWaveIndex : 1;
}

void InGameBattleUIManager::RefreshCurrentWaveText() {
    DRUV_table::Localization::BaseTextFont* text = _currentWaveText.get();
    if (!text) return;
    _shownWaveIndex = RunWaveIndex();
    text->SetDynamicText(WaveNumberKey, _shownWaveIndex);
}

void InGameBattleUIManager::LateUpdate() {
    // If 2 is shown and the run reaches 3, the text is set once; the next frame compares 3 with 3
    // and skips it.
    if (_currentWaveText && RunWaveIndex() != _shownWaveIndex) RefreshCurrentWaveText();
}

void InGameBattleUIManager::ApplyBattleButtonRootVisible() {
    if (!_isInitialized) return;
    if (engine::GameObject* root = _battleButtonRoot.get(); root && !root->activeSelf()) root->SetActive(true);
}

void InGameBattleUIManager::ApplyBattleStateUiPresentation(bool isEditPhase) {
    engine::AnimationPlayer* animator = _battleStateUIAnimator.get();
    if (!_isInitialized || !animator) return;
    if (!animator->gameObject()->activeSelf()) animator->gameObject()->SetActive(true);
    // Every phase other than Edit, None included, asks for the hide state.
    PlayBattleStateUiAnimation(isEditPhase ? AnimStateShow : AnimStateHide);
}

void InGameBattleUIManager::PlayBattleStateUiAnimation(const std::string& stateName) {
    engine::AnimationPlayer* animator = _battleStateUIAnimator.get();
    // Skipping the state already played keeps repeated refreshes from restarting its animation at
    // time 0.
    if (!animator || stateName.empty() || stateName == _lastBattleStateUiAnim) return;
    if (!animator->isActiveAndEnabled() || !animator->gameObject()->activeInHierarchy()) return;
    // Recorded only after the active checks, so a request dropped while the animator is inactive
    // can be played by a later refresh.
    _lastBattleStateUiAnim = stateName;
    animator->Play(stateName, 0, 0.0f);
}

}  // namespace Game::InGame::Battle
