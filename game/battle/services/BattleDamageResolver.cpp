/*
 * Computes damage as attack times scale, then a critical multiplier for hero attacks, then the
 * target's reduction, then rounding. Hero skills enter with a ready amount and skip the first two
 * steps. Nothing is stored and no random number is drawn here; the caller passes the critical roll
 * in.
 */
#include "game/battle/services/BattleDamageResolver.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

float BattleDamageResolver::ResolveMonsterDamageReductionRatio(const Monster::RuntimeMonster* target) {
    if (!target) return 0.0f;
    float ratio = target->FinalStats().DamageReductionRatio;
    Catalogs::Monster::MonsterCombatMeta meta;
    if (Catalogs::Monster::MonsterCombatMetaCatalog::TryGetDefinition(target->MonsterStringId(), meta) && meta.IsDefined &&
        meta.PassiveDamageReductionRatio > 0.0f) {
        ratio += meta.PassiveDamageReductionRatio;
    }
    // The cap leaves at least 5% of a hit: 0.6 from stats plus 0.5 passive is 1.1 and becomes
    // 0.95. A negative sum becomes 0.
    return std::clamp(ratio, 0.0f, MaxDamageReductionRatio);
}

float BattleDamageResolver::ApplyDamageReduction(float damage, float reductionRatio) {
    if (damage <= 0.0f || reductionRatio <= 0.0f) return damage;
    return damage * (1.0f - reductionRatio);
}

// Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
float BattleDamageResolver::RoundDamage(float amount) {
    const float rounded = engine::Numeric::RoundHalfToEven(amount);
    return rounded > 0.0f ? rounded : 0.0f;  // also turns a NaN into 0
}

float BattleDamageResolver::CalculateHeroAttackDamage(const Hero::RuntimeHero* attacker, const Monster::RuntimeMonster* target,
                                                      float scale, float critRoll01, bool& isCritical) {
    // Reset before the null check, so an early return can't leave the caller's old value standing.
    isCritical = false;
    if (!attacker || !target) return 0.0f;
    const auto& stats = attacker->FinalStats();
    float amount = GetSafeScale(scale) * stats.Attack;
    // The comparison is strict: with a chance of 0.25, a roll of 0.25 is not critical and 0.24 is.
    // The multiplier comes before reduction, so attack 100, multiplier 2 and ratio 0.25 give 150.
    if (stats.CritChance > 0.0f && critRoll01 < stats.CritChance) {
        isCritical = true;
        amount *= stats.CritDamageMultiplier;
    }
    return RoundDamage(ApplyDamageReduction(amount, ResolveMonsterDamageReductionRatio(target)));
}

float BattleDamageResolver::CalculateMonsterAttackDamage(const Monster::RuntimeMonster* attacker, const Hero::RuntimeHero* target,
                                                         float scale) {
    if (!attacker || !target) return 0.0f;
    const float amount = GetSafeScale(scale) * attacker->FinalStats().Attack;
    // A hero's reduction comes straight from final stats, without the catalog lookup and clamp
    // used for monsters.
    return RoundDamage(ApplyDamageReduction(amount, target->FinalStats().DamageReductionRatio));
}

// Follows the hero attack formula on the hero's own attack, but without a critical step.
float BattleDamageResolver::CalculateHeroAllyCompanionAttackDamage(const Hero::RuntimeHero* attacker,
                                                                   const Monster::RuntimeMonster* target, float scale) {
    if (!attacker || !target) return 0.0f;
    const float amount = GetSafeScale(scale) * attacker->FinalStats().Attack;
    return RoundDamage(ApplyDamageReduction(amount, ResolveMonsterDamageReductionRatio(target)));
}

float BattleDamageResolver::CalculateHeroSkillDamageToMonster(const Monster::RuntimeMonster* target, float preDefenseDamage,
                                                              bool ignoreTargetDefense) {
    // The negated test also rejects NaN. Ignoring defense skips both the stat and the passive
    // reduction.
    if (!target || !(preDefenseDamage > 0.0f)) return 0.0f;
    float amount = preDefenseDamage;
    if (!ignoreTargetDefense) {
        const float ratio = ResolveMonsterDamageReductionRatio(target);
        if (ratio > 0.0f) amount *= 1.0f - ratio;
    }
    return RoundDamage(amount);
}

}  // namespace Game::InGame::Battle
