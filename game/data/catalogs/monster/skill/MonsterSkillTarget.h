/*
 * Says whom a monster skill is aimed at, None meaning no target.
 */
#pragma once

namespace Game::Catalogs::Monster::Skill {

enum class MonsterSkillTarget : int {
    None = 0,
    AllHero = 1,
    SingleHero = 2,
    TargetSelf = 3,
    Ui = 4,
};

}  // namespace Game::Catalogs::Monster::Skill
