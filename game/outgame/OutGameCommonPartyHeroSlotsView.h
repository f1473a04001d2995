#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Game::OutGame::Popups {

class OutGameHeroPartySlotView;

// The lobby's three party slots; tapping an empty one runs the given action (the lobby opens the
// hero roster).
class OutGameCommonPartyHeroSlotsView : public engine::Component {
public:
    static constexpr int MaxSlots = 3;

    std::vector<engine::Ref<OutGameHeroPartySlotView>> _partySlots = std::vector<engine::Ref<OutGameHeroPartySlotView>>(3);
    std::vector<engine::Ref<engine::GameObject>> _partySlotParentObjects = std::vector<engine::Ref<engine::GameObject>>(3);

    void Initialize(std::function<void()> onEmptySlotClicked);
    void Refresh();
    int ResolveSlotCount() const;
    void HandleSlotClicked(int partySlotIndex0To2);
    static bool HasAssignedPartyHeroAtSlot(int partySlotIndex0To2);

private:
    std::function<void()> _onEmptySlotClicked;
};

}  // namespace Game::OutGame::Popups
