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
    auto& cache = AtlasCache();
    auto it = cache.find(spriteAtlas);
    std::shared_ptr<engine::SpriteAtlas> atlas;
    if (it != cache.end()) {
        atlas = it->second;
    } else {
        atlas = engine::SpriteAtlas::Load("SpriteAtlas/" + std::string(spriteAtlas));
        const bool found = atlas && (atlas->isPlaceholder() || atlas->spriteCount() > 0);
        if (!found) return nullptr;
        cache.emplace(std::string(spriteAtlas), atlas);
    }
    return atlas->GetSprite(iconPath);
}

void InGameTableSpriteHelper::ClearCache() { AtlasCache().clear(); }

}  // namespace Game::InGame
