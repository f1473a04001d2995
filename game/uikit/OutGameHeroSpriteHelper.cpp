/*
 * Looks up hero and skill icons by atlas name and sprite name. The public lookups check their row,
 * then go through SpriteIn, which gets the atlas from the shared in-game helper and asks it for
 * the sprite. Null is the answer for missing data, so callers need no other error path.
 */
#include "game/uikit/OutGameHeroSpriteHelper.h"

#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/HeroData.h"
#include "game/data/SkillData.h"
#include "game/uikit/InGameTableSpriteHelper.h"

namespace Game::OutGame {

namespace {

std::shared_ptr<engine::Sprite> SpriteIn(const std::string& atlasName, const std::string& spriteName) {
    // Empty names stop here, before an atlas load is attempted.
    if (atlasName.empty() || spriteName.empty()) return nullptr;
    const auto atlas = OutGameHeroSpriteHelper::GetOrLoadAtlas(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> OutGameHeroSpriteHelper::GetOrLoadAtlas(const std::string& atlasName) {
    // Passes straight on to the in-game helper, so both sides use the same loading path and no
    // second cache is kept here.
    return InGame::InGameTableSpriteHelper::GetOrLoadAtlas(atlasName);
}

std::shared_ptr<engine::Sprite> OutGameHeroSpriteHelper::TryGetHeroSprite(const DRUV_table::Data::HeroData* hero) {
    return hero ? SpriteIn(hero->SpriteAtlas, hero->IconPath) : nullptr;
}

std::shared_ptr<engine::Sprite> OutGameHeroSpriteHelper::TryGetSkillSprite(const DRUV_table::Data::SkillData* skill) {
    return skill ? SpriteIn(skill->SpriteAtlas, skill->IconPath) : nullptr;
}

std::shared_ptr<engine::Sprite> OutGameHeroSpriteHelper::TryGetHeroAtlasSprite(const DRUV_table::Data::HeroData* hero,
                                                                              const std::string& spriteNameInAtlas) {
    // Blank text is refused before trimming, so "  " gives null while " shield " is looked up as
    // "shield".
    if (!hero || engine::StringUtil::IsNullOrWhiteSpace(spriteNameInAtlas)) return nullptr;
    return SpriteIn(hero->SpriteAtlas, engine::StringUtil::Trim(spriteNameInAtlas));
}

}  // namespace Game::OutGame
