/*
 * Applies what the heroes' special effects do at wave start, on hits, kills and damage taken, and
 * after a skill cast, and passes combat moments on to the combat hooks. The Apply methods ask a
 * resolver whether a hero has an effect and with which numbers, then act through the status
 * tracker or ApplyDamageToMonster. Once-per-wave effects keep their used-up marks in
 * _abilitySoulWaveState, so a wave has to begin with InitializeAbilitySoulWaveEffects. The Notify
 * and Resolve methods run through ForEachCombatHook. Damage dealt here can kill and lead back into
 * this code, which is why _routineGeneration is compared after such calls.
 */
#include <algorithm>

#include "engine/core/GlobalRandom.h"
#include "engine/core/Numeric.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/host/SpecialEffectBattleHooks.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/special/AbilitySoulSpecialEffectCombatResolver.h"
#include "game/battle/special/SpecialEffectCombatResolver.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Hero::Skill::HeroSkillStatusUnitKey;
using Souls = AbilitySoulSpecialEffectCombatResolver;

// --- Wave start ------------------------------------------------------------------------------

void InGameBattleLoopController::InitializeAbilitySoulWaveEffects() {
    // The reset has to come first, because the mark chosen next is written into the same state.
    _abilitySoulWaveState.Reset();
    ApplyForesightMarkedTargetAtWaveStart();
}

// Marks the living monster with the largest sum of MaxHp and Attack. With 100 + 20 against 90 + 40
// the second is marked, 130 to 120.
void InGameBattleLoopController::ApplyForesightMarkedTargetAtWaveStart() {
    _partyRuntimeScratch.clear();  // reserved for the party: no allocation
    for (const HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive()) _partyRuntimeScratch.push_back(hero->Runtime);
    }
    float bonus = 0.0f;
    const std::span<const Hero::RuntimeHero* const> party(_partyRuntimeScratch.data(), _partyRuntimeScratch.size());
    // Only the yes or no matters here; the bonus is read because the call returns it and is not
    // used for the choice. Dead heroes were left out above, so they cannot bring the effect in.
    if (!Souls::TryGetPartyForesightConfig(party, bonus)) return;
    const MonsterBattleState* marked = nullptr;
    float best = 0.0f;
    for (const MonsterBattleState* monster : _monsters) {
        if (!monster->Runtime || !monster->Runtime->IsAlive()) continue;
        const float score = monster->Runtime->FinalStats().MaxHp + monster->Runtime->FinalStats().Attack;
        // The first living monster is taken whatever its score; after that a strict comparison
        // keeps the earlier one on a tie.
        if (!marked || score > best) {
            marked = monster;
            best = score;
        }
    }
    // The mark is kept as a battle slot index rather than a pointer to the record. With no living
    // monster the field stays as Reset left it.
    if (marked) _abilitySoulWaveState.ForesightMarkedMonsterBattleSlot = marked->Runtime->BattleSlotIndex();
}

// --- Hits and kills --------------------------------------------------------------------------

float InGameBattleLoopController::GetHeroBasicAttackDamageMultiplier(HeroBattleState* attacker, MonsterBattleState* target) {
    // 1 is the neutral factor, so a missing unit leaves the damage as it was.
    if (!attacker || !attacker->Runtime || !target || !target->Runtime) return 1.0f;
    return ResolveHeroOutgoingDamageMultiplier(attacker->Runtime, target->Runtime);
}

void InGameBattleLoopController::ApplyAbilitySoulOnMonsterDamaged(HeroBattleState* attacker, MonsterBattleState* target, float damage) {
    // A monster the hit killed has had its statuses cleared; a bleed would be left on no unit.
    if (!attacker || !attacker->Runtime || !target || !target->Runtime || !target->Runtime->IsAlive() || !(damage > 0.0f)) return;
    float ratio = 0.0f;
    float duration = 0.0f;
    if (!Souls::TryGetBleedOnHitConfig(attacker->Runtime, ratio, duration)) return;
    // The tick damage is fixed when the bleed is applied. Attack 52 at ratio 0.1 gives 5.2,
    // rounded to 5; attack 3 gives 0.3, which rounds to 0 and is raised to 1 so that the bleed
    // still hurts.
    const int perTick = std::max(1, engine::Numeric::RoundToInt32(attacker->Runtime->FinalStats().Attack * ratio));
    _skillStatusTracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(target->Runtime->BattleSlotIndex()), Souls::BleedStatusSkillId,
                                              HeroSkillEffectKind::BleedOnHit, duration, perTick, Souls::BleedStatusResourcePathKey);
    FlushAllStatusCombatStates();
}

void InGameBattleLoopController::ApplyAbilitySoulOnMonsterKilled(MonsterBattleState* target, float damage) {
    // The killer is not a parameter: it is whoever _damageAttributionHero names at this moment. A
    // kill credited to no hero does not splash.
    if (!(damage > 0.0f) || !_damageAttributionHero || !_damageAttributionHero->Runtime) return;
    float ratio = 0.0f;
    if (!Souls::TryGetSplashOnKillRatio(_damageAttributionHero->Runtime, ratio)) return;
    ApplySplashDamageOnKill(target, damage, ratio);
}

// Hits the living monsters in the slots directly beside the killed one. A kill in slot 2 with
// damage 80 and ratio 0.5 deals 40 to slot 1 and 40 to slot 3.
void InGameBattleLoopController::ApplySplashDamageOnKill(MonsterBattleState* killed, float killingDamage, float splashRatio) {
    // The product is tested as well, since the killing damage may be zero or negative and two tiny
    // factors can underflow to zero. The negated comparisons also turn away NaN.
    if (!killed || !killed->Runtime || !(splashRatio > 0.0f) || !(killingDamage * splashRatio > 0.0f)) return;
    DispatchScope scope(*this);
    const float splash = killingDamage * splashRatio;
    const int slot = killed->Runtime->BattleSlotIndex();
    // Kills inside the walk change the monster list (and may splash in turn): walk a snapshot
    // that nested walks extend and give back.
    const size_t base = _splashScratch.size();
    // Entries are read by index and not by iterator, because a nested walk may grow the vector and
    // move its storage. If this walk owns entries 0 to 3, a nested one appends from 4 on and
    // shrinks back to 4.
    _splashScratch.insert(_splashScratch.end(), _monsters.begin(), _monsters.end());
    const size_t end = _splashScratch.size();
    const uint32_t generation = _routineGeneration;
    for (size_t i = base; i < end; ++i) {
        MonsterBattleState* monster = _splashScratch[i];
        if (monster == killed || !monster->Runtime || !monster->Runtime->IsAlive()) continue;
        // Neighbours are judged by battle slot, not by place in the list, which shifts as monsters
        // leave and join.
        const int diff = monster->Runtime->BattleSlotIndex() - slot;
        if (diff != 1 && diff != -1) continue;
        ApplyDamageToMonster(monster, splash, false, false);
        // The damage may have ended the battle or begun another routine. This is a break and not a
        // return so that the shared scratch is still cut back below.
        if (generation != _routineGeneration || !_battleActive || TryResolveOutcome()) break;
    }
    _splashScratch.resize(base);
}

// --- Damage taken ----------------------------------------------------------------------------

void InGameBattleLoopController::TryApplyAbilitySoulInvincibleShieldBelowThreshold(HeroBattleState* target, float healthBefore) {
    if (!target || !target->Runtime || !target->Runtime->IsAlive()) return;
    float threshold = 0.0f;
    float duration = 0.0f;
    if (!Souls::TryGetInvincibleShieldBelowHealthConfig(target->Runtime, threshold, duration)) return;
    const float maxHp = target->Runtime->FinalStats().MaxHp;
    if (!(maxHp > 0.0f)) return;
    // The hit itself must cross the threshold. At threshold 0.3 and 100 MaxHp, going from 35 to 25
    // counts, and so does landing on exactly 30; going from 25 to 10 does not, since the hero was
    // already below.
    if (!(healthBefore / maxHp > threshold) || !(target->Runtime->CurrentHp() / maxHp <= threshold)) return;
    const int slot = target->Runtime->PartySlotIndex();
    // Asked last, because asking spends the trigger: a hit that fails an earlier test must leave
    // it for a later one.
    if (!_abilitySoulWaveState.TryConsumeInvincibleShieldTrigger(slot)) return;
    _skillStatusTracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(slot), Souls::InvincibleShieldStatusSkillId,
                                              HeroSkillEffectKind::InvincibleShield, duration, 1, Souls::InvincibleShieldStatusResourcePathKey);
    FlushAllStatusCombatStates();
    RefreshAllUnitStatusEffectPanels();
}

bool InGameBattleLoopController::TryApplyAbilitySoulRevive(HeroBattleState* target) {
    // There is no test for being alive, as the hero to bring back is one who has just fallen.
    if (!target || !target->Runtime) return false;
    const float ratio = Souls::GetReviveHpRatio01(target->Runtime);
    // The ratio is checked first, so that a hero without the effect does not use up a revive.
    if (!(ratio > 0.0f) || !_abilitySoulWaveState.TryConsumeRevive(target->Runtime->PartySlotIndex())) return false;
    // The ratio is taken of full health: 0.25 of 400 brings the hero back with 100.
    target->Runtime->SetCurrentHp(ratio * target->Runtime->FinalStats().MaxHp);
    if (target->Bridge) target->Bridge->RefreshView();
    if (target->UnitView) PlayUnitAnimation(target->UnitView, BattleUnitAnimationState::Idle, true);
    return true;
}

void InGameBattleLoopController::TryApplyAbilitySoulReflectDamage(HeroBattleState* target, MonsterBattleState* attacker, float amount) {
    if (!target || !target->Runtime || !attacker || !(amount > 0.0f)) return;
    const float ratio = Souls::GetReflectDamageRatio(target->Runtime);
    // Reflects a share of the amount passed in: 30 at ratio 0.2 sends 6 back. The attacker may die
    // of it, so a caller cannot count on it being alive afterwards.
    if (ratio > 0.0f) ApplyDamageToMonster(attacker, ratio * amount, false, false);
}

float InGameBattleLoopController::GetAbilitySoulLifestealRatioOnHit(HeroBattleState* hero) {
    if (!hero || !hero->Runtime) return 0.0f;
    // This ratio comes from SpecialEffectCombatResolver, while the other effects here ask Souls.
    return SpecialEffectCombatResolver::GetLifestealRatioOnHit(hero->Runtime);
}

float InGameBattleLoopController::GetAbilitySoulHealMaxHpRatioOnBasicAttack(HeroBattleState* hero) {
    return hero && hero->Runtime ? Souls::GetHealMaxHpRatioOnBasicAttack(hero->Runtime) : 0.0f;
}

// --- The combat hooks ------------------------------------------------------------------------

template <class Fn>
void InGameBattleLoopController::ForEachCombatHook(Fn&& fn) {
    // Calls fn on the controller's own hooks first and then on the observers of the run rules. An
    // effect that ends the routine changes the generation, and the remaining observers are then
    // skipped, since the units they would be told about may be gone.
    const uint32_t generation = _routineGeneration;
    fn(static_cast<Core::IBattleLifeCycleObserver&>(*_specialEffectHooks));
    if (generation != _routineGeneration) return;
    Core::RunRuleAggregator* rules = Board() ? Board()->Rules() : nullptr;
    if (!rules) return;
    // By index, reading the count at every step: a hook may unregister itself (the rules keep it
    // alive while it is called).
    const auto& observers = rules->LifeObservers();
    for (size_t i = 0; i < observers.size(); ++i) {
        const Core::RunRuleAggregator::ObserverPtr hook = observers[i];
        fn(*hook);
        if (generation != _routineGeneration) return;
    }
}

namespace {
// Hooks get the view interfaces instead of the battle records. A null record becomes a null view,
// so a hook can be handed no attacker, as for a kill without an attributed hero.
Core::IRuntimeHeroView* CombatHookViewOf(InGameBattleLoopController::HeroBattleState* hero) { return hero ? hero->Runtime : nullptr; }
Core::IRuntimeMonsterView* CombatHookViewOf(InGameBattleLoopController::MonsterBattleState* monster) { return monster ? monster->Runtime : nullptr; }
}  // namespace

void InGameBattleLoopController::NotifyCombatBattleStart() {
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnBattleStart(_battleContext.get()); });
}

// One multiplier travels by reference through all hooks, starting from the neutral 1. A hook that
// multiplies by 1.2 followed by one that multiplies by 1.5 yields 1.8. If the walk is cut short,
// the value reached so far is returned.
float InGameBattleLoopController::ResolveHeroOutgoingDamageMultiplier(Hero::RuntimeHero* attacker, Monster::RuntimeMonster* target) {
    float multiplier = 1.0f;
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnHeroOutgoingDamage(attacker, target, multiplier, _battleContext.get()); });
    return multiplier;
}

float InGameBattleLoopController::ResolveHeroSkillDamageScale(Hero::RuntimeHero* caster) {
    float scale = 1.0f;
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnHeroSkillDamageScale(caster, scale, _battleContext.get()); });
    return scale;
}

void InGameBattleLoopController::NotifyMonsterDamaged(HeroBattleState* attacker, MonsterBattleState* target, float damage, Core::BattleHitKind kind) {
    ForEachCombatHook(
        [&](Core::IBattleLifeCycleObserver& hook) { hook.OnMonsterDamaged(CombatHookViewOf(attacker), CombatHookViewOf(target), damage, kind, _battleContext.get()); });
}

void InGameBattleLoopController::NotifyMonsterKilled(MonsterBattleState* target, float damage) {
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) {
        hook.OnMonsterKilled(CombatHookViewOf(_damageAttributionHero), CombatHookViewOf(target), damage, _battleContext.get());
    });
}

// Starts from 0 and not 1, because this is a bonus in percentage points and no hook means no
// bonus.
float InGameBattleLoopController::ResolveHeroKillCoinBonusPercentPoints(Hero::RuntimeHero* hero) {
    float bonus = 0.0f;
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnKillCoinBonus(hero, bonus, _battleContext.get()); });
    return bonus;
}

void InGameBattleLoopController::NotifySkillDamageDealt(HeroBattleState* caster, float totalDamage) {
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnSkillDamageDealt(CombatHookViewOf(caster), totalDamage, _battleContext.get()); });
}

void InGameBattleLoopController::NotifySkillCast(HeroBattleState* caster, int skillSlotIndex1To3, float totalDamage) {
    ForEachCombatHook(
        [&](Core::IBattleLifeCycleObserver& hook) { hook.OnSkillCast(CombatHookViewOf(caster), skillSlotIndex1To3, totalDamage, _battleContext.get()); });
}

// The health before the hit goes along so that a hook can tell a threshold crossed now from one
// crossed earlier, as the shield check above does.
void InGameBattleLoopController::NotifyHeroDamaged(HeroBattleState* target, float healthBefore) {
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnHeroDamaged(CombatHookViewOf(target), healthBefore, _battleContext.get()); });
}

// The hooks share one flag, so a later hook can see that an earlier one has already revived the
// hero. The caller learns from the result whether the defeat still stands.
bool InGameBattleLoopController::NotifyHeroDefeated(HeroBattleState* target) {
    bool revived = false;
    ForEachCombatHook([&](Core::IBattleLifeCycleObserver& hook) { hook.OnHeroDefeated(CombatHookViewOf(target), revived, _battleContext.get()); });
    return revived;
}

void InGameBattleLoopController::NotifyHeroHitByMonster(HeroBattleState* target, MonsterBattleState* attacker, float damageTaken) {
    ForEachCombatHook(
        [&](Core::IBattleLifeCycleObserver& hook) { hook.OnHeroHitByMonster(CombatHookViewOf(target), CombatHookViewOf(attacker), damageTaken, _battleContext.get()); });
}

// --- After a skill cast ----------------------------------------------------------------------

void InGameBattleLoopController::ApplyAbilitySoulAfterSkillCast(HeroBattleState* caster, float totalDamageDealt, int skillSlotIndex1To3) {
    Hero::Skill::HeroSkillLoadout* loadout = GetHeroSkillLoadout(caster);
    if (!caster || !caster->Runtime || !loadout) return;
    DispatchScope scope(*this);
    const float chance = Souls::GetNoCooldownProcChance01(caster->Runtime);
    if (chance > 0.0f) {
        // The battle's own generator is preferred, with the global one as fallback. A chance of
        // 0.25 succeeds on a draw of 0.24 and fails on 0.25.
        const double r = _random ? _random->NextDouble() : engine::GlobalRandom::Value();
        if (chance > r) {
            loadout->CooldownTracker().ResetSlot(skillSlotIndex1To3);
            UpdateHeroSkillCooldownUi(caster);
        }
    }
    const float cut = Souls::GetFirstSkillPartyAttackCooldownReductionRatio01(caster->Runtime);
    // One flag serves the whole party: the first cast by a hero with this effect uses it up, and
    // it returns with the next wave reset.
    if (cut > 0.0f && !_abilitySoulWaveState.ResetAlliedCooldownsTriggered) {
        _abilitySoulWaveState.ResetAlliedCooldownsTriggered = true;
        for (HeroBattleState* hero : _heroes) {
            if (!hero->Runtime || !hero->Runtime->IsAlive()) continue;
            // A cut of 0.5 turns 4 seconds left into 2. A cut above 1 would give a negative time,
            // which the max holds at 0.
            hero->CooldownRemaining = std::max(0.0f, (1.0f - cut) * hero->CooldownRemaining);
            // The gauge shows the part already charged: 2 seconds left of 8 gives 0.75. A zero
            // duration counts as full and avoids the division.
            UpdateHeroCooldownUi(hero, hero->CooldownDuration > 0.0f ? 1.0f - std::min(1.0f, hero->CooldownRemaining / hero->CooldownDuration) : 1.0f);
        }
        for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
            if (!companion->Runtime || !companion->Runtime->IsAlive()) continue;
            companion->CooldownRemaining = std::max(0.0f, (1.0f - cut) * companion->CooldownRemaining);
            UpdateHeroAllyCompanionCooldownUi(companion, ResolveHeroAllyCompanionAttackCooldownChargeProgress01(companion));
        }
    }
    float chainRatio = 0.0f;
    if (totalDamageDealt > 0.0f && Souls::TryGetExtraChainDamageRatio(caster->Runtime, chainRatio)) {
        if (MonsterBattleState* target = PickRandomLivingMonsterBattleState()) {
            HeroBattleState* previous = _damageAttributionHero;
            // The caster is credited before the damage, because a kill looks up its effects
            // through _damageAttributionHero.
            SetDamageAttributionHero(caster);
            const uint32_t generation = _routineGeneration;
            ApplyDamageToMonster(target, chainRatio * totalDamageDealt, false, false);
            // The previous hero is not put back here: it belongs to the routine that has ended,
            // and restoring it would overwrite the attribution of the new one.
            if (generation != _routineGeneration) return;
            // The cast's own attribution stays until the routine clears it.
            _damageAttributionHero = previous;
        }
    }
}

}  // namespace Game::InGame::Battle
