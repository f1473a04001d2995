/*
 * Finds the sprite of a soul id by looking up the trimmed id first among the heroes, then among
 * the ability souls. The output is cleared at the start, so a blank id, an absent data manager or
 * an unknown id returns false with a null sprite.
 */
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"

#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/uikit/InGameTableSpriteHelper.h"

namespace Game::InGame::SoulBoard {

using DRUV_table::Data::AbilitySoulData;
using DRUV_table::Data::HeroData;

bool SoulBoardSlotIconHelper::TryGetIconSprite(std::string_view soulStringId, std::shared_ptr<engine::Sprite>& sprite) {
    sprite.reset();
    if (engine::StringUtil::IsNullOrWhiteSpace(soulStringId)) return false;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    const std::string id = engine::StringUtil::Trim(soulStringId);
    // A hero row wins if both tables hold the id. A hero without a sprite does not fall through to
    // the ability souls.
    if (auto hero = data->GetDataByStringId<HeroData>(id)) {
        sprite = InGameTableSpriteHelper::TryGetSprite(hero->SpriteAtlas, hero->IconPath);
    } else if (auto soul = data->GetDataByStringId<AbilitySoulData>(id)) {
        sprite = InGameTableSpriteHelper::TryGetSprite(soul->SpriteAtlas, soul->IconPath);
    } else {
        return false;
    }
    return sprite != nullptr;
}

bool SoulBoardSlotIconHelper::TryGetLinkTooltipIconSprite(std::string_view soulStringId, std::shared_ptr<engine::Sprite>& sprite) {
    sprite.reset();
    if (engine::StringUtil::IsNullOrWhiteSpace(soulStringId)) return false;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (auto hero = data->GetDataByStringId<HeroData>(id)) {
        const std::string buffPath = engine::StringUtil::Trim(hero->IconBuffPath);
        // A blank path skips this lookup. A path that yields no sprite also ends at the normal
        // icon, taken from the same atlas.
        if (!buffPath.empty()) sprite = InGameTableSpriteHelper::TryGetSprite(hero->SpriteAtlas, buffPath);
        if (!sprite) sprite = InGameTableSpriteHelper::TryGetSprite(hero->SpriteAtlas, hero->IconPath);
        return sprite != nullptr;
    }
    // Reached only when the id has no hero row, so in practice this resolves ability souls.
    return TryGetIconSprite(id, sprite);
}

}  // namespace Game::InGame::SoulBoard
