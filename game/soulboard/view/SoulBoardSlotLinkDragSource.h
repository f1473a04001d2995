/*
 * Declares the handler that lets a board slot be dragged and passes the drag on to the edit host.
 * Wire must run before a drag can have any effect, and calling it again replaces the slot, the
 * host and the input.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class CanvasGroup;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardInputController;
class SoulBoardSlotView;

// Drag from an occupied board slot: drafts a link (drop on a slot) or recalls (drop on the strip).
class SoulBoardSlotLinkDragSource : public engine::Component,
                                    public engine::IBeginDragHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler {
public:
    void Wire(SoulBoardSlotView* slotView, SoulBoardEditInteractionHost* editHost);
    // Null before Wire and after the slot view is destroyed.
    SoulBoardSlotView* SlotView() const { return _slotView.get(); }

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void SetBlocksRaycasts(bool blocks);

    engine::Ref<SoulBoardSlotView> _slotView;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    // Taken from the host in Wire. When it is empty, the start of a drag asks the host instead.
    engine::Ref<SoulBoardInputController> _boardInput;
    // Set in Awake, which adds the component if the object has none.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Game::InGame::SoulBoard
