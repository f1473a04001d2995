/*
 * Casts monster skills: checks readiness, starts the cooldown, applies the combat effect and then
 * the skill's lasting state. The effect kind picks the handler, and kinds without one fall back to
 * plain damage by target. Damage and attack stacks leave through callbacks in the cast context,
 * statuses through its status tracker, so the resolver changes no unit directly. Missing
 * callbacks, lists or trackers make the step concerned do nothing.
 */
#include "game/battle/monsterskill/BattleMonsterSkillResolver.h"

#include "engine/core/Random.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Monster::Skill {

using Catalogs::Hero::Skill::HeroSkillEffectDefinition;
using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Catalogs::Monster::Skill::MonsterSkillEffectKind;
using Catalogs::Monster::Skill::MonsterSkillTarget;
using Hero::RuntimeHero;
using Hero::Skill::HeroSkillStatusUnitKey;

namespace {
constexpr float DefaultStateDurationSeconds = 2.0f;
constexpr float DefaultAttackStackMaxPercentPoints = 50.0f;

bool IsLiving(const RuntimeHero* hero) { return hero && hero->IsAlive(); }
}  // namespace

// The skill's own value wins over the effect's, and zero or less counts as not set: Value 0 with
// PrimaryValue 150 gives 150.
float BattleMonsterSkillResolver::ResolveValuePercent(const MonsterSkillRuntimeDefinition& skill) {
    if (skill.Value > 0.0f) return skill.Value;
    if (skill.Effect.PrimaryValue > 0.0f) return skill.Effect.PrimaryValue;
    return 0.0f;
}

// The skill's duration counts only together with its state flag: 5 seconds without the flag still
// gives the default 2.
float BattleMonsterSkillResolver::ResolveStateDurationSeconds(const MonsterSkillRuntimeDefinition& skill) {
    return skill.AppliesState && skill.StateDurationSeconds > 0 ? static_cast<float>(skill.StateDurationSeconds) : DefaultStateDurationSeconds;
}

// These kinds put their status on the heroes inside ApplyCombatEffect. TryCast asks here so that
// ApplyStateByTarget does not apply a second one, which for the silence could land on another
// hero.
bool BattleMonsterSkillResolver::SkillCombatEffectAppliesOwnStatus(MonsterSkillEffectKind kind) {
    return kind == MonsterSkillEffectKind::IncreaseAllHeroCooldowns || kind == MonsterSkillEffectKind::SilenceRandomHeroSkill ||
           kind == MonsterSkillEffectKind::MaxIncreaseAllHeroSkillCooldowns || kind == MonsterSkillEffectKind::MarkHighestHpHero;
}

HeroSkillEffectDefinition BattleMonsterSkillResolver::ToHeroStatusEffect(const MonsterSkillRuntimeDefinition& skill) {
    return HeroSkillEffectDefinition(skill.SkillStringId, skill.Effect.StatusEffectKind, false, 0, ResolveValuePercent(skill), 0.0f, 0);
}

bool BattleMonsterSkillResolver::TryCast(RuntimeMonster* caster, MonsterSkillLoadout* loadout, int slot, const MonsterSkillRuntimeDefinition& skill,
                                         MonsterSkillCastContext* context, SkillCastResult& result) {
    // Cleared first, so that a refused cast leaves no result from an earlier one.
    result = SkillCastResult{};
    if (!caster || !caster->IsAlive() || !loadout || !context || !skill.IsDefined() || !loadout->CooldownTracker().IsReady(slot)) return false;
    // Started before any effect, so the cooldown is spent even when no target is found. Such a
    // cast still succeeds, with zero damage.
    loadout->CooldownTracker().StartCooldown(slot);
    // Skills aimed at the UI have no combat part here; the caller learns only that the cast went
    // through.
    if (skill.Target == MonsterSkillTarget::Ui) {
        result.Succeeded = true;
        return true;
    }
    float total = 0.0f;
    ApplyCombatEffect(caster, skill, *context, total);
    // The state comes after the damage, so heroes killed by this cast no longer receive it.
    if (skill.AppliesState && skill.StateDurationSeconds >= 1 && !SkillCombatEffectAppliesOwnStatus(skill.Effect.EffectKind)) {
        ApplyStateByTarget(caster, skill, *context);
    }
    result.Succeeded = true;
    result.TotalDamageDealt = total;
    return true;
}

// The first switch handles kinds with their own rule and returns. Any other kind reaches the
// second switch, where the target alone decides; a skill aimed at the caster deals no damage
// there.
void BattleMonsterSkillResolver::ApplyCombatEffect(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill,
                                                   MonsterSkillCastContext& context, float& total) {
    const float v = ResolveValuePercent(skill);
    switch (skill.Effect.EffectKind) {
        case MonsterSkillEffectKind::AttackPercentAoEDamage:
            total += ApplyAoEDamage(caster, v, context);
            return;
        case MonsterSkillEffectKind::IncreaseAllHeroCooldowns:
        case MonsterSkillEffectKind::MaxIncreaseAllHeroSkillCooldowns:
            ApplyCooldownSlowToAllHeroes(skill, v, context);
            return;
        case MonsterSkillEffectKind::SilenceRandomHeroSkill:
            ApplySilenceRandomHero(skill, context);
            return;
        case MonsterSkillEffectKind::MarkHighestHpHero:
            ApplyMarkHighestHpHero(skill, context);
            return;
        case MonsterSkillEffectKind::SelfAttackStackOnCast:
            ApplySelfAttackStack(caster, skill, v, context);
            return;
        default:
            break;
    }
    switch (skill.Target) {
        case MonsterSkillTarget::SingleHero:
            total += ApplyDamageToHero(caster, ResolveSingleHeroTarget(skill, context, false), v, context);
            break;
        case MonsterSkillTarget::AllHero:
            // Without a value this fallback hits at 100 percent of the attack. The AoE kind above
            // passes its value as it is, so there a value of 0 does nothing.
            total += ApplyAoEDamage(caster, v > 0.0f ? v : 100.0f, context);
            break;
        default:
            break;
    }
}

float BattleMonsterSkillResolver::ApplyAoEDamage(RuntimeMonster* caster, float valuePercent, MonsterSkillCastContext& context) {
    if (valuePercent <= 0.0f || !context.LivingHeroes) return 0.0f;
    float total = 0.0f;
    // The list is the battle's snapshot: a hero that dies on the way stays in it and is skipped.
    for (RuntimeHero* hero : *context.LivingHeroes) total += ApplyDamageToHero(caster, hero, valuePercent, context);
    return total;
}

float BattleMonsterSkillResolver::ApplyDamageToHero(RuntimeMonster* caster, RuntimeHero* hero, float valuePercent,
                                                    MonsterSkillCastContext& context) {
    if (!IsLiving(hero) || valuePercent <= 0.0f || !context.ApplyDamageToHero) return 0.0f;
    // The percentage becomes a factor, so 150 gives 1.5, and the result is rounded before it is
    // handed over.
    const float raw = Battle::BattleDamageResolver::RoundDamage(
        Battle::BattleDamageResolver::CalculateMonsterAttackDamage(caster, hero, valuePercent / 100.0f));
    // What counts toward the cast's total is the callback's return value, which may differ from
    // the raw damage.
    return context.ApplyDamageToHero(hero, raw, caster);
}

void BattleMonsterSkillResolver::ApplyCooldownSlowToAllHeroes(const MonsterSkillRuntimeDefinition& skill, float valuePercent,
                                                              MonsterSkillCastContext& context) {
    if (!context.LivingHeroes || !context.StatusTracker) return;
    // A skill that names no status kind falls back to the party cooldown one, so that the status
    // has a kind the tracker can tell from None.
    const HeroSkillEffectKind kind =
        skill.Effect.StatusEffectKind == HeroSkillEffectKind::None ? HeroSkillEffectKind::MixedPartyCooldownModify : skill.Effect.StatusEffectKind;
    const HeroSkillEffectDefinition effect(skill.SkillStringId, kind, false, 0, valuePercent, 0.0f, 0);
    for (RuntimeHero* hero : *context.LivingHeroes) {
        if (!IsLiving(hero) || hero->PartySlotIndex() < 0) continue;
        // This still passes through ApplyMonsterStatus, so a skill without the state flag or a
        // duration slows nobody.
        ApplyMonsterStatus(HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex()), skill, effect, context.StatusTracker);
    }
}

void BattleMonsterSkillResolver::ApplySilenceRandomHero(const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context) {
    RuntimeHero* hero = ResolveSingleHeroTarget(skill, context, false);
    if (!hero || hero->PartySlotIndex() < 0 || !context.StatusTracker) return;
    // Applied also without the skill's state flag (then for the default duration).
    context.StatusTracker->ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex()), skill.SkillStringId,
                                                 HeroSkillEffectKind::None, ResolveStateDurationSeconds(skill), 1, skill.ResourcePathKey);
}

void BattleMonsterSkillResolver::ApplyMarkHighestHpHero(const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context) {
    // The flag asks for the living hero with the most health instead of a random one.
    RuntimeHero* hero = ResolveSingleHeroTarget(skill, context, true);
    if (!hero || hero->PartySlotIndex() < 0 || !context.StatusTracker || !skill.AppliesState || skill.StateDurationSeconds <= 0) return;
    ApplyMonsterStatus(HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex()), skill, ToHeroStatusEffect(skill), context.StatusTracker);
}

void BattleMonsterSkillResolver::ApplySelfAttackStack(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill, float valuePercent,
                                                      MonsterSkillCastContext& context) {
    if (!caster || !caster->IsAlive() || !context.ApplyMonsterAttackStackPercentPoints || valuePercent <= 0.0f) return;
    // A SecondaryValue of zero or less means the default limit: a value of 10 with no limit set
    // passes 10 and 50 to the callback.
    const float max = skill.Effect.SecondaryValue > 0.0f ? skill.Effect.SecondaryValue : DefaultAttackStackMaxPercentPoints;
    context.ApplyMonsterAttackStackPercentPoints(caster, valuePercent, max);
}

// Returns the healthiest living hero for marks, otherwise a random living one. A null result means
// nobody could be chosen, and the callers must allow for it.
RuntimeHero* BattleMonsterSkillResolver::ResolveSingleHeroTarget(const MonsterSkillRuntimeDefinition& skill, const MonsterSkillCastContext& context,
                                                                 bool preferHighestHp) {
    if (!context.LivingHeroes || context.LivingHeroes->empty()) return nullptr;
    const auto& heroes = *context.LivingHeroes;
    if (preferHighestHp || skill.Effect.EffectKind == MonsterSkillEffectKind::MarkHighestHpHero) {
        RuntimeHero* best = nullptr;
        float bestHp = -1.0f;
        for (RuntimeHero* hero : heroes) {
            // The strict comparison keeps the first hero on a tie: with 80, 120 and 120 the second
            // is chosen. Starting at -1 lets any living hero beat the initial value.
            if (!IsLiving(hero) || !(hero->CurrentHp() > bestHp)) continue;
            best = hero;
            bestHp = hero->CurrentHp();
        }
        return best;
    }
    // Without a random source the pick is fixed to the first entry of the list.
    if (!context.Random) return heroes.front();
    int count = 0;
    for (const RuntimeHero* hero : heroes) count += IsLiving(hero) ? 1 : 0;
    if (count == 0) return nullptr;
    // The roll covers living heroes only, and the dead are passed over while counting down. With A
    // alive, B dead and C alive the count is 2, and a roll of 1 skips A and B and returns C.
    int r = context.Random->Next(count);
    for (RuntimeHero* hero : heroes) {
        if (!IsLiving(hero)) continue;
        if (r-- == 0) return hero;
    }
    return nullptr;
}

void BattleMonsterSkillResolver::ApplyStateByTarget(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill,
                                                    MonsterSkillCastContext& context) {
    if (!context.StatusTracker) return;
    const HeroSkillEffectDefinition effect = ToHeroStatusEffect(skill);
    switch (skill.Target) {
        case MonsterSkillTarget::AllHero:
            if (context.LivingHeroes) {
                // Each hero is checked again in ApplyStateToHero, since the list still holds those
                // who died from this cast's damage.
                for (RuntimeHero* hero : *context.LivingHeroes) ApplyStateToHero(hero, skill, effect, context);
            }
            break;
        case MonsterSkillTarget::SingleHero:
            // The target is chosen anew, with its own roll, so it need not be the hero that
            // ApplyCombatEffect hit.
            ApplyStateToHero(ResolveSingleHeroTarget(skill, context, false), skill, effect, context);
            break;
        case MonsterSkillTarget::TargetSelf:
            ApplyStateToMonster(caster, skill, effect, context);
            break;
        default:
            break;
    }
}

void BattleMonsterSkillResolver::ApplyStateToHero(RuntimeHero* hero, const MonsterSkillRuntimeDefinition& skill,
                                                  const HeroSkillEffectDefinition& effect, MonsterSkillCastContext& context) {
    // A hero without a party slot has no unit key, so the tracker could not hold a status for it.
    if (!IsLiving(hero) || hero->PartySlotIndex() < 0) return;
    ApplyMonsterStatus(HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex()), skill, effect, context.StatusTracker);
}

void BattleMonsterSkillResolver::ApplyStateToMonster(RuntimeMonster* monster, const MonsterSkillRuntimeDefinition& skill,
                                                     const HeroSkillEffectDefinition& effect, MonsterSkillCastContext& context) {
    // The caster is checked again because its own skill's damage callback runs before this and may
    // have led to its death.
    if (!monster || !monster->IsAlive() || monster->BattleSlotIndex() < 0) return;
    ApplyMonsterStatus(HeroSkillStatusUnitKey::ForMonster(monster->BattleSlotIndex()), skill, effect, context.StatusTracker);
}

void BattleMonsterSkillResolver::ApplyMonsterStatus(HeroSkillStatusUnitKey key, const MonsterSkillRuntimeDefinition& skill,
                                                    const HeroSkillEffectDefinition& effect, Hero::Skill::HeroSkillStatusEffectTracker* tracker) {
    // Common gate for the slow, the mark and the plain states: without the flag and a positive
    // duration nothing reaches the tracker. The default duration is not used on this path.
    if (!tracker || !skill.AppliesState || skill.StateDurationSeconds <= 0) return;
    tracker->ApplyRawStatusSeconds(key, skill.SkillStringId, effect.EffectKind, static_cast<float>(skill.StateDurationSeconds), 1,
                                   skill.ResourcePathKey);
}

}  // namespace Game::InGame::Monster::Skill
