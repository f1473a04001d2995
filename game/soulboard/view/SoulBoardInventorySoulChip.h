/*
 * Declares a chip that subscribes to its button in Start and lets go in OnDestroy.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"


namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;

// A stand-alone tap chip that selects its soul for tap-to-place.
class SoulBoardInventorySoulChip : public engine::Component {
public:
    // Must be set before Start, which otherwise leaves the button unbound.
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    engine::Ref<DRUV_UI::UIButton> _button;
    std::string _soulStringId;

    void Start() override;
    void OnDestroy() override;

private:
    // Set only after a successful subscription, so OnDestroy has nothing to remove otherwise.
    engine::Ref<DRUV_UI::UIButton> _boundButton;
    engine::Event<>::Token _clickToken = 0;
};

}  // namespace Game::InGame::SoulBoard
