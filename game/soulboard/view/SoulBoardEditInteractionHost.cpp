/*
 * Turns taps and drags on the board and the soul strip into requests to the input controller, and
 * raises events for the previews. It keeps three pieces of gesture state: the soul selected for
 * placing, the soul dragged from the strip, and the socket a link draft starts from. An empty
 * string or -1 means none, and beginning one gesture clears the other two. Placements and recalls
 * end in FinalizeAndRefresh, while link changes end in a topology flush on the controller. Pointer
 * positions become sockets through a UI raycast into one shared hit list, so RaycastAt has to run
 * before the hit tests that read it.
 */
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardInputController.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostPresenter.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/uikit/InGameSoundManager.h"

namespace Game::InGame::SoulBoard {

using Kind = SoulBoardOutgoingLinkPreviewKind;

void SoulBoardEditInteractionHost::Awake() { _uiRaycastScratch.reserve(24); }

// The token is only valid on the source that issued it, so the source is stored along with it.
// Comparing against the stored source keeps a repeated enable from adding a second handler.
void SoulBoardEditInteractionHost::OnEnable() {
    Core::IInGamePhaseSource* controller = ResolvePhaseController();
    if (controller && _subscribedPhaseController.get() != controller) {
        _phaseToken = controller->PhaseChanged().Add(this, [this](InGamePhase previous, InGamePhase next) { HandlePhaseChanged(previous, next); });
        _subscribedPhaseController = controller;
    }
}

// Unsubscribes from the source that was stored at subscription, not from whatever _phaseController
// refers to now. Resetting the reference lets the next OnEnable subscribe again.
void SoulBoardEditInteractionHost::OnDisable() {
    if (Core::IInGamePhaseSource* controller = _subscribedPhaseController.get()) controller->PhaseChanged().Remove(_phaseToken);
    _subscribedPhaseController.reset();
    CancelLinkDraft();
}

// Searches the scene only while the cached reference is empty.
Core::IInGamePhaseSource* SoulBoardEditInteractionHost::ResolvePhaseController() {
    if (!_phaseController) _phaseController = Core::IInGamePhaseSource::FindInScene();
    return _phaseController.get();
}

// Drops the draft when Edit is left for another phase and whenever Battle ends, so a half-made
// link does not carry over in either direction. A change from Edit to Edit keeps it.
void SoulBoardEditInteractionHost::HandlePhaseChanged(InGamePhase previous, InGamePhase next) {
    const bool leftEdit = previous == InGamePhase::Edit && next != InGamePhase::Edit;
    if (leftEdit || previous == InGamePhase::Battle) CancelLinkDraft();
}

SoulBoardGrid* SoulBoardEditInteractionHost::GridForUi() const {
    SoulBoardInputController* input = _boardInput.get();
    return input ? input->Grid() : nullptr;
}

// Being const, this cannot fill the cache that ResolvePhaseController keeps, so it searches the
// scene on each call while the reference is empty. With no phase source at all, editing is
// allowed.
bool SoulBoardEditInteractionHost::IsBoardEditInputAllowed() const {
    Core::IInGamePhaseSource* controller = _phaseController.get();
    if (!controller) controller = Core::IInGamePhaseSource::FindInScene();
    return !controller || controller->CurrentPhase() == InGamePhase::Edit;
}

void SoulBoardEditInteractionHost::FinalizeAndRefresh() {
    BoardTopologyMutationCoordinator::FinalizeAndRefreshVisual(GridForUi());
}

// --- Small state operations ---

void SoulBoardEditInteractionHost::CancelLinkDraft() {
    // Same reset as ResetBoardDrag, but this one also closes open tooltips. Callers that still
    // need the source socket must copy it first, because it becomes -1 here.
    _isBoardSlotDragging = false;
    _linkFromSocketIndex = -1;
    _boardRecallDragFromSocketIndex = -1;
    RaiseLinkNeighborPlacementPreview(-1);
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
}

// Narrower than CancelLinkDraft: the drag flag, the recall source and the tooltips stay as they
// are. The outside-tap handling relies on this, as it decides about tooltips separately.
void SoulBoardEditInteractionHost::ClearLinkDraftState() {
    _linkFromSocketIndex = -1;
    RaiseLinkNeighborPlacementPreview(-1);
}

// Each event is raised only if its index was set, so a repeated call is silent. The refused socket
// is handled first because the early return below would otherwise skip it.
void SoulBoardEditInteractionHost::ClearInventoryAimPreview() {
    if (_inventoryAimRefusedSocketIndex >= 0) {
        _inventoryAimRefusedSocketIndex = -1;
        OnInventoryAimRefusedSocketChanged.Invoke(-1);
    }
    if (_inventoryAimSocketIndex < 0) return;
    _inventoryAimSocketIndex = -1;
    OnInventoryPlacementPreviewSocketChanged.Invoke(-1);
}

void SoulBoardEditInteractionHost::ClearPlaceSelection() { _placeSoulStringId.clear(); }

void SoulBoardEditInteractionHost::RaiseLinkNeighborPlacementPreview(int fromSocketOrMinusOne) {
    OnLinkNeighborPlacementPreviewRequested.Invoke(fromSocketOrMinusOne);
}

void SoulBoardEditInteractionHost::PlayInventoryDragGhostHide() {
    if (SoulBoardInventoryDragGhostPresenter* ghost = _dragGhostPresenter.get()) ghost->Hide();
}

// The soul id is emptied before the events go out, so a listener that reads it back already sees
// no drag. The ended event is raised even if no drag was running. The ghost is not touched here;
// NotifyInventoryDragEnd hides it as well.
void SoulBoardEditInteractionHost::ClearInventoryDrag() {
    _inventoryDragSoulStringId.clear();
    _inventoryDragDisplaySlotIndex = -1;
    ClearInventoryAimPreview();
    OnInventoryDragEndedForPlacementPreview.Invoke();
}

void SoulBoardEditInteractionHost::NotifyInventoryDragEnd() {
    PlayInventoryDragGhostHide();
    ClearInventoryDrag();
}

void SoulBoardEditInteractionHost::ResetBoardDrag() {
    _isBoardSlotDragging = false;
    _linkFromSocketIndex = -1;
    _boardRecallDragFromSocketIndex = -1;
    RaiseLinkNeighborPlacementPreview(-1);
}

void SoulBoardEditInteractionHost::BindDragGhostPresenter(SoulBoardInventoryDragGhostPresenter* presenter) {
    // A null presenter is ignored and the earlier binding stays.
    if (presenter) _dragGhostPresenter = presenter;
}

// --- Taps ---

void SoulBoardEditInteractionHost::OnHexSlotClicked(int socketIndex) {
    SoulBoardInputController* input = _boardInput.get();
    if (!input || !IsBoardEditInputAllowed() || !_inventoryDragSoulStringId.empty()) return;
    // While a soul is selected, a tap is only ever an attempt to place it. If the placement is
    // refused, the selection stays for another try and the tap does not fall through to linking.
    if (!_placeSoulStringId.empty()) {
        if (input->TryRequestPlaceSoulFromInventory(socketIndex, _placeSoulStringId, _placeDisplaySlotIndex)) {
            FinalizeAndRefresh();
            PlaySoulPlaceUiSound();
            // With the flag off, the same soul stays selected and the next tap tries to place it
            // again.
            if (_clearPlaceSelectionAfterSuccessfulPlace) {
                _placeSoulStringId.clear();
                _placeDisplaySlotIndex = -1;
            }
        }
        return;
    }
    HandleLinkTap(socketIndex);
}

void SoulBoardEditInteractionHost::StartLinkDraft(int socketIndex) {
    _linkFromSocketIndex = socketIndex;
    RaiseLinkNeighborPlacementPreview(socketIndex);
}

// The caller evaluates the preview before the request, because the toggle itself changes the link
// state that the preview describes. A refused request causes neither a flush nor a sound.
void SoulBoardEditInteractionHost::ToggleLinkAndRefresh(int from, int to, Kind preview) {
    SoulBoardInputController* input = _boardInput.get();
    if (!input || !input->TryRequestOutgoingLink(from, to)) return;
    input->RequestFlushTopologyIfDirty();
    PlayOutgoingLinkUiSound(preview);
}

void SoulBoardEditInteractionHost::PlaySoulPlaceUiSound() {
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlaySoulPlaceSound();
}

void SoulBoardEditInteractionHost::PlayOutgoingLinkUiSound(Kind preview) {
    InGameSoundManager* sound = InGameSoundManager::Instance();
    if (!sound) return;
    if (preview == Kind::CanConnect) {
        sound->PlaySoulLinkSound();
    } else if (preview == Kind::CanRemove) {
        sound->PlaySoulLinkRemoveSound();
    }
}

void SoulBoardEditInteractionHost::PlaySoulSelectUiSound() {
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlaySoulSelectSound();
}

// Links by two taps. With sockets 3 and 5 occupied, tapping 3 opens a draft from 3. Tapping 5 then
// toggles the link 3 to 5 if the preview is CanConnect or CanRemove; for another kind the draft
// moves to 5. Tapping 3 again, or an empty socket, cancels the draft.
void SoulBoardEditInteractionHost::HandleLinkTap(int socketIndex) {
    SoulBoardGrid* grid = GridForUi();
    if (!grid || !grid->IsValidSocketIndex(socketIndex)) {
        CancelLinkDraft();
        return;
    }
    const bool occupied = grid->IsSocketOccupied(socketIndex);
    if (_linkFromSocketIndex >= 0) {
        const int from = _linkFromSocketIndex;
        if (socketIndex == from || !occupied) {
            CancelLinkDraft();
            return;
        }
        const Kind preview = grid->EvaluateOutgoingLinkPreview(from, socketIndex);
        if (preview == Kind::CanConnect || preview == Kind::CanRemove) {
            // The draft is closed before the link changes, so the neighbour preview is gone by
            // then; the copied source socket keeps the request valid.
            CancelLinkDraft();
            ToggleLinkAndRefresh(from, socketIndex, preview);
            return;
        }
        StartLinkDraft(socketIndex);
        PlaySoulSelectUiSound();
        return;
    }
    if (!occupied) {
        SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
        return;
    }
    StartLinkDraft(socketIndex);
    PlaySoulSelectUiSound();
}

// The running drag and draft are cleared before the id is checked, so a blank id also ends them
// and then acts as a deselect.
void SoulBoardEditInteractionHost::NotifyInventorySoulSelected(const std::string& soulStringId, int displaySlotIndex) {
    if (!IsBoardEditInputAllowed()) return;
    ClearInventoryDrag();
    ClearLinkDraftState();
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) {
        _placeSoulStringId.clear();
        _placeDisplaySlotIndex = -1;
        return;
    }
    _placeSoulStringId = id;
    _placeDisplaySlotIndex = displaySlotIndex;
}

// --- Strip drags ---

void SoulBoardEditInteractionHost::NotifyInventoryDragBegin(const std::string& soulStringId, int displaySlotIndex) {
    if (!IsBoardEditInputAllowed()) return;
    ClearPlaceSelection();
    ClearLinkDraftState();
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) {
        ClearInventoryDrag();
        return;
    }
    _inventoryDragSoulStringId = id;
    _inventoryDragDisplaySlotIndex = displaySlotIndex;
    // Drops the aim left by an earlier drag, so the first aim update compares against -1 and
    // reports whatever socket it finds.
    ClearInventoryAimPreview();
}

void SoulBoardEditInteractionHost::UpdateInventoryDragAim(const engine::PointerEventData* pointer) {
    if (_inventoryDragSoulStringId.empty() || !IsBoardEditInputAllowed()) return;
    // Events go out only on a change, not on each pointer move. Moving from free socket 4 to
    // refused socket 6 raises the refused event with 6, then the placement preview with -1, since
    // at most one of the two results is a socket.
    int refused = -1;
    const int socket = ResolveInventoryAimSocketIndex(pointer, &refused);
    if (refused != _inventoryAimRefusedSocketIndex) {
        _inventoryAimRefusedSocketIndex = refused;
        OnInventoryAimRefusedSocketChanged.Invoke(refused);
    }
    if (socket == _inventoryAimSocketIndex) return;
    _inventoryAimSocketIndex = socket;
    OnInventoryPlacementPreviewSocketChanged.Invoke(socket);
}

// Resolves the aim again from the release position instead of using the last previewed socket. A
// refusing socket also comes back as -1, so a drop there just ends the drag.
void SoulBoardEditInteractionHost::TryCompleteInventoryDragAtAim(const engine::PointerEventData* pointer) {
    if (_inventoryDragSoulStringId.empty()) return;
    const int socket = ResolveInventoryAimSocketIndex(pointer);
    if (socket < 0) {
        NotifyInventoryDragEnd();
        return;
    }
    TryDropInventorySoulOnSocket(socket);
}

void SoulBoardEditInteractionHost::TryDropInventorySoulOnSocket(int socketIndex) {
    SoulBoardInputController* input = _boardInput.get();
    if (!input || _inventoryDragSoulStringId.empty() || !IsBoardEditInputAllowed()) return;
    PlayInventoryDragGhostHide();
    // Copies keep the arguments intact if a callback during the request clears the drag fields.
    // The drag ends below whether or not the soul was placed.
    const std::string soul = _inventoryDragSoulStringId;
    const int slot = _inventoryDragDisplaySlotIndex;
    if (input->TryRequestPlaceSoulFromInventory(socketIndex, soul, slot)) {
        FinalizeAndRefresh();
        PlaySoulPlaceUiSound();
    }
    ClearInventoryDrag();
}

// The event data and the hit list are reused between calls. The list is cleared before the event
// system is looked up, so without one the hit tests see no hits instead of old ones.
void SoulBoardEditInteractionHost::RaycastAt(engine::Vector2 screen) {
    if (!_pointerEventDataScratch) _pointerEventDataScratch = std::make_unique<engine::PointerEventData>();
    _pointerEventDataScratch->position = screen;
    _uiRaycastScratch.clear();
    if (engine::EventSystem* system = engine::EventSystem::current()) system->RaycastAll(*_pointerEventDataScratch, _uiRaycastScratch);
}

// The first hit that belongs to a valid slot decides. If that slot refuses the soul, the search
// stops there, so a free slot further down the list is not chosen. Hits without a slot are skipped
// and do not block the aim. The ghost supplies the aim point when one is bound, so the result can
// differ from the raw pointer position.
int SoulBoardEditInteractionHost::ResolveInventoryAimSocketIndex(const engine::PointerEventData* pointer, int* refused) {
    if (refused) *refused = -1;
    SoulBoardGrid* grid = GridForUi();
    if (!pointer || !engine::EventSystem::current() || !grid) return -1;
    SoulBoardInventoryDragGhostPresenter* ghost = _dragGhostPresenter.get();
    const engine::Vector2 aim = ghost ? ghost->GetAimScreenPosition(pointer) : pointer->position;
    RaycastAt(aim);
    for (const engine::RaycastResult& hit : _uiRaycastScratch) {
        engine::GameObject* go = hit.gameObject.get();
        if (!go) continue;
        auto* slot = go->GetComponentInParent<SoulBoardSlotView>(true);
        if (!slot || !grid->IsValidSocketIndex(slot->SocketIndex())) continue;
        if (grid->CanAcceptSoulPlacement(slot->SocketIndex())) return slot->SocketIndex();
        if (refused) *refused = slot->SocketIndex();
        return -1;
    }
    return -1;
}

// --- Board slot drags ---

void SoulBoardEditInteractionHost::NotifyLinkDragBegin(int fromSocketIndex) {
    const bool allowed = IsBoardEditInputAllowed();
    if (allowed) {
        ClearPlaceSelection();
        ClearInventoryDrag();
        SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
        SoulBoardGrid* grid = GridForUi();
        // Link and recall sources are both set, because the place of the drop decides which
        // gesture was meant. An empty or invalid socket falls through to the reset, which also
        // clears leftovers of an earlier drag.
        if (grid && grid->IsValidSocketIndex(fromSocketIndex) && grid->IsSocketOccupied(fromSocketIndex)) {
            _linkFromSocketIndex = fromSocketIndex;
            _boardRecallDragFromSocketIndex = fromSocketIndex;
            _isBoardSlotDragging = true;
            RaiseLinkNeighborPlacementPreview(fromSocketIndex);
            return;
        }
    }
    ResetBoardDrag();
}

void SoulBoardEditInteractionHost::TryDropLinkDragOnSocket(int toSocketIndex) {
    if (!_boardInput || !IsBoardEditInputAllowed() || _linkFromSocketIndex < 0) return;
    const int from = _linkFromSocketIndex;
    SoulBoardGrid* grid = GridForUi();
    // Unlike a second tap, a drop that cannot connect or remove a link does not move the draft to
    // the target; it cancels it.
    if (grid && grid->IsValidSocketIndex(toSocketIndex) && toSocketIndex != from && grid->IsSocketOccupied(toSocketIndex)) {
        const Kind preview = grid->EvaluateOutgoingLinkPreview(from, toSocketIndex);
        if (preview == Kind::CanConnect || preview == Kind::CanRemove) {
            CancelLinkDraft();
            ToggleLinkAndRefresh(from, toSocketIndex, preview);
            return;
        }
    }
    CancelLinkDraft();
}

// Works from the socket passed in, not from the stored recall source. The drag state is reset even
// if the removal is refused, but the board is refreshed only after a successful one.
void SoulBoardEditInteractionHost::TryDropBoardAbilitySoulRecallOnInventory(int fromSocketIndex) {
    SoulBoardInputController* input = _boardInput.get();
    if (input && IsBoardEditInputAllowed() && fromSocketIndex >= 0) {
        if (input->TryRequestRemoveSoulToInventory(fromSocketIndex)) FinalizeAndRefresh();
    }
    ResetBoardDrag();
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
}

void SoulBoardEditInteractionHost::NotifyLinkDragEndWithoutDrop() { ResetBoardDrag(); }

// --- Outside taps ---

void SoulBoardEditInteractionHost::LateUpdate() { TryDismissSelectionOrTooltipOnOutsideTap(); }

// Reads the hits of the latest RaycastAt. A match anywhere in the list counts, even under other
// UI.
bool SoulBoardEditInteractionHost::IsRaycastHittingOccupiedBoardSoulSlot() const {
    SoulBoardGrid* grid = GridForUi();
    if (!grid) return false;
    for (const engine::RaycastResult& hit : _uiRaycastScratch) {
        engine::GameObject* go = hit.gameObject.get();
        auto* slot = go ? go->GetComponentInParent<SoulBoardSlotView>(true) : nullptr;
        if (slot && grid->IsValidSocketIndex(slot->SocketIndex()) && grid->IsSocketOccupied(slot->SocketIndex())) return true;
    }
    return false;
}

bool SoulBoardEditInteractionHost::IsRaycastHittingSoulTooltipPressTrigger() const {
    for (const engine::RaycastResult& hit : _uiRaycastScratch) {
        engine::GameObject* go = hit.gameObject.get();
        if (go && go->GetComponentInParent<SoulBoardSoulTooltipPressTrigger>(true)) return true;
    }
    return false;
}

// Runs every frame, so it leaves early unless a draft or tooltip is open and a press began in this
// frame. Only then is the raycast paid for.
void SoulBoardEditInteractionHost::TryDismissSelectionOrTooltipOnOutsideTap() {
    if (_isBoardSlotDragging) return;
    const bool draftOpen = IsBoardEditInputAllowed() && _linkFromSocketIndex >= 0;
    if (!draftOpen && !SoulBoardSoulTooltipPressTrigger::HasActiveTooltip()) return;
    engine::Vector2 screen;
    if (engine::Input::GetMouseButtonDown(0)) {
        screen = engine::Input::mousePosition();
    } else if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        screen = engine::Input::GetTouch(0).position;
    } else {
        return;
    }
    RaycastAt(screen);
    // A press on an occupied slot is left to that slot's own tap. With a draft open from 3,
    // clearing it here on a press at 5 would lose the source before the tap could link 3 to 5.
    if (IsRaycastHittingOccupiedBoardSoulSlot()) return;
    if (draftOpen) ClearLinkDraftState();
    // Pressing a tooltip trigger still drops the draft but leaves the tooltip state to the
    // trigger.
    if (!IsRaycastHittingSoulTooltipPressTrigger()) SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
}

}  // namespace Game::InGame::SoulBoard
