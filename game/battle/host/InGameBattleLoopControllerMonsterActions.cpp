/*
 * Advances a monster's turn frame by frame and applies the results of monster attacks to heroes,
 * along with the ways a monster leaves the battle. A turn tries a ready skill first, holds while a
 * board skill is presented, and then goes on to the basic attack if that was ready when the turn
 * began. Damage to a hero passes through shield, evasion and rule hooks before HP changes. Hooks
 * and notices may end the battle or restart the routine, so the generation is compared after them.
 * The removal methods differ in whether they also clear statuses, return the view or check the
 * outcome.
 */
#include <algorithm>

#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

namespace {
// The numbers do not give the order of play: the hold, when there is one, comes before the default
// attack.
enum MonsterActionPhase : int { kMonsterStart = 0, kMonsterDefaultAttack = 1, kMonsterBoardSkillHold = 2 };
}  // namespace

// Returns true when the turn is over and false to be called again next frame. A phase change can
// fall through to the strikes within the same call.
bool InGameBattleLoopController::AdvanceMonsterAction(float deltaTime) {
    ActionState& a = _action;
    const uint32_t generation = a.Generation;
    if (a.Phase == kMonsterStart) {
        MonsterBattleState* attacker = a.Monster;
        if (!attacker || !attacker->Runtime || !attacker->Runtime->IsAlive()) {
            ResetMonsterCooldown(attacker);
            return true;
        }
        // Noted before the skill runs, because the turn may have been started for a skill alone.
        // With 0.4 left on the cooldown the monster casts and ends its turn without a basic
        // attack.
        a.AttackReadyAtStart = attacker->CooldownRemaining <= 0.0f;
        // The highest ready skill is cast first; a board skill holds the action for its presentation.
        if (const int slot = TrySelectAutoMonsterSkillSlot(attacker); slot > 0) {
            // The hold starts counting on the next call. If the skill reports false, the turn
            // carries on towards the basic attack below.
            if (ExecuteMonsterSkillRoutine(attacker, slot) && IsCurrentAction(generation)) {
                a.Phase = kMonsterBoardSkillHold;
                return false;
            }
        }
        if (!IsCurrentAction(generation) || _battleFinished || !attacker->Runtime->IsAlive() || !a.AttackReadyAtStart) return true;
        a.Phase = kMonsterDefaultAttack;
        // True means there are no strikes to play, so the turn ends here.
        if (BeginMonsterDefaultAttack()) return true;
    }
    if (a.Phase == kMonsterBoardSkillHold) {
        // A hold of 0.5 with frames of 0.25 ends on the second call; the skill is completed only
        // then.
        a.BoardSkillHoldRemaining -= deltaTime;
        if (a.BoardSkillHoldRemaining > 0.0f) return false;
        CompleteMonsterSoulBoardSkill();
        MonsterBattleState* attacker = a.Monster;
        // Completing the skill can kill the attacker, end the battle or replace the action, so
        // everything is tested again before the attack begins.
        if (!IsCurrentAction(generation) || _battleFinished || !attacker || !attacker->Runtime || !attacker->Runtime->IsAlive() ||
            !a.AttackReadyAtStart) {
            return true;
        }
        a.Phase = kMonsterDefaultAttack;
        if (BeginMonsterDefaultAttack()) return true;
    }
    // Frame by frame through the strikes of the basic attack (MonsterDefaultAttack).
    return AdvanceMonsterStrikes(deltaTime);
}

// Returns the damage after the rule hooks, not capped at the HP the hero had left. Returns 0 when
// the hit was ignored, blocked or evaded, or when the hook ended the routine.
float InGameBattleLoopController::ApplyDamageToHero(HeroBattleState* target, float damage, MonsterBattleState* attacker) {
    if (!target || !target->Runtime || !target->Runtime->IsAlive() || !_battleActive) return 0.0f;
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    Hero::RuntimeHero* hero = target->Runtime;
    BattleUnitInstance* view = target->UnitView;
    const engine::Vector3 position = view ? view->Position : target->HomePosition;
    const float healthBefore = hero->CurrentHp();
    const Hero::Skill::HeroSkillStatusCombatFlags flags = GetHeroCombatFlags(target);
    // Tested before the roll, so a shielded hero uses up no random number and shows no text.
    if (flags.HasInvincibleShield) return 0.0f;
    const float evasionRoll = NextFloat01();
    if (flags.TryRollEvasion(evasionRoll)) {
        Observer().OnDamageText(view, position, 0.0f, false, DamageTextDisplayKind::Miss);
        return 0.0f;
    }
    Core::RunRuleAggregator* rules = Board() ? Board()->Rules() : nullptr;
    float amount = damage;
    if (rules) {
        // The hook works on amount while damage keeps the incoming value, which the text choice
        // below relies on.
        rules->NotifyHeroTakeDamage(hero, amount, _battleContext.get());
        if (generation != _routineGeneration || !_battleActive) return 0.0f;
    }
    if (!(amount > 0.0f)) amount = 0.0f;  // a hook's NaN counts as no damage
    if (amount > 0.0f) {
        Observer().OnDamageText(view, position, amount, false, DamageTextDisplayKind::Damage);
    } else {
        // Damage that the hooks reduced to nothing shows as Miss; a hit that came in without
        // damage shows as Defence.
        Observer().OnDamageText(view, position, 0.0f, false, damage > 0.0f ? DamageTextDisplayKind::Miss : DamageTextDisplayKind::Defence);
    }
    // With 30 HP and 45 damage this gives -15, which is raised to 0. If a rule prevents the death,
    // the hero is left with 1 HP instead.
    float newHealth = hero->CurrentHp() - amount;
    bool deathPrevented = false;
    if (newHealth <= 0.0f) {
        newHealth = 0.0f;
        if (rules) {
            bool preventDeath = false;
            rules->NotifyHeroFatalDamage(hero, preventDeath, _battleContext.get());
            // Leaves before the new HP is written, so the hero keeps its old value when the hook
            // ended the battle or routine.
            if (generation != _routineGeneration || !_battleActive) return amount;
            if (preventDeath) {
                newHealth = 1.0f;
                deathPrevented = true;
            }
        }
    }
    hero->SetCurrentHp(newHealth);
    NotifyHeroDamaged(target, healthBefore);
    bool revived = false;
    // Runs after HP has been stored as 0. A revived hero plays neither the death nor the flinch
    // animation.
    if (newHealth <= 0.0f && !deathPrevented) revived = NotifyHeroDefeated(target);
    if (!revived) {
        if (!hero->IsAlive()) {
            PlayUnitAnimation(view, BattleUnitAnimationState::Die, true);
            Observer().OnHeroDeathHaptic();
        } else if (amount > 0.0f) {
            PlayUnitAnimation(view, BattleUnitAnimationState::Damage, true);
        }
    }
    // Refreshed after the defeat step, so the view shows the HP that a revive may have restored.
    if (target->Bridge) target->Bridge->RefreshView();
    if (attacker && amount > 0.0f) {
        NotifyHeroHitByMonster(target, attacker, amount);
        if (generation != _routineGeneration || !_battleActive) return amount;
    }
    TryResolveOutcome();
    return amount;
}

// A companion takes precedence over the party hero, and its damage call gets no attacker. An
// undefined target takes 0.
float InGameBattleLoopController::ApplyMonsterDefaultAttackDamage(const MonsterDefaultAttackTarget& target, float damage,
                                                                  MonsterBattleState* attacker) {
    if (!target.IsDefined()) return 0.0f;
    if (target.Companion) return ApplyMonsterDamageToHeroAllyCompanion(target.Companion, damage);
    return ApplyDamageToHero(target.PartyHero, damage, attacker);
}

// Takes a living monster out of the fight without the kill notice, reward or split of a real
// death. HP is set to 0 so that alive checks fail for anything still holding the state.
void InGameBattleLoopController::EscapeMonster(MonsterBattleState* monster) {
    if (!monster || !monster->Runtime || !monster->Runtime->IsAlive()) return;
    DispatchScope scope(*this);
    monster->EscapeSecondsRemaining = 0.0f;
    monster->Runtime->SetCurrentHp(0.0f);
    if (monster->Bridge) monster->Bridge->RefreshView();
    ClearMonsterSkillStatuses(monster);
    RemoveMonsterBattleState(monster);
    BattleUnitInstance* view = monster->UnitView;
    // The callback is removed before the view is handed back, while the view still belongs to this
    // monster.
    UnregisterUnitViewCallback(view);
    if (view) PlayUnitAnimation(view, BattleUnitAnimationState::Idle, true);
    if (_unitSpawnManager) ReturnMonsterInstance(view);
    TryResolveOutcome();
}

// Statuses are keyed by battle slot, not by monster, so leftovers would apply to another monster
// with the same slot index. Both trackers have to be cleared together; a negative slot has no key.
void InGameBattleLoopController::ClearMonsterSkillStatuses(MonsterBattleState* monster) {
    if (!monster || !monster->Runtime || monster->Runtime->BattleSlotIndex() < 0) return;
    const auto key = Hero::Skill::HeroSkillStatusUnitKey::ForMonster(monster->Runtime->BattleSlotIndex());
    _skillStatusTracker.ClearUnit(key);
    _statusCombatTracker.Remove(key);
}

// Erases the pointer only, and does nothing if the monster is not listed, so a repeated call is
// harmless. The state stays usable for callers that still read it.
void InGameBattleLoopController::RemoveMonsterBattleState(MonsterBattleState* monster) {
    for (size_t i = _monsters.size(); i-- > 0;) {
        if (_monsters[i] == monster) {
            _monsters.erase(_monsters.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Removes by list position and hands the view back, without changing HP, granting a reward or
// checking the outcome. The pointer is copied first because the erase shifts later entries down.
void InGameBattleLoopController::DefeatMonsterAt(int index) {
    if (index < 0 || index >= static_cast<int>(_monsters.size())) return;
    MonsterBattleState* monster = _monsters[static_cast<size_t>(index)];
    ClearMonsterSkillStatuses(monster);
    _monsters.erase(_monsters.begin() + index);
    if (monster->Bridge) monster->Bridge->RefreshView();
    UnregisterUnitViewCallback(monster->UnitView);
    ReturnMonsterInstance(monster->UnitView);
}

// Looks the monster up by its view and drops only the list entry; statuses and the view are left
// to the caller. False means no listed monster uses that view.
bool InGameBattleLoopController::TryRemoveMonsterBattleStateByInstance(BattleUnitInstance* instance) {
    if (!instance) return false;
    for (size_t i = _monsters.size(); i-- > 0;) {
        if (_monsters[i]->UnitView == instance) {
            _monsters.erase(_monsters.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Offers the view to the spawn manager first. If there is none, or it does not take the unit, the
// view is simply switched off.
void InGameBattleLoopController::ReturnMonsterInstance(BattleUnitInstance* instance) {
    if (!instance) return;
    if (_unitSpawnManager && _unitSpawnManager->ReturnSpawnedUnit(instance)) return;
    instance->IsActive = false;
}

}  // namespace Game::InGame::Battle
