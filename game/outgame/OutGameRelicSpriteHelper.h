#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine
namespace DRUV_table::Data {
struct RelicData;
}

namespace Game::OutGame::Popups {

// Relic icons from the atlases their rows name, loaded once per name for the life of the app.
class OutGameRelicSpriteHelper {
public:
    // The sprite named exactly IconPath in the row's SpriteAtlas; null for a null row, an empty name
    // or an atlas that cannot be had.
    static std::shared_ptr<engine::Sprite> TryGetRelicSprite(const DRUV_table::Data::RelicData* relic);
    static std::shared_ptr<engine::SpriteAtlas> GetOrLoadAtlas(const std::string& atlasName);
};

}  // namespace Game::OutGame::Popups
