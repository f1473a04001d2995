#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace Game::InGame::SoulBoard {

// Icon sprites of soul ids (heroes and ability souls) from their table rows.
class SoulBoardSlotIconHelper {
public:
    static bool TryGetIconSprite(std::string_view soulStringId, std::shared_ptr<engine::Sprite>& sprite);
    // A hero's buff icon first, then its icon; any other id as TryGetIconSprite.
    static bool TryGetLinkTooltipIconSprite(std::string_view soulStringId, std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Game::InGame::SoulBoard
