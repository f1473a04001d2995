#pragma once
#include <string>
#include <utility>

namespace Game::Catalogs::Monster {

// What a monster leaves behind when it dies. All zero when it leaves nothing.
struct MonsterSummonDefinition {
    std::string MonsterStringId;
    float MaxHp = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;
    int SpawnCount = 0;

    MonsterSummonDefinition() = default;
    // A negative spawn count is stored as 0.
    MonsterSummonDefinition(std::string monsterStringId, float maxHp, float attack, float attackCooldown,
                            int spawnCount)
        : MonsterStringId(std::move(monsterStringId)),
          MaxHp(maxHp),
          Attack(attack),
          AttackCooldown(attackCooldown),
          SpawnCount(spawnCount < 0 ? 0 : spawnCount) {}

    bool IsDefined() const { return SpawnCount > 0; }
};

}  // namespace Game::Catalogs::Monster
