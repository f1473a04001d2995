#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;

// Receives board slot drags released over the strip: the dragged soul goes back to the strip.
class SoulBoardInventoryRecallDropSurface : public engine::Component, public engine::IDropHandler {
public:
    void Wire(SoulBoardEditInteractionHost* editHost) { _editHost = editHost; }
    void OnDrop(engine::PointerEventData& eventData) override;

private:
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
};

}  // namespace Game::InGame::SoulBoard
