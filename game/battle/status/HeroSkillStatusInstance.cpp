/*
 * Supplies the activity test that the tracker's reads and the resolver's flushes share, so both
 * agree on when a status has ended.
 */
#include "game/battle/status/HeroSkillStatusInstance.h"

#include "game/data/catalogs/CatalogText.h"

namespace Game::InGame::Hero::Skill {

bool HeroSkillStatusInstance::IsDefined() const {
    return !Catalogs::CatalogText::IsBlank(SkillStringId) && RemainingSeconds > MinActiveSeconds;
}

}  // namespace Game::InGame::Hero::Skill
