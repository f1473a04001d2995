/*
 * Carries a monster's combat numbers as a plain value; the fields start at 0, and Default()
 * returns that same state.
 */
#pragma once

namespace Game::InGame::Monster {

// A monster's combat values.
struct MonsterCombatStats {
    float MaxHp = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;  // seconds
    float DamageReductionRatio = 0.0f;  // 0..1

    static constexpr MonsterCombatStats Default() { return MonsterCombatStats{}; }
    // Compares the floats exactly, with no tolerance.
    bool operator==(const MonsterCombatStats&) const = default;
};

}  // namespace Game::InGame::Monster
