#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/monster/skill/MonsterSkillEffectDefinition.h"

namespace Game::Catalogs::Monster::Skill {

// The built-in effect of the 17 monster and boss skills, keyed by the normalised skill id.
class MonsterSkillEffectCatalog {
public:
    // False with an all-zero definition for a blank or unlisted id; a found entry carries the
    // trimmed id itself as SkillStringId.
    static bool TryGetDefinition(std::string_view skillStringId, MonsterSkillEffectDefinition& definition);
    static std::string NormalizeLookupKey(std::string_view raw);
};

}  // namespace Game::Catalogs::Monster::Skill
