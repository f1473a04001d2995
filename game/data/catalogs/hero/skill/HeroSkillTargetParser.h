#pragma once
#include <string_view>

#include "game/data/catalogs/hero/skill/HeroSkillTarget.h"

namespace Game::Catalogs::Hero::Skill {

// Reads the skill table's target word.
class HeroSkillTargetParser {
public:
    // The trimmed text in upper case compared exactly with the target words; None and false
    // for a blank or unknown text.
    static bool TryParse(std::string_view targetRaw, HeroSkillTarget& target);
};

}  // namespace Game::Catalogs::Hero::Skill
