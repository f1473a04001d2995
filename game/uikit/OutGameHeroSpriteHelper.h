#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine
namespace DRUV_table::Data {
struct HeroData;
struct SkillData;
}  // namespace DRUV_table::Data

namespace Game::OutGame {

// Hero and skill icons from the atlases their table rows name. Atlases are loaded once per name
// and shared by every portrait and icon for the life of the app.
class OutGameHeroSpriteHelper {
public:
    // Null for an empty name; a failed load is not cached.
    static std::shared_ptr<engine::SpriteAtlas> GetOrLoadAtlas(const std::string& atlasName);
    // The row's IconPath in the row's SpriteAtlas; null for a null row, an empty name or a missing atlas.
    static std::shared_ptr<engine::Sprite> TryGetHeroSprite(const DRUV_table::Data::HeroData* hero);
    static std::shared_ptr<engine::Sprite> TryGetSkillSprite(const DRUV_table::Data::SkillData* skill);
    // The trimmed sprite name in the hero's atlas (the buff icon).
    static std::shared_ptr<engine::Sprite> TryGetHeroAtlasSprite(const DRUV_table::Data::HeroData* hero, const std::string& spriteNameInAtlas);
};

}  // namespace Game::OutGame
