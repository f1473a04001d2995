/*
 * Ties a display index to the button and image that present it; the class adds no listener to the
 * button itself, it only exposes it.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame::SoulBoard {

// One slot of the owned-soul strip.
class SoulInventorySlotView : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _slotButton;
    engine::Ref<engine::Image> _soulImage;

    int DisplaySlotIndex() const { return _displaySlotIndex; }
    DRUV_UI::UIButton* SlotButton() const { return _slotButton.get(); }

    void Initialize(int displaySlotIndex) { _displaySlotIndex = displaySlotIndex; }
    void RefreshSoulIcon(const std::string& soulStringId) { ApplySoulIcon(soulStringId, true); }
    void ApplySoulIcon(const std::string& soulStringId, bool show);
    void SetInteractable(bool interactable);

private:
    // -1 marks a slot that Initialize has not numbered yet, so it can't be taken for index 0.
    int _displaySlotIndex = -1;
};

}  // namespace Game::InGame::SoulBoard
