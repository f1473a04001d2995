#pragma once
#include <string_view>

#include "game/data/catalogs/monster/skill/MonsterSkillTarget.h"

namespace Game::Catalogs::Monster::Skill {

// Reads the monster skill table's target word.
class MonsterSkillTargetParser {
public:
    // The trimmed text in upper case compared exactly with "ALL_HERO", "SINGLE_HERO",
    // "TARGET_SELF" and "UI"; None and false for anything else.
    static bool TryParse(std::string_view targetRaw, MonsterSkillTarget& target);
};

}  // namespace Game::Catalogs::Monster::Skill
