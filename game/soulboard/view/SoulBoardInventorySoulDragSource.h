/*
 * Declares the drag handler of a strip slot, which is configured from outside with its soul, host
 * and ghost and then driven by the engine's begin, drag and end events.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class CanvasGroup;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardInventoryDragGhostPresenter;

// Drag of a strip soul towards the board; the host aims under the ghost and places on release.
class SoulBoardInventorySoulDragSource : public engine::Component,
                                         public engine::IBeginDragHandler,
                                         public engine::IDragHandler,
                                         public engine::IEndDragHandler {
public:
    // Replaces all four values at once, so a slot can be given another soul by calling it again.
    void Configure(SoulBoardEditInteractionHost* editHost, const std::string& soulStringId,
                   SoulBoardInventoryDragGhostPresenter* ghostPresenter, int displaySlotIndex);
    const std::string& SoulStringId() const { return _soulStringId; }
    int DisplaySlotIndex() const { return _displaySlotIndex; }

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    std::string _soulStringId;
    // Passed to the host when a drag begins; -1 until Configure is called.
    int _displaySlotIndex = -1;
    // Optional; without it the drag still reaches the host, only with no ghost shown.
    engine::Ref<SoulBoardInventoryDragGhostPresenter> _dragGhostPresenter;
    // Found or added in Awake; its raycast blocking is off only during a drag.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Game::InGame::SoulBoard
