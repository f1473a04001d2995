/*
 * Connects the board screen's buttons, lock tooltip and redraw hint to the board runtime and the
 * phase source. Model and phase events are held from OnEnable to OnDisable, whereas button
 * handlers are bound in Start and stay until OnDestroy. A click on the lock changes the session,
 * and the button's look is then read back from the runtime. Phase changes restore the grid's
 * links, close the tooltip and decide whether the hint is due.
 */
#include "game/soulboard/view/InGameSoulBoardUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "game/data/BaseTextFont.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/uikit/UIButton.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"

namespace Game::InGame::SoulBoard {

void InGameSoulBoardUIManager::Awake() { EnsureReferences(); }

// Fills only the references that are still empty, so assigned ones win. It runs again on each
// enable, which lets a runtime or phase source missing during Awake be picked up later.
void InGameSoulBoardUIManager::EnsureReferences() {
    if (!_boardCompositionLockButtonRoot && _boardCompositionLockButton) _boardCompositionLockButtonRoot = _boardCompositionLockButton->gameObject();
    if (!_boardRuntime) _boardRuntime = engine::World::FindFirstObjectByType<SoulBoardRuntime>(true);
    if (!_phaseController) _phaseController = Core::IInGamePhaseSource::FindInScene();
}

void InGameSoulBoardUIManager::OnEnable() {
    EnsureReferences();
    // Dropping earlier subscriptions first keeps a single handler per event, however often this
    // runs.
    Unsubscribe();
    if (SoulBoardRuntime* runtime = _boardRuntime.get()) {
        _lockToken = runtime->OnBoardCompositionLockChanged.Add(this, [this] { RefreshBoardCompositionLockButtonState(); });
        // The subscribed object is remembered apart from _boardRuntime, so Unsubscribe removes the
        // token from the event that issued it even if _boardRuntime has been reassigned since.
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
    // Set before the refresh below, which reactivates an inactive lock button root only once this
    // flag is true.
    _isInitialized = true;
    // Takes the current count as already seen, so redraws from before Start raise no hint. With a
    // count of 2 here, the first hint needs a count of 3.
    _seenWaveEndRedrawCount = CurrentWaveEndRedrawCount();
    SetBoardRedrawnHintShown(false);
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
    // Binding again replaces the old handlers instead of stacking them, so one click can't toggle
    // the lock twice.
    UnbindButtons();
    if (DRUV_UI::UIButton* button = _ownedSoulInventoryButton.get()) {
        _ownedClickToken = button->onClick.Add(this, [this] { HandleOwnedSoulInventoryClicked(); });
        _boundOwnedButton = button;
    }
    if (DRUV_UI::UIButton* button = _boardCompositionLockButton.get()) {
        _lockClickToken = button->onClick.Add(this, [this] { HandleLockToggleClicked(); });
        _boundLockButton = button;
        // Press and hold: what the lock keeps in its current state.
        engine::GameObject* object = button->gameObject();
        auto* trigger = object->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
        // The trigger list of this object belongs to this class: entries added by other code are
        // lost here and again in UnbindButtons.
        trigger->triggers.clear();
        // The handlers live in the button's trigger, not in this component, so they hold a Ref and
        // check it on each call instead of capturing this.
        const engine::Ref<InGameSoulBoardUIManager> self(this);
        trigger->triggers.push_back({engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
                                         if (InGameSoulBoardUIManager* ui = self.get()) ui->ShowLockTooltip();
                                     }});
        const auto hide = [self](engine::PointerEventData&) {
            if (InGameSoulBoardUIManager* ui = self.get()) ui->HideLockTooltip();
        };
        trigger->triggers.push_back({engine::EventTriggerType::PointerUp, hide});
        trigger->triggers.push_back({engine::EventTriggerType::PointerExit, hide});
    }
}

void InGameSoulBoardUIManager::UnbindButtons() {
    // Removal goes through the buttons recorded at binding time, since the public button fields
    // may point elsewhere by now.
    if (DRUV_UI::UIButton* button = _boundOwnedButton.get()) button->onClick.Remove(_ownedClickToken);
    if (DRUV_UI::UIButton* button = _boundLockButton.get()) {
        button->onClick.Remove(_lockClickToken);
        if (auto* trigger = button->GetComponent<engine::EventTrigger>()) trigger->triggers.clear();
    }
    _boundOwnedButton.reset();
    _boundLockButton.reset();
}

void InGameSoulBoardUIManager::RefreshBoardCompositionLockButtonState() {
    if (engine::GameObject* root = _boardCompositionLockButtonRoot.get())
        if (_isInitialized && !root->activeSelf()) root->SetActive(true);
    SoulBoardRuntime* runtime = _boardRuntime.get();
    _lockButtonSelected = runtime && runtime->IsBoardCompositionLocked();
    if (DRUV_UI::UIButton* button = _boardCompositionLockButton.get()) {
        // The button stays usable with no runtime; it then shows the unlocked look and a click
        // changes nothing.
        button->SetInteractable(true);
        button->SetSelected(_lockButtonSelected);
    }
    if (DRUV_table::Localization::BaseTextFont* label = _boardCompositionLockLabel.get())
        label->SetText(_lockButtonSelected ? LockLabelOnKey : LockLabelOffKey);
}

void InGameSoulBoardUIManager::ShowLockTooltip() {
    SoulBoardSoulTooltipView* tooltip = _boardCompositionLockTooltip.get();
    if (!tooltip) return;
    // Closes active soul tooltips first, so the lock's text doesn't appear alongside one of them.
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
    // The text is chosen once, at press time; a lock change during the hold doesn't rewrite it.
    const bool locked = _boardRuntime && _boardRuntime->IsBoardCompositionLocked();
    tooltip->Show(LockTooltipTitleKey, locked ? LockTooltipOnKey : LockTooltipOffKey, false);
    _lockTooltipShown = true;
    _lockPressedAt = engine::Time::realtimeSinceStartup();
}

void InGameSoulBoardUIManager::HideLockTooltip() {
    // PointerUp, PointerExit and a phase change can all end the same press. The flag lets only the
    // first one through, so the hold is measured once. With the 0.4 second limit, a press at 10.0
    // released at 10.2 still toggles the lock, while a release at 10.5 has its click suppressed.
    if (!_lockTooltipShown) return;
    _lockTooltipShown = false;
    // Held to read: the release is no tap.
    if (engine::Time::realtimeSinceStartup() - _lockPressedAt >= LockTooltipReadSeconds)
        if (DRUV_UI::UIButton* button = _boardCompositionLockButton.get()) button->SuppressClickForCurrentPointerGesture();
    if (SoulBoardSoulTooltipView* tooltip = _boardCompositionLockTooltip.get()) tooltip->Hide();
}

bool InGameSoulBoardUIManager::IsBoardRedrawnHintShown() const {
    const engine::GameObject* hint = _boardRedrawnHintRoot.get();
    return hint && hint->activeSelf();
}

void InGameSoulBoardUIManager::SetBoardRedrawnHintShown(bool shown) {
    engine::GameObject* hint = _boardRedrawnHintRoot.get();
    // Nothing happens when the hint is missing or already in the wanted state, so its text is set
    // only on the change from hidden to shown.
    if (!hint || hint->activeSelf() == shown) return;
    if (shown)
        if (auto* text = hint->GetComponentInChildren<DRUV_table::Localization::BaseTextFont>(true)) text->SetText(BoardRedrawnHintKey);
    hint->SetActive(shown);
}

int InGameSoulBoardUIManager::CurrentWaveEndRedrawCount() const {
    const SoulBoardRuntime* runtime = _boardRuntime.get();
    // No runtime or no session counts as zero redraws, which HandlePhaseChanged then treats like a
    // restarted count.
    return runtime && runtime->Session() ? runtime->Session()->WaveEndRedrawCount() : 0;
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
    // Refreshes directly as well, so the button shows the runtime's state after a click even
    // without a lock event, for example when there is no session.
    RefreshBoardCompositionLockButtonState();
}

void InGameSoulBoardUIManager::HandlePhaseChanged(InGamePhase, InGamePhase next) {
    // Links are restored only on entering Edit, but the tooltip and hint steps below run on every
    // phase change.
    if (next == InGamePhase::Edit) RestoreOutgoingLinksForEditPhase();
    HideLockTooltip();
    // A new session starts its count again; only a count that grew since the last Edit is news.
    const int redraws = CurrentWaveEndRedrawCount();
    // If 5 redraws were seen and the count is now 1, the baseline falls to 0 and that one redraw
    // can still be announced.
    if (redraws < _seenWaveEndRedrawCount) _seenWaveEndRedrawCount = 0;
    // Any phase other than Edit hides the hint. The comparison has to come before the baseline is
    // updated below, or the count could never look grown. With 2 seen and 3 now, Edit shows the
    // hint and stores 3; the next Edit at 3 stays quiet.
    SetBoardRedrawnHintShown(next == InGamePhase::Edit && redraws > _seenWaveEndRedrawCount);
    if (next == InGamePhase::Edit) _seenWaveEndRedrawCount = redraws;
}

void InGameSoulBoardUIManager::RestoreOutgoingLinksForEditPhase() {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    SoulBoardGrid* grid = runtime ? runtime->Grid() : nullptr;
    if (!grid) return;
    grid->RestoreOutgoingLinksForEdit();
    // The visuals are refreshed after the links are restored, so they are drawn from the new
    // state.
    BoardTopologyMutationCoordinator::RefreshVisual(grid);
}

}  // namespace Game::InGame::SoulBoard
