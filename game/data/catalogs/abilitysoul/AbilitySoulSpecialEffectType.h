#pragma once

namespace Game::Catalogs::AbilitySoul {

enum class AbilitySoulSpecialEffectType : int {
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
};

}  // namespace Game::Catalogs::AbilitySoul
