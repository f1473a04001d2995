/*
 * Carries one battle from set-up to teardown and decides, step by step, what runs next.
 * BeginBattle stops the previous battle, fills the unit records from the board and the unit
 * source, and runs the first loop step; Step then turns frame time into fixed steps until
 * StopBattle clears everything. Within a step, StepFixed ticks the clocks and RunRoutineFrame
 * either resumes the current action or lets RunLoopStep pick a new one. Almost any call may
 * finish, stop or restart the battle, so the methods compare _routineGeneration, _battleActive and
 * _battleFinished before they touch shared state again.
 */
#include "game/battle/host/InGameBattleLoopController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/IBattleRunContext.h"
#include "game/battle/MonsterChainTransferRateModifier.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"
#include "game/battle/host/SpecialEffectBattleHooks.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleAttackPresentationRules.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Monster::MonsterDefaultBehaviorKind;

// Observer and run context start on shared defaults, so both pointers can be dereferenced without
// a null check from the first call on. The reserves let the usual rosters fill without growing a
// vector during a battle; the scratch list gets twice MaxMonsters (10) because splits can exceed
// the five slots.
InGameBattleLoopController::InGameBattleLoopController()
    : _observer(&NullBattlePresentationObserver::Shared()), _runContext(&SceneBattleRunContext::Shared()) {
    _heroes.reserve(MaxHeroes);
    _monsters.reserve(MaxMonsters);
    _monsterScratch.reserve(MaxMonsters * 2);
    _registeredUnitViews.reserve(8);
    _unitViewScratch.reserve(8);
    _heroAllyCompanions.reserve(3);
    _partyRuntimeScratch.reserve(MaxHeroes);
    _chainTransferModifiers.reserve(4);
    _specialEffectHooks = std::make_shared<SpecialEffectBattleHooks>(*this);
}

InGameBattleLoopController::~InGameBattleLoopController() = default;

// The first controller keeps the scene and a later one destroys its own game object. Returning
// before the assignment leaves s_instance on the controller that stays.
void InGameBattleLoopController::Awake() {
    // A controller on its way out (destroy pending) no longer counts as the scene's one.
    if (InGameBattleLoopController* current = s_instance.get(); current && current != this && !current->IsDestroyPending()) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void InGameBattleLoopController::OnDisable() { StopBattle(); }

// The instance is cleared just when it is this controller, so a rejected duplicate being destroyed
// does not unregister the scene's real one.
void InGameBattleLoopController::OnDestroy() {
    StopBattle();
    if (s_instance.get() == this) s_instance.reset();
}

void InGameBattleLoopController::Update() {
    if (_stepFromUpdate) Step(engine::Time::deltaTime());
}

// Null selects the shared null observer instead of being stored, because Observer() dereferences
// the pointer unchecked.
void InGameBattleLoopController::SetPresentationObserver(IBattlePresentationObserver* observer) {
    _observer = observer ? observer : &NullBattlePresentationObserver::Shared();
}

void InGameBattleLoopController::SetRunContext(IBattleRunContext* context) {
    _runContext = context ? context : &SceneBattleRunContext::Shared();
}

// The factory is read in CreateBattleRandom, so a change takes effect at the next BeginBattle; a
// running battle keeps its generator. The context pointer is passed back as given and not owned
// here.
void InGameBattleLoopController::SetRandomFactory(RandomFactory factory, void* context) {
    _randomFactory = factory;
    _randomFactoryContext = context;
}

Core::InRunState* InGameBattleLoopController::ResolveRunState() const { return _runContext->RunState(); }

// --- Lifecycle -------------------------------------------------------------------------------

void InGameBattleLoopController::BeginBattle(SoulBoard::SoulBoardRuntime* soulBoardRuntime, IBattleUnitSource* unitSpawnManager) {
    BeginBattle(soulBoardRuntime, unitSpawnManager, engine::Time::deltaTime());
}

// Needs a board with a grid and a unit source. If one is missing, the earlier battle has still
// been stopped, and the controller stays inactive without reporting a finish.
void InGameBattleLoopController::BeginBattle(SoulBoard::SoulBoardRuntime* soulBoardRuntime, IBattleUnitSource* unitSpawnManager,
                                             float frameDeltaTime) {
    // Has to run before the new board and unit source are stored: the teardown restores links and
    // unregisters modifiers on the board of the old battle.
    StopBattle();
    ReleaseRetiredObjects();
    _soulBoardRuntime = soulBoardRuntime;
    _unitSpawnManager = unitSpawnManager;
    _battleFinished = false;
    if (!soulBoardRuntime || !soulBoardRuntime->Grid() || !unitSpawnManager) return;

    DispatchScope scope(*this);
    _battleActive = true;
    ++_routineGeneration;
    _battleContext = std::make_unique<RuntimeBattleContext>(soulBoardRuntime->Grid(), soulBoardRuntime);
    // Reads the board for its fallback seed, so the board must already be assigned. Creating the
    // generator before the units are collected means every later set-up call that draws uses this
    // battle's stream.
    _random = CreateBattleRandom();
    _nextProjectileId = 1;

    CollectHeroStates();
    CollectMonsterStates();
    CaptureBattleOutcomeContext();
    // Once per battle: the monster-companion records of the last one are free again.
    _companionMonsterPoolUsed = 0;
    _splashScratch.clear();
    NotifyCombatBattleStart();
    // Baselines are taken once the rosters are filled and the battle-start hooks have run, and the
    // flush follows so that it works from those fresh baselines.
    CaptureAllStatusCombatBaselines();
    FlushAllStatusCombatStates();
    SyncAllHeroUi();
    SyncAllMonsterCooldownUi();
    _actionPresentationDepth = 0;
    _pendingBattleFinishReason.reset();

    _stepCarrySeconds = 0.0;
    // The loop needs both sides. With either roster empty the battle ends at once and the routine
    // is not started.
    if (!_heroes.empty() && !_monsters.empty()) {
        _routineRunning = true;
        // The first loop step is a whole step of the battle clock; the rest of the frame's time
        // (or the part of a step it lacked) is carried to the next frames.
        if (frameDeltaTime > 0.0f) {
            // Set before the step runs, because a battle begun from inside that step stores its
            // own carry, which must not be overwritten here. A frame of 1/30 s leaves about 0.0167
            // s, enough for one more step at the next Step; a frame of 0.010 s leaves about
            // -0.0067 s, a debt the next frames pay off first.
            _stepCarrySeconds = static_cast<double>(frameDeltaTime) - static_cast<double>(FixedStepSeconds);
            RunRoutineFrame(FixedStepSeconds);
        } else {
            // With no frame time the loop step still checks the outcome, but no clock advances and
            // the carry stays at zero.
            RunRoutineFrame(0.0f);
        }
    } else if (!_heroes.empty()) {
        engine::Log::Error("[InGameBattleLoopController] 전투 시작 시 몬스터가 없습니다. 스폰 풀/스테이지 키를 확인하세요. 패배로 처리합니다.");
        FinishBattle(BattleEndReason::PartyWiped);
    } else {
        FinishBattle(BattleEndReason::PartyWiped);
    }
}

// May be called at any time: with no battle, twice in a row, or from a callback in the middle of a
// step. Work that needs the board or the rosters comes first, and the pointers to them are dropped
// last. It raises no finish of its own.
void InGameBattleLoopController::StopBattle() {
    // Comes first so that the generation has already changed if a later call here re-enters the
    // controller; callers further up the stack then see that their action is no longer current.
    StopRoutine();
    UnregisterAllUnitViewCallbacks();
    DismissAllSummonedAllies();
    _skillStatusTracker.Clear();
    // The party heroes belong to the board: once it is gone their records are not read again.
    if (Board() || _heroes.empty()) RefreshAllUnitStatusEffectPanels();
    _heroes.clear();
    _monsters.clear();
    _statusCombatTracker.Clear();
    if (Board() && Board()->Rules()) {
        // Unregister takes the raw pointer, so the shared pointers in the list must be kept until
        // this walk is over.
        for (const auto& modifier : _chainTransferModifiers) Board()->Rules()->Unregister(modifier.get());
    }
    _chainTransferModifiers.clear();
    // Timed link suppressions of this battle end with it: the next wave's board starts whole.
    if (Board() && Board()->Grid()) {
        // The links are restored first and the topology is flushed second, so the flush covers the
        // restored links.
        Board()->Grid()->RestoreOutgoingLinksForEdit();
        Board()->Grid()->FlushTopologyIfDirty();
    }
    // The living-hero snapshot may still be walked by a cast on the stack; it is refilled at the next cast.
    _monsterCastAttacker = nullptr;
    _monsterSkillCastContext.StatusTracker = nullptr;
    _monsterSkillCastContext.Random = nullptr;
    _monsterSkillCastContext.BattleContext = nullptr;
    _monsterSkillCastContext.Grid = nullptr;
    _monsterSkillCastContext.Rules = nullptr;
    _monsterSoulBoardSkillPlan.Clear();
    DropAllProjectiles();
    _damageAttributionHero = nullptr;
    // A stop from inside a callback leaves the caller's frames above us; what they may still
    // read waits for the next safe point.
    if (_dispatchDepth > 0) {
        // Moved just when there is something to move: a second stop in the same callback finds
        // both pointers empty and must not wipe what the first one set aside.
        if (_battleContext) _retiredBattleContext = std::move(_battleContext);
        if (_random) _retiredRandom = std::move(_random);
    }
    _battleContext.reset();
    _random.reset();
    _soulBoardRuntime = nullptr;
    _unitSpawnManager = nullptr;
    _battleActive = false;
    _battleFinished = false;
    _actionPresentationDepth = 0;
    _pendingBattleFinishReason.reset();
    // Outside any dispatch nothing on the stack can still read the retired objects, so they go
    // now; otherwise the next Step or BeginBattle at depth zero releases them.
    if (_dispatchDepth == 0) ReleaseRetiredObjects();
}

void InGameBattleLoopController::ReleaseRetiredObjects() {
    if (_dispatchDepth > 0) return;
    _retiredBattleContext.reset();
    _retiredRandom.reset();
}

// Clearing the action and raising the generation together makes IsCurrentAction false for every
// call still on the stack, so an interrupted action cannot carry on or end its successor.
void InGameBattleLoopController::StopRoutine() {
    _routineRunning = false;
    _action = ActionState{};
    ++_routineGeneration;
}

// Pool records are indexed by party slot while _heroes holds just the usable ones in slot order.
// With slots 0 and 2 filled, _heroes has two entries that point at pool records 0 and 2, so a
// position in _heroes is not a party slot.
void InGameBattleLoopController::CollectHeroStates() {
    _heroes.clear();
    for (int index = 0; index < MaxHeroes; ++index) {
        Hero::RuntimeHero* runtime = Board()->GetPartyRuntimeHero(index);
        BattleUnitInstance* instance = _unitSpawnManager->GetSpawnedHeroInstance(index);
        if (!runtime || !instance || !runtime->HasId()) continue;
        RegisterUnitViewCallback(instance);
        HeroBattleState& state = _heroPool[static_cast<size_t>(index)];
        // The record is reused between battles; resetting it drops the accumulators, the loadout
        // pointer and the template path of the last one.
        state = HeroBattleState{};
        state.Runtime = runtime;
        state.Bridge = instance->HeroBridge;
        state.UnitView = instance;
        state.HomePosition = instance->Position;
        // Must precede the Bind below, which hands this loadout to the bridge.
        state.SkillLoadout = PrepareHeroSkillLoadout(index, runtime);
        state.ProjectileTemplatePath = BattleAttackPresentationRules::GetHeroProjectileTemplatePath(runtime->HeroStringId());
        if (state.Bridge) {
            state.Bridge->SetUnitPresentation(instance, _observer);
            state.Bridge->Bind(runtime, &_skillStatusTracker, state.SkillLoadout);
        }
        // Units start with a full cooldown, so nobody acts by basic attack until it has run down
        // once. A raw cooldown of 0 becomes 0.1 s, which keeps a unit from being ready again on
        // every step.
        state.CooldownDuration = state.CooldownRemaining = GetSafeCooldown(runtime->FinalStats().AttackCooldown);
        _heroes.push_back(&state);
    }
}

// The monster's runtime is reached through its bridge, so an instance without a bridge, or whose
// runtime has no id, does not join the battle. As with heroes, pool index is spawn slot and
// _monsters is the compacted list in slot order.
void InGameBattleLoopController::CollectMonsterStates() {
    _monsters.clear();
    for (int slot = 0; slot < MaxMonsters; ++slot) {
        BattleUnitInstance* instance = _unitSpawnManager->GetSpawnedMonsterInstance(slot);
        if (!instance) continue;
        RegisterUnitViewCallback(instance);
        Monster::InGameMonsterRuntimeBridge* bridge = instance->MonsterBridge;
        Monster::RuntimeMonster* runtime = bridge ? bridge->GetRuntimeMonster() : nullptr;
        if (!runtime || !runtime->HasId()) continue;
        MonsterBattleState& state = _monsterPool[static_cast<size_t>(slot)];
        state = MonsterBattleState{};
        state.Runtime = runtime;
        state.Bridge = bridge;
        state.UnitView = instance;
        state.HomePosition = instance->Position;
        Catalogs::Monster::MonsterDefaultBehaviorCatalog::TryGetDefinition(runtime->MonsterStringId(), state.DefaultBehavior);
        Catalogs::Monster::MonsterCombatMetaCatalog::TryGetDefinition(runtime->MonsterStringId(), state.CombatMeta);
        // Runs after the two catalog lookups have had their chance to fill the record, and before
        // Bind, which needs the skill loadout chosen here.
        PrepareMonsterCombatSetup(state);
        bridge->Bind(runtime, &_skillStatusTracker, state.SkillLoadout);
        state.CooldownDuration = state.CooldownRemaining = GetSafeCooldown(runtime->FinalStats().AttackCooldown);
        state.ProjectileTemplatePath = BattleAttackPresentationRules::GetMonsterProjectileTemplatePath(runtime->MonsterStringId());
        // A value above zero marks the monster as an escaping one: FindReadyMonster passes it over
        // while the timer runs, and TickMonsterEscapeTimers removes it when the timer ends.
        state.EscapeSecondsRemaining = state.CombatMeta.InitialEscapeSeconds;
        state.KillRewardGranted = false;
        _monsters.push_back(&state);
    }
}

// Wave and boss flag are copied at the start so that the outcome does not depend on the run
// context changing during the fight. A wave index of 0 or less is stored as 1.
void InGameBattleLoopController::CaptureBattleOutcomeContext() {
    _battleWaveIndex1Based = std::max(_runContext->CurrentWaveIndex1Based(), 1);
    _isBossBattle = ResolveIsBossBattle();
}

// The live run state's seed wins, then the session record on the board, then a fixed fallback. The
// wave index is not part of the input, so equal run seeds give equal battle seeds.
std::unique_ptr<engine::Random> InGameBattleLoopController::CreateBattleRandom() {
    int32_t runSeed = Core::RunRandomSeeds::BattleFallbackRunSeed;
    if (const Core::InRunState* state = ResolveRunState()) {
        runSeed = state->RunSeed;
    } else if (const auto record = Board() ? Board()->SessionBootstrap() : nullptr) {
        runSeed = record->RunSeed;
    }
    const int32_t seed = Core::RunRandomSeeds::Battle(runSeed);
    if (_randomFactory) {
        // A factory that returns null falls through to the standard generator, so a battle always
        // gets one.
        if (auto made = _randomFactory(seed, _randomFactoryContext)) return made;
    }
    return std::make_unique<engine::Random>(seed);
}

// Draws from the battle's stream while there is one. Outside a battle it uses the global
// generator, whose values are not tied to the run seed.
float InGameBattleLoopController::NextFloat01() {
    if (_random) return static_cast<float>(_random->NextDouble());
    return static_cast<float>(engine::GlobalRandom::Value());
}

int InGameBattleLoopController::GetRandomIndex(int count) {
    // Counts of 1, 0 or less return 0 without a draw, so a choice with one option leaves the
    // random sequence where it was. Callers must rule out an empty list themselves, since 0 is no
    // valid index there.
    if (count < 2) return 0;
    if (_random) return _random->Next(count);
    // The clamp covers a global value of exactly 1: with a count of 5 the product is 5, and the
    // result becomes 4.
    return std::min(static_cast<int>(engine::GlobalRandom::Value() * count), count - 1);
}

// --- The frame -------------------------------------------------------------------------------

void InGameBattleLoopController::Step(float deltaTime) {
    // Placed before the active check so that objects retired by a stop are released even when no
    // new battle follows.
    ReleaseRetiredObjects();
    if (!_battleActive) return;
    // A frame never runs backwards, and a NaN or infinite delta would poison every clock.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) deltaTime = 0.0f;
    _stepCarrySeconds += static_cast<double>(deltaTime);
    // Whole steps of the battle clock, as many as the frame's scaled time holds, so the speed
    // setting never changes what happens. A frame whose step finishes the battle ends there (its
    // remaining time is dropped), as a frame of one step would.
    const double step = static_cast<double>(FixedStepSeconds);
    // The tolerance accepts a carry that rounding left slightly short: the step is about 0.016667
    // s and the threshold about 0.016665 s. A frame of 0.05 s with no carry therefore runs three
    // steps, and the carry may end a hair below zero.
    while (_battleActive && _stepCarrySeconds >= step * (1.0 - FixedStepTolerance)) {
        _stepCarrySeconds -= step;
        // The flag is compared with its earlier value instead of tested alone, because a finished
        // battle that is still active goes on stepping its projectiles and die animations. Just
        // the step in which the finish happens cuts the frame short.
        const bool finishedBefore = _battleFinished;
        const uint32_t generation = _routineGeneration;
        StepFixed(FixedStepSeconds);
        // A battle stopped or begun again inside the step keeps what BeginBattle set.
        if (generation != _routineGeneration) break;
        if (_battleFinished != finishedBefore) {
            _stepCarrySeconds = 0.0;
            break;
        }
    }
}

void InGameBattleLoopController::StepFixed(float deltaTime) {
    DispatchScope scope(*this);
    const uint32_t generation = _routineGeneration;
    // Board effects stop with the loop routine, whereas the projectile and die-animation ticks
    // below also run after it has ended, until StopBattle.
    if (_routineRunning && !_battleFinished && deltaTime > 0.0f) {
        TickChainTransferModifiers(deltaTime);
        // An expired modifier triggers a party refresh, which may end or replace the battle; the
        // rest of this step must not then run on the new one.
        if (generation != _routineGeneration || !_battleActive) return;
        TickOutgoingLinkSuppression(deltaTime);
        if (!_battleActive) return;
    }
    TickProjectiles(deltaTime);
    if (!_battleActive) return;
    TickDieAnimations(deltaTime);
    if (!_battleActive || !_routineRunning) return;
    RunRoutineFrame(deltaTime);
}

void InGameBattleLoopController::RunRoutineFrame(float deltaTime) {
    if (!_routineRunning) return;
    if (_action.Kind != ActionKind::None) {
        const uint32_t generation = _action.Generation;
        // The generation was copied beforehand because the call may stop the battle or begin
        // another. Without the check, EndAction would clear an action belonging to the new battle.
        if (AdvanceAction(deltaTime) && IsCurrentAction(generation)) EndAction();
        return;
    }
    RunLoopStep(deltaTime);
}

// Starts at most one action per step. Other ready units stay at zero cooldown and are considered
// again in the next loop step, after the chosen action has ended.
void InGameBattleLoopController::RunLoopStep(float deltaTime) {
    if (_battleFinished || TryResolveOutcome()) {
        _routineRunning = false;
        return;
    }
    const uint32_t generation = _routineGeneration;
    TickCooldowns(deltaTime);
    // Status damage and escapes inside the ticks can finish or restart the battle, so no unit is
    // picked until that is ruled out.
    if (generation != _routineGeneration || _battleFinished || !_routineRunning) return;

    // The order decides ties: summons act before heroes, and heroes before monsters. If all three
    // are ready, the monster waits for at least two actions.
    if (HeroAllyCompanionBattleState* companion = FindReadyHeroAllyCompanion()) {
        StartHeroAllyCompanionAction(companion);
    } else if (HeroBattleState* hero = FindReadyHero()) {
        StartHeroAction(hero, true);
    } else if (MonsterBattleState* monster = FindReadyMonster()) {
        StartMonsterAction(monster);
    } else {
        return;
    }
    const uint32_t actionGeneration = _action.Generation;
    if (AdvanceAction(deltaTime) && IsCurrentAction(actionGeneration)) EndAction();
}

// A wrapped action raises the presentation depth, and EndAction lowers it again and then tries to
// commit a battle finish that was left pending.
void InGameBattleLoopController::StartHeroAction(HeroBattleState* hero, bool wrapped) {
    _action = ActionState{};
    _action.Kind = ActionKind::HeroAttack;
    _action.Generation = _routineGeneration;
    _action.Hero = hero;
    _action.Wrapped = wrapped;
    if (wrapped) ++_actionPresentationDepth;
}

// Wrapped keeps its default of false, so a monster's action neither changes the presentation depth
// nor triggers the pending-finish commit in EndAction.
void InGameBattleLoopController::StartMonsterAction(MonsterBattleState* monster) {
    _action = ActionState{};
    _action.Kind = ActionKind::MonsterAction;
    _action.Generation = _routineGeneration;
    _action.Monster = monster;
}

bool InGameBattleLoopController::AdvanceAction(float deltaTime) {
    switch (_action.Kind) {
        case ActionKind::HeroAttack:
            return AdvanceHeroAttack(deltaTime);
        case ActionKind::MonsterAction:
            return AdvanceMonsterAction(deltaTime);
        case ActionKind::CompanionAttack:
            return AdvanceHeroAllyCompanionAttack(deltaTime);
        case ActionKind::None:
            break;
    }
    // With no action there is nothing to wait for, so the answer is "over"; the callers'
    // IsCurrentAction check then fails and EndAction is not called.
    return true;
}

void InGameBattleLoopController::EndAction() {
    // The flag is saved and the action cleared before the commit below. The commit can lead to a
    // new battle that starts its own action, and clearing afterwards would erase it.
    const bool wrapped = _action.Wrapped;
    _action = ActionState{};
    if (!wrapped) return;
    _actionPresentationDepth = std::max(0, _actionPresentationDepth - 1);
    TryCommitPendingBattleFinish();
}

// --- Ticks -----------------------------------------------------------------------------------

void InGameBattleLoopController::TickCooldowns(float deltaTime) {
    // Dead monsters leave the roster before any cooldown moves, so the walks below and the target
    // choice after them start from a current list.
    PurgeDefeatedMonsters();
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive()) {
            // The scale speeds up or slows the clock, not the stored duration. With 0.05 s left
            // and a scale of 2, one step of 1/60 s takes off about 0.033 s and leaves about 0.017
            // s; the floor at zero drops any excess.
            hero->CooldownRemaining = std::max(0.0f, hero->CooldownRemaining - deltaTime * GetHeroActionCooldownTickScale(hero));
            UpdateHeroCooldownUi(hero, ResolveHeroAttackCooldownChargeProgress01(hero));
            TickHeroSkillCooldowns(hero, deltaTime);
            if (hero->SkillLoadout) UpdateHeroSkillCooldownUi(hero);
        } else {
            UpdateHeroCooldownUi(hero, 0.0f);
        }
    }
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Runtime && monster->Runtime->IsAlive()) {
            monster->CooldownRemaining =
                std::max(0.0f, monster->CooldownRemaining - deltaTime * GetMonsterActionCooldownTickScale(monster));
            UpdateMonsterCooldownUi(monster, ResolveMonsterAttackCooldownChargeProgress01(monster));
            TickMonsterSkillCooldowns(monster, deltaTime);
            if (monster->SkillLoadout) UpdateMonsterSkillCooldownUi(monster);
        } else {
            UpdateMonsterCooldownUi(monster, 0.0f);
        }
    }
    TickHeroAllyCompanionCooldowns(deltaTime);
    TickRealtimeStatusEffects(deltaTime);
    if (_battleFinished || !_battleActive) return;
    TickMonsterEscapeTimers(deltaTime);
}

void InGameBattleLoopController::PurgeDefeatedMonsters() {
    for (int index = static_cast<int>(_monsters.size()) - 1; index >= 0; --index) {
        // Walking backwards keeps lower indices valid after a removal. The bound is checked again
        // because one defeat can shrink the list by more than its own entry, for example when it
        // stops the battle and empties the roster.
        if (index >= static_cast<int>(_monsters.size())) continue;
        const MonsterBattleState* monster = _monsters[static_cast<size_t>(index)];
        if (!monster->Runtime || !monster->Runtime->IsAlive()) DefeatMonsterAt(index);
    }
}

void InGameBattleLoopController::TickMonsterEscapeTimers(float deltaTime) {
    if (deltaTime <= 0.0f || _battleFinished || !_battleActive) return;
    // Escapes remove records and may end the battle: walk a snapshot, last to first.
    const size_t count = _monsters.size();
    _monsterScratch.assign(_monsters.begin(), _monsters.end());
    const uint32_t generation = _routineGeneration;
    for (size_t i = count; i-- > 0;) {
        MonsterBattleState* monster = _monsterScratch[i];
        // Zero means no escape timer, so ordinary monsters are skipped here. The test also passes
        // over snapshot entries that died during an earlier escape in this walk.
        if (!monster->Runtime || !monster->Runtime->IsAlive() || monster->EscapeSecondsRemaining <= 0.0f) continue;
        monster->EscapeSecondsRemaining -= deltaTime;
        if (monster->EscapeSecondsRemaining > 0.0f) continue;
        monster->EscapeSecondsRemaining = 0.0f;
        EscapeMonster(monster);
        if (generation != _routineGeneration || _battleFinished || !_battleActive) return;
    }
}

void InGameBattleLoopController::TickOutgoingLinkSuppression(float deltaTime) {
    if (deltaTime <= 0.0f || !Board()) return;
    SoulBoard::SoulBoardGrid* grid = Board()->Grid();
    if (!grid) return;
    const bool reactivated = grid->TickOutgoingLinkSuppression(deltaTime);
    SoulBoard::SoulBoardViewBridge::TickBattleSkillSuppressDisplays(grid);
    // The party's combat values are rebuilt just when a suppressed link came back, since that
    // changes what the board contributes.
    if (reactivated) RefreshPartyCombatFromBoardTopologyChange();
}

void InGameBattleLoopController::TickChainTransferModifiers(float deltaTime) {
    if (deltaTime <= 0.0f || _chainTransferModifiers.empty()) return;
    bool expired = false;
    // Goes from last to first so that an erase does not shift entries still to be visited. Each
    // expired modifier is unregistered before the erase may release it, and the party is refreshed
    // once for all of them.
    for (size_t i = _chainTransferModifiers.size(); i-- > 0;) {
        bool shouldUnregister = false;
        _chainTransferModifiers[i]->TickDelta(deltaTime, shouldUnregister);
        if (!shouldUnregister) continue;
        if (Board() && Board()->Rules()) Board()->Rules()->Unregister(_chainTransferModifiers[i].get());
        _chainTransferModifiers.erase(_chainTransferModifiers.begin() + static_cast<std::ptrdiff_t>(i));
        expired = true;
    }
    if (expired) RefreshPartyCombatFromBoardTopologyChange();
}

// Roster order breaks ties, so of two ready heroes the one in the lower party slot acts first. A
// blocked hero is passed over but keeps its zero cooldown.
InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::FindReadyHero() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->IsAlive() && hero->CooldownRemaining <= 0.0f && !IsHeroActionBlocked(hero)) return hero;
    }
    return nullptr;
}

InGameBattleLoopController::MonsterBattleState* InGameBattleLoopController::FindReadyMonster() {
    for (MonsterBattleState* monster : _monsters) {
        if (!monster->Runtime || !monster->Runtime->IsAlive()) continue;
        // Either a finished basic-attack cooldown or a waiting skill makes a monster ready, so it
        // can act for a skill while its attack is still charging.
        if (!(monster->CooldownRemaining <= 0.0f || HasReadyMonsterSkill(monster))) continue;
        if (IsEscapeMonster(monster) || IsTrainingDummyMonster(monster) || IsMonsterActionBlocked(monster)) continue;
        return monster;
    }
    return nullptr;
}

void InGameBattleLoopController::ResetHeroCooldown(HeroBattleState* hero) {
    if (!hero) return;
    hero->CooldownRemaining = hero->CooldownDuration;
    UpdateHeroCooldownUi(hero, 0.0f);
}

void InGameBattleLoopController::ResetMonsterCooldown(MonsterBattleState* monster) {
    if (!monster) return;
    monster->CooldownRemaining = monster->CooldownDuration;
    UpdateMonsterCooldownUi(monster, 0.0f);
}

// A scale of zero or below counts as 1, so the scale cannot freeze a cooldown; keeping a hero from
// acting is the job of IsActionBlocked.
float InGameBattleLoopController::GetHeroActionCooldownTickScale(const HeroBattleState* hero) const {
    const float s = GetHeroCombatFlags(hero).ActionCooldownTickScale;
    return s > 0.0f ? s : 1.0f;
}

float InGameBattleLoopController::GetHeroSkillCooldownTickScale(const HeroBattleState* hero) const {
    const float s = GetHeroCombatFlags(hero).SkillCooldownTickScale;
    return s > 0.0f ? s : 1.0f;
}

float InGameBattleLoopController::GetMonsterActionCooldownTickScale(const MonsterBattleState* monster) const {
    float s = GetMonsterCombatFlags(monster).ActionCooldownTickScale;
    if (!(s > 0.0f)) s = 1.0f;
    if (!monster || !monster->Runtime) return s;
    const auto& behavior = monster->DefaultBehavior;
    const float maxHp = monster->Runtime->FinalStats().MaxHp;
    // A berserk monster charges twice as fast at or below its health threshold, on top of any
    // status scale. With a threshold of 0.5, a scale of 1.5 and 50 of 100 health, the result is 3.
    // The maximum-health test also prevents a division by zero.
    if (behavior.Kind == MonsterDefaultBehaviorKind::BerserkThreshold && behavior.ThresholdRatio01 > 0.0f && maxHp > 0.0f &&
        monster->Runtime->CurrentHp() / maxHp <= behavior.ThresholdRatio01) {
        s *= 2.0f;
    }
    return s;
}

bool InGameBattleLoopController::IsHeroActionBlocked(const HeroBattleState* hero) const { return GetHeroCombatFlags(hero).IsActionBlocked; }

bool InGameBattleLoopController::IsMonsterActionBlocked(const MonsterBattleState* monster) const {
    return GetMonsterCombatFlags(monster).IsActionBlocked;
}

// --- Lookups ---------------------------------------------------------------------------------

InGameBattleLoopController::HeroBattleState* InGameBattleLoopController::FindHeroBattleState(const Hero::RuntimeHero* runtime) {
    // Matches by object identity among the heroes in this battle. Null comes back for a null
    // argument or a hero who did not join, so callers must check the result.
    if (!runtime) return nullptr;
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime == runtime) return hero;
    }
    return nullptr;
}

InGameBattleLoopController::MonsterBattleState* InGameBattleLoopController::FindMonsterBattleStateByRuntime(
    const Monster::RuntimeMonster* runtime) {
    if (!runtime) return nullptr;
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Runtime == runtime) return monster;
    }
    return nullptr;
}

// Defined means present and alive at the moment of the call, so a target stored earlier in an
// action becomes undefined as soon as it dies.
bool InGameBattleLoopController::MonsterDefaultAttackTarget::IsDefined() const {
    const Hero::RuntimeHero* runtime = Runtime();
    return runtime && runtime->IsAlive();
}

Hero::RuntimeHero* InGameBattleLoopController::MonsterDefaultAttackTarget::Runtime() const {
    // The party hero takes precedence if both pointers are set, and UnitView uses the same order
    // so that both describe the same unit.
    if (PartyHero) return PartyHero->Runtime;
    if (Companion) return Companion->Runtime;
    return nullptr;
}

BattleUnitInstance* InGameBattleLoopController::MonsterDefaultAttackTarget::UnitView() const {
    if (PartyHero) return PartyHero->UnitView;
    if (Companion) return Companion->UnitView;
    return nullptr;
}

}  // namespace Game::InGame::Battle
