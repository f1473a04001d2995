#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/soulboard/model/SoulBoardOutgoingLinkPreviewKind.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;
class SoulBoardInputController;
class SoulBoardInventoryDragGhostPresenter;

// The state machine of the board's edit gestures: strip selection and drags, link drafts by tap
// and by drag, recall drags. Views report gestures here; it decides, asks the input controller
// and raises the preview events the views draw. Outside the Edit phase every gesture is ignored.
class SoulBoardEditInteractionHost : public engine::Component {
public:
    engine::Ref<SoulBoardInputController> _boardInput;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;
    bool _clearPlaceSelectionAfterSuccessfulPlace = true;

    engine::Event<> OnInventoryDragEndedForPlacementPreview;
    engine::Event<int> OnInventoryPlacementPreviewSocketChanged;
    // The socket under a strip drag's aim that refuses the soul (locked or occupied), or -1: the
    // drop there places nothing, and the board marks it so.
    engine::Event<int> OnInventoryAimRefusedSocketChanged;
    engine::Event<int> OnLinkNeighborPlacementPreviewRequested;

    const std::string& PlaceSoulStringId() const { return _placeSoulStringId; }
    int PlaceDisplaySlotIndex() const { return _placeDisplaySlotIndex; }
    const std::string& InventoryDragSoulStringId() const { return _inventoryDragSoulStringId; }
    int InventoryDragDisplaySlotIndex() const { return _inventoryDragDisplaySlotIndex; }
    int LinkFromSocketIndex() const { return _linkFromSocketIndex; }
    int BoardRecallDragFromSocketIndex() const { return _boardRecallDragFromSocketIndex; }
    int InventoryAimSocketIndex() const { return _inventoryAimSocketIndex; }
    int InventoryAimRefusedSocketIndex() const { return _inventoryAimRefusedSocketIndex; }
    bool IsBoardSlotDragging() const { return _isBoardSlotDragging; }
    SoulBoardInputController* BoardInput() const { return _boardInput.get(); }
    SoulBoardGrid* GridForUi() const;
    bool IsBoardEditInputAllowed() const;

    // Gestures
    void OnHexSlotClicked(int socketIndex);
    void NotifyInventorySoulSelected(const std::string& soulStringId, int displaySlotIndex);
    void NotifyInventoryDragBegin(const std::string& soulStringId, int displaySlotIndex);
    void UpdateInventoryDragAim(const engine::PointerEventData* pointer);
    void TryCompleteInventoryDragAtAim(const engine::PointerEventData* pointer);
    void NotifyLinkDragBegin(int fromSocketIndex);
    void TryDropLinkDragOnSocket(int toSocketIndex);
    void TryDropBoardAbilitySoulRecallOnInventory(int fromSocketIndex);
    void NotifyLinkDragEndWithoutDrop();
    void BindDragGhostPresenter(SoulBoardInventoryDragGhostPresenter* presenter);

    // State
    void CancelLinkDraft();
    void ClearLinkDraftState();
    void ClearInventoryAimPreview();
    void ClearPlaceSelection();
    void RaiseLinkNeighborPlacementPreview(int fromSocketOrMinusOne);
    void PlayInventoryDragGhostHide();
    void NotifyInventoryDragEnd();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Core::IInGamePhaseSource* ResolvePhaseController();
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void HandleLinkTap(int socketIndex);
    void StartLinkDraft(int socketIndex);
    void ToggleLinkAndRefresh(int from, int to, SoulBoardOutgoingLinkPreviewKind preview);
    void PlaySoulPlaceUiSound();
    void PlayOutgoingLinkUiSound(SoulBoardOutgoingLinkPreviewKind preview);
    void PlaySoulSelectUiSound();
    void ClearInventoryDrag();
    void ResetBoardDrag();
    void TryDropInventorySoulOnSocket(int socketIndex);
    // The socket the drag aims at when it accepts a placement, else -1; `refused` (when given)
    // receives the aimed socket that does not accept one, else -1.
    int ResolveInventoryAimSocketIndex(const engine::PointerEventData* pointer, int* refused = nullptr);
    void RaycastAt(engine::Vector2 screen);
    bool IsRaycastHittingOccupiedBoardSoulSlot() const;
    bool IsRaycastHittingSoulTooltipPressTrigger() const;
    void TryDismissSelectionOrTooltipOnOutsideTap();
    void FinalizeAndRefresh();

    engine::Ref<SoulBoardInventoryDragGhostPresenter> _dragGhostPresenter;
    std::string _placeSoulStringId;
    int _placeDisplaySlotIndex = -1;
    std::string _inventoryDragSoulStringId;
    int _inventoryDragDisplaySlotIndex = -1;
    int _linkFromSocketIndex = -1;
    int _boardRecallDragFromSocketIndex = -1;
    int _inventoryAimSocketIndex = -1;
    int _inventoryAimRefusedSocketIndex = -1;
    bool _isBoardSlotDragging = false;
    std::vector<engine::RaycastResult> _uiRaycastScratch;
    std::unique_ptr<engine::PointerEventData> _pointerEventDataScratch;
    engine::InterfaceRef<Core::IInGamePhaseSource> _subscribedPhaseController;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame::SoulBoard
