/*
 * Plain value types shared by the code that builds, links and stores hero stats; multipliers start
 * at a neutral 1 and the other numbers of HeroCombatStats at 0.
 */
#pragma once
#include <string>

#include "game/data/core/EffectChannel.h"

namespace Game::InGame::Hero {

// A hero's combat values.
struct HeroCombatStats {
    float MaxHp = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;
    float CritChance = 0.0f;
    float CritDamageMultiplier = 1.0f;
    float DamageReductionRatio = 0.0f;
    float HealingReceivedMultiplier = 1.0f;
    float SkillCooldownReductionSeconds = 0.0f;
    float CooldownReductionPercentPoints = 0.0f;

    static constexpr HeroCombatStats Default() { return HeroCombatStats{}; }
    bool operator==(const HeroCombatStats&) const = default;
};

// One effect that reached a hero.
struct RuntimeHeroAppliedEffect {
    std::string EffectId;
    std::string SourceStringId;
    Core::EffectChannel Channel = Core::EffectChannel::StatBuff;
    // -1 marks an effect that comes from no socket, as the chain synergy relic records it.
    int SourceSocketIndex = -1;
    int LinkStepIndex = 0;
    float TransferMultiplier = 1.0f;
};

}  // namespace Game::InGame::Hero
