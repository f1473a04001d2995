/*
 * Tags the effect of a monster skill with explicit integer values, None being what a
 * default-constructed effect record holds.
 */
#pragma once

namespace Game::Catalogs::Monster::Skill {

enum class MonsterSkillEffectKind : int {
    None = 0,
    AttackPercentAoEDamage = 1,
    StealRandomHeroOutgoingLink = 2,
    ReduceChainTransferRate = 3,
    DisableRandomAbilitySoulSocket = 4,
    ReverseRandomLink = 5,
    RandomHeroAttackDown = 6,
    SuspendRandomHeroUniqueBuff = 7,
    IncreaseAllHeroCooldowns = 8,
    SelfDamageReduction = 9,
    // No kind has the value 10, so the numbers are not a gapless range to loop over or index by.
    DisableAllSoulOutgoingLinks = 11,
    SilenceRandomHeroSkill = 12,
    MaxIncreaseAllHeroSkillCooldowns = 13,
    MarkHighestHpHero = 14,
    ReflectReceivedDamage = 15,
    DestroyRandomOutgoingLink = 16,
    SelfAttackStackOnCast = 17,
};

}  // namespace Game::Catalogs::Monster::Skill
