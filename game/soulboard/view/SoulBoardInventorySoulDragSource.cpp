/*
 * Feeds the drag of one strip slot to two receivers: the ghost presenter, which shows the soul
 * under the pointer, and the edit host, which follows the aim and completes the placement.
 * Configure supplies both along with the soul id, and either may be missing. The slot stops
 * blocking raycasts from the start of the drag until its end.
 */
#include "game/soulboard/view/SoulBoardInventorySoulDragSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostPresenter.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventorySoulDragSource::Awake() {
    auto* group = GetComponent<engine::CanvasGroup>();
    // Added when the slot has none, because the drag handlers switch raycast blocking through this
    // group.
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    _canvasGroup = group;
}

void SoulBoardInventorySoulDragSource::Configure(SoulBoardEditInteractionHost* editHost, const std::string& soulStringId,
                                                 SoulBoardInventoryDragGhostPresenter* ghostPresenter, int displaySlotIndex) {
    _editHost = editHost;
    _soulStringId = soulStringId;
    _dragGhostPresenter = ghostPresenter;
    _displaySlotIndex = displaySlotIndex;
}

void SoulBoardInventorySoulDragSource::OnBeginDrag(engine::PointerEventData& eventData) {
    // Lets raycasts pass through the dragged slot to whatever lies beneath; OnEndDrag turns
    // blocking back on.
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = false;
    SoulBoardEditInteractionHost* host = _editHost.get();
    const std::string id = engine::StringUtil::Trim(_soulStringId);
    // The host hears of the drag before any aim update, and not at all for a blank id.
    if (host && !id.empty()) host->NotifyInventoryDragBegin(id, _displaySlotIndex);
    if (SoulBoardInventoryDragGhostPresenter* ghost = _dragGhostPresenter.get()) ghost->ShowAt(&eventData, _soulStringId);
    if (SoulBoardEditInteractionHost* h = _editHost.get()) h->UpdateInventoryDragAim(&eventData);
}

void SoulBoardInventorySoulDragSource::OnDrag(engine::PointerEventData& eventData) {
    // The ghost moves first, so it is already at the new point when the host updates its aim.
    if (SoulBoardInventoryDragGhostPresenter* ghost = _dragGhostPresenter.get()) ghost->UpdatePosition(&eventData);
    if (SoulBoardEditInteractionHost* host = _editHost.get()) host->UpdateInventoryDragAim(&eventData);
}

void SoulBoardInventorySoulDragSource::OnEndDrag(engine::PointerEventData& eventData) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = true;
    // The release may rebuild the strip and destroy this slot; destroys are deferred to the
    // frame's end, so the host call below is the last use of this component.
    if (SoulBoardEditInteractionHost* host = _editHost.get()) host->TryCompleteInventoryDragAtAim(&eventData);
}

}  // namespace Game::InGame::SoulBoard
