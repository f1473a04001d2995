#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;
class SoulBoardRuntime;

// The narrow request surface of the edit interactions. Every request answers false or does
// nothing without a runtime, session or grid.
class SoulBoardInputController : public engine::Component {
public:
    engine::Ref<SoulBoardRuntime> _boardRuntime;

    SoulBoardGrid* Grid() const;
    bool TryRequestPlaceSoulFromInventory(int socketIndex, std::string_view soulStringId, int displaySlotIndex);
    bool TryRequestRemoveSoulToInventory(int socketIndex);
    bool TryRequestOutgoingLink(int fromSocketIndex, int toSocketIndex);
    void RequestClearOutgoingLink(int fromSocketIndex);
    void RequestFlushTopologyIfDirty();
};

}  // namespace Game::InGame::SoulBoard
