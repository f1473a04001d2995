#pragma once
#include <string>
#include <utility>

#include "game/data/catalogs/battle/BattleCompanionRole.h"

namespace Game::Catalogs::Battle {

// A unit that fights without being a hero or a table monster. All zero when not found.
struct BattleCompanionDefinition {
    std::string RuntimeStringId;
    std::string TemplateStringId;
    BattleCompanionRole Role = BattleCompanionRole::HeroAlly;
    float MaxHp = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;
    int SpawnCountPerTrigger = 0;
    int MaxAliveCount = 0;

    BattleCompanionDefinition() = default;
    // Negative counts are raised to 0.
    BattleCompanionDefinition(std::string runtimeStringId, std::string templateStringId, BattleCompanionRole role,
                              float maxHp, float attack, float attackCooldown, int spawnCountPerTrigger,
                              int maxAliveCount)
        : RuntimeStringId(std::move(runtimeStringId)),
          TemplateStringId(std::move(templateStringId)),
          Role(role),
          MaxHp(maxHp),
          Attack(attack),
          AttackCooldown(attackCooldown),
          SpawnCountPerTrigger(spawnCountPerTrigger < 0 ? 0 : spawnCountPerTrigger),
          MaxAliveCount(maxAliveCount < 0 ? 0 : maxAliveCount) {}
};

}  // namespace Game::Catalogs::Battle
