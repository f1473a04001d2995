/*
 * A plain value record whose defaults are neutral: a fresh one blocks nothing, evades nothing and
 * scales by 1, so folding no status into it changes nothing.
 */
#pragma once

namespace Game::InGame::Hero::Skill {

// A unit's statuses folded into what combat reads.
struct HeroSkillStatusCombatFlags {
    bool HasInvincibleShield = false;
    bool HasTaunt = false;
    bool IsActionBlocked = false;
    bool IsSkillBlocked = false;
    float EvasionChance = 0.0f;
    float NextAttackDamageMultiplier = 1.0f;
    // Summed over the unit's curse statuses, while the poison and focus values below keep only the
    // largest one.
    int CurseStacks = 0;
    float PoisonDotPerTick = 0.0f;
    float FocusDotDamagePerSecond = 0.0f;
    // Multiplied by hastes and divided by slows: a 25-point slow alone leaves 0.8.
    float ActionCooldownTickScale = 1.0f;
    float SkillCooldownTickScale = 1.0f;
    float ReflectDamageTakenRatio = 0.0f;

    static constexpr HeroSkillStatusCombatFlags Default() { return HeroSkillStatusCombatFlags{}; }
    bool operator==(const HeroSkillStatusCombatFlags&) const = default;

    // True when EvasionChance > 0 and roll01 < EvasionChance.
    bool TryRollEvasion(float roll01) const { return EvasionChance > 0.0f && roll01 < EvasionChance; }
};

}  // namespace Game::InGame::Hero::Skill
