/*
 * Looks up UI sprites by atlas name and sprite name. TryGetSprite goes through GetOrLoadAtlas,
 * which reads a process-wide map first and loads from resources on a miss. Only real atlases with
 * at least one sprite enter the map, so a cached pointer is non-null.
 */
#include "game/uikit/InGameTableSpriteHelper.h"

#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Game::InGame {

namespace {
std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>>& AtlasCache() {
    // std::less<> lets find() take a string_view without building a std::string.
    static std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<engine::Sprite> InGameTableSpriteHelper::TryGetSprite(std::string_view spriteAtlas, std::string_view iconPath) {
    if (spriteAtlas.empty() || iconPath.empty()) return nullptr;
    const std::shared_ptr<engine::SpriteAtlas> atlas = GetOrLoadAtlas(spriteAtlas);
    return atlas ? atlas->GetSprite(iconPath) : nullptr;
}

std::shared_ptr<engine::SpriteAtlas> InGameTableSpriteHelper::GetOrLoadAtlas(std::string_view atlasName) {
    if (atlasName.empty()) return nullptr;
    auto& cache = AtlasCache();
    const auto it = cache.find(atlasName);
    if (it != cache.end() && !it->second->isPlaceholder()) return it->second;
    // A missing atlas is not kept: it is looked for again at every call, and its generated
    // stand-in art is drawn meanwhile.
    auto atlas = engine::SpriteAtlas::Load("SpriteAtlas/" + std::string(atlasName));
    if (!atlas || (!atlas->isPlaceholder() && atlas->spriteCount() == 0)) return nullptr;
    if (atlas->isPlaceholder()) return atlas;
    // emplace would leave an existing key untouched, so a stale entry is overwritten through its
    // iterator instead.
    if (it != cache.end()) it->second = atlas;
    else cache.emplace(std::string(atlasName), atlas);
    return atlas;
}

void InGameTableSpriteHelper::ClearCache() { AtlasCache().clear(); }

}  // namespace Game::InGame
