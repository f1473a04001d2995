/*
 * Gives monsters their skill loadouts, runs the cooldowns, and casts skills with their effects on
 * heroes, monsters and the soul board. ExecuteMonsterSkillRoutine casts through the resolver and
 * then either plays the skill's sound and effects or plans a board change. A board change with a
 * presentation is held in _action and _monsterSoulBoardSkillPlan until
 * CompleteMonsterSoulBoardSkill applies it. Casts share one context object, which
 * BuildMonsterSkillCastContext must refill before each use. Since a cast may end the battle, the
 * routine generation is compared again before more state is touched.
 */
#include <algorithm>
#include <cmath>

#include "game/battle/MonsterChainTransferRateModifier.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/monsterskill/BattleMonsterSkillResolver.h"
#include "game/battle/monsterskill/MonsterSkillFactories.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkillPresentationTiming.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Monster::Skill::MonsterSkillEffectKind;
using Catalogs::Monster::Skill::MonsterSkillTarget;
using Monster::Skill::BattleMonsterSkillResolver;
using Monster::Skill::MonsterCombatSetupFactory;
using Monster::Skill::MonsterSkillCastContext;
using Monster::Skill::MonsterSkillLoadout;
using Monster::Skill::MonsterSkillRuntimeDefinition;
using Monster::Skill::MonsterSoulBoardSkillApplier;
using Monster::Skill::MonsterSoulBoardSkillPlanner;
using Monster::Skill::MonsterSoulBoardSkillPresentationTiming;

namespace {
// Upper limit for the attack bonus, in percent points, when a skill gives no positive maximum of
// its own.
constexpr float DefaultAttackStackMaxPercentPoints = 50.0f;
}  // namespace

// The SkillLoadout pointer serves only as a sign that a loadout exists. The address returned is
// that of the storage inside this same record, so it is valid only as long as the record is.
Monster::Skill::MonsterSkillLoadout* InGameBattleLoopController::GetMonsterSkillLoadout(MonsterBattleState* monster) {
    return monster && monster->SkillLoadout ? &monster->SkillLoadoutStorage : nullptr;
}

void InGameBattleLoopController::PrepareMonsterCombatSetup(MonsterBattleState& state) {
    // Cleared before any early return, so a record that is set up again does not keep skills from
    // its previous monster.
    state.SkillLoadout = nullptr;
    state.SkillLoadoutStorage.Clear();
    if (!state.Runtime) return;
    MonsterCombatSetupFactory::MonsterCombatSetup setup;
    // Without a table row the battle keeps what the built-in catalogs give.
    if (!MonsterCombatSetupFactory::TryCreate(state.Runtime->MonsterStringId(), setup)) return;
    state.DefaultBehavior = setup.DefaultBehavior;
    state.CombatMeta = setup.CombatMeta;
    // A loadout without active slots counts as no loadout, and the pointer stays null.
    if (setup.HasSkillLoadout && setup.SkillLoadout.ActiveSkillSlotCount() > 0) {
        state.SkillLoadoutStorage = setup.SkillLoadout;
        // Points at the record's own copy, because setup is a local that ends with this method.
        state.SkillLoadout = &state.SkillLoadoutStorage;
    }
}

// The tick scale stretches or shortens the time that passes for skills: a delta of 0.5 with a
// scale of 0.5 takes 0.25 off the wait.
void InGameBattleLoopController::TickMonsterSkillCooldowns(MonsterBattleState* monster, float deltaTime) {
    if (MonsterSkillLoadout* loadout = GetMonsterSkillLoadout(monster)) {
        loadout->CooldownTracker().TickDelta(deltaTime * GetMonsterActionCooldownTickScale(monster));
    }
}

// Slots are numbered from 1 and searched from the highest down, so with slots 1 and 3 both ready,
// 3 is chosen. A result of 0 means that no skill can be cast.
int InGameBattleLoopController::TrySelectAutoMonsterSkillSlot(MonsterBattleState* monster) {
    MonsterSkillLoadout* loadout = GetMonsterSkillLoadout(monster);
    if (!loadout) return 0;
    for (int slot = Monster::Skill::MonsterSkillCooldownTracker::SkillSlotCount; slot >= 1; --slot) {
        if (loadout->SkillAt(slot) && loadout->CooldownTracker().IsReady(slot)) return slot;
    }
    return 0;
}

bool InGameBattleLoopController::HasReadyMonsterSkill(const MonsterBattleState* monster) const {
    return monster && monster->SkillLoadout && monster->SkillLoadoutStorage.HasAnyReadySkill();
}

// Skills aimed at anything but Ui or SingleHero have no primary hero. The random choice is drawn
// anew on each call, so a cast should resolve its hero once and pass that hero along.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::ResolveMonsterSkillPrimaryHero(const MonsterSkillRuntimeDefinition& skill) {
    if (skill.Target != MonsterSkillTarget::Ui && skill.Target != MonsterSkillTarget::SingleHero) return nullptr;
    if (skill.Effect.EffectKind == MonsterSkillEffectKind::MarkHighestHpHero) return SelectHighestHpHeroBattleState();
    return PickRandomLivingHeroBattleState();
}

// The callbacks are installed once and capture only this; what changes from cast to cast reaches
// them through the _monsterCast members. The returned reference is to a shared member, so the next
// call overwrites what an earlier caller still holds.
MonsterSkillCastContext& InGameBattleLoopController::BuildMonsterSkillCastContext(MonsterBattleState* attacker) {
    MonsterSkillCastContext& c = _monsterSkillCastContext;
    if (!_monsterSkillCastContextReady) {
        _monsterSkillCastContextReady = true;
        _monsterCastLivingHeroes.reserve(MaxHeroes);
        // Returns the damage actually applied, or 0 when the hero is not part of this battle. If
        // the given monster has no battle state, the hit is credited to the monster that is
        // casting.
        c.ApplyDamageToHero = [this](Hero::RuntimeHero* hero, float damage, Monster::RuntimeMonster* monster) -> float {
            HeroBattleState* target = FindHeroBattleState(hero);
            if (!target) return 0.0f;
            MonsterBattleState* source = FindMonsterBattleStateByRuntime(monster);
            const float applied = ApplyDamageToHero(target, damage, source ? source : _monsterCastAttacker);
            if (_monsterCastGeneration != _routineGeneration) {
                // The battle ended inside the damage: the rest of the cast reaches nothing of it.
                _monsterSkillCastContext.StatusTracker = nullptr;
                _monsterSkillCastContext.Random = nullptr;
            }
            return applied;
        };
        c.RegisterBoardModifier = [this](std::shared_ptr<MonsterChainTransferRateModifier> modifier) {
            RegisterChainTransferModifier(std::move(modifier));
        };
        c.ApplyMonsterAttackStackPercentPoints = [this](Monster::RuntimeMonster* monster, float step, float max) {
            ApplyMonsterAttackStackPercentPoints(monster, step, max);
        };
        c.SetBossFocusHeroPartySlot = [this](int partySlot) {
            // The focus goes to the monster of the current cast, whichever call first installed
            // this callback.
            if (_monsterCastAttacker) _monsterCastAttacker->BossFocusHeroPartySlot = partySlot;
        };
        c.RequestPartyCombatRefreshFromBoard = [this] { RefreshPartyCombatFromBoardTopologyChange(); };
        c.TryGetSocketWorldPosition = [this](int socketIndex, engine::Vector3& position) {
            return TryResolveSocketWorldPositionForPresentation(socketIndex, position);
        };
    }
    // Set before the cast begins, since the damage callback compares this generation with the
    // current one to notice that the battle has ended.
    _monsterCastAttacker = attacker;
    _monsterCastGeneration = _routineGeneration;
    // Rebuilt on each call because heroes may have died since the last cast. The context points at
    // this member list, so the list stays available after the method returns.
    _monsterCastLivingHeroes.clear();
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive()) _monsterCastLivingHeroes.push_back(hero->Runtime);
    }
    c.StatusTracker = &_skillStatusTracker;
    c.Random = _random.get();
    c.BattleContext = _battleContext.get();
    // Without a board both pointers are null, and the rest of the context is still filled in.
    c.Grid = Board() ? Board()->Grid() : nullptr;
    c.Rules = Board() ? Board()->Rules() : nullptr;
    c.LivingHeroes = &_monsterCastLivingHeroes;
    return c;
}

// Returns true only when a board skill is now being held for its presentation. False covers both a
// skill that was not cast and one that has already finished, so it must not be read as a failure.
bool InGameBattleLoopController::ExecuteMonsterSkillRoutine(MonsterBattleState* attacker, int slot) {
    if (!attacker || !attacker->Runtime || !attacker->Runtime->IsAlive()) return false;
    MonsterSkillLoadout* loadout = GetMonsterSkillLoadout(attacker);
    const MonsterSkillRuntimeDefinition* stored = loadout ? loadout->SkillAt(slot) : nullptr;
    if (!stored) return false;
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    const MonsterSkillRuntimeDefinition& skill = *stored;  // the loadout lives with the record
    // Chosen before the cast, so the hero may have died from its damage by the time the effect is
    // played; PlayMonsterSkillVfxOnHero then shows nothing.
    HeroBattleState* primaryHero = ResolveMonsterSkillPrimaryHero(skill);
    MonsterSkillCastContext& context = BuildMonsterSkillCastContext(attacker);
    BattleMonsterSkillResolver::SkillCastResult result;
    if (!BattleMonsterSkillResolver::TryCast(attacker->Runtime, loadout, slot, skill, &context, result)) return false;
    // The cast can deal damage and end the battle, in which case no animation, sound or board
    // change follows.
    if (generation != _routineGeneration || !_battleActive) return false;
    if (MonsterSoulBoardSkillPlanner::RequiresBoardPlan(skill)) {
        if (TryExecuteMonsterSoulBoardSkillWithPresentationRoutine(attacker, slot, skill, context, primaryHero ? primaryHero->Runtime : nullptr)) {
            return true;  // the hold ends in CompleteMonsterSoulBoardSkill
        }
        // Reached when the board skill had no hold, either because planning failed or because the
        // plan was applied at once. Applying it can run callbacks, so the battle is checked again
        // before the party refresh.
        if (generation != _routineGeneration || !_battleActive) return false;
        RefreshPartyCombatFromBoardTopologyChange();
    } else {
        if (attacker->UnitView) Observer().OnUnitSkillAnimation(attacker->UnitView, slot);
        Observer().OnMonsterSkillSound(skill.SkillStringId);
        PlayMonsterSkillVfxForCast(skill, attacker, primaryHero);
        FlushAllStatusCombatStates();
    }
    if (generation != _routineGeneration || !_battleActive) return false;
    // A negative slot leaves an earlier focus in place. The stored slot is what
    // SelectBossFocusHeroTarget reads when default attacks choose their target.
    if (result.FocusHeroPartySlotIndex >= 0) attacker->BossFocusHeroPartySlot = result.FocusHeroPartySlotIndex;
    return false;
}

// True means that the plan waits in _monsterSoulBoardSkillPlan for CompleteMonsterSoulBoardSkill.
// False means there was no usable plan or it has already been applied, and the caller then
// refreshes the party itself.
bool InGameBattleLoopController::TryExecuteMonsterSoulBoardSkillWithPresentationRoutine(MonsterBattleState* attacker, int slot,
                                                                                        const MonsterSkillRuntimeDefinition& skill,
                                                                                        MonsterSkillCastContext& context,
                                                                                        Hero::RuntimeHero* primaryHero) {
    if (!attacker || !skill.IsDefined()) return false;
    auto& plan = _monsterSoulBoardSkillPlan;
    if (!MonsterSoulBoardSkillPlanner::TryPlan(skill, &context, primaryHero, &plan) || !plan.Succeeded) return false;
    if (attacker->UnitView) Observer().OnUnitSkillAnimation(attacker->UnitView, slot);
    Observer().OnMonsterSkillSound(skill.SkillStringId);
    // The board changes once the skill's own presentation has played (the same wait with and
    // without a window); with nothing to show it changes at once.
    const MonsterSoulBoardSkillPresentationKind kind = MonsterSoulBoardSkillPresentationTiming::ResolveKind(plan, attacker->UnitView != nullptr);
    // A caster without a view still needs a starting point for working out the hold time, so its
    // home position is used.
    const engine::Vector3 casterPosition = attacker->UnitView ? attacker->UnitView->Position : attacker->HomePosition;
    const float hold = MonsterSoulBoardSkillPresentationTiming::ResolveSeconds(kind, skill, plan, context.Grid, casterPosition, _layout,
                                                                               _fallbackProjectileHitDelay);
    if (kind != MonsterSoulBoardSkillPresentationKind::None && hold > 0.0f) {
        // The span looks straight into the plan's socket array and copies nothing, so it describes
        // the sockets only while the plan is unchanged.
        Observer().OnMonsterSoulBoardSkillPresentation(attacker->UnitView, skill.SkillStringId, skill.TemplatePath, kind,
                                                       std::span<const int>(plan.ImpactSockets.data(), static_cast<size_t>(plan.ImpactSocketCount)));
        // The slot is stored, not the skill, and the definition is looked up again when the hold
        // ends.
        _action.BoardSkillSlot = slot;
        _action.BoardSkillPrimaryHero = primaryHero;
        _action.BoardSkillHoldRemaining = hold;
        return true;
    }
    // Nothing to show: the board changes at once.
    MonsterSoulBoardSkillApplier::ApplyPlan(skill, &plan, &context, primaryHero);
    return false;
}

// Second half of a held board skill. It takes the slot and hero out of _action and clears them
// before doing any work, so the same request is not applied twice; 0 is free as the empty value
// because slots start at 1.
void InGameBattleLoopController::CompleteMonsterSoulBoardSkill() {
    MonsterBattleState* attacker = _action.Monster;
    MonsterSkillLoadout* loadout = GetMonsterSkillLoadout(attacker);
    const MonsterSkillRuntimeDefinition* skill = loadout ? loadout->SkillAt(_action.BoardSkillSlot) : nullptr;
    Hero::RuntimeHero* primaryHero = _action.BoardSkillPrimaryHero;
    _action.BoardSkillSlot = 0;
    _action.BoardSkillPrimaryHero = nullptr;
    // If the monster no longer has a skill in that slot, the plan is dropped and the board stays
    // as it is.
    if (!skill) return;
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    // The context is refilled: the living heroes and the board may have changed during the hold.
    MonsterSkillCastContext& context = BuildMonsterSkillCastContext(attacker);
    // The hero may have left the battle during the hold. The plan is then applied without a
    // primary hero instead of with the old pointer.
    if (primaryHero && !FindHeroBattleState(primaryHero)) primaryHero = nullptr;
    MonsterSoulBoardSkillApplier::ApplyPlan(*skill, &_monsterSoulBoardSkillPlan, &context, primaryHero);
    if (generation != _routineGeneration || !_battleActive) return;
    RefreshPartyCombatFromBoardTopologyChange();
}

// Adds to the bonus and rounds the sum to a whole number of points. With a current bonus of 45, a
// step of 10 and no maximum, the limit is 50 and the result is 50. Rounding acts on each step, so
// 10 plus 0.4 stays at 10 and small steps do not add up. The negated comparison also rejects a
// step that is not a number.
void InGameBattleLoopController::ApplyMonsterAttackStackPercentPoints(Monster::RuntimeMonster* monster, float step, float max) {
    MonsterBattleState* state = FindMonsterBattleStateByRuntime(monster);
    if (!state || !state->Runtime || !state->Runtime->IsAlive() || !(step > 0.0f)) return;
    const float limit = max > 0.0f ? max : DefaultAttackStackMaxPercentPoints;
    const int current = state->AttackBonusPercentPoints;
    // A bonus already at or above the limit is left alone, so a skill with a lower maximum cannot
    // reduce it: 40 stays 40 under a maximum of 30.
    if (limit <= static_cast<float>(current)) return;
    const float next = std::min(std::nearbyint(static_cast<float>(current) + step), std::nearbyint(limit));
    state->AttackBonusPercentPoints = static_cast<int>(next);
    if (state->Bridge) state->Bridge->RefreshView();
}

// Sends a share of the damage back to the hero: 200 damage at a ratio of 0.1 returns 20. The null
// argument means that no monster is named as the source of this hit.
void InGameBattleLoopController::TryApplyMonsterSkillReflectDamage(HeroBattleState* hero, MonsterBattleState* target, float damage) {
    if (!hero || !hero->Runtime || !target || !target->Runtime || !(damage > 0.0f)) return;
    const float ratio = GetMonsterCombatFlags(target).ReflectDamageTakenRatio;
    if (ratio > 0.0f) ApplyDamageToHero(hero, ratio * damage, nullptr);
}

// Skills that act only on the soul board show nothing here. Targets other than SingleHero and
// AllHero, Ui among them, play the effect on the caster.
void InGameBattleLoopController::PlayMonsterSkillVfxForCast(const MonsterSkillRuntimeDefinition& skill, MonsterBattleState* caster,
                                                            HeroBattleState* primaryHero) {
    if (!skill.IsDefined() || skill.IsSoulBoardOnly()) return;
    switch (skill.Target) {
        case MonsterSkillTarget::SingleHero:
            // The random hero is a fallback for when no primary hero was resolved.
            PlayMonsterSkillVfxOnHero(skill, primaryHero ? primaryHero : PickRandomLivingHeroBattleState());
            break;
        case MonsterSkillTarget::AllHero:
            PlayMonsterSkillVfxOnAllLivingHeroes(skill);
            break;
        default:
            PlayMonsterSkillVfxOnMonster(skill, caster);
            break;
    }
}

void InGameBattleLoopController::PlayMonsterSkillVfxOnAllLivingHeroes(const MonsterSkillRuntimeDefinition& skill) {
    // Heroes who are dead or have no view are filtered out by the called method, so the loop needs
    // no test of its own.
    for (HeroBattleState* hero : _heroes) PlayMonsterSkillVfxOnHero(skill, hero);
}

void InGameBattleLoopController::PlayMonsterSkillVfxOnHero(const MonsterSkillRuntimeDefinition& skill, HeroBattleState* hero) {
    if (!hero || !hero->Runtime || !hero->Runtime->IsAlive() || !hero->UnitView) return;
    Observer().OnMonsterSkillVfx(skill, hero->UnitView, hero->UnitView->Position);
}

// A caster that did not survive its own cast, or that has no view, gets no effect.
void InGameBattleLoopController::PlayMonsterSkillVfxOnMonster(const MonsterSkillRuntimeDefinition& skill, MonsterBattleState* monster) {
    if (!monster || !monster->Runtime || !monster->Runtime->IsAlive() || !monster->UnitView) return;
    Observer().OnMonsterSkillVfx(skill, monster->UnitView, monster->UnitView->Position);
}

// The board rules and _chainTransferModifiers refer to the same modifier object. Without a board
// or its rules, nothing is registered or kept.
void InGameBattleLoopController::RegisterChainTransferModifier(std::shared_ptr<MonsterChainTransferRateModifier> modifier) {
    if (!modifier || !Board() || !Board()->Rules()) return;
    // Registering comes first because the move below empties the local pointer.
    Board()->Rules()->Register(std::static_pointer_cast<Core::ISoulBoardModifier>(modifier));
    _chainTransferModifiers.push_back(std::move(modifier));
}

bool InGameBattleLoopController::TryResolveSocketWorldPositionForPresentation(int socketIndex, engine::Vector3& worldPosition) const {
    // Gives the output a defined value before the lookup, so it does not keep the caller's old
    // position if the bridge writes nothing.
    worldPosition = engine::Vector3{};
    return SoulBoard::SoulBoardViewBridge::TryGetSocketWorldPosition(socketIndex, worldPosition);
}

}  // namespace Game::InGame::Battle
