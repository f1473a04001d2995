/*
 * Runs the allied summons that fight beside the heroes, from registration through cooldowns,
 * attacks, hits taken and statuses to their defeat or dismissal, and also registers monsters
 * spawned during a battle. A spawned instance gets a pooled record, whose pointer is put on
 * _heroAllyCompanions; a ready summon is then started as the current _action and stepped until
 * AdvanceHeroAllyCompanionAttack returns true. Defeat takes the record off the list at once but
 * leaves the view to play its death, while dismissal returns the instance immediately. Damage can
 * change these lists and the running action, so the code checks the generation or the list size
 * again after such calls.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/companion/BattleCompanionSpawnRules.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleAttackPresentationRules.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/battle/special/HeroClassSpecialEffectCombatResolver.h"
#include "game/battle/status/HeroSkillStatusStatResolver.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorCatalog.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Hero::Skill::HeroSkillStatusCombatFlags;
using Hero::Skill::HeroSkillStatusUnitKey;

namespace {
// A melee attack goes through Start, Approach, ImpactWait, Impact and Return, skipping ImpactWait
// when there is no delay; a shot goes from Start straight to ProjectileWait.
// StartHeroAllyCompanionAction sets no phase, so a fresh ActionState has to begin at
// kCompanionStart.
enum CompanionAttackPhase : int {
    kCompanionStart = 0,
    kCompanionApproach,
    kCompanionImpactWait,
    kCompanionImpact,
    kCompanionReturn,
    kCompanionProjectileWait
};
constexpr const char* kSummonOnBasicAttackSkillId = "Hero_08_02";
// Bounds the span laid over _statusStatFlushBuffer, so it must not exceed the size of that buffer.
constexpr int kSummonStatusScanLimit = 8;

// A record without a Runtime is one that has been given up, so it counts as not living.
bool IsLivingCompanion(const InGameBattleLoopController::HeroAllyCompanionBattleState* companion) {
    return companion && companion->Runtime && companion->Runtime->IsAlive();
}
}  // namespace

// --- Registering ------------------------------------------------------------------------------

void InGameBattleLoopController::RegisterHeroAllyCompanion(BattleUnitInstance* instance) {
    if (!instance) return;
    Hero::InGameHeroRuntimeBridge* bridge = instance->HeroBridge;
    Hero::RuntimeHero* runtime = bridge ? bridge->GetRuntimeHero() : nullptr;
    // Nothing has been registered up to here, so a failed binding leaves neither a callback nor a
    // record behind.
    if (!runtime || !runtime->IsHeroAllyCompanion()) {
        engine::Log::Warning("[InGameBattleLoopController] Hero_08 소환수 런타임 바인딩에 실패했습니다.");
        return;
    }
    RegisterUnitViewCallback(instance);
    bridge->SetUnitPresentation(instance, _observer);
    bridge->Bind(runtime, &_skillStatusTracker);
    // Taken before the summon can receive a status, so the baseline holds the stats it arrived
    // with.
    runtime->CaptureStatusCombatBaseline();
    bridge->RefreshView();
    // Records are pooled: a record handed out stays valid until the next battle begins.
    HeroAllyCompanionBattleState* record = nullptr;
    for (const auto& candidate : _heroAllyCompanionPool) {
        // A record is free only if it is off the list and its Runtime is null; defeat and
        // dismissal bring about both.
        if (std::find(_heroAllyCompanions.begin(), _heroAllyCompanions.end(), candidate.get()) == _heroAllyCompanions.end() &&
            !candidate->Runtime) {
            record = candidate.get();
            break;
        }
    }
    if (!record) {
        // The pool holds unique_ptr, so the raw pointers on _heroAllyCompanions stay valid when
        // the vector grows.
        _heroAllyCompanionPool.push_back(std::make_unique<HeroAllyCompanionBattleState>());
        record = _heroAllyCompanionPool.back().get();
    }
    *record = HeroAllyCompanionBattleState{};
    record->Runtime = runtime;
    record->Bridge = bridge;
    record->UnitView = instance;
    record->HomePosition = instance->Position;
    record->CooldownDuration = GetSafeCooldown(runtime->FinalStats().AttackCooldown);
    // A new summon may attack at once, which is also why its gauge is shown full below.
    // CooldownDuration takes effect only after its first action.
    record->CooldownRemaining = 0.0f;
    // An empty path makes the summon a melee fighter: the attack tries a projectile only when
    // there is a template.
    record->ProjectileTemplatePath = BattleAttackPresentationRules::GetHeroProjectileTemplatePath(runtime->HeroStringId());
    _heroAllyCompanions.push_back(record);
    UpdateHeroAllyCompanionCooldownUi(record, 1.0f);
}

// --- Cooldowns and readiness ------------------------------------------------------------------

void InGameBattleLoopController::TickHeroAllyCompanionCooldowns(float deltaTime) {
    // The dead are removed before the walk, as purging erases from the list that is iterated next.
    PurgeDefeatedHeroAllyCompanions();
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        // The scale stretches or shrinks the elapsed time: a 0.1 second tick at scale 0.5 takes
        // only 0.05 off. The max keeps the rest from falling below 0.
        companion->CooldownRemaining =
            std::max(0.0f, companion->CooldownRemaining - deltaTime * GetHeroAllyCompanionActionCooldownTickScale(companion));
        UpdateHeroAllyCompanionCooldownUi(companion, ResolveHeroAllyCompanionAttackCooldownChargeProgress01(companion));
    }
}

// The first match in list order wins, so when several are ready the one registered earliest acts
// first.
InGameBattleLoopController::HeroAllyCompanionBattleState* InGameBattleLoopController::FindReadyHeroAllyCompanion() {
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (IsLivingCompanion(companion) && companion->CooldownRemaining <= 0.0f && !IsHeroAllyCompanionActionBlocked(companion)) return companion;
    }
    return nullptr;
}

HeroSkillStatusCombatFlags InGameBattleLoopController::GetHeroAllyCompanionCombatFlags(const HeroAllyCompanionBattleState* companion) const {
    if (!companion || !companion->Runtime || !companion->Runtime->IsHeroAllyCompanion()) return HeroSkillStatusCombatFlags::Default();
    // Reads the flags that FlushHeroAllyCompanionStatusStates stored under the same key. A status
    // change therefore shows here only after a flush.
    return _statusCombatTracker.Get(HeroSkillStatusUnitKey::ForHeroAllyCompanion(companion->Runtime->CompanionBattleSlotIndex()));
}

bool InGameBattleLoopController::IsHeroAllyCompanionActionBlocked(const HeroAllyCompanionBattleState* companion) const {
    return GetHeroAllyCompanionCombatFlags(companion).IsActionBlocked;
}

float InGameBattleLoopController::GetHeroAllyCompanionActionCooldownTickScale(const HeroAllyCompanionBattleState* companion) const {
    const float s = GetHeroAllyCompanionCombatFlags(companion).ActionCooldownTickScale;
    // A scale of zero or less, or NaN, counts as normal speed. Cooldowns are thus not stopped by
    // the scale; keeping a summon from acting is the job of IsActionBlocked.
    return s > 0.0f ? s : 1.0f;
}

float InGameBattleLoopController::ResolveHeroAllyCompanionAttackCooldownChargeProgress01(const HeroAllyCompanionBattleState* companion) {
    if (!companion || companion->CooldownDuration <= 0.0f) return 1.0f;
    // 2 seconds left of 8 gives 1 - 0.25 = 0.75. The clamp covers a rest longer than the duration,
    // which shows as an empty gauge.
    return 1.0f - std::clamp(companion->CooldownRemaining / companion->CooldownDuration, 0.0f, 1.0f);
}

void InGameBattleLoopController::UpdateHeroAllyCompanionCooldownUi(HeroAllyCompanionBattleState* companion, float progress) {
    if (companion && companion->Bridge) companion->Bridge->UpdateAttackCooldownProgress01(std::clamp(progress, 0.0f, 1.0f));
}

// Begins a full new wait. FindReadyHeroAllyCompanion takes a summon whose remaining time is 0, so
// an attack that ends without this call would let the same summon be chosen again at once.
void InGameBattleLoopController::ResetHeroAllyCompanionCooldown(HeroAllyCompanionBattleState* companion) {
    if (!companion) return;
    companion->CooldownRemaining = companion->CooldownDuration;
    UpdateHeroAllyCompanionCooldownUi(companion, 0.0f);
}

// --- The summon's attack ---------------------------------------------------------------------

void InGameBattleLoopController::StartHeroAllyCompanionAction(HeroAllyCompanionBattleState* companion) {
    // The whole state is replaced, so no damage, target or projectile index from the previous
    // action carries over.
    _action = ActionState{};
    _action.Kind = ActionKind::CompanionAttack;
    _action.Generation = _routineGeneration;
    _action.Companion = companion;
    _action.Wrapped = true;
    // AdvanceHeroAllyCompanionAttack does not lower this counter on any of its exits; its early
    // returns need no balancing of their own.
    ++_actionPresentationDepth;
}

// Only sets the action up. Choosing the target and dealing damage happen in
// AdvanceHeroAllyCompanionAttack.
void InGameBattleLoopController::ExecuteHeroAllyCompanionAttack(HeroAllyCompanionBattleState* companion) {
    if (!companion) return;
    StartHeroAllyCompanionAction(companion);
}

// One step of the attack: false means wait for the next tick, true means the action is over.
// Inside the loop, continue enters the next phase within the same tick, so phases that need no
// time cost no frame.
bool InGameBattleLoopController::AdvanceHeroAllyCompanionAttack(float deltaTime) {
    ActionState& a = _action;
    HeroAllyCompanionBattleState* companion = a.Companion;
    // Copied out because a refers to _action itself, which may already hold another action by the
    // time damage returns.
    const uint32_t generation = a.Generation;
    for (;;) {
        switch (a.Phase) {
            case kCompanionStart: {
                MonsterBattleState* target = SelectHeroTarget();
                // The cooldown restarts even though nothing was hit; otherwise a summon without a
                // target would stay ready and be picked over and over.
                if (!IsLivingCompanion(companion) || !target) {
                    ResetHeroAllyCompanionCooldown(companion);
                    return true;
                }
                a.HeroTarget = target;
                // Damage is settled now, from the stats at the start. Changes to either unit
                // during the walk or the flight do not alter a.Damage.
                a.Damage = BattleDamageResolver::CalculateHeroAllyCompanionAttackDamage(companion->Runtime, target->Runtime, 1.0f);
                // A summon whose row shoots: the arrival lands the hit, the summon stays home.
                if (!companion->ProjectileTemplatePath.empty()) {
                    a.ProjectileIndex = TryLaunchHeroAllyCompanionProjectile(companion, target, a.Damage);
                }
                // A negative index means nothing was launched, either for lack of a template or
                // because the launch failed, and the summon then attacks in melee. This relies on
                // a fresh ActionState holding a negative index.
                if (a.ProjectileIndex >= 0) {
                    a.ProjectileId = _projectiles[static_cast<size_t>(a.ProjectileIndex)].Id;
                    if (companion->UnitView && !companion->UnitView->ViewShowsDead) {
                        PlayUnitAnimation(companion->UnitView, BattleUnitAnimationState::Attack, true);
                    }
                    Observer().OnHeroAttackSound(companion->Runtime->HeroStringId());
                    a.WaitElapsed = 0.0f;
                    a.Phase = kCompanionProjectileWait;
                    continue;
                }
                if (companion->UnitView && !companion->UnitView->ViewShowsDead) {
                    PlayUnitAnimation(companion->UnitView, BattleUnitAnimationState::Move, false);
                }
                // The view's position is preferred, since the target may stand away from its home;
                // the home position serves when there is no view.
                const engine::Vector3 targetPosition = target->UnitView ? target->UnitView->Position : target->HomePosition;
                const engine::Vector3 strike =
                    BattleAttackPresentationRules::GetHeroMeleeStrikePosition(companion->HomePosition, targetPosition, _layout);
                BeginWalk(a.Walk, companion->UnitView, companion->HomePosition, strike, _meleeApproachDuration);
                a.Phase = kCompanionApproach;
                continue;
            }
            case kCompanionApproach:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                if (companion->UnitView && !companion->UnitView->ViewShowsDead) {
                    PlayUnitAnimation(companion->UnitView, BattleUnitAnimationState::Attack, true);
                }
                Observer().OnHeroAttackSound(companion->Runtime->HeroStringId());
                a.WaitElapsed = 0.0f;
                a.Phase = _meleeImpactDelay > 0.0f ? kCompanionImpactWait : kCompanionImpact;
                // The wait begins with the next tick. Going on at once would add this tick's
                // deltaTime, part of which the walk has already used.
                if (a.Phase == kCompanionImpactWait) return false;
                continue;
            case kCompanionImpactWait:
                a.WaitElapsed += deltaTime;
                // With a delay of 0.25 and ticks of 0.1 the sum goes 0.1, 0.2, 0.3, so the hit
                // lands on the third tick.
                if (a.WaitElapsed < _meleeImpactDelay) return false;
                a.Phase = kCompanionImpact;
                continue;
            case kCompanionImpact: {
                MonsterBattleState* target = a.HeroTarget;
                if (target->UnitView) Observer().OnMeleeImpactVfx(target->UnitView);
                ApplyDamageToMonster(target, a.Damage, false, true);
                // The damage may have ended this action. In that case neither a nor the companion
                // may be touched any more, not even to restart the cooldown.
                if (!IsCurrentAction(generation)) return true;
                // An aborted presentation skips the walk home, but the hit has been dealt, so the
                // cooldown still restarts.
                if (ShouldAbortActionPresentation(companion->UnitView)) {
                    ResetHeroAllyCompanionCooldown(companion);
                    return true;
                }
                // The way back starts where the view stands now, so the summon does not jump if it
                // stopped short of the strike position.
                const engine::Vector3 from = companion->UnitView ? companion->UnitView->Position : companion->HomePosition;
                BeginWalk(a.Walk, companion->UnitView, from, companion->HomePosition, _meleeReturnDuration);
                a.Phase = kCompanionReturn;
                continue;
            }
            case kCompanionReturn:
                if (!AdvanceWalk(a.Walk, deltaTime)) return false;
                ResetHeroAllyCompanionCooldown(companion);
                return true;
            case kCompanionProjectileWait:
                if (!AdvanceWaitForDamageApplication(deltaTime)) return false;
                // The same rule as after the melee hit: the arriving shot can end the action while
                // this method is waiting on it.
                if (!IsCurrentAction(generation)) return true;
                ResetHeroAllyCompanionCooldown(companion);
                return true;
            default:
                // An unknown phase ends the action; without this the loop would spin for ever.
                return true;
        }
    }
}

// --- A monster's hit -------------------------------------------------------------------------

float InGameBattleLoopController::ApplyMonsterDamageToHeroAllyCompanion(HeroAllyCompanionBattleState* companion, float damage) {
    // Returns the damage after evasion and rules, or 0 when the hit did not count. The result is
    // not capped at the health left: a hit of 25 on a summon with 10 returns 25.
    if (!IsLivingCompanion(companion) || !(damage > 0.0f) || !_battleActive) return 0.0f;
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    // Held in a local because a defeat during this method sets the record's Runtime to null.
    Hero::RuntimeHero* runtime = companion->Runtime;
    BattleUnitInstance* view = companion->UnitView;
    const engine::Vector3 position = view ? view->Position : companion->HomePosition;
    const HeroSkillStatusCombatFlags flags = GetHeroAllyCompanionCombatFlags(companion);
    // Comes before the evasion roll, so a shielded summon uses up no random number and shows no
    // miss text.
    if (flags.HasInvincibleShield) return 0.0f;
    if (flags.TryRollEvasion(NextFloat01())) {
        Observer().OnDamageText(view, position, 0.0f, false, DamageTextDisplayKind::Miss);
        return 0.0f;
    }
    float amount = damage;
    if (Core::RunRuleAggregator* rules = Board() ? Board()->Rules() : nullptr) {
        // The rules get amount itself and may change it. They may also end the battle, in which
        // case the hit is dropped before any health is taken.
        rules->NotifyHeroTakeDamage(runtime, amount, _battleContext.get());
        if (generation != _routineGeneration || !_battleActive) return 0.0f;
    }
    // A negative or NaN amount becomes 0, so the subtraction below cannot heal the summon or spoil
    // its health. Such a hit is shown as a miss.
    if (!(amount > 0.0f)) amount = 0.0f;
    if (amount > 0.0f) {
        Observer().OnDamageText(view, position, amount, false, DamageTextDisplayKind::Damage);
    } else {
        Observer().OnDamageText(view, position, 0.0f, false, DamageTextDisplayKind::Miss);
    }
    runtime->SetCurrentHp(runtime->CurrentHp() - amount);
    if (!runtime->IsAlive()) {
        // Played before the purge below, and DefeatHeroAllyCompanionAt looks at
        // DieAnimationRemaining before it plays Die itself.
        PlayUnitAnimation(view, BattleUnitAnimationState::Die, true);
        Observer().OnHeroDeathHaptic();
    } else if (amount > 0.0f) {
        PlayUnitAnimation(view, BattleUnitAnimationState::Damage, true);
    }
    if (companion->Bridge) companion->Bridge->RefreshView();
    // The fallen summon leaves the list before the outcome is judged, so TryResolveOutcome sees
    // the roster as it is after the hit.
    PurgeDefeatedHeroAllyCompanions();
    TryResolveOutcome();
    return amount;
}

// --- Statuses --------------------------------------------------------------------------------

void InGameBattleLoopController::CaptureHeroAllyCompanionStatusBaselines() {
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (companion->Runtime) companion->Runtime->CaptureStatusCombatBaseline();
    }
}

void InGameBattleLoopController::FlushHeroAllyCompanionStatusStates() {
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (!companion->Runtime || !companion->Runtime->IsHeroAllyCompanion()) continue;
        const auto key = HeroSkillStatusUnitKey::ForHeroAllyCompanion(companion->Runtime->CompanionBattleSlotIndex());
        // FlushHero works out the summon's flags from its active statuses, with the shared buffer
        // as workspace. Storing them here is what makes blocks, shields and evasion visible to the
        // attack and damage code.
        _statusCombatTracker.Set(key, Hero::Skill::HeroSkillStatusStatResolver::FlushHero(companion->Runtime, &_skillStatusTracker, key,
                                                                                         _statusStatFlushBuffer));
    }
    // Only after the walk, because purging erases from the vector the loop runs over.
    PurgeDefeatedHeroAllyCompanions();
}

void InGameBattleLoopController::RefreshHeroAllyCompanionViews() {
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (companion->Bridge) companion->Bridge->RefreshView();
    }
}

// --- Defeat and dismissal --------------------------------------------------------------------

int InGameBattleLoopController::CountAliveSummonedAllies() {
    // Purging first keeps the fallen from taking up places under the summon limit.
    PurgeDefeatedHeroAllyCompanions();
    int count = 0;
    for (const HeroAllyCompanionBattleState* companion : _heroAllyCompanions) count += IsLivingCompanion(companion) ? 1 : 0;
    return count;
}

void InGameBattleLoopController::PurgeDefeatedHeroAllyCompanions() {
    // Runs backwards because removing an entry shifts only those behind it, which have been
    // visited already.
    for (int index = static_cast<int>(_heroAllyCompanions.size()) - 1; index >= 0; --index) {
        // A defeat may remove more than one entry through nested calls. If the list shrinks from 4
        // to 1 while index 3 is handled, indices 2 and 1 are skipped and 0 is still checked.
        if (index >= static_cast<int>(_heroAllyCompanions.size())) continue;
        if (!IsLivingCompanion(_heroAllyCompanions[static_cast<size_t>(index)])) DefeatHeroAllyCompanionAt(index);
    }
}

void InGameBattleLoopController::DefeatHeroAllyCompanionAt(int index) {
    if (index < 0 || index >= static_cast<int>(_heroAllyCompanions.size())) return;
    HeroAllyCompanionBattleState* companion = _heroAllyCompanions[static_cast<size_t>(index)];
    // Taken off the list before anything else, so that a nested purge cannot defeat the same
    // summon twice.
    _heroAllyCompanions.erase(_heroAllyCompanions.begin() + index);
    if (companion->Runtime && companion->Runtime->IsHeroAllyCompanion()) {
        const auto key = HeroSkillStatusUnitKey::ForHeroAllyCompanion(companion->Runtime->CompanionBattleSlotIndex());
        // Statuses are filed under the companion's slot index. Left in place, they would pass to a
        // later summon given the same slot. The key is read from Runtime, so this must come before
        // Runtime is cleared.
        _skillStatusTracker.ClearUnit(key);
        _statusCombatTracker.Remove(key);
    }
    if (companion->Bridge) companion->Bridge->RefreshView();
    BattleUnitInstance* view = companion->UnitView;
    companion->Runtime = nullptr;  // the record is free again
    if (view) {
        // The die animation plays out; its end hands the instance back (HandleUnitDieAnimationEventTriggered).
        if (view->DieAnimationRemaining < 0.0f) PlayUnitAnimation(view, BattleUnitAnimationState::Die, true);
        RegisterUnitViewCallback(view);
        // The view outlives its record. This list lets DismissAllSummonedAllies find it if the
        // battle stops before the animation ends.
        _dyingCompanionViews.push_back(view);
    } else {
        ReturnHeroAllyCompanionInstance(view);
    }
}

// Removes a summon at once, without a death animation. It clears the list entry and the statuses
// as a defeat does, but hands the instance back in the same call.
void InGameBattleLoopController::DismissHeroAllyCompanionAt(int index) {
    if (index < 0 || index >= static_cast<int>(_heroAllyCompanions.size())) return;
    HeroAllyCompanionBattleState* companion = _heroAllyCompanions[static_cast<size_t>(index)];
    _heroAllyCompanions.erase(_heroAllyCompanions.begin() + index);
    if (companion->Runtime && companion->Runtime->IsHeroAllyCompanion()) {
        const auto key = HeroSkillStatusUnitKey::ForHeroAllyCompanion(companion->Runtime->CompanionBattleSlotIndex());
        _skillStatusTracker.ClearUnit(key);
        _statusCombatTracker.Remove(key);
    }
    companion->Runtime = nullptr;
    // The callback goes before the instance does; a unit reused elsewhere would otherwise still
    // report its animation events to this controller.
    UnregisterUnitViewCallback(companion->UnitView);
    ReturnHeroAllyCompanionInstance(companion->UnitView);
}

void InGameBattleLoopController::DismissAllSummonedAllies() {
    for (int index = static_cast<int>(_heroAllyCompanions.size()) - 1; index >= 0; --index) {
        if (index < static_cast<int>(_heroAllyCompanions.size())) DismissHeroAllyCompanionAt(index);
    }
    // A summon whose die animation was cut short by the stop goes back now, once; one whose
    // animation ended was handed back by the die-animation handler.
    for (BattleUnitInstance* view : _dyingCompanionViews) {
        if (view->DieAnimationRemaining < 0.0f) continue;
        // Marks the animation as over, the same sign the test above uses to skip a view that needs
        // no return.
        view->DieAnimationRemaining = -1.0f;
        UnregisterUnitViewCallback(view);
        ReturnHeroAllyCompanionInstance(view);
    }
    _dyingCompanionViews.clear();
}

void InGameBattleLoopController::ReturnHeroAllyCompanionInstance(BattleUnitInstance* instance) {
    if (!instance) return;
    // If there is no manager or it does not take the unit back, the unit is at least switched off
    // so that it does not remain active on the field.
    if (_unitSpawnManager && _unitSpawnManager->ReturnSpawnedUnit(instance)) return;
    instance->IsActive = false;
}

// --- When summons appear ---------------------------------------------------------------------

bool InGameBattleLoopController::TryGetPartySummonOnBasicAttackConfig(int& spawnPerHit, int& maxAlive) {
    // Both outputs are set before the search, so they hold 0 and 3 when the result is false.
    spawnPerHit = 0;
    maxAlive = 3;
    for (const HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || !hero->Runtime->IsAlive() || hero->Runtime->PartySlotIndex() < 0) continue;
        // Fills the same buffer that status flushing uses, so its contents are good only until the
        // next flush or copy.
        const int count = _skillStatusTracker.CopyActiveStatuses(HeroSkillStatusUnitKey::ForHero(hero->Runtime->PartySlotIndex()),
                                                                 std::span(_statusStatFlushBuffer.data(), kSummonStatusScanLimit));
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const auto& status = _statusStatFlushBuffer[static_cast<size_t>(i)];
            // Either the effect kind or the skill id is enough, so a status that carries only one
            // of them still counts.
            found = status.EffectKind == HeroSkillEffectKind::SummonOnBasicAttack || status.SkillStringId == kSummonOnBasicAttackSkillId;
        }
        if (!found) continue;
        Catalogs::Hero::Skill::HeroSkillEffectDefinition effect;
        if (Catalogs::Hero::Skill::HeroSkillEffectCatalog::TryGetDefinition(kSummonOnBasicAttackSkillId, effect)) {
            // The numbers come from the catalog row, not from the status found. IntValue 0 still
            // spawns 1 per hit; a SecondaryValue of 5 allows 5 alive, and 0 falls back to 3.
            spawnPerHit = std::max(effect.IntValue, 1);
            maxAlive = effect.SecondaryValue > 0.0f ? engine::Numeric::RoundToInt32(effect.SecondaryValue) : 3;
        } else {
            // Used when the catalog has no row for the skill. The limit here is 4, unlike the 3
            // used for a row without a value.
            spawnPerHit = 1;
            maxAlive = 4;
        }
        // The first hero with the status settles it; the effect does not add up over several
        // heroes.
        return true;
    }
    return false;
}

void InGameBattleLoopController::TrySpawnSummonOnPartyBasicAttack(HeroBattleState* attacker) {
    int perHit = 0;
    int maxAlive = 0;
    // The summons appear beside the attacker and take its stats, even if another hero carries the
    // status.
    if (TryGetPartySummonOnBasicAttackConfig(perHit, maxAlive)) TrySpawnHero08Summons(attacker, perHit, maxAlive);
}

int InGameBattleLoopController::ResolveHero08MaxAliveSummons() {
    int perHit = 0;
    int maxAlive = 0;
    return TryGetPartySummonOnBasicAttackConfig(perHit, maxAlive) ? maxAlive : 3;
}

void InGameBattleLoopController::ApplyPostSkillCompanionEffects(HeroBattleState* caster, const Hero::Skill::HeroSkillRuntimeDefinition& skill) {
    if (!caster || !caster->Runtime || _battleFinished || !skill.IsDefined()) return;
    switch (skill.Effect().EffectKind) {
        // Only the dismissal is done here, and it must come after the skill has made use of the
        // summons, as none are left afterwards.
        case HeroSkillEffectKind::SacrificeAllSummonsForDamage:
            DismissAllSummonedAllies();
            break;
        case HeroSkillEffectKind::SummonCompanion:
            TrySpawnHero08Summons(caster, std::max(skill.Effect().IntValue, 1), ResolveHero08MaxAliveSummons());
            break;
        default:
            // Other skills may still summon through the caster's class link. The two kinds above
            // do not reach this, so one cast does not summon twice by this route.
            TrySpawnSummonFromClassLinkOnSkillUse(caster);
            break;
    }
}

void InGameBattleLoopController::TrySpawnSummonFromClassLinkOnSkillUse(HeroBattleState* caster) {
    if (!caster || _battleFinished || !caster->Runtime || !caster->Runtime->IsAlive()) return;
    int count = 0;
    int maxAlive = 0;
    if (!HeroClassSpecialEffectCombatResolver::TryGetSummonOnSkillUseConfig(caster->Runtime, count, maxAlive)) return;
    // The more generous limit applies: a link that allows 5 and a party limit of 3 give 5.
    TrySpawnHero08Summons(caster, count, std::max(maxAlive, ResolveHero08MaxAliveSummons()));
}

void InGameBattleLoopController::NotifyHeroSummonerSkillUsed(Hero::RuntimeHero* caster) {
    // A caster without a battle record is harmless, as the called method tests for null first.
    TrySpawnSummonFromClassLinkOnSkillUse(FindHeroBattleState(caster));
}

void InGameBattleLoopController::TrySpawnHero08Summons(HeroBattleState* origin, int spawnCount, int maxAliveCount) {
    if (!origin || _battleFinished || !_battleActive || !origin->Runtime || !origin->Runtime->IsAlive() || !_unitSpawnManager || spawnCount <= 0 ||
        !origin->UnitView) {
        return;
    }
    DispatchScope scope(*this);
    for (int i = 0; i < spawnCount; ++i) {
        // Counted anew on each pass, because the summons registered in the previous pass now count
        // towards the limit.
        const int alive = CountAliveSummonedAllies();
        _companionSpawnScratch.clear();
        // The origin's MaxHp and Attack are read on each pass, so a change to the hero's stats in
        // between affects the later summons.
        BattleCompanionSpawnRules::SpawnHero08SummonsOnSkillUse(_unitSpawnManager, origin->UnitView->Position, alive,
                                                                origin->Runtime->FinalStats().MaxHp, origin->Runtime->FinalStats().Attack,
                                                                maxAliveCount, _companionSpawnScratch);
        // An empty result means the rules allowed no further summon, and more passes would be
        // pointless.
        if (_companionSpawnScratch.empty()) return;
        for (BattleUnitInstance* instance : _companionSpawnScratch) RegisterHeroAllyCompanion(instance);
    }
}

// --- Monster companions ----------------------------------------------------------------------

void InGameBattleLoopController::TrySpawnSplitOnDeath(MonsterBattleState* monster) {
    if (!monster || !monster->Runtime || !_unitSpawnManager || !_random || !monster->CombatMeta.SummonOnDeath.IsDefined()) return;
    DispatchScope scope(*this);
    // An inactive view may no longer stand where the monster died, so its home position is used
    // instead.
    const engine::Vector3 origin = monster->UnitView && monster->UnitView->IsActive ? monster->UnitView->Position : monster->HomePosition;
    _companionSpawnScratch.clear();
    BattleCompanionSpawnRules::SpawnMon17SplitOnDeath(_unitSpawnManager, origin, monster->Runtime->FinalStats().MaxHp,
                                                      monster->Runtime->FinalStats().Attack, _companionSpawnScratch);
    // Registering may not spawn again; a copy keeps the walk safe all the same.
    const std::vector<BattleUnitInstance*> spawned = _companionSpawnScratch;
    for (BattleUnitInstance* instance : spawned) RegisterCompanionMonster(instance);
}

void InGameBattleLoopController::RegisterCompanionMonster(BattleUnitInstance* instance) {
    if (!instance) return;
    RegisterUnitViewCallback(instance);
    Monster::InGameMonsterRuntimeBridge* bridge = instance->MonsterBridge;
    Monster::RuntimeMonster* runtime = bridge ? bridge->GetRuntimeMonster() : nullptr;
    if (!runtime || !runtime->HasId()) return;
    if (_companionMonsterPoolUsed >= _companionMonsterPool.size()) _companionMonsterPool.push_back(std::make_unique<MonsterBattleState>());
    // The counter only goes up here, so a record still referred to by _monsters or by a running
    // walk is not handed out again until the counter is set back.
    MonsterBattleState& state = *_companionMonsterPool[_companionMonsterPoolUsed++];
    state = MonsterBattleState{};
    state.Runtime = runtime;
    state.Bridge = bridge;
    state.UnitView = instance;
    state.HomePosition = instance->Position;
    // Neither lookup's result is tested, so a monster without a catalog row still joins the
    // battle.
    Catalogs::Monster::MonsterDefaultBehaviorCatalog::TryGetDefinition(runtime->MonsterStringId(), state.DefaultBehavior);
    Catalogs::Monster::MonsterCombatMetaCatalog::TryGetDefinition(runtime->MonsterStringId(), state.CombatMeta);
    // Has to run before Bind, which is given state.SkillLoadout.
    PrepareMonsterCombatSetup(state);
    bridge->Bind(runtime, &_skillStatusTracker, state.SkillLoadout);
    runtime->CaptureStatusCombatBaseline();
    // Starts on a full cooldown, unlike an allied summon, which starts ready. The newcomer
    // therefore cannot strike in the moment it appears.
    state.CooldownDuration = state.CooldownRemaining = GetSafeCooldown(runtime->FinalStats().AttackCooldown);
    state.EscapeSecondsRemaining = 0.0f;
    state.KillRewardGranted = false;
    // This can happen while damage is being dealt to the monsters, which is why
    // ApplySplashDamageOnKill walks a snapshot of the list.
    _monsters.push_back(&state);
    // Raised last, so listeners find the record complete and already in _monsters.
    OnMonsterBattleRosterChanged.Invoke();
}

}  // namespace Game::InGame::Battle
