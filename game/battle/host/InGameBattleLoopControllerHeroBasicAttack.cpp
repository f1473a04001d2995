/*
 * Drives a hero's basic attack as a phase machine advanced with each frame's deltaTime, and holds
 * the damage, healing, buff and kill reward steps it leads to. Damage is fixed once at the start,
 * then travels with a projectile or waits for a melee walk to reach the target; both paths finish
 * through the same closing step. State lives in the shared _action, so nothing is kept on the
 * stack between frames. Callbacks can replace the action or end the battle, which is why
 * generation numbers are copied before such calls and compared after them.
 */
#include <algorithm>

#include "engine/core/Math.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleAttackPresentationRules.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/core/InRunState.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

namespace {
// Stored as an int in _action.Phase. After the start, a projectile attack goes through
// kHeroProjectileWait only, while a melee attack walks through the other phases in the order
// listed, skipping kHeroMeleeImpactWait when there is no impact delay.
enum HeroAttackPhase : int {
    kHeroStart = 0,
    kHeroProjectileWait,
    kHeroMeleeApproach,
    kHeroMeleeImpactWait,
    kHeroMeleeImpact,
    kHeroMeleeReturn,
};
// Skill id whose status ConsumeHeroNextAttackBuffIfNeeded removes once a boosted attack has
// finished.
constexpr const char* kNextAttackBuffSkillId = "Hero_04_03";
}  // namespace

// --- Targets ---------------------------------------------------------------------------------

InGameBattleLoopController::MonsterBattleState* InGameBattleLoopController::SelectHeroTarget() {
    return PickRandomLivingMonsterBattleState();
}

// Counts the living monsters, draws an index among them, then walks the list again and counts that
// index down past living entries only. With three alive and r = 1, the first living monster lowers
// r to 0 and the second is returned. Both loops must use the same alive test, or the index would
// no longer match the count.
InGameBattleLoopController::MonsterBattleState* InGameBattleLoopController::PickRandomLivingMonsterBattleState() {
    int living = 0;
    for (const MonsterBattleState* monster : _monsters) living += (monster->Runtime && monster->Runtime->IsAlive()) ? 1 : 0;
    // Leaves before the draw, so an empty field never asks for a random index out of zero.
    if (living == 0) return nullptr;
    int r = GetRandomIndex(living);
    for (MonsterBattleState* monster : _monsters) {
        if (!monster->Runtime || !monster->Runtime->IsAlive()) continue;
        if (r-- == 0) return monster;
    }
    return nullptr;
}

// Same two-pass draw as for monsters, over _heroes; null when no hero is alive.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::PickRandomLivingHeroBattleState() {
    int living = 0;
    for (const HeroBattleState* hero : _heroes) living += (hero->Runtime && hero->Runtime->IsAlive()) ? 1 : 0;
    if (living == 0) return nullptr;
    int r = GetRandomIndex(living);
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || !hero->Runtime->IsAlive()) continue;
        if (r-- == 0) return hero;
    }
    return nullptr;
}

// Compares current HP, not maximum HP. The strict comparison keeps the earlier hero in _heroes on
// a tie: with 80, 120 and 120 the second one wins. Null when nobody is alive.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::SelectHighestHpHeroBattleState() {
    HeroBattleState* best = nullptr;
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || !hero->Runtime->IsAlive()) continue;
        if (!best || hero->Runtime->CurrentHp() > best->Runtime->CurrentHp()) best = hero;
    }
    return best;
}

// --- Hero basic attack -----------------------------------------------------------------------

bool InGameBattleLoopController::AdvanceHeroAttack(float deltaTime) {
    ActionState& a = _action;
    HeroBattleState* attacker = a.Hero;
    // Copied before any callback runs. Because a refers to _action itself, a later mismatch is the
    // sign that the action was replaced and its fields must not be used any more.
    const uint32_t generation = a.Generation;
    for (;;) {
        switch (a.Phase) {
            case kHeroStart: {
                if (!attacker || !attacker->Runtime || !attacker->Runtime->IsAlive()) {
                    // A dead or missing hero only has its cooldown reset.
                    ResetHeroCooldown(attacker);
                    return true;
                }
                if (!a.SkillChoiceDone) {
                    // A ready skill is cast in place of the attack; a cast that cannot happen
                    // falls through to the attack.
                    a.SkillChoiceDone = true;
                    // Only a slot above 0 means a skill to cast. SkillChoiceDone is already set by
                    // then, so the choice is made once per action.
                    const int slot = ResolveSkillSlotForHeroAction(attacker);
                    if (slot > 0 && ExecuteHeroSkillRoutine(attacker, slot, a.HeroTarget, nullptr)) return true;
                    if (!IsCurrentAction(generation) || _battleFinished) return true;
                }
                // A target already stored in the action wins over the random pick. The result is
                // written back because the melee impact phase, some frames later, reads it from
                // there.
                MonsterBattleState* target = a.HeroTarget ? a.HeroTarget : SelectHeroTarget();
                if (!target) {
                    ResetHeroCooldown(attacker);
                    return true;
                }
                a.HeroTarget = target;
                const float critRoll01 = NextFloat01();
                // The buff is only read here and is removed in FinishHeroAttack, so an attack that
                // is aborted before then does not use it up.
                const float scale = GetHeroNextAttackDamageScale(attacker);
                bool isCritical = false;
                float damage = BattleDamageResolver::CalculateHeroAttackDamage(attacker->Runtime, target->Runtime, scale, critRoll01, isCritical);
                damage *= GetHeroBasicAttackDamageMultiplier(attacker, target);
                // Rounding comes last, after the target-dependent multiplier. The stored value and
                // critical flag are what the projectile or melee hit uses, so later stat changes
                // do not alter an attack under way.
                a.Damage = BattleDamageResolver::RoundDamage(damage);
                a.IsCritical = isCritical;
                // ApplyDamageToMonster reads this to decide which hero takes reflected damage;
                // FinishHeroAttack clears it again.
                _damageAttributionHero = attacker;

                const std::string& heroId = attacker->Runtime->HeroStringId();
                // The row decides (read at battle start): a projectile hero with a projectile path.
                if (!attacker->ProjectileTemplatePath.empty()) {
                    a.ProjectileIndex = TryLaunchHeroProjectile(attacker, target, a.Damage, a.IsCritical, attacker->ProjectileTemplatePath);
                }
                // A negative index selects the melee path, which also serves a projectile hero
                // whose launch failed. With an empty template path the index is not written above,
                // so the action has to begin with a negative one.
                if (a.ProjectileIndex >= 0) {
                    // The wait phase passes both index and id when it asks whether the hit has
                    // been applied.
                    a.ProjectileId = _projectiles[static_cast<size_t>(a.ProjectileIndex)].Id;
                    if (attacker->UnitView && !attacker->UnitView->ViewShowsDead) {
                        PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Attack, true);
                    }
                    Observer().OnHeroAttackSound(heroId);
                    a.WaitElapsed = 0.0f;
                    a.Phase = kHeroProjectileWait;
                    continue;
                }
                if (attacker->UnitView && !attacker->UnitView->ViewShowsDead) {
                    PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Move, false);
                }
                // The walk aims at where the target stands now, falling back to its home position
                // without a view. The strike point is computed once, so the hero does not follow a
                // target that moves during the approach.
                const engine::Vector3 targetPosition = target->UnitView ? target->UnitView->Position : target->HomePosition;
                const engine::Vector3 strike =
                    BattleAttackPresentationRules::GetHeroMeleeStrikePosition(attacker->HomePosition, targetPosition, _layout);
                BeginWalk(a.Walk, attacker->UnitView, attacker->HomePosition, strike, _meleeApproachDuration);
                a.Phase = kHeroMeleeApproach;
                continue;
            }
            // No damage is dealt in this phase, since the damage was handed over at launch. It
            // waits for the hit or the timeout, and an abort leaves without the summon, buff and
            // cooldown steps of FinishHeroAttack.
            case kHeroProjectileWait:
                if (!AdvanceWaitForDamageApplication(deltaTime)) return false;
                if (ShouldAbortAction(generation, attacker->UnitView)) return true;
                FinishHeroAttack(generation);
                return true;
            case kHeroMeleeApproach:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                if (attacker->UnitView && !attacker->UnitView->ViewShowsDead) {
                    PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Attack, true);
                }
                Observer().OnHeroAttackSound(attacker->Runtime->HeroStringId());
                a.WaitElapsed = 0.0f;
                // Returning false here means the arrival frame does not count towards the delay.
                // With a delay of 0.5 and frames of 0.25, the hit lands on the second call after
                // arrival. Without a delay it lands in this same call.
                if (_meleeImpactDelay > 0.0f) {
                    a.Phase = kHeroMeleeImpactWait;
                    return false;
                }
                a.Phase = kHeroMeleeImpact;
                continue;
            case kHeroMeleeImpactWait:
                a.WaitElapsed += deltaTime;
                if (a.WaitElapsed < _meleeImpactDelay) return false;
                a.Phase = kHeroMeleeImpact;
                continue;
            case kHeroMeleeImpact: {
                MonsterBattleState* target = a.HeroTarget;
                if (target->UnitView) Observer().OnMeleeImpactVfx(target->UnitView);
                // The target may have died during the approach; ApplyDamageToMonster then changes
                // nothing and the hero still walks home.
                ApplyHeroAttackDamageToMonster(attacker, target, a.Damage, a.IsCritical);
                if (!IsCurrentAction(generation)) return true;
                // Starts from the unit's actual position, so the way back has no jump even if the
                // approach did not end exactly on the strike point.
                const engine::Vector3 from = attacker->UnitView ? attacker->UnitView->Position : attacker->HomePosition;
                BeginWalk(a.Walk, attacker->UnitView, from, attacker->HomePosition, _meleeReturnDuration);
                a.Phase = kHeroMeleeReturn;
                continue;
            }
            case kHeroMeleeReturn:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                if (!IsCurrentAction(generation) || ShouldAbortTransformPresentation(attacker->UnitView)) return true;
                FinishHeroAttack(generation);
                return true;
            default:
                return true;
        }
    }
}

// Shared ending of both attack paths. The summon step runs first and may replace the action, so
// the generation is checked before the buff is used up, the damage credit cleared and the cooldown
// restarted; on a mismatch those three are skipped.
void InGameBattleLoopController::FinishHeroAttack(uint32_t generation) {
    HeroBattleState* attacker = _action.Hero;
    TrySpawnSummonOnPartyBasicAttack(attacker);
    if (!IsCurrentAction(generation)) return;
    ConsumeHeroNextAttackBuffIfNeeded(attacker);
    _damageAttributionHero = nullptr;
    ResetHeroCooldown(attacker);
}

// --- Walks and waits -------------------------------------------------------------------------

void InGameBattleLoopController::BeginWalk(WalkState& walk, BattleUnitInstance* unit, engine::Vector3 from, engine::Vector3 to,
                                           float duration) {
    walk = WalkState{unit, from, to, duration, 0.0f, false};
}

// Returns true once the walk is over. Arrival is reported one call after the end point is reached,
// so that position gets a frame of its own: with duration 0.5 and steps of 0.25, the calls put the
// unit at half way and at the end, and the third returns true.
bool InGameBattleLoopController::AdvanceWalk(WalkState& walk, float deltaTime) {
    BattleUnitInstance* unit = walk.Unit;
    // A missing or deactivated unit counts as arrived, so the action moves on instead of waiting
    // for a walk that cannot progress.
    if (!unit || !unit->IsActive) return true;
    if (!walk.Started) {
        walk.Started = true;
        // Zero or negative durations jump straight to the end, which also keeps them away from the
        // division below.
        if (walk.Duration <= 0.0f) {
            unit->Position = walk.To;
            return true;
        }
    } else if (walk.Elapsed >= walk.Duration) {
        unit->Position = walk.To;
        return true;
    }
    walk.Elapsed += deltaTime;
    const float t = std::clamp(walk.Elapsed / walk.Duration, 0.0f, 1.0f);
    unit->Position = walk.From + (walk.To - walk.From) * t;
    return false;
}

// Ends on the applied hit or, failing that, after the fallback delay, so a projectile that never
// reports cannot hold up the battle. Time is added after the check: with a delay of 0.5 and frames
// of 0.25, the third call gives up waiting. A delay of zero ends the wait at once.
bool InGameBattleLoopController::AdvanceWaitForDamageApplication(float deltaTime) {
    if (IsProjectileHitApplied(_action.ProjectileIndex, _action.ProjectileId)) return true;
    if (_action.WaitElapsed >= _fallbackProjectileHitDelay) return true;
    _action.WaitElapsed += deltaTime;
    return false;
}

// --- Landing hits ----------------------------------------------------------------------------

void InGameBattleLoopController::ApplyHeroAttackDamageToMonster(HeroBattleState* attacker, MonsterBattleState* target, float damage,
                                                                bool isCritical) {
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    ApplyDamageToMonster(target, damage, isCritical, true);
    if (generation != _routineGeneration) return;
    NotifyMonsterDamaged(attacker, target, damage, Core::BattleHitKind::BasicAttack);
}

// Lands one hit: text, HP change, then either the death sequence or the flinch, then reflected
// damage and the outcome check. Dead targets and an inactive battle are ignored.
void InGameBattleLoopController::ApplyDamageToMonster(MonsterBattleState* target, float damage, bool isCritical,
                                                      bool showZeroDamageFeedback) {
    if (!target || !target->Runtime || !target->Runtime->IsAlive() || !_battleActive) return;
    DispatchScope scope(*this);
    BattleUnitInstance* view = target->UnitView;
    // View and position are taken up front, because the view is still needed for the death
    // animation after the monster has left the roster.
    const engine::Vector3 position = view ? view->Position : target->HomePosition;
    // Written as a negated comparison so that NaN is treated like zero. Such a hit at most shows a
    // Defence text and skips the reflect and outcome steps.
    if (!(damage > 0.0f)) {
        if (showZeroDamageFeedback) Observer().OnDamageText(view, position, 0.0f, false, DamageTextDisplayKind::Defence);
        return;
    }
    const uint32_t generation = _routineGeneration;
    Observer().OnDamageText(view, position, damage, isCritical, DamageTextDisplayKind::Damage);
    target->Runtime->SetCurrentHp(target->Runtime->CurrentHp() - damage);
    if (target->Bridge) target->Bridge->RefreshView();
    if (!target->Runtime->IsAlive()) {
        // Kill notice, reward and split all run while the dead monster is still in _monsters. It
        // is removed only afterwards, and roster listeners are told once the list is up to date.
        NotifyMonsterKilled(target, damage);
        TryGrantMonsterKillReward(target);
        TrySpawnSplitOnDeath(target);
        if (generation != _routineGeneration) return;
        ClearMonsterSkillStatuses(target);
        // Erases just the pointer from the list; the state object itself is still read below for
        // the death sound and reflected damage.
        RemoveMonsterBattleState(target);
        PlayUnitAnimation(view, BattleUnitAnimationState::Die, true);
        Observer().OnMonsterDeathSound(target->Runtime->MonsterStringId());
        OnMonsterBattleRosterChanged.Invoke();
        if (generation != _routineGeneration || !_battleActive) return;
    } else if (view) {
        PlayUnitAnimation(view, BattleUnitAnimationState::Damage, true);
    }
    // Runs for a killing blow as well, but only while a hero is credited with the damage.
    if (_damageAttributionHero) {
        TryApplyMonsterSkillReflectDamage(_damageAttributionHero, target, damage);
        if (generation != _routineGeneration) return;
    }
    // Comes last, so the outcome is judged after both the removal and any reflected damage.
    TryResolveOutcome();
}

// --- Healing and buffs -----------------------------------------------------------------------

void InGameBattleLoopController::HealHero(HeroBattleState* hero, float amount) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive() || !(amount > 0.0f)) return;
    float m = hero->Runtime->FinalStats().HealingReceivedMultiplier;
    // A multiplier of zero, below zero or NaN counts as 1, so it cannot block healing.
    if (!(m > 0.0f)) m = 1.0f;
    hero->Runtime->Heal(amount * m);
    if (hero->Bridge) hero->Bridge->RefreshView();
}

// Unlike HealHero, applies no healing multiplier.
void InGameBattleLoopController::HealMonster(MonsterBattleState* monster, float amount) {
    if (!monster || !monster->Runtime || !monster->Runtime->IsAlive() || !(amount > 0.0f)) return;
    monster->Runtime->SetCurrentHp(monster->Runtime->CurrentHp() + amount);
    if (monster->Bridge) monster->Bridge->RefreshView();
}

// Heals a share of the damage dealt: ratio 0.1 on 50 damage gives 5, which HealHero then scales by
// the healing multiplier.
void InGameBattleLoopController::TryApplyHeroLifesteal(HeroBattleState* hero, float damageDealt) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive() || !(damageDealt > 0.0f)) return;
    const float ratio = GetAbilitySoulLifestealRatioOnHit(hero);
    if (ratio > 0.0f) HealHero(hero, ratio * damageDealt);
}

// Bases the heal on maximum HP, not on damage: ratio 0.05 with 200 maximum HP gives 10 before
// HealHero's multiplier.
void InGameBattleLoopController::TryApplyHeroHealOnBasicAttack(HeroBattleState* hero) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive()) return;
    const float ratio = GetAbilitySoulHealMaxHpRatioOnBasicAttack(hero);
    if (ratio > 0.0f) HealHero(hero, ratio * hero->Runtime->FinalStats().MaxHp);
}

// Falls back to 1 when the flag is not above zero, so a hero without the buff deals normal damage
// instead of none.
float InGameBattleLoopController::GetHeroNextAttackDamageScale(const HeroBattleState* hero) const {
    const float m = GetHeroCombatFlags(hero).NextAttackDamageMultiplier;
    return m > 0.0f ? m : 1.0f;
}

// Removes the status only if it raises damage; a scale of 1 or less leaves it in place. The party
// slot is the key into the tracker, hence the check for a negative slot.
void InGameBattleLoopController::ConsumeHeroNextAttackBuffIfNeeded(HeroBattleState* hero) {
    if (!hero || !hero->Runtime || hero->Runtime->PartySlotIndex() < 0) return;
    if (!(GetHeroNextAttackDamageScale(hero) > 1.0f)) return;
    _skillStatusTracker.RemoveBySkillStringId(Hero::Skill::HeroSkillStatusUnitKey::ForHero(hero->Runtime->PartySlotIndex()),
                                              kNextAttackBuffSkillId);
    // Must follow the removal, so that the combat states and the panels are brought up to date
    // without the used buff.
    FlushAllStatusCombatStates();
    RefreshAllUnitStatusEffectPanels();
}

// --- Kill reward -----------------------------------------------------------------------------

void InGameBattleLoopController::TryGrantMonsterKillReward(MonsterBattleState* monster) {
    if (!monster || monster->KillRewardGranted) return;
    monster->KillRewardGranted = true;
    const int tierBonus = monster->CombatMeta.AugmentRewardTierBonus;
    const int multiplier = monster->CombatMeta.AbilitySoulRewardMultiplier;
    Core::InRunState* state = ResolveRunState();
    if (!state || !monster->Runtime) return;
    state->MonstersKilledCount += 1;
    // Every party hero's share of the extra coins, alive or not, in party order.
    float bonus = 0.0f;
    for (HeroBattleState* hero : _heroes) bonus += ResolveHeroKillCoinBonusPercentPoints(hero->Runtime);
    using Services::InGameRunCoinService;
    const int coins = InGameRunCoinService::ComputeMonsterKillCoinRewardWithBonus(monster->Runtime->MonsterStringId(), bonus);
    // The loot effect appears only when the run really received coins, not merely when some were
    // due.
    if (coins > 0 && InGameRunCoinService::TryAddToRun(state, coins) > 0) TrySpawnMonsterKillCoinLootFx(monster, coins);
    // Pending bonuses keep the highest value and do not add up: two kills worth 2 each leave 2,
    // not 4. The multiplier below follows the same rule and ignores 1, which would change nothing.
    if (tierBonus > 0) state->PendingAugmentTierBonus = std::max(state->PendingAugmentTierBonus, tierBonus);
    if (multiplier > 1) state->PendingAbilitySoulRewardMultiplier = std::max(state->PendingAbilitySoulRewardMultiplier, multiplier);
}

// Caps the number of coins drawn but still passes the true amount: 12 coins with a maximum of 8
// show 8. The home position stands in when the view is missing or inactive.
void InGameBattleLoopController::TrySpawnMonsterKillCoinLootFx(MonsterBattleState* monster, int coinAmount) {
    if (!monster || coinAmount < 1) return;
    const engine::Vector3 origin = monster->UnitView && monster->UnitView->IsActive ? monster->UnitView->Position : monster->HomePosition;
    Observer().OnKillCoinLoot(origin, coinAmount, std::min(_monsterKillCoinMaxVisualCount, coinAmount));
}

}  // namespace Game::InGame::Battle
