/*
 * Turns a target word into a HeroSkillTarget by searching a fixed word list from front to back,
 * after trimming and upper-casing the input.
 */
#include "game/data/catalogs/hero/skill/HeroSkillTargetParser.h"

#include <array>
#include <utility>

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Hero::Skill {

bool HeroSkillTargetParser::TryParse(std::string_view targetRaw, HeroSkillTarget& target) {
    // Written before any check, so a caller that ignores the result never keeps the value of an
    // earlier parse.
    target = HeroSkillTarget::None;
    if (CatalogText::IsBlank(targetRaw)) return false;
    static constexpr std::array<std::pair<std::string_view, HeroSkillTarget>, 8> kWords = {{
        {"SINGLE_ENEMY", HeroSkillTarget::SingleEnemy},
        {"ALL_ENEMY", HeroSkillTarget::AllEnemy},
        {"RANDOM_ENEMY", HeroSkillTarget::RandomEnemy},
        {"SINGLE_ALLY", HeroSkillTarget::SingleAlly},
        {"ALL_ALLY", HeroSkillTarget::AllAlly},
        {"TARGET_SELF", HeroSkillTarget::TargetSelf},
        {"ALL_ALLY_AND_ENEMY", HeroSkillTarget::AllAllyAndEnemy},
        {"SPECIAL", HeroSkillTarget::Special},
    }};
    // " single_ally " becomes "SINGLE_ALLY" and yields SingleAlly; "NONE" is not in the list and
    // therefore fails.
    const std::string word = CatalogText::ToUpperInvariant(CatalogText::Trim(targetRaw));
    for (const auto& [text, value] : kWords) {
        if (word == text) {
            target = value;
            return true;
        }
    }
    return false;
}

}  // namespace Game::Catalogs::Hero::Skill
