/*
 * Finds a relic's icon by fetching the atlas its row names through the in-game table helper and
 * asking that atlas for the sprite; a missing row, name or atlas ends in null, which callers must
 * handle.
 */
#include "game/outgame/OutGameRelicSpriteHelper.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/RelicData.h"
#include "game/uikit/InGameTableSpriteHelper.h"

namespace Game::OutGame::Popups {

std::shared_ptr<engine::SpriteAtlas> OutGameRelicSpriteHelper::GetOrLoadAtlas(const std::string& atlasName) {
    return InGame::InGameTableSpriteHelper::GetOrLoadAtlas(atlasName);
}

std::shared_ptr<engine::Sprite> OutGameRelicSpriteHelper::TryGetRelicSprite(const DRUV_table::Data::RelicData* relic) {
    if (!relic || relic->IconPath.empty() || relic->SpriteAtlas.empty()) return nullptr;
    const auto atlas = GetOrLoadAtlas(relic->SpriteAtlas);
    return atlas ? atlas->GetSprite(relic->IconPath) : nullptr;
}

}  // namespace Game::OutGame::Popups
