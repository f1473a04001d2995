#pragma once

namespace Game::Catalogs::Hero {

enum class HeroClassSpecialEffectType : int {
    None = 0,
    HealOnSkillCast = 1,
    LifestealOnHit = 2,
    SummonOnSkillUse = 3,
    CurseOnSkillHit = 4,
    BonusCoinOnKill = 5,
};

}  // namespace Game::Catalogs::Hero
