/*
 * Turns a drag released over a board slot into a link request to the edit host. Wire must run
 * first: a drop is ignored without a host, a slot view and a socket index of at least 0.
 */
#include "game/soulboard/view/SoulBoardSlotDropSurface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/view/SoulBoardInventorySoulDragSource.h"
#include "game/soulboard/view/SoulBoardSlotLinkDragSource.h"
#include "game/soulboard/view/SoulBoardSlotView.h"

namespace Game::InGame::SoulBoard {

void SoulBoardSlotDropSurface::Wire(SoulBoardSlotView* slotView, SoulBoardEditInteractionHost* editHost) {
    _slotView = slotView;
    _editHost = editHost;
}

void SoulBoardSlotDropSurface::OnDrop(engine::PointerEventData& eventData) {
    SoulBoardEditInteractionHost* host = _editHost.get();
    SoulBoardSlotView* view = _slotView.get();
    if (!host || !view || view->SocketIndex() < 0) return;
    engine::GameObject* dragged = eventData.pointerDrag.get();
    if (!dragged) return;
    // Tested before the link source, so an object with both kinds of source above it counts as an
    // inventory drag and makes no link.
    if (dragged->GetComponentInParent<SoulBoardInventorySoulDragSource>(true)) return;
    if (!dragged->GetComponentInParent<SoulBoardSlotLinkDragSource>(true)) return;
    host->TryDropLinkDragOnSocket(view->SocketIndex());
}

}  // namespace Game::InGame::SoulBoard
