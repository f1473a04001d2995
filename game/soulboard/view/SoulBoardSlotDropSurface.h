#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardSlotView;

// Receives board slot drags released over a board slot (strip drags are aimed by the host).
class SoulBoardSlotDropSurface : public engine::Component, public engine::IDropHandler {
public:
    void Wire(SoulBoardSlotView* slotView, SoulBoardEditInteractionHost* editHost);
    void OnDrop(engine::PointerEventData& eventData) override;

private:
    engine::Ref<SoulBoardSlotView> _slotView;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
};

}  // namespace Game::InGame::SoulBoard
