/*
 * Carries out a monster's default attack, from choosing targets to applying damage, as a phase
 * machine spread over several updates. BeginMonsterDefaultAttack fills _action with the behavior,
 * strike count and damage scale, and AdvanceMonsterStrikes then moves that state through a
 * projectile wait or a melee walk, hit and return. Melee hits go through RunMonsterHitAction,
 * while a projectile strike waits for its damage to be applied. Target choice puts boss focus and
 * taunt ahead of the behavior's own rule. Damage can end the battle or the action, so generation
 * values are compared again after it before the state is used further.
 */
#include <algorithm>
#include <limits>

#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleAttackPresentationRules.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Monster::MonsterDefaultBehaviorDefinition;
using Catalogs::Monster::MonsterDefaultBehaviorKind;

namespace {
// Values of _action.Phase while strikes are running. The order of a melee strike is approach,
// optional impact wait, impact, return; a projectile strike uses only the projectile wait. A phase
// outside this list ends the action in AdvanceMonsterStrikes.
enum StrikePhase : int {
    kStrikeBegin = 10,
    kStrikeProjectileWait,
    kStrikeMeleeApproach,
    kStrikeMeleeImpactWait,
    kStrikeMeleeImpact,
    kStrikeMeleeReturn,
};
}  // namespace

// Returns by value, so the copy held in _action does not follow later changes to the monster's
// record. A null monster or an undefined behavior gets the standard random attack.
MonsterDefaultBehaviorDefinition InGameBattleLoopController::ResolveDefaultAttackBehavior(const MonsterBattleState* monster) const {
    if (monster && monster->DefaultBehavior.IsDefined()) return monster->DefaultBehavior;
    return MonsterDefaultBehaviorDefinition(MonsterDefaultBehaviorKind::StandardRandomAttack, 1.0f, 1, 0.0f, 0.0f, 0.0f);
}

// Returns true when there is nothing to advance, in which case the cooldown has already been
// reset, and false when the strikes are ready for AdvanceMonsterStrikes.
bool InGameBattleLoopController::BeginMonsterDefaultAttack() {
    ActionState& a = _action;
    MonsterBattleState* attacker = a.Monster;
    if (!attacker || !attacker->Runtime || !attacker->Runtime->IsAlive()) {
        ResetMonsterCooldown(attacker);
        return true;
    }
    a.Behavior = ResolveDefaultAttackBehavior(attacker);
    // These two kinds do not strike, yet their turn still uses up the cooldown; without the reset
    // the monster would stay due for an attack.
    if (a.Behavior.Kind == MonsterDefaultBehaviorKind::TrainingDummy || a.Behavior.Kind == MonsterDefaultBehaviorKind::EscapeAfterSeconds) {
        ResetMonsterCooldown(attacker);
        return true;
    }
    // DoubleStrikeSameTarget uses this target for its strikes. For the other kinds it only shows
    // that somebody can be hit, because each strike selects again.
    a.InitialTarget = SelectDefaultSingleTarget(attacker, a.Behavior);
    if (!a.InitialTarget.IsDefined()) {
        ResetMonsterCooldown(attacker);
        return true;
    }
    // A repeat count of zero or less still gives one strike.
    a.StrikeCount = std::max(a.Behavior.RepeatCount, 1);
    float scale = a.Behavior.DamageScale > 0.0f ? a.Behavior.DamageScale : 1.0f;
    const float maxHp = attacker->Runtime->FinalStats().MaxHp;
    // The health ratio is inclusive and is tested once, so health changes between strikes do not
    // alter the scale. With MaxHp 1000, CurrentHp 500 and a threshold of 0.5, the bonus applies; a
    // PrimaryValue of 50 then turns a scale of 1.0 into 1.5. The maxHp test keeps the division
    // valid.
    if (a.Behavior.Kind == MonsterDefaultBehaviorKind::BerserkThreshold && a.Behavior.ThresholdRatio01 > 0.0f && maxHp > 0.0f &&
        attacker->Runtime->CurrentHp() / maxHp <= a.Behavior.ThresholdRatio01) {
        scale *= 1.0f + a.Behavior.PrimaryValue / 100.0f;
    }
    a.DamageScale = scale;
    a.StrikeIndex = 0;
    a.Phase = kStrikeBegin;
    return false;
}

// Returns true when the action is over and false when it needs another update. A continue enters
// the next phase within the same call, so phases without a wait take no extra update. Only the
// normal end resets the cooldown here; the abort paths return true without doing so.
bool InGameBattleLoopController::AdvanceMonsterStrikes(float deltaTime) {
    ActionState& a = _action;
    MonsterBattleState* attacker = a.Monster;
    // Read once on entry, so the later checks can tell whether _action still holds the action this
    // call started with.
    const uint32_t generation = a.Generation;
    for (;;) {
        switch (a.Phase) {
            case kStrikeBegin: {
                if (a.StrikeIndex >= a.StrikeCount) {
                    ResetMonsterCooldown(attacker);
                    return true;
                }
                // An earlier strike may have decided the battle, so the outcome is settled before
                // another target is chosen.
                if (TryResolveOutcome() || !IsCurrentAction(generation)) return true;
                const bool sameTarget = a.Behavior.Kind == MonsterDefaultBehaviorKind::DoubleStrikeSameTarget;
                // Kinds other than DoubleStrikeSameTarget choose afresh here, so an attack with
                // three strikes can hit three different targets.
                a.StrikeTarget = sameTarget ? a.InitialTarget : SelectDefaultSingleTarget(attacker, a.Behavior);
                if (!sameTarget && !a.StrikeTarget.IsDefined()) {
                    // The strike is used up even though nobody was hit. Without the increment the
                    // loop would return to the same strike index.
                    ++a.StrikeIndex;
                    continue;
                }
                BattleUnitInstance* targetView = a.StrikeTarget.UnitView();
                // The aim point is a snapshot taken at the start of the strike; the melee path
                // walks towards it even if the target's view moves afterwards.
                a.AimPoint = targetView ? targetView->Position : engine::Vector3();
                const std::string& monsterId = attacker->Runtime->MonsterStringId();
                // A value of -1 stands both for a monster without a projectile template and for a
                // launch that gave no projectile. Either way the strike falls through to the melee
                // walk.
                a.ProjectileIndex = -1;
                if (!attacker->ProjectileTemplatePath.empty()) {
                    a.ProjectileIndex =
                        TryLaunchMonsterProjectile(attacker, a.StrikeTarget, a.DamageScale, a.Behavior, attacker->ProjectileTemplatePath);
                }
                if (a.ProjectileIndex >= 0) {
                    a.ProjectileId = _projectiles[static_cast<size_t>(a.ProjectileIndex)].Id;
                    PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Attack, true);
                    Observer().OnMonsterAttackSound(monsterId);
                    a.WaitElapsed = 0.0f;
                    a.Phase = kStrikeProjectileWait;
                    continue;
                }
                PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Move, false);
                // The strike position is worked out from the home position, which is also where
                // the walk starts and where the return walk ends.
                const engine::Vector3 strike =
                    BattleAttackPresentationRules::GetMonsterMeleeStrikePosition(attacker->HomePosition, a.AimPoint, _layout);
                BeginWalk(a.Walk, attacker->UnitView, attacker->HomePosition, strike, _meleeApproachDuration);
                a.Phase = kStrikeMeleeApproach;
                continue;
            }
            case kStrikeProjectileWait:
                // The strike index moves on only after the wait has finished, so the next
                // projectile is not launched while this one is still being waited for.
                if (!AdvanceWaitForDamageApplication(deltaTime)) return false;
                if (ShouldAbortAction(generation, attacker->UnitView)) return true;
                ++a.StrikeIndex;
                a.Phase = kStrikeBegin;
                continue;
            case kStrikeMeleeApproach:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                PlayUnitAnimation(attacker->UnitView, BattleUnitAnimationState::Attack, true);
                Observer().OnMonsterAttackSound(attacker->Runtime->MonsterStringId());
                a.WaitElapsed = 0.0f;
                // With a delay, the method returns here so that the update that ended the walk
                // does not count towards it. For a delay of 0.25 and updates of 0.125, the first
                // later call reaches 0.125 and waits, and the second reaches 0.25 and hits.
                if (_meleeImpactDelay > 0.0f) {
                    a.Phase = kStrikeMeleeImpactWait;
                    return false;
                }
                a.Phase = kStrikeMeleeImpact;
                continue;
            case kStrikeMeleeImpactWait:
                a.WaitElapsed += deltaTime;
                if (a.WaitElapsed < _meleeImpactDelay) return false;
                a.Phase = kStrikeMeleeImpact;
                continue;
            case kStrikeMeleeImpact: {
                // The impact effect is requested before the damage, because the damage may end the
                // action and leave this method at the check below.
                if (BattleUnitInstance* targetView = a.StrikeTarget.UnitView()) Observer().OnMeleeImpactVfx(targetView);
                // The hit receives its target by reference. The local copy keeps that reference
                // steady if _action is rewritten while damage is being applied.
                const MonsterDefaultAttackTarget target = a.StrikeTarget;
                RunMonsterHitAction(attacker, target, a.DamageScale, a.Behavior);
                // This check has to stay ahead of the return walk, which reads the position from
                // attacker->UnitView.
                if (ShouldAbortAction(generation, attacker->UnitView)) return true;
                BeginWalk(a.Walk, attacker->UnitView, attacker->UnitView->Position, attacker->HomePosition, _meleeReturnDuration);
                a.Phase = kStrikeMeleeReturn;
                continue;
            }
            case kStrikeMeleeReturn:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                if (ShouldAbortAction(generation, attacker->UnitView)) return true;
                ++a.StrikeIndex;
                a.Phase = kStrikeBegin;
                continue;
            default:
                return true;
        }
    }
}

// Applies one hit and any life drain that follows from it. The routine generation is read before
// the damage, so a battle that ends inside it stops the method before the heal.
void InGameBattleLoopController::RunMonsterHitAction(MonsterBattleState* attacker, const MonsterDefaultAttackTarget& target,
                                                     float damageScale, const MonsterDefaultBehaviorDefinition& behavior) {
    if (!attacker || !_battleActive) return;
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    const float damage = BattleDamageResolver::CalculateMonsterAttackDamage(attacker->Runtime, target.Runtime(), damageScale);
    const float taken = ApplyMonsterDefaultAttackDamage(target, damage, attacker);
    if (generation != _routineGeneration || !_battleActive) return;
    // The heal is based on the damage the target actually took, not on the calculated damage. With
    // 80 taken, a PrimaryValue of 25 heals 20, while a PrimaryValue of 0 falls back to a tenth and
    // heals 8.
    if (behavior.Kind == MonsterDefaultBehaviorKind::DrainLifeAttack && taken > 0.0f) {
        HealMonster(attacker, taken * (behavior.PrimaryValue > 0.0f ? behavior.PrimaryValue / 100.0f : 0.1f));
    }
}

// --- Targets of a monster hit ----------------------------------------------------------------

InGameBattleLoopController::MonsterDefaultAttackTarget InGameBattleLoopController::SelectDefaultSingleTarget(
    MonsterBattleState* monster, const MonsterDefaultBehaviorDefinition& behavior) {
    // Boss focus and then taunt win over every behavior kind, including the remembered target of a
    // double strike. Neither updates that memory, so the monster goes back to its remembered
    // target once they no longer apply.
    if (HeroBattleState* focus = SelectBossFocusHeroTarget()) return {focus, nullptr};
    if (HeroBattleState* taunt = SelectTauntingHeroTarget()) return {taunt, nullptr};
    if (behavior.Kind == MonsterDefaultBehaviorKind::LowestHealthHeroAttack) return SelectLowestHpDefaultAttackTarget();
    if (behavior.Kind == MonsterDefaultBehaviorKind::DoubleStrikeSameTarget) {
        // The memory lives on the monster's record and outlasts a single attack. The same target
        // is therefore chosen again in later attacks until it can no longer be resolved as living,
        // and only then is a new one drawn and remembered.
        if (const MonsterDefaultAttackTarget companion = TryResolveLastStrikeCompanionTarget(monster); companion.IsDefined()) return companion;
        if (HeroBattleState* hero = TryResolveLastStrikeHeroTarget(monster)) return {hero, nullptr};
        const MonsterDefaultAttackTarget picked = PickRandomLivingDefaultAttackTarget();
        RememberLastStrikeDefaultAttackTarget(monster, picked);
        return picked;
    }
    return PickRandomLivingDefaultAttackTarget();
}

// Looks through all monsters, not just the attacker, so a focus set by one monster steers the
// default attacks of the others too. A negative slot means no focus, and a focus on a hero who is
// not alive is passed over in favour of the next monster's.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::SelectBossFocusHeroTarget() {
    for (const MonsterBattleState* monster : _monsters) {
        if (monster->BossFocusHeroPartySlot < 0) continue;
        for (HeroBattleState* hero : _heroes) {
            if (hero->Runtime && hero->Runtime->PartySlotIndex() == monster->BossFocusHeroPartySlot && hero->Runtime->IsAlive()) return hero;
        }
    }
    return nullptr;
}

// When several living heroes taunt, the first in _heroes order is taken.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::SelectTauntingHeroTarget() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive() && GetHeroCombatFlags(hero).HasTaunt) return hero;
    }
    return nullptr;
}

// Compares absolute health, not the share of maximum health: a hero with 120 of 1000 is chosen
// before a companion with 150 of 150. The strict comparison gives ties to the earlier entry, and
// so to heroes before companions. With nobody alive the result stays undefined.
InGameBattleLoopController::MonsterDefaultAttackTarget InGameBattleLoopController::SelectLowestHpDefaultAttackTarget() {
    MonsterDefaultAttackTarget best;
    float lowest = std::numeric_limits<float>::max();
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive() && hero->Runtime->CurrentHp() < lowest) {
            lowest = hero->Runtime->CurrentHp();
            best = {hero, nullptr};
        }
    }
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (companion->Runtime && companion->Runtime->IsAlive() && companion->Runtime->CurrentHp() < lowest) {
            lowest = companion->Runtime->CurrentHp();
            best = {nullptr, companion};
        }
    }
    return best;
}

// Gives each living hero and companion one place in a single draw. With two living heroes and one
// companion, n is 3: a draw of 0 or 1 picks a hero, and 2 becomes 0 after the heroes are
// subtracted, which picks the companion.
InGameBattleLoopController::MonsterDefaultAttackTarget InGameBattleLoopController::PickRandomLivingDefaultAttackTarget() {
    int heroes = 0;
    int companions = 0;
    for (const HeroBattleState* hero : _heroes) heroes += (hero->Runtime && hero->Runtime->IsAlive()) ? 1 : 0;
    for (const HeroAllyCompanionBattleState* c : _heroAllyCompanions) companions += (c->Runtime && c->Runtime->IsAlive()) ? 1 : 0;
    const int n = heroes + companions;
    if (n == 0) return {};
    int r = GetRandomIndex(n);
    if (r < heroes) {
        for (HeroBattleState* hero : _heroes) {
            if (!hero->Runtime || !hero->Runtime->IsAlive()) continue;
            // The counter drops only for living entries, so both passes must use the same test for
            // being alive or the index would point at the wrong unit.
            if (r-- == 0) return {hero, nullptr};
        }
        return {};
    }
    r -= heroes;
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (!companion->Runtime || !companion->Runtime->IsAlive()) continue;
        if (r-- == 0) return {nullptr, companion};
    }
    return {};
}

// Finds the companion again by its battle slot instead of keeping a pointer, so one that has died
// or left the list gives an undefined target.
InGameBattleLoopController::MonsterDefaultAttackTarget InGameBattleLoopController::TryResolveLastStrikeCompanionTarget(
    const MonsterBattleState* monster) {
    if (!monster || monster->LastStrikeCompanionBattleSlot < 0) return {};
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (companion->Runtime && companion->Runtime->IsAlive() &&
            companion->Runtime->CompanionBattleSlotIndex() == monster->LastStrikeCompanionBattleSlot) {
            return {nullptr, companion};
        }
    }
    return {};
}

InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::TryResolveLastStrikeHeroTarget(const MonsterBattleState* monster) {
    if (!monster || monster->LastStrikeHeroPartySlot < 0) return nullptr;
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive() && hero->Runtime->PartySlotIndex() == monster->LastStrikeHeroPartySlot) return hero;
    }
    return nullptr;
}

// At most one of the two slots is left set after a target is stored. Clearing the other one
// matters because SelectDefaultSingleTarget asks for the companion first, and an old companion
// slot would win over a newly remembered hero. An undefined target leaves the memory unchanged.
void InGameBattleLoopController::RememberLastStrikeDefaultAttackTarget(MonsterBattleState* monster, const MonsterDefaultAttackTarget& target) {
    if (!monster) return;
    if (target.Companion) {
        if (!target.Companion->Runtime) return;
        monster->LastStrikeCompanionBattleSlot = target.Companion->Runtime->CompanionBattleSlotIndex();
        monster->LastStrikeHeroPartySlot = -1;
    } else if (target.PartyHero && target.PartyHero->Runtime) {
        monster->LastStrikeHeroPartySlot = target.PartyHero->Runtime->PartySlotIndex();
        monster->LastStrikeCompanionBattleSlot = -1;
    }
}

}  // namespace Game::InGame::Battle
