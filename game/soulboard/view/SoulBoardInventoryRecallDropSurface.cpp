/*
 * Turns a drop on the strip into a recall request to the edit host.
 */
#include "game/soulboard/view/SoulBoardInventoryRecallDropSurface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/view/SoulBoardSlotLinkDragSource.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventoryRecallDropSurface::OnDrop(engine::PointerEventData& eventData) {
    SoulBoardEditInteractionHost* host = _editHost.get();
    if (!host) return;
    engine::GameObject* dragged = eventData.pointerDrag.get();
    // Other drags can end here as well, so the dragged object must sit on or under a
    // SoulBoardSlotLinkDragSource.
    if (!dragged || !dragged->GetComponentInParent<SoulBoardSlotLinkDragSource>(true)) return;
    const int socket = host->BoardRecallDragFromSocketIndex();
    // A negative index means there is no source socket to recall from.
    if (socket >= 0) host->TryDropBoardAbilitySoulRecallOnInventory(socket);
}

}  // namespace Game::InGame::SoulBoard
