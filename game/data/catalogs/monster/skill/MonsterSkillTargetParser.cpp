/*
 * Turns a target word into its enum value through a chain of exact comparisons on trimmed,
 * upper-cased text, so " all_hero " gives AllHero.
 */
#include "game/data/catalogs/monster/skill/MonsterSkillTargetParser.h"

#include <string>

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Monster::Skill {

bool MonsterSkillTargetParser::TryParse(std::string_view targetRaw, MonsterSkillTarget& target) {
    // Set before any test, so both failing returns leave None in target and not the caller's old
    // value.
    target = MonsterSkillTarget::None;
    if (CatalogText::IsBlank(targetRaw)) return false;
    const std::string word = CatalogText::ToUpperInvariant(CatalogText::Trim(targetRaw));
    if (word == "ALL_HERO") target = MonsterSkillTarget::AllHero;
    else if (word == "SINGLE_HERO") target = MonsterSkillTarget::SingleHero;
    else if (word == "TARGET_SELF") target = MonsterSkillTarget::TargetSelf;
    else if (word == "UI") target = MonsterSkillTarget::Ui;
    else return false;
    return true;
}

}  // namespace Game::Catalogs::Monster::Skill
