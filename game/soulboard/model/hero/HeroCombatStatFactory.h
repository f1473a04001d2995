#pragma once
#include <memory>
#include <string_view>

#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::Core {
class InGameSessionBootstrap;
}

namespace Game::InGame::Hero {

// A hero's base stats from its table row, soul-level growth and the run's relics.
class HeroCombatStatFactory {
public:
    static constexpr float MinActionCooldown = 0.1f;
    static constexpr float MaxDamageReductionRatio = 0.95f;

    static HeroCombatStats CreateBaseStats(std::string_view heroStringId, int soulLevel, const Core::InGameSessionBootstrap* bootstrap);
    static void ClampStats(HeroCombatStats& stats);

    // Stat adjustments; each does nothing for a value of 0.
    static void ApplyDamageReductionPercentPoints(HeroCombatStats& stats, float percentPoints);
    static void ApplyHealingReceivedPercentBonus(HeroCombatStats& stats, float percentPoints);
    // MaxHp times 1 + p/100.
    static void ApplyHealthPercentBonus(HeroCombatStats& stats, float percentPoints);
    static void ApplyAttackCooldownReductionSeconds(HeroCombatStats& stats, float seconds);
    // AttackCooldown -= s and SkillCooldownReductionSeconds += s.
    static void ApplyCooldownReductionSeconds(HeroCombatStats& stats, float seconds);
    // MaxHp, Attack, CritChance and CritDamageMultiplier each times 1 + p/100.
    static void ApplyAllPrimaryStatPercentBonus(HeroCombatStats& stats, float percentPoints);
    // Attack times 1 + p/100.
    static void ApplyAttackPercentBonus(HeroCombatStats& stats, float percentPoints);
    // CritChance + p/100.
    static void ApplyCritChancePercentPoints(HeroCombatStats& stats, float percentPoints);
    // CritDamageMultiplier times 1 + p/100.
    static void ApplyCritDamagePercentBonus(HeroCombatStats& stats, float percentPoints);

    // Cooldown cuts in percent; each does nothing unless p > 0.
    // CooldownReductionPercentPoints + p.
    static void ApplySkillCooldownReductionPercentPoints(HeroCombatStats& stats, float percentPoints);
    // AttackCooldown times max(0.05, 1 - p/100), only while AttackCooldown > 0.
    static void ApplyAttackCooldownReductionPercentPoints(HeroCombatStats& stats, float percentPoints);
    // Both of the above.
    static void ApplyCooldownReductionPercentPoints(HeroCombatStats& stats, float percentPoints);
};

}  // namespace Game::InGame::Hero
