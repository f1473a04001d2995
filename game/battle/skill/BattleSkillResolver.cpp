/*
 * Casts one hero skill: checks the slot, starts its cooldown, turns the skill's table values into
 * damage before defense, then applies damage, statuses, special effects and finally the caster's
 * own HP cost. The effect kind picks the formula and the special effects, while the target type
 * picks who is hit. Results travel back through reference parameters that TryCast gathers into the
 * cast result. The cast context supplies the enemy and ally lists, the chosen targets and optional
 * hooks, and a missing one usually means that its step is skipped or takes a plain fallback.
 */
#include "game/battle/skill/BattleSkillResolver.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/battle/skill/HeroSkillRuntimeFactory.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Hero::Skill {

using Battle::BattleDamageResolver;
using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Kind = HeroSkillEffectKind;
using Target = HeroSkillTarget;

namespace {

// A null pointer counts as not living, so callers can pass a target that was not found straight
// through.
bool IsLiving(const Monster::RuntimeMonster* monster) { return monster && monster->IsAlive(); }
bool IsLiving(const RuntimeHero* hero) { return hero && hero->IsAlive(); }
// Zero, negative and NaN values all give the fallback, so an effect value of 0 means "use the
// default" and not "no effect".
float OrDefault(float value, float fallback) { return value > 0.0f ? value : fallback; }

// The skill's own status on one unit: id = skill id, kind = the rule's kind, the skill's seconds,
// I stacks for the curse kinds when I > 1, else 1, and the skill's icon key.
void ApplyFromSkillDefinition(HeroSkillStatusEffectTracker& tracker, HeroSkillStatusUnitKey key, const HeroSkillRuntimeDefinition& skill,
                              const HeroSkillEffectDefinition& effect) {
    tracker.ApplyRawStatusSeconds(key, skill.SkillStringId(), effect.EffectKind, static_cast<float>(skill.StateDurationSeconds()),
                                  HeroSkillStatusEffectTracker::ResolveInitialStackCount(effect),
                                  skill.ResourcePathKey());
}

}  // namespace

// Either the flag or the effect kind is enough, so a skill of another kind can ignore defense as
// well.
bool BattleSkillResolver::IgnoresDefense(const HeroSkillRuntimeDefinition& skill) {
    return skill.Effect().IgnoreTargetDefense || skill.Effect().EffectKind == Kind::IgnoreDefense;
}

// False means that nothing happened: the hero, the loadout, the context or the slot was not fit
// and no cooldown was started. Once past the checks the cast counts as succeeded, even if it finds
// no target and deals 0 damage.
bool BattleSkillResolver::TryCast(RuntimeHero* caster, HeroSkillLoadout* loadout, int slot, HeroSkillCastContext* context,
                                  SkillCastResult& result) {
    result = SkillCastResult{};
    result.RevivedAllyPartySlotIndex = 0;
    if (!IsLiving(caster) || !loadout || !context) return false;
    const HeroSkillRuntimeDefinition& stored = loadout->SkillAt(slot);
    if (!stored.IsDefined() || !loadout->CooldownTracker().IsReady(slot)) return false;
    // A copy: effects of this cast may rewrite the loadouts.
    const HeroSkillRuntimeDefinition skill = stored;
    // Started before the effects, so a cooldown reset that reaches the caster's own loadout in
    // this cast is not overwritten afterwards.
    loadout->CooldownTracker().StartCooldown(slot);

    float preDefense = 0.0f;
    float hpDelta = 0.0f;
    ResolvePreDefenseDamage(caster, skill, *context, preDefense, hpDelta);
    float total = 0.0f;
    // Damage precedes statuses, so a monster killed by this cast gets none and a new status does
    // not change this cast's own hit.
    ApplyDamageByTarget(caster, skill, *context, preDefense, IgnoresDefense(skill), total);
    ApplyStateByTarget(caster, skill, *context);
    float heal = 0.0f;
    int revived = -1;
    ApplySpecialNonDamageEffects(caster, skill, *context, hpDelta, heal, revived);
    // The HP cost is paid last, from the HP the caster has after lifesteal and heals. For a cost
    // of 30, hpDelta is -30.
    if (caster->IsAlive() && hpDelta != 0.0f) {
        const float next = caster->CurrentHp() + hpDelta;
        if (next <= 0.0f && context->ApplyFatalSelfDamageToHero) {
            // The hook receives the cost as a positive number and handles the death; without a
            // hook the new HP is written directly, even at 0 or below.
            context->ApplyFatalSelfDamageToHero(caster, -hpDelta);
        } else {
            caster->SetCurrentHp(next);
        }
    }
    // On success the revived slot is -1 when no one was revived, and a party slot index otherwise.
    result.Succeeded = true;
    result.TotalDamageDealt = total;
    result.CasterHpDelta = hpDelta;
    result.CasterHealAmount = heal;
    result.RevivedAllyPartySlotIndex = revived;
    return true;
}

// Yields the damage before defense and, for the HP sacrifice, lowers casterHpDelta. The caster's
// HP is not touched here; TryCast applies the change at the end.
void BattleSkillResolver::ResolvePreDefenseDamage(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context,
                                                  float& preDefenseDamage, float& casterHpDelta) {
    preDefenseDamage = 0.0f;
    const HeroSkillEffectDefinition& effect = skill.Effect();
    float rolled = 0.0f;
    if (skill.DealsDamage()) {
        // The optional scale multiplies the table damage for the coin kind and the default case.
        // The two sacrifice kinds compute their own amount and do not read this one.
        rolled = HeroSkillRuntimeFactory::CalculateTableBaseDamage(caster, skill) *
                 (context.SkillDamageScale ? context.SkillDamageScale(caster) : 1.0f);
    }
    switch (effect.EffectKind) {
        // This kind does not ask DealsDamage: its damage comes from the HP given up and not from
        // the table.
        case Kind::SacrificeCurrentHpForDamage:
            ApplySacrificeCurrentHpForDamage(caster, effect, preDefenseDamage, casterHpDelta);
            return;
        case Kind::CoinScaledSkillDamage:
            preDefenseDamage = skill.DealsDamage() ? ApplyCoinScaledDamage(rolled, effect, context.RunCoin) : 0.0f;
            return;
        case Kind::SacrificeAllSummonsForDamage:
            ApplySacrificeAllSummonsForDamage(caster, skill, context, preDefenseDamage);
            return;
        default:
            preDefenseDamage = skill.DealsDamage() ? rolled : 0.0f;
            return;
    }
}

void BattleSkillResolver::ApplySacrificeCurrentHpForDamage(const RuntimeHero* caster, const HeroSkillEffectDefinition& effect,
                                                           float& preDefenseDamage, float& casterHpDelta) {
    preDefenseDamage = 0.0f;
    if (!caster) return;
    // With the defaults a caster at 200 HP gives up 60 and deals 120 before defense. The cost is a
    // share of current HP, so it shrinks as the caster weakens.
    const float cost = caster->CurrentHp() * OrDefault(effect.PrimaryValue, 0.3f);
    if (!(cost > 0.0f)) return;
    preDefenseDamage = OrDefault(effect.SecondaryValue, 2.0f) * cost;
    casterHpDelta -= cost;
}

void BattleSkillResolver::ApplySacrificeAllSummonsForDamage(const RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill,
                                                            const HeroSkillCastContext& context, float& preDefenseDamage) {
    const float base = HeroSkillRuntimeFactory::CalculateTableBaseDamage(caster, skill);
    // Table damage times living summons: a base of 40 with 3 summons gives 120, and without
    // summons the skill deals nothing.
    preDefenseDamage = context.AliveSummonCount > 0 ? base * static_cast<float>(context.AliveSummonCount) : 0.0f;
}

// Raises the damage by the coins held, without spending them. With the defaults 2500 coins give
// 0.01 * 2500 / 100 = 0.25, so 80 becomes 100; the cap of 0.5 is reached at 5000 coins.
float BattleSkillResolver::ApplyCoinScaledDamage(float baseDamage, const HeroSkillEffectDefinition& effect, int runCoin) {
    if (!(baseDamage > 0.0f) || runCoin <= 0) return baseDamage;
    // The division is done in float, so coins short of a full step count too: 150 coins give
    // 0.015.
    const float divisor = effect.IntValue > 0 ? static_cast<float>(effect.IntValue) : 100.0f;
    const float bonus = std::min(OrDefault(effect.PrimaryValue, 0.01f) * static_cast<float>(runCoin) / divisor,
                                 OrDefault(effect.SecondaryValue, 0.5f));
    return baseDamage * (1.0f + bonus);
}

int BattleSkillResolver::ResolveRandomMultiHitCount(const HeroSkillEffectDefinition& effect) {
    // A count of 1 or less means "not set" and gives 3 hits; a count of 2 stays 2, and large ones
    // stop at MaxRandomHitCount.
    return effect.HitCount <= 1 ? 3 : std::min(effect.HitCount, MaxRandomHitCount);
}

// --- Damage ----------------------------------------------------------------------------------

void BattleSkillResolver::ApplyDamageByTarget(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context,
                                              float preDefenseDamage, bool ignoreDefense, float& totalDamage) {
    // Also ends the step for NaN. Skills without damage leave here, so lifesteal is not tried for
    // them either.
    if (!(preDefenseDamage > 0.0f)) return;
    const Kind kind = skill.Effect().EffectKind;
    // This kind overrides the skill's target type: each hit draws its own enemy.
    if (kind == Kind::RandomMultiHit) {
        ApplyRandomMultiHit(context, skill, preDefenseDamage, ignoreDefense, ResolveRandomMultiHitCount(skill.Effect()), totalDamage, caster);
    } else {
        switch (skill.Target()) {
            case Target::SingleEnemy:
                ApplyDamageToMonster(ResolveSingleEnemyTarget(context), preDefenseDamage, ignoreDefense, totalDamage, caster, context);
                if (kind == Kind::SplashAdjacentHalfDamage) ApplySplashAdjacentHalf(context, preDefenseDamage, ignoreDefense, totalDamage, caster);
                break;
            case Target::AllEnemy:
            // The ally half of this target type matters for statuses only; damage goes to the
            // enemies.
            case Target::AllAllyAndEnemy:
                ApplyDamageToAllEnemies(context, preDefenseDamage, ignoreDefense, totalDamage, caster);
                break;
            case Target::RandomEnemy:
                ApplyDamageToRandomEnemy(context, preDefenseDamage, ignoreDefense, totalDamage, caster);
                break;
            case Target::Special:
                ApplySpecialTargetDamage(context, preDefenseDamage, ignoreDefense, totalDamage, caster);
                break;
            // Skills aimed at allies, the caster or no one deal no damage, even if an amount was
            // worked out.
            default:
                break;
        }
    }
    // Runs once after all hits, so the heal is based on the summed damage that landed and not on
    // the amount before defense.
    TryApplyLifesteal(caster, skill, totalDamage);
}

Monster::RuntimeMonster* BattleSkillResolver::ResolveSingleEnemyTarget(HeroSkillCastContext& context) {
    // A chosen target that is missing or dead is replaced by a random living enemy, so the cast is
    // not wasted while one remains.
    if (IsLiving(context.PrimaryEnemyTarget)) return context.PrimaryEnemyTarget;
    return PickRandomAliveEnemy(context);
}

// Draws evenly among the living: the first pass counts them, the second walks to the drawn one.
// For a dead A and living B and C, a draw of 1 passes B and returns C. Null when no one lives, in
// which case no random number is used.
Monster::RuntimeMonster* BattleSkillResolver::PickRandomAliveEnemy(HeroSkillCastContext& context) {
    if (!context.AliveEnemies) return nullptr;
    int living = 0;
    for (const Monster::RuntimeMonster* monster : *context.AliveEnemies) living += IsLiving(monster) ? 1 : 0;
    if (living == 0) return nullptr;
    // Without a random source the first living enemy in the list is taken.
    int r = context.Random ? context.Random->Next(0, living) : 0;
    for (Monster::RuntimeMonster* monster : *context.AliveEnemies) {
        if (!IsLiving(monster)) continue;
        if (r-- == 0) return monster;
    }
    return nullptr;
}

// The single path for skill damage to a monster; every target type ends here. The outgoing
// multiplier comes before defense and the hook after it, so the hook sees the finished amount.
void BattleSkillResolver::ApplyDamageToMonster(Monster::RuntimeMonster* target, float preDefenseDamage, bool ignoreDefense,
                                               float& totalDamage, RuntimeHero* caster, HeroSkillCastContext& context) {
    if (!IsLiving(target) || !(preDefenseDamage > 0.0f)) return;
    float d = preDefenseDamage;
    if (caster && context.OutgoingDamageMultiplier) d *= context.OutgoingDamageMultiplier(caster, target);
    float final = BattleDamageResolver::CalculateHeroSkillDamageToMonster(target, d, ignoreDefense);
    if (!(final > 0.0f)) return;
    if (context.ApplyDamageToMonster) {
        // The hook applies the damage itself and returns what counted; writing the HP here as well
        // would hit twice. A result of 0 or less adds nothing to the total.
        final = context.ApplyDamageToMonster(target, final);
        if (!(final > 0.0f)) return;
    } else {
        // Without a hook the whole amount is subtracted and counted, even where it exceeds the HP
        // left.
        target->SetCurrentHp(target->CurrentHp() - final);
    }
    totalDamage += final;
}

void BattleSkillResolver::ApplyDamageToAllEnemies(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense,
                                                  float& totalDamage, RuntimeHero* caster) {
    if (!context.AliveEnemies) return;
    // The list is the cast's own snapshot; the battle never changes it during the cast.
    for (Monster::RuntimeMonster* monster : *context.AliveEnemies) {
        ApplyDamageToMonster(monster, preDefenseDamage, ignoreDefense, totalDamage, caster, context);
    }
}

void BattleSkillResolver::ApplyDamageToRandomEnemy(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense,
                                                   float& totalDamage, RuntimeHero* caster) {
    ApplyDamageToMonster(PickRandomAliveEnemy(context), preDefenseDamage, ignoreDefense, totalDamage, caster, context);
}

void BattleSkillResolver::ApplySpecialTargetDamage(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense,
                                                   float& totalDamage, RuntimeHero* caster) {
    // For damage, the Special target type behaves like RandomEnemy.
    ApplyDamageToRandomEnemy(context, preDefenseDamage, ignoreDefense, totalDamage, caster);
}

// Strikes up to hitCount times and draws a target for each strike, so one monster can be hit
// repeatedly. Unlike a single random hit it needs a random source and does nothing without one.
void BattleSkillResolver::ApplyRandomMultiHit(HeroSkillCastContext& context, const HeroSkillRuntimeDefinition& skill, float preDefenseDamage,
                                              bool ignoreDefense, int hitCount, float& totalDamage, RuntimeHero* caster) {
    if (!context.AliveEnemies || context.AliveEnemies->empty() || !context.Random) return;
    HeroSkillEffectDefinition poison;
    // Built once, since the poison is the same for each hit.
    const bool withPoison = skill.AppliesState() && TryBuildPoisonStateEffect(skill, poison);
    for (int hit = 0; hit < hitCount; ++hit) {
        Monster::RuntimeMonster* target = PickRandomAliveEnemy(context);
        // Monsters die between hits; once none is left the remaining hits are dropped.
        if (!target) break;
        ApplyDamageToMonster(target, preDefenseDamage, ignoreDefense, totalDamage, caster, context);
        // Comes after the damage, and a monster killed by the hit is passed over by
        // ApplyStateToMonster.
        if (withPoison) ApplyStateToMonster(target, skill, poison, context);
    }
}

// Hits the living monsters one battle slot to either side of the primary target: with the primary
// in slot 2 these are slots 1 and 3. The primary may have died from the main hit just before; only
// its slot is needed.
void BattleSkillResolver::ApplySplashAdjacentHalf(HeroSkillCastContext& context, float preDefenseDamage, bool ignoreDefense,
                                                  float& totalDamage, RuntimeHero* caster) {
    const Monster::RuntimeMonster* primary = context.PrimaryEnemyTarget;
    if (!primary || !context.AliveEnemies) return;
    const int slot = primary->BattleSlotIndex();
    for (Monster::RuntimeMonster* monster : *context.AliveEnemies) {
        if (monster == primary || !IsLiving(monster)) continue;
        const int diff = monster->BattleSlotIndex() - slot;
        if (diff != 1 && diff != -1) continue;
        // Half of the amount before defense, so 80 gives each neighbour 40, from which that
        // neighbour's own defense is then taken. Halving the primary's final damage would use the
        // wrong defense.
        ApplyDamageToMonster(monster, preDefenseDamage * 0.5f, ignoreDefense, totalDamage, caster, context);
    }
}

void BattleSkillResolver::TryApplyLifesteal(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, float damageDealt) {
    if (!(damageDealt > 0.0f) || skill.Effect().EffectKind != Kind::LifestealFromSkillDamage || !IsLiving(caster)) return;
    // With the default share, 200 damage dealt heals the caster by 60. This heal is not added to
    // the reported heal amount.
    caster->Heal(OrDefault(skill.Effect().PrimaryValue, 0.3f) * damageDealt);
}

// --- Statuses --------------------------------------------------------------------------------

bool BattleSkillResolver::TryBuildPoisonStateEffect(const HeroSkillRuntimeDefinition& skill, HeroSkillEffectDefinition& poisonEffect) {
    poisonEffect = HeroSkillEffectDefinition{};
    if (!skill.IsDefined() || skill.Effect().EffectKind != Kind::RandomMultiHit || !(skill.Effect().PrimaryValue > 0.0f)) return false;
    poisonEffect = HeroSkillEffectDefinition(skill.SkillStringId(), Kind::PoisonOnHit, false, 0, skill.Effect().PrimaryValue, 0.0f, 0);
    return true;
}

void BattleSkillResolver::ApplyStateToMonster(Monster::RuntimeMonster* monster, const HeroSkillRuntimeDefinition& skill,
                                              const HeroSkillEffectDefinition& effect, HeroSkillCastContext& context) {
    // Statuses are keyed by battle slot, so a monster without a valid slot cannot hold one. The
    // living check drops targets killed earlier in the cast.
    if (!context.StatusTracker || !IsLiving(monster) || monster->BattleSlotIndex() < 0) return;
    ApplyFromSkillDefinition(*context.StatusTracker, HeroSkillStatusUnitKey::ForMonster(monster->BattleSlotIndex()), skill, effect);
}

void BattleSkillResolver::ApplyStateToHero(RuntimeHero* hero, const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                           HeroSkillCastContext& context) {
    // The same rule for heroes, keyed by party slot.
    if (!context.StatusTracker || !IsLiving(hero) || hero->PartySlotIndex() < 0) return;
    ApplyFromSkillDefinition(*context.StatusTracker, HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex()), skill, effect);
}

void BattleSkillResolver::ApplyStateToAllAllies(const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                                HeroSkillCastContext& context) {
    if (!context.AliveAllies) return;
    // Null or dead entries need no check here; ApplyStateToHero skips them.
    for (RuntimeHero* ally : *context.AliveAllies) ApplyStateToHero(ally, skill, effect, context);
}

void BattleSkillResolver::ApplyStateToAllEnemies(const HeroSkillRuntimeDefinition& skill, const HeroSkillEffectDefinition& effect,
                                                 HeroSkillCastContext& context) {
    if (!context.AliveEnemies) return;
    for (Monster::RuntimeMonster* monster : *context.AliveEnemies) ApplyStateToMonster(monster, skill, effect, context);
}

// For the Special target type the effect kind decides who gets the status: all allies for the
// summon kind, one ally for the two protective kinds. Other kinds get none through this path.
void BattleSkillResolver::ApplySpecialTargetState(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill,
                                                  const HeroSkillEffectDefinition& effect, HeroSkillCastContext& context) {
    switch (effect.EffectKind) {
        case Kind::SummonOnBasicAttack:
            ApplyStateToAllAllies(skill, effect, context);
            break;
        case Kind::AllySingleDamageReduction:
        case Kind::InvincibleShield:
            ApplyStateToHero(context.PrimaryAllyTarget ? context.PrimaryAllyTarget : caster, skill, effect, context);
            break;
        default:
            break;
    }
}

// Needs a status to apply, a duration above 0 and a tracker; otherwise the cast has no status
// part.
void BattleSkillResolver::ApplyStateByTarget(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill, HeroSkillCastContext& context) {
    if (!skill.AppliesState() || skill.StateDurationSeconds() <= 0 || !context.StatusTracker) return;
    const HeroSkillEffectDefinition& effect = skill.Effect();
    switch (skill.Target()) {
        case Target::SingleEnemy:
            // Resolved anew after the damage: if the hit killed the primary target, the status
            // goes to a random living enemy.
            ApplyStateToMonster(ResolveSingleEnemyTarget(context), skill, effect, context);
            break;
        case Target::AllEnemy:
            ApplyStateToAllEnemies(skill, effect, context);
            break;
        case Target::RandomEnemy: {
            HeroSkillEffectDefinition poison;
            // Without a poison value the hits carried no status, so the skill's own status goes to
            // one random enemy below.
            if (effect.EffectKind == Kind::RandomMultiHit && TryBuildPoisonStateEffect(skill, poison)) break;  // the hits carried it
            ApplyStateToMonster(PickRandomAliveEnemy(context), skill, effect, context);
            break;
        }
        case Target::SingleAlly:
            // The caster stands in only when no ally was chosen; a chosen ally who is dead gets
            // nothing and is not replaced.
            ApplyStateToHero(context.PrimaryAllyTarget ? context.PrimaryAllyTarget : caster, skill, effect, context);
            break;
        case Target::AllAlly:
            ApplyStateToAllAllies(skill, effect, context);
            break;
        case Target::TargetSelf:
            ApplyStateToHero(caster, skill, effect, context);
            break;
        case Target::AllAllyAndEnemy:
            ApplyStateToAllAllies(skill, effect, context);
            ApplyStateToAllEnemies(skill, effect, context);
            break;
        case Target::Special:
            ApplySpecialTargetState(caster, skill, effect, context);
            break;
        case Target::None:
            break;
    }
}

// --- Effects without damage ------------------------------------------------------------------

void BattleSkillResolver::ApplySpecialNonDamageEffects(RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill,
                                                       HeroSkillCastContext& context, float& /*casterHpDelta*/, float& casterHeal,
                                                       int& revivedAllyPartySlotIndex) {
    // Runs whether or not the skill dealt damage or applied a status, and covers just the kinds
    // that need more than those two steps.
    switch (skill.Effect().EffectKind) {
        case Kind::ResetAllySkillCooldown:
            ResetAllySkillCooldown(context.PrimaryAllyTarget, context);
            break;
        case Kind::AllyMaxHpAndHeal:
            ApplyAllyMaxHpAndHeal(context, skill.Effect(), casterHeal);
            break;
        case Kind::AllyHealAndPartyDamageReduction:
            ApplyAllyHealFromAddValue(caster, context, skill, casterHeal);
            break;
        case Kind::ReviveDeadAlly:
            TryReviveOneDeadAlly(context, skill.Effect(), revivedAllyPartySlotIndex);
            break;
        default:
            break;
    }
}

// Finds the ally in AliveAllies and resets the loadout at the same index, so the two lists must be
// in the same order.
void BattleSkillResolver::ResetAllySkillCooldown(RuntimeHero* ally, HeroSkillCastContext& context) {
    if (!ally || !context.AliveAllies || !context.AllySkillLoadouts) return;
    // The shorter list sets the bound; an ally beyond it is not found and nothing is reset.
    const size_t count = std::min(context.AliveAllies->size(), context.AllySkillLoadouts->size());
    for (size_t i = 0; i < count; ++i) {
        if ((*context.AliveAllies)[i] != ally) continue;
        if (HeroSkillLoadout* loadout = (*context.AllySkillLoadouts)[i]) loadout->ResetCooldownsReady();
        return;
    }
}

// Raises each living ally's maximum HP, then heals by the same share of the new maximum. The
// default ratio of 0.2 is passed on as 20 percent points, and an ally whose maximum is then 1200
// is healed by 240.
void BattleSkillResolver::ApplyAllyMaxHpAndHeal(HeroSkillCastContext& context, const HeroSkillEffectDefinition& effect, float& casterHeal) {
    if (!context.AliveAllies) return;
    const float ratio = OrDefault(effect.PrimaryValue, 0.2f);
    for (RuntimeHero* ally : *context.AliveAllies) {
        if (!IsLiving(ally)) continue;
        ally->MutateFinalCombatStats([&](HeroCombatStats& stats) { HeroCombatStatFactory::ApplyHealthPercentBonus(stats, ratio * 100.0f); });
        // Reports the same percentage through the hook, so its owner learns of the bonus applied
        // to the current stats above.
        if (context.OnPermanentMaxHpPercentBonus) context.OnPermanentMaxHpPercentBonus(ally, ratio * 100.0f);
        // Read after the bonus; taking MaxHp earlier would heal by a share of the old maximum.
        const float amount = ratio * ally->FinalStats().MaxHp;
        ally->Heal(amount);
        // Sums the amounts asked for over all allies; it does not measure how much HP each one
        // really gained.
        casterHeal += amount;
    }
}

void BattleSkillResolver::ApplyAllyHealFromAddValue(RuntimeHero* caster, HeroSkillCastContext& context, const HeroSkillRuntimeDefinition& skill,
                                                    float& casterHeal) {
    // AddValue is a flat amount per ally, so 50 heals each of three living allies by 50 and
    // reports 150.
    if (!(skill.AddValue() > 0.0f)) return;
    // A skill aimed at one ally heals that ally (the primary ally, else the caster) alone.
    if (skill.Target() == Target::SingleAlly) {
        RuntimeHero* ally = context.PrimaryAllyTarget ? context.PrimaryAllyTarget : caster;
        // A dead chosen ally gets no heal, and the caster does not take their place.
        if (!IsLiving(ally)) return;
        ally->Heal(skill.AddValue());
        casterHeal += skill.AddValue();
        return;
    }
    if (!context.AliveAllies) return;
    for (RuntimeHero* ally : *context.AliveAllies) {
        if (!IsLiving(ally)) continue;
        ally->Heal(skill.AddValue());
        casterHeal += skill.AddValue();
    }
}

// Revives one hero per cast, the dead one with the lowest party slot. It searches PartyHeroes
// because AliveAllies is the list of the living. When it returns false the slot index is left as
// it was, which TryCast has set to -1.
bool BattleSkillResolver::TryReviveOneDeadAlly(HeroSkillCastContext& context, const HeroSkillEffectDefinition& effect,
                                               int& revivedPartySlotIndex) {
    if (!context.PartyHeroes) return false;
    RuntimeHero* chosen = nullptr;
    for (RuntimeHero* hero : *context.PartyHeroes) {
        if (!hero || hero->IsAlive() || hero->PartySlotIndex() < 0) continue;
        if (!chosen || hero->PartySlotIndex() < chosen->PartySlotIndex()) chosen = hero;
    }
    // Without a positive maximum the new HP would be 0 and the hero would stay dead.
    if (!chosen || !(chosen->FinalStats().MaxHp > 0.0f)) return false;
    // The share is capped at 1, so a value of 1.5 revives with full HP; the default 0.3 of 500
    // gives 150. Statuses were handed out earlier in the cast, so the revived hero gets none from
    // it.
    chosen->SetCurrentHp(std::min(1.0f, OrDefault(effect.PrimaryValue, 0.3f)) * chosen->FinalStats().MaxHp);
    revivedPartySlotIndex = chosen->PartySlotIndex();
    return true;
}

}  // namespace Game::InGame::Hero::Skill
