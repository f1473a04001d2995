/*
 * Turns one cast into damage, healing, status and revival through static functions that keep no
 * data between casts. What they work on comes in as the caster, the skill record and the cast
 * context; what they produce leaves through reference parameters. An amount before defence passes
 * from ResolvePreDefenseDamage into ApplyDamageByTarget, whose variants for each way of aiming
 * share one running total. Status and the effects without damage have their own branches beside
 * it.
 */
#pragma once

#include "game/battle/skill/HeroSkillCastContext.h"
#include "game/battle/skill/HeroSkillLoadout.h"
#include "game/battle/skill/HeroSkillRuntimeDefinition.h"

namespace Game::InGame::Hero::Skill {

// Resolves one hero skill cast against the context the battle filled: the cooldown, the damage
// before defence, the hits by target, the skill's status, and the effects that deal no damage.
// Stateless; draws only from the context's generator.
class BattleSkillResolver {
public:
    // Bounds the hits of one multi-hit cast: an H of 12 gives 8 and an H of 5 stays 5. An H of 1
    // gives 3 hits, more than the 2 that an H of 2 gives.
    static constexpr int MaxRandomHitCount = 8;

    // Check Succeeded before reading the revived slot. A fresh record holds -1 there, but a
    // refused cast reports 0, which would otherwise pass for a real party slot.
    struct SkillCastResult {
        bool Succeeded = false;
        float TotalDamageDealt = 0.0f;
        float CasterHpDelta = 0.0f;
        float CasterHealAmount = 0.0f;
        int RevivedAllyPartySlotIndex = -1;
    };

    // The only entry point. A refused cast gives a zero result (revived slot 0 as well) and
    // leaves the cooldown untouched.
    static bool TryCast(RuntimeHero* caster, HeroSkillLoadout* loadout, int skillSlotIndex1To3, HeroSkillCastContext* context,
                        SkillCastResult& result);

    // Has two outputs because an effect can trade the caster's health for damage: the amount to
    // deal, and the change in health that the trade costs.
    static void ResolvePreDefenseDamage(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context,
                                        float& preDefenseDamage, float& casterHpDelta);
    // The amount comes in by value, so the spreading over targets leaves the caller's figure as it
    // was; what was dealt comes back through totalDamage.
    static void ApplyDamageByTarget(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context,
                                    float preDefenseDamage, bool ignoreDefense, float& totalDamage);
    static void ApplyStateByTarget(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context);
    static void ApplySpecialNonDamageEffects(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context,
                                             float& casterHpDelta, float& casterHeal, int& revivedAllyPartySlotIndex);

    static Monster::RuntimeMonster* ResolveSingleEnemyTarget(HeroSkillCastContext& context);
    static Monster::RuntimeMonster* PickRandomAliveEnemy(HeroSkillCastContext& context);
    // The context's callback of the same name answers the damage dealt, so the total can differ
    // from the amount before defence that was passed in.
    static void ApplyDamageToMonster(Monster::RuntimeMonster* target, float preDefenseDamage, bool ignoreDefense, float& totalDamage,
                                     RuntimeHero* caster, HeroSkillCastContext& context);
    static void ApplyDamageToAllEnemies(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense, float& totalDamage,
                                        RuntimeHero* caster);
    static void ApplyDamageToRandomEnemy(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense, float& totalDamage,
                                         RuntimeHero* caster);
    static void ApplySpecialTargetDamage(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense, float& totalDamage,
                                         RuntimeHero* caster);
    // The hit count is a separate argument, to be settled by ResolveRandomMultiHitCount before the
    // hits are spread.
    static void ApplyRandomMultiHit(HeroSkillCastContext& context, const HeroSkillRuntimeDefinition& skill, float preDefenseDamage,
                                    bool ignoreDefense, int hitCount, float& totalDamage, RuntimeHero* caster);
    static void ApplySplashAdjacentHalf(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense, float& totalDamage,
                                        RuntimeHero* caster);
    // Takes the damage dealt as input, so it belongs after the hits have landed.
    static void TryApplyLifesteal(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, float damageDealt);
    // The caster is const here, so the health given up can only be reported through casterHpDelta,
    // not taken from the hero by this step.
    static void ApplySacrificeCurrentHpForDamage(const RuntimeHero* caster, const HeroSkillEffectDefinition& effect, float& preDefenseDamage,
                                                 float& casterHpDelta);
    // Reads the summon count from a const context and cannot lower it; it reports no health
    // change, unlike the sacrifice of the caster's own health.
    static void ApplySacrificeAllSummonsForDamage(const RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill,
                                                  const HeroSkillCastContext& context, float& preDefenseDamage);
    // Works on a copy of the run's coins and returns the new amount, so scaling by coins does not
    // spend them.
    static float ApplyCoinScaledDamage(float baseDamage, const HeroSkillEffectDefinition& effect, int runCoin);
    // 3 when H <= 1, else H capped at 8.
    static int ResolveRandomMultiHitCount(const HeroSkillEffectDefinition& effect);

    static bool TryBuildPoisonStateEffect(const HeroSkillRuntimeDefinition& skill, HeroSkillEffectDefinition& poisonEffect);
    static void ApplyStateToMonster(Monster::RuntimeMonster* monster, const HeroSkillRuntimeDefinition& skill,
                                    const HeroSkillEffectDefinition& effect, HeroSkillCastContext& context);
    static void ApplyStateToHero(RuntimeHero* hero, const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                 HeroSkillCastContext& context);
    static void ApplyStateToAllAllies(const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                      HeroSkillCastContext& context);
    static void ApplyStateToAllEnemies(const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                       HeroSkillCastContext& context);
    static void ApplySpecialTargetState(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                        HeroSkillCastContext& context);

    // The context's loadouts run parallel to its living allies, so an ally's position in one list
    // finds its cooldowns in the other. Both lists must be refilled together.
    static void ResetAllySkillCooldown(RuntimeHero* ally, HeroSkillCastContext& context);
    static void ApplyAllyMaxHpAndHeal(HeroSkillCastContext& context, const HeroSkillEffectDefinition& effect, float& casterHeal);
    // Every living ally heals the add value; a skill aimed at one ally heals that ally (the
    // primary ally, else the caster) alone.
    static void ApplyAllyHealFromAddValue(RuntimeHero* caster, HeroSkillCastContext& context, const HeroSkillRuntimeDefinition& skill,
                                          float& casterHeal);
    static bool TryReviveOneDeadAlly(HeroSkillCastContext& context, const HeroSkillEffectDefinition& effect, int& revivedPartySlotIndex);

    static bool IgnoresDefense(const HeroSkillRuntimeDefinition& skill);
};

}  // namespace Game::InGame::Hero::Skill
