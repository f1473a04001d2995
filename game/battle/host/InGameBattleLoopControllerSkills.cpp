/*
 * Carries a hero skill from choice to aftermath: it picks a ready slot, builds a shared cast
 * context, lets the resolver cast through callbacks into this controller, then plays effects and
 * applies follow-ups such as curse executions, revive visuals and healing. Damage, kills and
 * notifications can stop or replace the battle midway, so the longer steps remember the routine
 * generation and leave once it has changed or the battle is inactive. It also keeps maximum-health
 * raises per party slot, so they can be applied again after the board rebuilds a hero's stats.
 */
#include <algorithm>

#include "game/battle/IBattleRunContext.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/skill/HeroSkillRuntimeFactory.h"
#include "game/battle/special/HeroClassSpecialEffectCombatResolver.h"
#include "game/battle/status/HeroSkillStatusStatResolver.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"
#include "game/data/core/InRunState.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Hero::Skill::HeroSkillEffectDefinition;
using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Catalogs::Hero::Skill::HeroSkillTarget;
using Hero::Skill::BattleSkillResolver;
using Hero::Skill::HeroSkillLoadout;
using Hero::Skill::HeroSkillLoadoutFactory;
using Hero::Skill::HeroSkillRuntimeDefinition;
using Hero::Skill::HeroSkillStatusUnitKey;

// --- Loadouts --------------------------------------------------------------------------------

const ISkillCooldownBarSource* InGameBattleLoopController::PrepareHeroSkillLoadout(int partyIndex, Hero::RuntimeHero* runtime) {
    if (partyIndex < 0 || partyIndex >= MaxHeroes) return nullptr;
    // A newly prepared hero starts without raises; 1 is the neutral factor.
    _battleMaxHpRaiseFactors[static_cast<size_t>(partyIndex)] = 1.0f;
    HeroSkillLoadout& loadout = _heroSkillLoadouts[static_cast<size_t>(partyIndex)];
    HeroSkillLoadoutFactory::CreateForHero(runtime, loadout);
    HeroSkillLoadoutFactory::ConfigureRealtimeCooldowns(loadout);
    return &loadout;
}

// Turns the pointer kept in the hero record into a mutable loadout by looking for the same address
// among the controller's own. A pointer to anything else gives null.
HeroSkillLoadout* InGameBattleLoopController::GetHeroSkillLoadout(const HeroBattleState* hero) {
    if (!hero || !hero->SkillLoadout) return nullptr;
    for (HeroSkillLoadout& loadout : _heroSkillLoadouts) {
        if (&loadout == hero->SkillLoadout) return &loadout;
    }
    return nullptr;
}

void InGameBattleLoopController::TickHeroSkillCooldowns(HeroBattleState* hero, float deltaTime) {
    // The scale stretches or shrinks the elapsed time: a delta of 0.1 at scale 1.5 takes 0.15
    // seconds off the cooldowns.
    if (HeroSkillLoadout* loadout = GetHeroSkillLoadout(hero)) loadout->CooldownTracker().TickDelta(deltaTime * GetHeroSkillCooldownTickScale(hero));
}

// --- Choosing the slot -----------------------------------------------------------------------

bool InGameBattleLoopController::IsHeroSkillBlocked(const HeroBattleState* hero) const { return GetHeroCombatFlags(hero).IsSkillBlocked; }

// Slots run from 1 to 3, and 0 means that no skill is to be cast now.
int InGameBattleLoopController::ResolveSkillSlotForHeroAction(HeroBattleState* hero) {
    if (IsHeroSkillBlocked(hero)) return 0;
    return TrySelectAutoSkillSlot(hero);
}

int InGameBattleLoopController::TrySelectAutoSkillSlot(HeroBattleState* hero) {
    const HeroSkillLoadout* loadout = GetHeroSkillLoadout(hero);
    if (!hero || !hero->Runtime || !loadout) return 0;
    // Higher slots take priority: with 1 and 3 both ready, 3 is chosen.
    for (int slot = 3; slot >= 1; --slot) {
        if (loadout->SkillAt(slot).IsDefined() && loadout->CooldownTracker().IsReady(slot)) return slot;
    }
    return 0;
}

// Lists the target kinds that make no sense without an enemy. Special is not among them, so such a
// skill goes to the resolver even when no enemy was found.
bool InGameBattleLoopController::RequiresLivingEnemyTarget(HeroSkillTarget target) {
    return target == HeroSkillTarget::SingleEnemy || target == HeroSkillTarget::AllEnemy || target == HeroSkillTarget::RandomEnemy ||
           target == HeroSkillTarget::AllAllyAndEnemy;
}

// Picks the living hero with the lowest share of health, not the lowest amount: 50 of 200 (0.25)
// goes before 30 of 100 (0.3). The caster competes too, and on a tie the earlier hero in the list
// stays.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::SelectHeroAllyTarget(HeroBattleState* caster) {
    if (!caster || !caster->Runtime || !caster->Runtime->IsAlive()) return nullptr;
    HeroBattleState* best = nullptr;
    float bestRatio = 0.0f;
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || !hero->Runtime->IsAlive()) continue;
        const float maxHp = hero->Runtime->FinalStats().MaxHp;
        // Written as a negation so that a NaN maximum is rejected along with zero and negative
        // ones, which could not give a usable ratio.
        if (!(maxHp > 0.0f)) continue;
        const float ratio = hero->Runtime->CurrentHp() / maxHp;
        if (!best || ratio < bestRatio) {
            best = hero;
            bestRatio = ratio;
        }
    }
    // The caster is the fallback when no living hero has a positive maximum.
    return best ? best : caster;
}

// --- The cast --------------------------------------------------------------------------------

bool InGameBattleLoopController::ExecuteHeroSkillRoutine(HeroBattleState* caster, int slot, MonsterBattleState* explicitMonsterTarget,
                                                         HeroBattleState* explicitAllyTarget) {
    HeroSkillLoadout* loadout = GetHeroSkillLoadout(caster);
    if (!caster || !caster->Runtime || !caster->Runtime->IsAlive() || !loadout || !loadout->SkillAt(slot).IsDefined()) {
        ResetHeroCooldown(caster);
        return true;
    }
    DispatchScope scope(*this);
    // Compared after each step that can run foreign code. A different value means this routine no
    // longer owns the battle, so nothing more is done for the caster.
    const uint32_t generation = _routineGeneration;
    // A copy: the cast may change the loadouts.
    const HeroSkillRuntimeDefinition skill = loadout->SkillAt(slot);
    MonsterBattleState* primaryEnemy = explicitMonsterTarget ? explicitMonsterTarget : SelectHeroTarget();
    HeroBattleState* primaryAlly = explicitAllyTarget ? explicitAllyTarget : SelectHeroAllyTarget(caster);
    // Checked before attribution is set, so this exit has nothing to undo.
    if (RequiresLivingEnemyTarget(skill.Target()) && !primaryEnemy) return false;

    // Must come before the cast: the damage callback credits whichever hero is attributed while
    // the resolver runs.
    SetDamageAttributionHero(caster);
    Hero::Skill::HeroSkillCastContext& context = BuildSkillCastContext(caster, primaryEnemy, primaryAlly);
    SkillCastResult result;
    const bool cast = BattleSkillResolver::TryCast(caster->Runtime, loadout, slot, &context, result);
    if (generation != _routineGeneration || !_battleActive) return true;
    if (!cast) {
        ClearDamageAttributionHero();
        return false;
    }
    if (caster->UnitView) Observer().OnUnitSkillAnimation(caster->UnitView, slot);
    Observer().OnHeroSkillSound(skill.SkillStringId());
    // Played before the feedback, whose curse executions may kill monsters; dead units get no
    // effect. Targets that the cast itself killed are already skipped.
    PlaySkillVfxForCast(skill, caster, primaryEnemy, primaryAlly);
    ApplySkillCastBattleFeedback(caster, result, skill);
    if (generation != _routineGeneration || !_battleActive) return true;
    ApplyPostSkillCompanionEffects(caster, skill);
    if (generation != _routineGeneration || !_battleActive) return true;
    NotifySkillCast(caster, slot, result.TotalDamageDealt);
    if (generation != _routineGeneration || !_battleActive) return true;
    // Attribution stays set through the feedback and the notifications, so damage they cause can
    // still be credited to the caster.
    ClearDamageAttributionHero();
    UpdateHeroSkillCooldownUi(caster);
    ResetHeroCooldown(caster);
    return true;
}

// Refills one context and its lists, which are members reused by every cast. The context holds
// pointers to those lists, so its contents are good only until the next build.
Hero::Skill::HeroSkillCastContext& InGameBattleLoopController::BuildSkillCastContext(HeroBattleState* caster, MonsterBattleState* primaryEnemy,
                                                                                     HeroBattleState* primaryAlly) {
    Hero::Skill::HeroSkillCastContext& c = _skillCastContext;
    _castAliveEnemies.clear();
    _castAliveAllies.clear();
    _castPartyHeroes.clear();
    _castAllyLoadouts.clear();
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Runtime && monster->Runtime->IsAlive()) _castAliveEnemies.push_back(monster->Runtime);
    }
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || hero->Runtime->PartySlotIndex() < 0) continue;
        // Dead heroes belong in the party list, while the ally lists below take only the living.
        _castPartyHeroes.push_back(hero->Runtime);
        if (!hero->Runtime->IsAlive()) continue;
        _castAliveAllies.push_back(hero->Runtime);
        // Pushed even when null, so that entry i here always belongs to ally i in the list above.
        _castAllyLoadouts.push_back(GetHeroSkillLoadout(hero));
    }
    c.AliveEnemies = &_castAliveEnemies;
    c.AliveAllies = &_castAliveAllies;
    c.PartyHeroes = &_castPartyHeroes;
    c.AllySkillLoadouts = &_castAllyLoadouts;
    c.PrimaryEnemyTarget = primaryEnemy ? primaryEnemy->Runtime : nullptr;
    // Without a chosen ally, the caster stands in.
    c.PrimaryAllyTarget = primaryAlly ? primaryAlly->Runtime : (caster ? caster->Runtime : nullptr);
    c.AliveSummonCount = CountAliveSummonedAllies();
    const Core::InRunState* runState = ResolveRunState();
    c.RunCoin = runState ? runState->RunCoin : 0;
    c.StatusTracker = &_skillStatusTracker;
    c.Random = _random.get();
    c.ForesightMarkedMonsterBattleSlot = _abilitySoulWaveState.ForesightMarkedMonsterBattleSlot;
    // One callback serves as the marker for all five: they are installed on the first build and
    // kept. They capture only the controller, so nothing in them goes stale between casts.
    if (!c.ApplyDamageToMonster) {
        c.ApplyDamageToMonster = [this](Monster::RuntimeMonster* monster, float damage) { return ApplyHeroSkillDamageToRuntimeMonster(monster, damage); };
        c.ApplyFatalSelfDamageToHero = [this](Hero::RuntimeHero* hero, float amount) { ApplyHeroSelfSacrificeFatalDamage(hero, amount); };
        c.OnPermanentMaxHpPercentBonus = [this](Hero::RuntimeHero* hero, float points) { RecordBattleMaxHpPercentBonus(hero, points); };
        c.SkillDamageScale = [this](Hero::RuntimeHero* caster) { return ResolveHeroSkillDamageScale(caster); };
        c.OutgoingDamageMultiplier = [this](Hero::RuntimeHero* caster, Monster::RuntimeMonster* target) {
            return ResolveHeroOutgoingDamageMultiplier(caster, target);
        };
    }
    return c;
}

// The resolver's way to hurt a monster. It returns the damage asked for, not the health actually
// lost, so a hit of 50 on a monster with 20 health left reports 50. An unknown or dead monster
// gives 0.
float InGameBattleLoopController::ApplyHeroSkillDamageToRuntimeMonster(Monster::RuntimeMonster* monster, float finalDamage) {
    MonsterBattleState* state = FindMonsterBattleStateByRuntime(monster);
    if (!state || !state->Runtime->IsAlive()) return 0.0f;
    DispatchScope scope(*this);
    // A zero, negative or NaN amount is still sent on as a zero hit, but the damage notification
    // is skipped.
    if (!(finalDamage > 0.0f)) {
        ApplyDamageToMonster(state, 0.0f, false, true);
        return 0.0f;
    }
    const uint32_t generation = _routineGeneration;
    // The record may be retired by the kill; its hero is what the hooks below credit.
    HeroBattleState* attributed = _damageAttributionHero;
    ApplyDamageToMonster(state, finalDamage, false, true);
    if (generation != _routineGeneration || !_battleActive) return finalDamage;
    if (attributed) NotifyMonsterDamaged(attributed, state, finalDamage, Core::BattleHitKind::Skill);
    return finalDamage;
}

// Adds curse stacks to the monster a skill has hurt, if the attacker's class effect supplies a
// stack count and a duration.
void InGameBattleLoopController::TryApplyHeroClassCurseOnSkillHit(HeroBattleState* attacker, MonsterBattleState* target, float damageDealt) {
    // A monster the hit killed has had its statuses cleared; a curse would be left on no unit.
    if (!attacker || !attacker->Runtime || !target || !target->Runtime || !target->Runtime->IsAlive() || !(damageDealt > 0.0f)) return;
    int stacks = 0;
    float duration = 0.0f;
    if (!HeroClassSpecialEffectCombatResolver::TryGetCurseOnSkillHitConfig(attacker->Runtime, stacks, duration)) return;
    // The status is filed under the monster's battle slot, not under its record, which is why the
    // living check above matters.
    _skillStatusTracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(target->Runtime->BattleSlotIndex()),
                                              HeroClassSpecialEffectCombatResolver::CurseOnSkillHitStatusSkillId, HeroSkillEffectKind::CurseOnHit,
                                              duration, stacks, HeroClassSpecialEffectCombatResolver::CurseOnSkillHitStatusResourcePathKey);
}

// --- After the cast --------------------------------------------------------------------------

void InGameBattleLoopController::ApplySkillCastBattleFeedback(HeroBattleState* caster, const SkillCastResult& result,
                                                              const HeroSkillRuntimeDefinition& skill) {
    const uint32_t generation = _routineGeneration;
    FlushAllStatusCombatStates();
    if (ShouldTryCurseExecuteAfterSkillCast(skill)) {
        ApplyCurseExecuteForAllLivingMonsters(skill.Effect());
        // An execution can end the battle, and the revive and panels then no longer concern this
        // cast.
        if (generation != _routineGeneration || !_battleActive) return;
    }
    ApplyHeroSkillReviveDeadAllyFeedback(result.RevivedAllyPartySlotIndex, skill);
    RefreshAllUnitStatusEffectPanels();
    // Casts whose own effect is lifesteal from skill damage do not raise this notification, even
    // when they dealt damage.
    if (caster && result.TotalDamageDealt > 0.0f && skill.Effect().EffectKind != HeroSkillEffectKind::LifestealFromSkillDamage) {
        NotifySkillDamageDealt(caster, result.TotalDamageDealt);
    }
}

// Besides the execute skill itself, a skill that spreads curses also triggers the check, since
// spreading can bring more monsters up to the threshold.
bool InGameBattleLoopController::ShouldTryCurseExecuteAfterSkillCast(const HeroSkillRuntimeDefinition& skill) {
    if (!skill.IsDefined()) return false;
    const HeroSkillEffectKind kind = skill.Effect().EffectKind;
    return kind == HeroSkillEffectKind::CurseExecuteThreshold || kind == HeroSkillEffectKind::CurseSpreadAll;
}

int InGameBattleLoopController::ResolveCurseExecuteStackThreshold(const HeroSkillEffectDefinition& effect) {
    // Fractions are cut off, so 7.9 becomes 7, and zero or less gives the default of 5. The cap is
    // the largest float that fits an int; without it, converting a larger value would be
    // undefined.
    return effect.PrimaryValue > 0.0f ? static_cast<int>(std::min(effect.PrimaryValue, 2147483520.0f)) : 5;
}

float InGameBattleLoopController::ResolveCurseExecuteBossHpRatio(const HeroSkillEffectDefinition& effect) {
    // Zero or less means the value is not set, and one half is used.
    return effect.SecondaryValue > 0.0f ? effect.SecondaryValue : 0.5f;
}

void InGameBattleLoopController::ApplyCurseExecuteForAllLivingMonsters(const HeroSkillEffectDefinition& effect) {
    const int threshold = ResolveCurseExecuteStackThreshold(effect);
    const float bossRatio = ResolveCurseExecuteBossHpRatio(effect);
    // Kills change the monster list: walk a snapshot of it.
    std::vector<MonsterBattleState*>& snapshot = _splashScratch;
    // The scratch list is shared and may already be in use further up the stack, so this walk
    // appends its entries and remembers where they begin. With 2 entries present and 3 monsters,
    // it walks 2 to 4 and then shrinks the list back to 2.
    const size_t base = snapshot.size();
    snapshot.insert(snapshot.end(), _monsters.begin(), _monsters.end());
    const uint32_t generation = _routineGeneration;
    // Walks by index, because a nested use of the scratch list can reallocate it and would
    // invalidate iterators.
    for (size_t i = base; i < snapshot.size(); ++i) {
        MonsterBattleState* monster = snapshot[i];
        // Checked again for each entry: an earlier kill in this walk may have taken others with
        // it.
        if (!monster->Runtime || !monster->Runtime->IsAlive()) continue;
        const float damage = Hero::Skill::HeroSkillStatusStatResolver::GetCurseExecuteDamage(
            monster->Runtime->FinalStats().MaxHp, monster->CombatMeta.IsBoss, GetMonsterCombatFlags(monster), threshold, bossRatio);
        if (!(damage > 0.0f)) continue;
        ApplyDamageToMonster(monster, damage, false, false);
        // Leaves with a break, not a return, so that the scratch list is still restored below.
        if (generation != _routineGeneration || !_battleActive || TryResolveOutcome()) break;
    }
    snapshot.resize(base);
}

// Touches only the view: the hero's health was restored by the cast. A negative slot means that
// nobody was revived.
void InGameBattleLoopController::ApplyHeroSkillReviveDeadAllyFeedback(int revivedPartySlotIndex, const HeroSkillRuntimeDefinition& skill) {
    if (revivedPartySlotIndex < 0) return;
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || hero->Runtime->PartySlotIndex() != revivedPartySlotIndex) continue;
        if (hero->Bridge) hero->Bridge->RefreshView();
        if (hero->UnitView) {
            // The death marks are removed before the idle animation starts, so the unit no longer
            // counts as shown dead.
            hero->UnitView->ViewShowsDead = false;
            hero->UnitView->DieAnimationRemaining = -1.0f;
            PlayUnitAnimation(hero->UnitView, BattleUnitAnimationState::Idle, true);
            if (skill.IsDefined()) Observer().OnSkillVfx(skill.SkillStringId(), skill.TemplatePath(), hero->UnitView, hero->UnitView->Position);
        }
        return;
    }
}

void InGameBattleLoopController::TryApplyHeroHealOnSkillCast(HeroBattleState* hero) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive()) return;
    const float ratio = HeroClassSpecialEffectCombatResolver::GetHealMaxHpRatioOnSkillCast(hero->Runtime);
    // The ratio is a share of maximum health: 0.05 with a maximum of 400 heals 20.
    if (ratio > 0.0f) HealHero(hero, ratio * hero->Runtime->FinalStats().MaxHp);
}

// --- A sacrifice of all health ---------------------------------------------------------------

void InGameBattleLoopController::ApplyHeroSelfSacrificeFatalDamage(Hero::RuntimeHero* runtime, float amount) {
    HeroBattleState* hero = FindHeroBattleState(runtime);
    if (!runtime || !runtime->IsAlive()) return;
    // A hero without a battle record has no view or hooks to serve, so the amount is simply
    // subtracted.
    if (!hero) {
        runtime->SetCurrentHp(runtime->CurrentHp() - amount);
        return;
    }
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    float newHealth = 0.0f;
    bool deathPrevented = false;
    if (Core::RunRuleAggregator* rules = Board() ? Board()->Rules() : nullptr) {
        bool preventDeath = false;
        // Asked before health is written, so a rule can still prevent the death. Without a board
        // or rules, nothing prevents it.
        rules->NotifyHeroFatalDamage(runtime, preventDeath, _battleContext.get());
        if (generation != _routineGeneration || !_battleActive) return;
        if (preventDeath) {
            newHealth = 1.0f;
            deathPrevented = true;
        }
    }
    runtime->SetCurrentHp(newHealth);
    bool revived = false;
    // A prevented death is not reported as a defeat.
    if (!deathPrevented) revived = NotifyHeroDefeated(hero);
    // Health is tested as well as the returned flag, so a hero who is alive by now does not play
    // the death animation.
    if (!revived && !runtime->IsAlive()) {
        PlayUnitAnimation(hero->UnitView, BattleUnitAnimationState::Die, true);
        Observer().OnHeroDeathHaptic();
    }
    if (hero->Bridge) hero->Bridge->RefreshView();
    TryResolveOutcome();
}

// --- Maximum-health raises that last the battle ------------------------------------------------

void InGameBattleLoopController::RecordBattleMaxHpPercentBonus(Hero::RuntimeHero* hero, float percentPoints) {
    if (!hero || percentPoints == 0.0f) return;
    const int slot = hero->PartySlotIndex();
    if (slot < 0 || slot >= MaxHeroes) return;
    // Raises multiply instead of adding up: 10 and then 20 points give 1.1 * 1.2 = 1.32, not 1.3.
    // This only records the factor; the stats are changed in ReapplyBattleMaxHpRaises.
    _battleMaxHpRaiseFactors[static_cast<size_t>(slot)] *= 1.0f + percentPoints / 100.0f;
}

// Has to run before the board rebuilds the stats, since the rebuild may cap health. The result is
// indexed by party slot, and slots without a hero stay at 0, which the reapply step reads as
// nothing to restore.
std::array<float, InGameBattleLoopController::MaxHeroes> InGameBattleLoopController::CaptureHeroHealthBeforeBoardRefresh() const {
    std::array<float, MaxHeroes> health{};
    for (const HeroBattleState* hero : _heroes) {
        if (!hero->Runtime) continue;
        const int slot = hero->Runtime->PartySlotIndex();
        if (slot >= 0 && slot < MaxHeroes) health[static_cast<size_t>(slot)] = hero->Runtime->CurrentHp();
    }
    return health;
}

// Expects freshly rebuilt stats, because each call multiplies the current maximum: a second call
// with factor 1.2 and no rebuild would raise it by 1.44 in total.
void InGameBattleLoopController::ReapplyBattleMaxHpRaises(const std::array<float, MaxHeroes>& healthBefore) {
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime) continue;
        const int slot = hero->Runtime->PartySlotIndex();
        if (slot < 0 || slot >= MaxHeroes) continue;
        const float factor = _battleMaxHpRaiseFactors[static_cast<size_t>(slot)];
        // An exact comparison works here, since an untouched factor is still the 1 it was set to.
        if (factor == 1.0f) continue;
        hero->Runtime->MutateFinalCombatStats([factor](Hero::HeroCombatStats& stats) { stats.MaxHp *= factor; });
        // The rebuild capped the health at the board's maximum; the raised maximum gives it back.
        const float before = healthBefore[static_cast<size_t>(slot)];
        // Only after the maximum is raised. With a board maximum of 100, a factor of 1.2 and 115
        // health before, the rebuild leaves 100, the maximum becomes 120 and the 115 fit again.
        // Dead heroes are not brought back this way.
        if (before > 0.0f && hero->Runtime->IsAlive()) hero->Runtime->SetCurrentHp(before);
    }
}

// --- Skill effects ---------------------------------------------------------------------------

void InGameBattleLoopController::PlaySkillVfxOnMonster(const HeroSkillRuntimeDefinition& skill, MonsterBattleState* monster) {
    if (!monster || !monster->Runtime || !monster->Runtime->IsAlive() || !monster->UnitView) return;
    Observer().OnSkillVfx(skill.SkillStringId(), skill.TemplatePath(), monster->UnitView, monster->UnitView->Position);
}

void InGameBattleLoopController::PlaySkillVfxOnHero(const HeroSkillRuntimeDefinition& skill, HeroBattleState* hero) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive() || !hero->UnitView) return;
    Observer().OnSkillVfx(skill.SkillStringId(), skill.TemplatePath(), hero->UnitView, hero->UnitView->Position);
}

void InGameBattleLoopController::PlaySkillVfxOnAllLivingMonsters(const HeroSkillRuntimeDefinition& skill) {
    for (MonsterBattleState* monster : _monsters) PlaySkillVfxOnMonster(skill, monster);
}

void InGameBattleLoopController::PlaySkillVfxOnAllLivingHeroes(const HeroSkillRuntimeDefinition& skill) {
    for (HeroBattleState* hero : _heroes) PlaySkillVfxOnHero(skill, hero);
}

void InGameBattleLoopController::PlaySkillVfxOnAdjacentMonsters(const HeroSkillRuntimeDefinition& skill, MonsterBattleState* primaryEnemy) {
    // If the main target died from the cast, its neighbours get no effect either.
    if (!primaryEnemy || !primaryEnemy->Runtime || !primaryEnemy->Runtime->IsAlive()) return;
    const int slot = primaryEnemy->Runtime->BattleSlotIndex();
    for (MonsterBattleState* monster : _monsters) {
        if (monster == primaryEnemy || !monster->Runtime) continue;
        // Neighbours are found by battle slot, not by position in the list: for slot 2 they are
        // slots 1 and 3.
        const int diff = monster->Runtime->BattleSlotIndex() - slot;
        if (diff == 1 || diff == -1) PlaySkillVfxOnMonster(skill, monster);
    }
}

void InGameBattleLoopController::PlaySkillVfxOnRandomEnemies(const HeroSkillRuntimeDefinition& skill, int count) {
    for (int i = 0; i < count; ++i) {
        // Each effect draws its own monster, so one monster can show several, and the draws are
        // not tied to those the cast actually hit.
        MonsterBattleState* monster = PickRandomLivingMonsterBattleState();
        if (!monster) return;
        PlaySkillVfxOnMonster(skill, monster);
    }
}

// Special skills have no target kind to go by, so the effect kind decides where the visuals
// appear; kinds not listed show them on the caster.
void InGameBattleLoopController::PlaySkillVfxForSpecialTarget(const HeroSkillRuntimeDefinition& skill, HeroBattleState* caster,
                                                              HeroBattleState* primaryAlly) {
    switch (skill.Effect().EffectKind) {
        case HeroSkillEffectKind::AllySkillCooldownHaste:
        case HeroSkillEffectKind::AllyMaxHpAndHeal:
        case HeroSkillEffectKind::PartyDamageReduction:
        case HeroSkillEffectKind::PartyEvasion:
            PlaySkillVfxOnAllLivingHeroes(skill);
            break;
        case HeroSkillEffectKind::SacrificeAllSummonsForDamage:
        case HeroSkillEffectKind::CoinScaledSkillDamage:
            PlaySkillVfxOnRandomEnemies(skill, 1);
            break;
        case HeroSkillEffectKind::AllySingleDamageReduction:
        case HeroSkillEffectKind::InvincibleShield:
            PlaySkillVfxOnHero(skill, primaryAlly ? primaryAlly : caster);
            break;
        default:
            PlaySkillVfxOnHero(skill, caster);
            break;
    }
}

// Chooses the units by the skill's target kind. It runs after the cast, and the helpers filter out
// dead units and those without a view.
void InGameBattleLoopController::PlaySkillVfxForCast(const HeroSkillRuntimeDefinition& skill, HeroBattleState* caster,
                                                     MonsterBattleState* primaryEnemy, HeroBattleState* primaryAlly) {
    if (!skill.IsDefined()) return;
    switch (skill.Target()) {
        case HeroSkillTarget::SingleEnemy:
            PlaySkillVfxOnMonster(skill, primaryEnemy);
            if (skill.Effect().EffectKind == HeroSkillEffectKind::SplashAdjacentHalfDamage) PlaySkillVfxOnAdjacentMonsters(skill, primaryEnemy);
            break;
        case HeroSkillTarget::AllEnemy:
            PlaySkillVfxOnAllLivingMonsters(skill);
            break;
        case HeroSkillTarget::RandomEnemy:
            // Only a multi-hit effect asks the resolver for its count; other random-target skills
            // show a single effect.
            PlaySkillVfxOnRandomEnemies(skill, skill.Effect().EffectKind == HeroSkillEffectKind::RandomMultiHit
                                                   ? BattleSkillResolver::ResolveRandomMultiHitCount(skill.Effect())
                                                   : 1);
            break;
        case HeroSkillTarget::SingleAlly:
            PlaySkillVfxOnHero(skill, primaryAlly ? primaryAlly : caster);
            break;
        case HeroSkillTarget::AllAlly:
            PlaySkillVfxOnAllLivingHeroes(skill);
            break;
        case HeroSkillTarget::AllAllyAndEnemy:
            PlaySkillVfxOnAllLivingHeroes(skill);
            PlaySkillVfxOnAllLivingMonsters(skill);
            break;
        case HeroSkillTarget::Special:
            PlaySkillVfxForSpecialTarget(skill, caster, primaryAlly);
            break;
        default:
            PlaySkillVfxOnHero(skill, caster);
            break;
    }
}

}  // namespace Game::InGame::Battle
