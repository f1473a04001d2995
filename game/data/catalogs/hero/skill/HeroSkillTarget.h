/*
 * Lists the target choices of a hero skill; HeroSkillTargetParser produces them from text, with
 * None for failure.
 */
#pragma once

namespace Game::Catalogs::Hero::Skill {

enum class HeroSkillTarget : int {
    None = 0,
    SingleEnemy = 1,
    AllEnemy = 2,
    RandomEnemy = 3,
    SingleAlly = 4,
    AllAlly = 5,
    TargetSelf = 6,
    AllAllyAndEnemy = 7,
    Special = 8,
};

}  // namespace Game::Catalogs::Hero::Skill
