#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/hero/skill/HeroSkillEffectDefinition.h"

namespace Game::Catalogs::Hero::Skill {

// The built-in special behaviour of the 33 hero skills, keyed by the normalised skill id.
class HeroSkillEffectCatalog {
public:
    // False with an all-zero definition for a blank or unlisted id; a found entry carries the
    // trimmed id itself as SkillStringId.
    static bool TryGetDefinition(std::string_view skillStringId, HeroSkillEffectDefinition& definition);
    static std::string NormalizeLookupKey(std::string_view raw);
};

}  // namespace Game::Catalogs::Hero::Skill
