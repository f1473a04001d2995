#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace Game::OutGame::Popups {

// One party slot: a button with the hero's animated portrait. The lobby and the hero roster both
// use it.
class OutGameHeroPartySlotView : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::Image> _heroIconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _heroSequenceDrawer;  // next to the image when unset

    DRUV_UI::UIButton* Button() const { return _button.get(); }

    // A filled slot shows its hero with the cover overlay on; an empty one the empty look.
    void RefreshFromPartySlotIndex(int partySlotIndex0To2);
    void ConfigureForDisplayOnlyPartySlot();
    void SetAssignmentPendingRedDot(bool active);
    void ApplyEmptyIcon();

    void Awake() override;

private:
    DRUV_Animation::SpriteSequenceDrawer* ResolveDrawer();
};

}  // namespace Game::OutGame::Popups
