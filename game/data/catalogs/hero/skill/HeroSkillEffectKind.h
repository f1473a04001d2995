/*
 * Names the special behaviour of a hero skill, so that code can branch on a kind instead of on a
 * skill id. HeroSkillEffectDefinition stores one value beside its general-purpose numbers and
 * starts at None, so a definition that was not filled in reads as having no special effect.
 */
#pragma once

namespace Game::Catalogs::Hero::Skill {

enum class HeroSkillEffectKind : int {
    None = 0,
    IgnoreDefense = 1,
    SelfAttackUpDefenseDown = 2,
    SacrificeCurrentHpForDamage = 3,
    LifestealFromSkillDamage = 4,
    RandomMultiHit = 5,
    NextAttackAndEvasionBuff = 6,
    TauntAndDefenseUp = 7,
    ResetAllySkillCooldown = 8,
    MixedPartyCooldownModify = 9,
    AllySkillCooldownHaste = 10,
    SummonCompanion = 11,
    SummonOnBasicAttack = 12,
    SacrificeAllSummonsForDamage = 13,
    AllyMaxHpAndHeal = 14,
    AllySingleDamageReduction = 15,
    AllyHealAndPartyDamageReduction = 16,
    InvincibleShield = 17,
    CurseOnHit = 18,
    CurseExecuteThreshold = 19,
    CurseSpreadAll = 20,
    SplashAdjacentHalfDamage = 21,
    ReviveDeadAlly = 22,
    CoinScaledSkillDamage = 23,
    PartyDamageReduction = 24,
    PartyEvasion = 25,
    PoisonOnHit = 26,
    BleedOnHit = 27,
    EnemySkillCooldownSlow = 28,
    EnemyFocusDot = 29,
};

}  // namespace Game::Catalogs::Hero::Skill
