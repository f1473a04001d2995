#include "game/uikit/InGameTableSpriteHelper.h"

#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Game::InGame {

namespace {
std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>>& AtlasCache() {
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
    if (auto it = cache.find(atlasName); it != cache.end()) return it->second;
    auto atlas = engine::SpriteAtlas::Load("SpriteAtlas/" + std::string(atlasName));
    const bool found = atlas && (atlas->isPlaceholder() || atlas->spriteCount() > 0);
    if (!found) return nullptr;
    cache.emplace(std::string(atlasName), atlas);
    return atlas;
}

void InGameTableSpriteHelper::ClearCache() { AtlasCache().clear(); }

}  // namespace Game::InGame
