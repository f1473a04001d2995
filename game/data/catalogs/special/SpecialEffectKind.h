#pragma once

namespace Game::Catalogs::Special {

// Every special effect a hero class ability or an ability soul can carry, one list for both:
// an effect both kinds have (lifesteal, bonus coins) is one kind, read once for both.
enum class SpecialEffectKind : int {
    None = 0,
    SplashDamageOnKill = 1,
    AttackBoostBelowHealthThreshold = 2,
    ExtraChainDamageOnSkillUse = 3,
    MagicDamageBoost = 4,
    BleedOnHit = 5,
    HealOnBasicAttack = 6,
    InvincibleShieldBelowHealthThreshold = 7,
    ReflectDamage = 8,
    TransferRateBoost = 9,
    NoCooldownProc = 10,
    BonusCoinOnKill = 11,
    ForesightMarkedTarget = 12,
    ResetAlliedCooldownsOncePerBattle = 13,
    RandomSkillScale = 14,
    ReviveOnce = 16,
    LifestealOnHit = 17,
    HealOnSkillCast = 18,
    SummonOnSkillUse = 19,
    CurseOnSkillHit = 20,
};

}  // namespace Game::Catalogs::Special
