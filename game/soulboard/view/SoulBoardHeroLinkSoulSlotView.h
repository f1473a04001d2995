#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipEntry.h"

namespace engine {
class Image;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::SoulBoard {

// One row of the hero link tooltip: the source's icon and its effect text.
class SoulBoardHeroLinkSoulSlotView : public engine::Component {
public:
    engine::Ref<engine::Image> _soulIconImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _abilityText;

    void Bind(const SoulBoardHeroLinkTooltipEntry& entry);
    void ClearVisuals();
};

}  // namespace Game::InGame::SoulBoard
