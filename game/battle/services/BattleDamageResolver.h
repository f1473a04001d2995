#pragma once

namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Battle {

// The damage formulas of basic attacks, summons and hero skills. Every Calculate result is
// rounded to the nearest whole number, ties to even, and never below 0.
class BattleDamageResolver {
public:
    static constexpr float MaxDamageReductionRatio = 0.95f;

    static float GetSafeScale(float scale) { return scale <= 0.0f ? 1.0f : scale; }
    // Final reduction plus the catalog's passive reduction (when above 0), clamped to 0..0.95.
    static float ResolveMonsterDamageReductionRatio(const Monster::RuntimeMonster* target);
    // damage x (1 - ratio) when both are above 0, else the damage unchanged.
    static float ApplyDamageReduction(float damage, float reductionRatio);
    // Rounds half to even and raises a negative result to 0.
    static float RoundDamage(float amount);

    static float CalculateHeroAttackDamage(const Hero::RuntimeHero* attacker, const Monster::RuntimeMonster* target, float scale,
                                           float critRoll01, bool& isCritical);
    static float CalculateMonsterAttackDamage(const Monster::RuntimeMonster* attacker, const Hero::RuntimeHero* target, float scale);
    static float CalculateHeroAllyCompanionAttackDamage(const Hero::RuntimeHero* attacker, const Monster::RuntimeMonster* target,
                                                        float scale);
    static float CalculateHeroSkillDamageToMonster(const Monster::RuntimeMonster* target, float preDefenseDamage,
                                                   bool ignoreTargetDefense);
};

}  // namespace Game::InGame::Battle
