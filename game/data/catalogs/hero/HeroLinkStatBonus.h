/*
 * Holds eight independent stat bonuses as plain numbers, all zero by default, so that an ability
 * can fill in the one it grants and leave the rest without effect.
 */
#pragma once

namespace Game::Catalogs::Hero {

// The stat part of an ability that travels along board links. Percent points are whole
// percents (5 = 5 %).
struct HeroLinkStatBonus {
    float AttackPercentPoints = 0.0f;
    float HealthPercentPoints = 0.0f;
    float CritChancePercentPoints = 0.0f;
    float CritDamagePercentPoints = 0.0f;
    float DamageReductionPercentPoints = 0.0f;
    // A flat time and the one field not in percent points: 0.5 is half a second, whereas 0.5 in
    // the next field is half a percent.
    float CooldownReductionSeconds = 0.0f;
    float CooldownReductionPercentPoints = 0.0f;
    float HealingReceivedPercentPoints = 0.0f;

    constexpr HeroLinkStatBonus() = default;
    // All eight parameters are floats, so swapped values compile silently. The order is that of
    // the fields: {0, 0, 0, 15, 0, 0, 0, 0} is 15 crit damage points.
    constexpr HeroLinkStatBonus(float attackPercentPoints, float healthPercentPoints, float critChancePercentPoints,
                                float critDamagePercentPoints, float damageReductionPercentPoints,
                                float cooldownReductionSeconds, float cooldownReductionPercentPoints,
                                float healingReceivedPercentPoints)
        : AttackPercentPoints(attackPercentPoints),
          HealthPercentPoints(healthPercentPoints),
          CritChancePercentPoints(critChancePercentPoints),
          CritDamagePercentPoints(critDamagePercentPoints),
          DamageReductionPercentPoints(damageReductionPercentPoints),
          CooldownReductionSeconds(cooldownReductionSeconds),
          CooldownReductionPercentPoints(cooldownReductionPercentPoints),
          HealingReceivedPercentPoints(healingReceivedPercentPoints) {}

    // Compares field by field and exactly, with no tolerance for rounding.
    constexpr bool operator==(const HeroLinkStatBonus&) const = default;
};

}  // namespace Game::Catalogs::Hero
