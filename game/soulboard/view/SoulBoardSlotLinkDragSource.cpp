/*
 * Reports the start and end of a drag from an occupied slot to the edit host, which holds the link
 * state. During the drag the slot's canvas group does not block raycasts, so the pointer can reach
 * what lies behind it; the end of the drag restores blocking.
 */
#include "game/soulboard/view/SoulBoardSlotLinkDragSource.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardInputController.h"
#include "game/soulboard/view/SoulBoardSlotView.h"

namespace Game::InGame::SoulBoard {

void SoulBoardSlotLinkDragSource::Awake() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    _canvasGroup = group;
}

void SoulBoardSlotLinkDragSource::Wire(SoulBoardSlotView* slotView, SoulBoardEditInteractionHost* editHost) {
    _slotView = slotView;
    _editHost = editHost;
    _boardInput = editHost ? editHost->BoardInput() : nullptr;
}

void SoulBoardSlotLinkDragSource::SetBlocksRaycasts(bool blocks) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = blocks;
}

void SoulBoardSlotLinkDragSource::OnBeginDrag(engine::PointerEventData&) {
    SoulBoardSlotView* view = _slotView.get();
    SoulBoardEditInteractionHost* host = _editHost.get();
    SoulBoardInputController* input = _boardInput.get();
    // The input stored by Wire may have been absent then or be gone by now, so the host is asked
    // again.
    if (!input && host) input = host->BoardInput();
    if (!view || !host || !input) return;
    SoulBoardGrid* grid = input->Grid();
    const int socket = view->SocketIndex();
    if (!grid || !grid->IsValidSocketIndex(socket) || !grid->IsSocketOccupied(socket)) return;
    SetBlocksRaycasts(false);
    host->NotifyLinkDragBegin(socket);
    // A negative socket means the host did not start a link drag, so the slot must take raycasts
    // again at once.
    if (host->LinkFromSocketIndex() < 0) SetBlocksRaycasts(true);
}

void SoulBoardSlotLinkDragSource::OnDrag(engine::PointerEventData&) {}

void SoulBoardSlotLinkDragSource::OnEndDrag(engine::PointerEventData&) {
    SetBlocksRaycasts(true);
    // Sent at the end of every drag while the host exists, even one that OnBeginDrag turned down,
    // as no record of that is kept here.
    if (SoulBoardEditInteractionHost* host = _editHost.get()) host->NotifyLinkDragEndWithoutDrop();
}

}  // namespace Game::InGame::SoulBoard
