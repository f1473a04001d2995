#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
class SoulBoardSoulTooltipView;
}

namespace Game::InGame::Items::UI {

// One slot of the equipped-item bar: the item's icon, or a covered empty slot.
class InGameEquippedItemSlotView : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::Image> _iconImage;

    DRUV_UI::UIButton* Button() const { return _button.get(); }
    const std::optional<std::string>& ItemStringId() const { return _itemStringId; }

    // The trimmed id; a blank one empties the slot.
    void ApplyItem(const std::string& itemStringId);
    void ClearVisuals();
    void SetInteractable(bool interactable);
    void SetCover(bool on);
    // The item row's icon (SpriteAtlas, IconPath); hidden when there is none.
    void ApplyIconFromTable(const std::string& itemStringId);
    void ClearIconOnly();

private:
    std::optional<std::string> _itemStringId;
};

// The run's equipped items shown on their slots, following the board's equipped-item changes;
// holding a slot shows the item's tooltip.
class InGameEquippedItemBarView : public engine::Component {
public:
    static constexpr int MaxSlots = 3;

    std::vector<engine::Ref<InGameEquippedItemSlotView>> _slots;  // assigned, or found among the children
    engine::Ref<SoulBoard::SoulBoardRuntime> _boardRuntime;
    engine::Ref<SoulBoard::SoulBoardSoulTooltipView> _itemTooltip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<engine::Ref<InGameEquippedItemSlotView>>& Slots() const { return _slots; }
    void EnsureSlots();
    void RefreshFromRuntime();
    void ApplyEquippedItems(const std::vector<std::string>& itemStringIds);

private:
    bool HasAssignedSlot() const;
    engine::Event<>::Token _subscription{};
    bool _subscribed = false;
    engine::Ref<SoulBoard::SoulBoardRuntime> _subscribedRuntime;
};

}  // namespace Game::InGame::Items::UI
