#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
class SpriteAtlas;
}

namespace Game::InGame {

// Sprites named by table rows: an atlas name and a sprite name inside it.
class InGameTableSpriteHelper {
public:
    // None when either name is empty or the atlas has no such sprite. Atlases ("SpriteAtlas/{0}")
    // are cached by name once found; a missing one is looked for again next time.
    static std::shared_ptr<engine::Sprite> TryGetSprite(std::string_view spriteAtlas, std::string_view iconPath);
    // The atlas "SpriteAtlas/{name}" (the name as given), from the app-wide cache; null for an empty
    // name or an atlas that is not found (not cached, so it is looked for again next time).
    static std::shared_ptr<engine::SpriteAtlas> GetOrLoadAtlas(std::string_view atlasName);
    static void ClearCache();
};

}  // namespace Game::InGame
