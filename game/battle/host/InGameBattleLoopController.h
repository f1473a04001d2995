#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/battle/BattleEndReason.h"
#include "game/battle/IBattlePresentationObserver.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/monsterskill/MonsterSkillCastContext.h"
#include "game/battle/monsterskill/MonsterSkillLoadout.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/battle/skill/BattleSkillResolver.h"
#include "game/battle/skill/HeroSkillCastContext.h"
#include "game/battle/skill/HeroSkillLoadout.h"
#include "game/battle/special/BattleAbilitySoulWaveState.h"
#include "game/battle/status/HeroSkillStatusCombatFlags.h"
#include "game/battle/status/HeroSkillStatusCombatStateTracker.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/battle/status/HeroSkillStatusInstance.h"
#include "game/data/catalogs/monster/MonsterCombatMeta.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorDefinition.h"
#include "game/data/core/IBattleLifeCycleObserver.h"

namespace Game::Core {
class InRunState;
}
namespace Game::InGame::Hero {
class RuntimeHero;
class InGameHeroRuntimeBridge;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
class InGameMonsterRuntimeBridge;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

class BattleUnitInstance;
class IBattleRunContext;
class IBattleUnitSource;
class ISkillCooldownBarSource;
class MonsterChainTransferRateModifier;
class RuntimeBattleContext;
class SpecialEffectBattleHooks;

// The run scene's component that fights one wave in real time. The rules run in fixed steps of
// the frame's scaled time (Step), own their routines, records and random stream, and report to a one-way
// presentation observer, so the same wave gives the same result with and without a window.
//
// Order of one fixed step: the board's timed effects (while the battle runs), projectile
// flights, die-animation clocks, then either the running action advances or a new loop step
// runs (outcome check, cooldown/status/escape ticks, then the first ready unit starts its
// action, whose first stretch runs in the same frame). An action that ends lets the next loop
// step start on the next frame; nothing of the loop's ticks runs while an action plays.
//
// Actions are resumable state machines (no engine coroutines): each holds its own phase and
// waits in plain fields, so a frame allocates nothing. Later battle features plug in through
// the operations marked as extension points below (skills, summons, ability-soul effects,
// monster skills and board skills); their source files are named after this class with the
// suffix of their concern.
//
// Lifetime rules that C++ adds: unit records live in pools owned by the controller and are only
// reinitialised by BeginBattle, so a call still on the stack when OnBattleFinished runs
// StopBattle (or BeginBattle) never touches freed memory; every multi-step path re-checks the
// routine generation after a call that can end the battle. A stopped battle reports nothing
// more: the finish is raised exactly once per BeginBattle.
class InGameBattleLoopController : public engine::Component {
public:
    struct HeroBattleState {
        Hero::RuntimeHero* Runtime = nullptr;
        Hero::InGameHeroRuntimeBridge* Bridge = nullptr;
        BattleUnitInstance* UnitView = nullptr;  // the unit's instance: its position and view state
        engine::Vector3 HomePosition;
        float CooldownDuration = 0.0f;
        float CooldownRemaining = 0.0f;
        const ISkillCooldownBarSource* SkillLoadout = nullptr;  // set by the hero skill runtime
        float FocusDotAccumulator = 0.0f;
        // The projectile column of its row when it attacks with projectiles (read at battle start).
        std::string ProjectileTemplatePath;
    };

    struct MonsterBattleState {
        Monster::RuntimeMonster* Runtime = nullptr;
        Monster::InGameMonsterRuntimeBridge* Bridge = nullptr;
        BattleUnitInstance* UnitView = nullptr;
        engine::Vector3 HomePosition;
        float CooldownDuration = 0.0f;
        float CooldownRemaining = 0.0f;
        Catalogs::Monster::MonsterCombatMeta CombatMeta;
        Catalogs::Monster::MonsterDefaultBehaviorDefinition DefaultBehavior;
        const ISkillCooldownBarSource* SkillLoadout = nullptr;  // the storage below when the monster has skills
        Monster::Skill::MonsterSkillLoadout SkillLoadoutStorage;
        float EscapeSecondsRemaining = 0.0f;
        bool KillRewardGranted = false;
        int AttackBonusPercentPoints = 0;
        int BossFocusHeroPartySlot = -1;
        int LastStrikeHeroPartySlot = -1;
        int LastStrikeCompanionBattleSlot = -1;
        float PoisonDotAccumulator = 0.0f;
        float CurseDotAccumulator = 0.0f;
        std::string ProjectileTemplatePath;
    };

    // A hero-side summon's battle record.
    struct HeroAllyCompanionBattleState {
        Hero::RuntimeHero* Runtime = nullptr;
        BattleUnitInstance* UnitView = nullptr;
        Hero::InGameHeroRuntimeBridge* Bridge = nullptr;
        engine::Vector3 HomePosition;
        float CooldownDuration = 0.0f;
        float CooldownRemaining = 0.0f;
        // The projectile column of its row when it attacks with projectiles (read when registered).
        std::string ProjectileTemplatePath;
    };

    // The target of one monster basic-attack hit: a party hero or a hero-side summon.
    struct MonsterDefaultAttackTarget {
        HeroBattleState* PartyHero = nullptr;
        HeroAllyCompanionBattleState* Companion = nullptr;
        bool IsDefined() const;
        bool IsCompanion() const { return Companion != nullptr; }
        Hero::RuntimeHero* Runtime() const;
        BattleUnitInstance* UnitView() const;
    };

    // Serialized settings (seconds of scaled game time).
    float _meleeApproachDuration = 0.2f;
    float _meleeImpactDelay = 0.2f;
    float _meleeReturnDuration = 0.15f;
    float _fallbackProjectileHitDelay = 3.0f;
    float _statusDotTickIntervalSeconds = 2.0f;
    int _monsterKillCoinMaxVisualCount = 5;

    static constexpr float MinSafeCooldown = 0.1f;
    static constexpr int MaxHeroes = 3;
    static constexpr int MaxMonsters = 5;
    static constexpr int MaxProjectiles = 16;

    InGameBattleLoopController();
    ~InGameBattleLoopController() override;

    // The scene's controller; a second one removes itself.
    static InGameBattleLoopController* Instance() { return s_instance.get(); }
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Configuration. The observer defaults to the null observer, the run context to the run
    // scene, the layout to BattleFieldLayout::Default, the generator to engine::Random.
    void SetPresentationObserver(IBattlePresentationObserver* observer);
    void SetRunContext(IBattleRunContext* context);
    void SetFieldLayout(const BattleFieldLayout& layout) { _layout = layout; }
    const BattleFieldLayout& FieldLayout() const { return _layout; }
    // The longest a presentation waits for a projectile's arrival (scaled seconds).
    float FallbackProjectileHitDelay() const { return _fallbackProjectileHitDelay; }
    using RandomFactory = std::unique_ptr<engine::Random> (*)(int32_t seed, void* context);
    void SetRandomFactory(RandomFactory factory, void* context);
    // When false, Update does not step (a caller steps with Step itself).
    void SetStepFromUpdate(bool value) { _stepFromUpdate = value; }

    // Lifecycle. BeginBattle runs its first loop step at once with frameDeltaTime.
    void BeginBattle(SoulBoard::SoulBoardRuntime* soulBoardRuntime, IBattleUnitSource* unitSpawnManager, float frameDeltaTime);
    void BeginBattle(SoulBoard::SoulBoardRuntime* soulBoardRuntime, IBattleUnitSource* unitSpawnManager);
    void StopBattle();
    // One frame of scaled time: the battle advances in whole steps of FixedStepSeconds, as many
    // as the time carried so far holds; the remainder waits for the next frame.
    void Step(float deltaTime);
    static constexpr float FixedStepSeconds = 1.0f / 60.0f;

    // Outcome (Outcome).
    void FinishBattle(BattleEndReason reason);
    bool TryResolveOutcome();
    void RequestBattleFinish(BattleEndReason reason);
    void CommitPendingBattleFinish();
    void TryCommitPendingBattleFinish();
    bool ResolveIsBossBattle() const;
    int ResolveCurrentRunMaxWaveCount() const;
    BattleEndReason ResolveBattleEndReasonForMonstersCleared() const;

    // Ticks and readiness.
    void TickCooldowns(float deltaTime);
    void TickRealtimeStatusEffects(float deltaTime);
    void TickMonsterEscapeTimers(float deltaTime);
    void TickOutgoingLinkSuppression(float deltaTime);
    void TickChainTransferModifiers(float deltaTime);
    HeroBattleState* FindReadyHero();
    MonsterBattleState* FindReadyMonster();
    void ResetHeroCooldown(HeroBattleState* hero);
    void ResetMonsterCooldown(MonsterBattleState* monster);
    static float GetSafeCooldown(float raw) { return raw <= 0.0f ? MinSafeCooldown : raw; }
    float GetHeroActionCooldownTickScale(const HeroBattleState* hero) const;
    float GetHeroSkillCooldownTickScale(const HeroBattleState* hero) const;
    float GetMonsterActionCooldownTickScale(const MonsterBattleState* monster) const;
    bool IsHeroActionBlocked(const HeroBattleState* hero) const;
    bool IsMonsterActionBlocked(const MonsterBattleState* monster) const;
    static bool IsEscapeMonster(const MonsterBattleState* monster) { return monster && monster->EscapeSecondsRemaining > 0.0f; }
    static bool IsTrainingDummyMonster(const MonsterBattleState* monster) { return monster && monster->CombatMeta.IsTrainingDummy; }

    // Battle random: one stream per battle.
    float NextFloat01();
    int GetRandomIndex(int count);

    // UI synchronisation (UiSync).
    void SyncAllHeroUi();
    void SyncAllMonsterCooldownUi();
    void UpdateHeroCooldownUi(HeroBattleState* hero, float progress);
    void UpdateMonsterCooldownUi(MonsterBattleState* monster, float progress);
    void UpdateHeroSkillCooldownUi(HeroBattleState* hero);
    void UpdateMonsterSkillCooldownUi(MonsterBattleState* monster);
    void RefreshAllUnitStatusEffectPanels();
    void RefreshHeroCombatPresentation(HeroBattleState* hero);
    void ClearAllHeroCombatCooldownPresentation();
    static float ResolveHeroAttackCooldownChargeProgress01(const HeroBattleState* hero);
    static float ResolveMonsterAttackCooldownChargeProgress01(const MonsterBattleState* monster);

    // Unit views (UnitViews).
    void RegisterUnitViewCallback(BattleUnitInstance* view);
    void UnregisterUnitViewCallback(BattleUnitInstance* view);
    void UnregisterAllUnitViewCallbacks();
    void HandleUnitDieAnimationEventTriggered(BattleUnitInstance* view);
    void PlayUnitAnimation(BattleUnitInstance* view, BattleUnitAnimationState state, bool restart);
    bool ShouldAbortActionPresentation(const BattleUnitInstance* actor) const;
    bool ShouldAbortTransformPresentation(const BattleUnitInstance* actor) const;
    void RefreshPartyCombatFromBoardTopologyChange();

    // Statuses (StatusEffects).
    void CaptureAllStatusCombatBaselines();
    void FlushAllStatusCombatStates();
    // Once the statuses are cleared: every party hero's and monster's final stats are its
    // baseline again (a monster's permanent attack bonus kept), so a unit that fights on in a
    // later battle starts it without the statuses of this one.
    void ReturnStatsToStatusBaselines();
    Hero::Skill::HeroSkillStatusCombatFlags GetHeroCombatFlags(const HeroBattleState* hero) const;
    Hero::Skill::HeroSkillStatusCombatFlags GetMonsterCombatFlags(const MonsterBattleState* monster) const;
    float ResolveStatusDurationTickScale(Hero::Skill::HeroSkillStatusUnitKey key) const;
    void TickRealtimeHeroFocusDotEffects(float deltaTime);
    void TickRealtimeMonsterDotEffects(float deltaTime);
    Hero::Skill::HeroSkillStatusEffectTracker& SkillStatusTracker() { return _skillStatusTracker; }

    // Targets, damage, healing and kills (HeroBasicAttack, MonsterActions).
    MonsterBattleState* SelectHeroTarget();
    MonsterBattleState* PickRandomLivingMonsterBattleState();
    HeroBattleState* PickRandomLivingHeroBattleState();
    HeroBattleState* SelectHighestHpHeroBattleState();
    void ApplyHeroAttackDamageToMonster(HeroBattleState* attacker, MonsterBattleState* target, float damage, bool isCritical);
    void ApplyDamageToMonster(MonsterBattleState* target, float damage, bool isCritical, bool showZeroDamageFeedback);
    float ApplyDamageToHero(HeroBattleState* target, float damage, MonsterBattleState* attacker);
    float ApplyMonsterDefaultAttackDamage(const MonsterDefaultAttackTarget& target, float damage, MonsterBattleState* attacker);
    void HealHero(HeroBattleState* hero, float amount);
    void HealMonster(MonsterBattleState* monster, float amount);
    void TryApplyHeroLifesteal(HeroBattleState* hero, float damageDealt);
    void TryApplyHeroHealOnBasicAttack(HeroBattleState* hero);
    float GetHeroNextAttackDamageScale(const HeroBattleState* hero) const;
    void ConsumeHeroNextAttackBuffIfNeeded(HeroBattleState* hero);
    void EscapeMonster(MonsterBattleState* monster);
    void ClearMonsterSkillStatuses(MonsterBattleState* monster);
    void RemoveMonsterBattleState(MonsterBattleState* monster);
    void DefeatMonsterAt(int index);
    bool TryRemoveMonsterBattleStateByInstance(BattleUnitInstance* instance);
    void ReturnMonsterInstance(BattleUnitInstance* instance);
    void TryGrantMonsterKillReward(MonsterBattleState* monster);
    void TrySpawnMonsterKillCoinLootFx(MonsterBattleState* monster, int coinAmount);

    // Monster basic attack targeting (MonsterDefaultAttack).
    Catalogs::Monster::MonsterDefaultBehaviorDefinition ResolveDefaultAttackBehavior(const MonsterBattleState* monster) const;
    MonsterDefaultAttackTarget SelectDefaultSingleTarget(MonsterBattleState* monster,
                                                         const Catalogs::Monster::MonsterDefaultBehaviorDefinition& behavior);
    HeroBattleState* SelectBossFocusHeroTarget();
    HeroBattleState* SelectTauntingHeroTarget();
    MonsterDefaultAttackTarget SelectLowestHpDefaultAttackTarget();
    MonsterDefaultAttackTarget PickRandomLivingDefaultAttackTarget();
    MonsterDefaultAttackTarget TryResolveLastStrikeCompanionTarget(const MonsterBattleState* monster);
    HeroBattleState* TryResolveLastStrikeHeroTarget(const MonsterBattleState* monster);
    static void RememberLastStrikeDefaultAttackTarget(MonsterBattleState* monster, const MonsterDefaultAttackTarget& target);

    // Lookups.
    HeroBattleState* FindHeroBattleState(const Hero::RuntimeHero* runtime);
    HeroBattleState* FindHeroBattleStateByRuntime(const Hero::RuntimeHero* runtime) { return FindHeroBattleState(runtime); }
    MonsterBattleState* FindMonsterBattleStateByRuntime(const Monster::RuntimeMonster* runtime);
    const std::vector<HeroBattleState*>& Heroes() const { return _heroes; }
    const std::vector<MonsterBattleState*>& Monsters() const { return _monsters; }
    bool IsBattleFinished() const { return _battleFinished; }
    bool IsBattleActive() const { return _battleActive; }
    bool IsLoopRoutineRunning() const { return _routineRunning; }
    bool IsActionPlaying() const { return _action.Kind != ActionKind::None; }
    int BattleWaveIndex1Based() const { return _battleWaveIndex1Based; }
    bool IsBossBattle() const { return _isBossBattle; }
    RuntimeBattleContext* BattleContext() const { return _battleContext.get(); }

    engine::Event<BattleEndReason> OnBattleFinished;
    engine::Event<> OnMonsterBattleRosterChanged;

    // Extension points of later battle features; the defaults keep a battle of basic attacks.
    // (Skills) The hero skill slot to cast when the hero's attack is ready; 0 = basic attack.
    int ResolveSkillSlotForHeroAction(HeroBattleState* hero);
    // (MonsterSkills) The monster skill slot to cast; 0 = none. HasReadyMonsterSkill: a skill waits.
    int TrySelectAutoMonsterSkillSlot(MonsterBattleState* monster);
    bool HasReadyMonsterSkill(const MonsterBattleState* monster) const;
    // (AbilitySoulEffects) Factor on a hero's basic attack against a target; hooks after a hit or kill.
    float GetHeroBasicAttackDamageMultiplier(HeroBattleState* attacker, MonsterBattleState* target);
    void ApplyAbilitySoulOnMonsterDamaged(HeroBattleState* attacker, MonsterBattleState* target, float damage);
    void ApplyAbilitySoulOnMonsterKilled(MonsterBattleState* target, float damage);
    void TryApplyAbilitySoulInvincibleShieldBelowThreshold(HeroBattleState* target, float healthBefore);
    bool TryApplyAbilitySoulRevive(HeroBattleState* target);
    void TryApplyAbilitySoulReflectDamage(HeroBattleState* target, MonsterBattleState* attacker, float amount);
    float GetAbilitySoulLifestealRatioOnHit(HeroBattleState* hero);
    float GetAbilitySoulHealMaxHpRatioOnBasicAttack(HeroBattleState* hero);
    void InitializeAbilitySoulWaveEffects();
    // (AbilitySoulEffects) The combat hooks at each combat moment, in order: the battle's class
    // and soul hooks, then the run's registered hooks (the items'); a hook that ends the battle's
    // routine stops the walk.
    template <class Fn>
    void ForEachCombatHook(Fn&& fn);
    void NotifyCombatBattleStart();
    float ResolveHeroOutgoingDamageMultiplier(Hero::RuntimeHero* attacker, Monster::RuntimeMonster* target);
    float ResolveHeroSkillDamageScale(Hero::RuntimeHero* caster);
    void NotifyMonsterDamaged(HeroBattleState* attacker, MonsterBattleState* target, float damage, Core::BattleHitKind kind);
    void NotifyMonsterKilled(MonsterBattleState* target, float damage);
    float ResolveHeroKillCoinBonusPercentPoints(Hero::RuntimeHero* hero);
    void NotifySkillDamageDealt(HeroBattleState* caster, float totalDamage);
    void NotifySkillCast(HeroBattleState* caster, int skillSlotIndex1To3, float totalDamage);
    void NotifyHeroDamaged(HeroBattleState* target, float healthBefore);
    bool NotifyHeroDefeated(HeroBattleState* target);
    void NotifyHeroHitByMonster(HeroBattleState* target, MonsterBattleState* attacker, float damageTaken);
    // (MonsterSkills) Reflection of damage dealt by the attributed hero.
    void TryApplyMonsterSkillReflectDamage(HeroBattleState* hero, MonsterBattleState* target, float damage);
    // (HeroAllyCompanion) Summons: the readiness of one, its attack, ticks, flush and the split.
    HeroAllyCompanionBattleState* FindReadyHeroAllyCompanion();
    void TickHeroAllyCompanionCooldowns(float deltaTime);
    void FlushHeroAllyCompanionStatusStates();
    void DismissAllSummonedAllies();
    void TrySpawnSummonOnPartyBasicAttack(HeroBattleState* attacker);
    void TrySpawnSplitOnDeath(MonsterBattleState* monster);
    float ApplyMonsterDamageToHeroAllyCompanion(HeroAllyCompanionBattleState* companion, float damage);
    void RefreshHeroAllyCompanionViews();

    // --- Hero skills (Skills) ---
    using SkillCastResult = Hero::Skill::BattleSkillResolver::SkillCastResult;
    bool IsHeroSkillBlocked(const HeroBattleState* hero) const;
    int TrySelectAutoSkillSlot(HeroBattleState* hero);
    Hero::Skill::HeroSkillLoadout* GetHeroSkillLoadout(const HeroBattleState* hero);
    // One cast, resolved in this call. False when a basic attack has to run in its place.
    bool ExecuteHeroSkillRoutine(HeroBattleState* caster, int slot, MonsterBattleState* explicitMonsterTarget,
                                 HeroBattleState* explicitAllyTarget);
    HeroBattleState* SelectHeroAllyTarget(HeroBattleState* caster);
    static bool RequiresLivingEnemyTarget(Catalogs::Hero::Skill::HeroSkillTarget target);
    Hero::Skill::HeroSkillCastContext& BuildSkillCastContext(HeroBattleState* caster, MonsterBattleState* primaryEnemy,
                                                             HeroBattleState* primaryAlly);
    float ApplyHeroSkillDamageToRuntimeMonster(Monster::RuntimeMonster* monster, float finalDamage);
    void TryApplyHeroClassCurseOnSkillHit(HeroBattleState* attacker, MonsterBattleState* target, float damageDealt);
    void ApplySkillCastBattleFeedback(HeroBattleState* caster, const SkillCastResult& result, const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    static bool ShouldTryCurseExecuteAfterSkillCast(const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    void ApplyCurseExecuteForAllLivingMonsters(const Catalogs::Hero::Skill::HeroSkillEffectDefinition& executeSkillEffect);
    static int ResolveCurseExecuteStackThreshold(const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect);
    static float ResolveCurseExecuteBossHpRatio(const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect);
    void ApplyHeroSkillReviveDeadAllyFeedback(int revivedPartySlotIndex, const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    void TryApplyHeroHealOnSkillCast(HeroBattleState* hero);
    void PlaySkillVfxForCast(const Hero::Skill::HeroSkillRuntimeDefinition& skill, HeroBattleState* caster, MonsterBattleState* primaryEnemy,
                             HeroBattleState* primaryAlly);
    void PlaySkillVfxOnMonster(const Hero::Skill::HeroSkillRuntimeDefinition& skill, MonsterBattleState* monster);
    void PlaySkillVfxOnHero(const Hero::Skill::HeroSkillRuntimeDefinition& skill, HeroBattleState* hero);
    void PlaySkillVfxOnAllLivingMonsters(const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    void PlaySkillVfxOnAllLivingHeroes(const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    void PlaySkillVfxOnAdjacentMonsters(const Hero::Skill::HeroSkillRuntimeDefinition& skill, MonsterBattleState* primaryEnemy);
    void PlaySkillVfxOnRandomEnemies(const Hero::Skill::HeroSkillRuntimeDefinition& skill, int count);
    void PlaySkillVfxForSpecialTarget(const Hero::Skill::HeroSkillRuntimeDefinition& skill, HeroBattleState* caster,
                                      HeroBattleState* primaryAlly);
    // A sacrifice that takes all of the caster's health: fatal hooks, revive, death and outcome.
    void ApplyHeroSelfSacrificeFatalDamage(Hero::RuntimeHero* hero, float amount);
    // The permanent maximum-health raises of this battle, per party slot, kept across board
    // refreshes (factor 1 = none).
    void RecordBattleMaxHpPercentBonus(Hero::RuntimeHero* hero, float percentPoints);
    std::array<float, MaxHeroes> CaptureHeroHealthBeforeBoardRefresh() const;
    void ReapplyBattleMaxHpRaises(const std::array<float, MaxHeroes>& healthBefore);

    // --- Monster skills (MonsterSkills) ---
    Monster::Skill::MonsterSkillLoadout* GetMonsterSkillLoadout(MonsterBattleState* monster);
    // The skills (skill pattern) or default behaviour and the meta of a monster joining the battle.
    void PrepareMonsterCombatSetup(MonsterBattleState& state);
    void TickMonsterSkillCooldowns(MonsterBattleState* monster, float deltaTime);
    // One cast. True when a board skill's presentation now holds the action (it completes in
    // CompleteMonsterSoulBoardSkill); any other cast completes in this call.
    bool ExecuteMonsterSkillRoutine(MonsterBattleState* attacker, int skillSlotIndex1To2);
    Monster::Skill::MonsterSkillCastContext& BuildMonsterSkillCastContext(MonsterBattleState* attacker);
    HeroBattleState* ResolveMonsterSkillPrimaryHero(const Monster::Skill::MonsterSkillRuntimeDefinition& skill);
    void ApplyMonsterAttackStackPercentPoints(Monster::RuntimeMonster* monster, float stepPercentPoints, float maxPercentPoints);
    void PlayMonsterSkillVfxForCast(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, MonsterBattleState* caster,
                                    HeroBattleState* primaryHeroTarget);
    void PlayMonsterSkillVfxOnAllLivingHeroes(const Monster::Skill::MonsterSkillRuntimeDefinition& skill);
    void PlayMonsterSkillVfxOnHero(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, HeroBattleState* hero);
    void PlayMonsterSkillVfxOnMonster(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, MonsterBattleState* monster);
    // Board skills: plan, presentation, then the board change.
    bool TryExecuteMonsterSoulBoardSkillWithPresentationRoutine(MonsterBattleState* attacker, int skillSlotIndex1To2,
                                                                const Monster::Skill::MonsterSkillRuntimeDefinition& skill,
                                                                Monster::Skill::MonsterSkillCastContext& context, Hero::RuntimeHero* primaryHero);
    void CompleteMonsterSoulBoardSkill();
    void RegisterChainTransferModifier(std::shared_ptr<MonsterChainTransferRateModifier> modifier);
    bool TryResolveSocketWorldPositionForPresentation(int socketIndex, engine::Vector3& worldPosition) const;
    const Monster::Skill::MonsterSoulBoardSkillPlan& MonsterSoulBoardSkillPlanState() const { return _monsterSoulBoardSkillPlan; }
    const std::vector<std::shared_ptr<MonsterChainTransferRateModifier>>& ChainTransferModifiers() const { return _chainTransferModifiers; }

    // --- Class and ability-soul effects (AbilitySoulEffects) ---
    void ApplyForesightMarkedTargetAtWaveStart();
    void SetDamageAttributionHero(HeroBattleState* attacker) { _damageAttributionHero = attacker; }
    void ClearDamageAttributionHero() { _damageAttributionHero = nullptr; }
    void ApplySplashDamageOnKill(MonsterBattleState* killed, float killingDamage, float splashRatio);
    void ApplyAbilitySoulAfterSkillCast(HeroBattleState* caster, float totalDamageDealt, int skillSlotIndex1To3);
    const BattleAbilitySoulWaveState& AbilitySoulWaveState() const { return _abilitySoulWaveState; }

    // --- Summoned companions (HeroAllyCompanion) ---
    void RegisterHeroAllyCompanion(BattleUnitInstance* instance);
    void ExecuteHeroAllyCompanionAttack(HeroAllyCompanionBattleState* companion);
    Hero::Skill::HeroSkillStatusCombatFlags GetHeroAllyCompanionCombatFlags(const HeroAllyCompanionBattleState* companion) const;
    bool IsHeroAllyCompanionActionBlocked(const HeroAllyCompanionBattleState* companion) const;
    float GetHeroAllyCompanionActionCooldownTickScale(const HeroAllyCompanionBattleState* companion) const;
    static float ResolveHeroAllyCompanionAttackCooldownChargeProgress01(const HeroAllyCompanionBattleState* companion);
    void UpdateHeroAllyCompanionCooldownUi(HeroAllyCompanionBattleState* companion, float progress);
    void ResetHeroAllyCompanionCooldown(HeroAllyCompanionBattleState* companion);
    void CaptureHeroAllyCompanionStatusBaselines();
    int CountAliveSummonedAllies();
    void PurgeDefeatedHeroAllyCompanions();
    void DefeatHeroAllyCompanionAt(int index);
    void DismissHeroAllyCompanionAt(int index);
    void ReturnHeroAllyCompanionInstance(BattleUnitInstance* instance);
    bool TryGetPartySummonOnBasicAttackConfig(int& spawnPerHit, int& maxAlive);
    void ApplyPostSkillCompanionEffects(HeroBattleState* caster, const Hero::Skill::HeroSkillRuntimeDefinition& skill);
    void TrySpawnSummonFromClassLinkOnSkillUse(HeroBattleState* caster);
    void NotifyHeroSummonerSkillUsed(Hero::RuntimeHero* caster);
    int ResolveHero08MaxAliveSummons();
    void TrySpawnHero08Summons(HeroBattleState* origin, int spawnCount, int maxAliveCount);
    void RegisterCompanionMonster(BattleUnitInstance* instance);
    const std::vector<HeroAllyCompanionBattleState*>& HeroAllyCompanions() const { return _heroAllyCompanions; }

private:
    enum class ActionKind : int { None = 0, HeroAttack = 1, MonsterAction = 2, CompanionAttack = 3 };

    // A linear walk that resumes frame by frame.
    struct WalkState {
        BattleUnitInstance* Unit = nullptr;
        engine::Vector3 From;
        engine::Vector3 To;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        bool Started = false;
    };

    struct ActionState {
        ActionKind Kind = ActionKind::None;
        uint32_t Generation = 0;
        bool Wrapped = false;  // counted in the action-presentation depth
        int Phase = 0;
        WalkState Walk;
        float WaitElapsed = 0.0f;
        int ProjectileIndex = -1;
        int ProjectileId = 0;
        // Hero basic attack.
        HeroBattleState* Hero = nullptr;
        bool SkillChoiceDone = false;
        HeroAllyCompanionBattleState* Companion = nullptr;  // a summon's attack
        MonsterBattleState* HeroTarget = nullptr;
        float Damage = 0.0f;
        bool IsCritical = false;
        // Monster action.
        MonsterBattleState* Monster = nullptr;
        bool AttackReadyAtStart = false;
        Catalogs::Monster::MonsterDefaultBehaviorDefinition Behavior;
        float DamageScale = 1.0f;
        int StrikeCount = 1;
        int StrikeIndex = 0;
        MonsterDefaultAttackTarget InitialTarget;
        MonsterDefaultAttackTarget StrikeTarget;
        engine::Vector3 AimPoint;
        // A board skill's presentation hold.
        int BoardSkillSlot = 0;
        Hero::RuntimeHero* BoardSkillPrimaryHero = nullptr;
        float BoardSkillHoldRemaining = 0.0f;
    };

    struct BattleProjectile {
        int Id = 0;
        bool Flying = false;
        BattleProjectileSide Side = BattleProjectileSide::Hero;
        engine::Vector3 Position;
        engine::Vector3 Target;
        float RemainingLifetime = 0.0f;
        HeroBattleState* HeroAttacker = nullptr;
        bool FromHeroAllyCompanion = false;  // a summon's shot: lands as a plain hit
        MonsterBattleState* MonsterTarget = nullptr;
        float Damage = 0.0f;
        bool IsCritical = false;
        MonsterBattleState* MonsterAttacker = nullptr;
        MonsterDefaultAttackTarget HeroTarget;
        float DamageScale = 1.0f;
        Catalogs::Monster::MonsterDefaultBehaviorDefinition Behavior;
    };

    // Loop core.
    void CollectHeroStates();
    void CollectMonsterStates();
    void CaptureBattleOutcomeContext();
    void StopRoutine();
    void StepFixed(float deltaTime);
    void RunRoutineFrame(float deltaTime);
    void RunLoopStep(float deltaTime);
    void PurgeDefeatedMonsters();
    void StartHeroAction(HeroBattleState* hero, bool wrapped);
    void StartMonsterAction(MonsterBattleState* monster);
    bool AdvanceAction(float deltaTime);  // true when the action is over
    void EndAction();
    // The action that started with this generation still runs: no stop, no new battle, no new
    // action replaced it while a call was on the stack.
    bool IsCurrentAction(uint32_t generation) const {
        return _action.Kind != ActionKind::None && _action.Generation == generation && generation == _routineGeneration;
    }
    bool ShouldAbortAction(uint32_t generation, const BattleUnitInstance* actor) const {
        return !IsCurrentAction(generation) || ShouldAbortActionPresentation(actor);
    }
    std::unique_ptr<engine::Random> CreateBattleRandom();
    void ReleaseRetiredObjects();
    IBattlePresentationObserver& Observer() const { return *_observer; }
    SoulBoard::SoulBoardRuntime* Board() const { return _soulBoardRuntime.get(); }
    Core::InRunState* ResolveRunState() const;

    // Hero skills and summons (Skills, HeroAllyCompanion).
    const ISkillCooldownBarSource* PrepareHeroSkillLoadout(int partyIndex, Hero::RuntimeHero* runtime);
    void TickHeroSkillCooldowns(HeroBattleState* hero, float deltaTime);
    void StartHeroAllyCompanionAction(HeroAllyCompanionBattleState* companion);
    bool AdvanceHeroAllyCompanionAttack(float deltaTime);
    // Hero basic attack (HeroBasicAttack).
    bool AdvanceHeroAttack(float deltaTime);
    void FinishHeroAttack(uint32_t generation);
    // Monster action and basic attack (MonsterActions, MonsterDefaultAttack).
    bool AdvanceMonsterAction(float deltaTime);
    // Both return true when the action is over.
    bool BeginMonsterDefaultAttack();
    bool AdvanceMonsterStrikes(float deltaTime);
    void RunMonsterHitAction(MonsterBattleState* attacker, const MonsterDefaultAttackTarget& target, float damageScale,
                             const Catalogs::Monster::MonsterDefaultBehaviorDefinition& behavior);

    // Walks and waits; each returns true when it is over.
    static void BeginWalk(WalkState& walk, BattleUnitInstance* unit, engine::Vector3 from, engine::Vector3 to, float duration);
    bool AdvanceWalk(WalkState& walk, float deltaTime);
    bool AdvanceWaitForDamageApplication(float deltaTime);

    // Projectiles (Projectiles).
    int TryLaunchHeroProjectile(HeroBattleState* attacker, MonsterBattleState* target, float damage, bool isCritical,
                                const std::string& templatePath);
    int TryLaunchHeroAllyCompanionProjectile(HeroAllyCompanionBattleState* attacker, MonsterBattleState* target, float damage);
    // The shared launch of a hero's or a hero-side summon's shot (a summon has no hero attacker).
    int LaunchHeroSideProjectile(const engine::Vector3& from, MonsterBattleState* target, float damage,
                                 const std::string& templatePath, HeroBattleState* heroAttacker, bool isCritical);
    int TryLaunchMonsterProjectile(MonsterBattleState* attacker, const MonsterDefaultAttackTarget& target, float damageScale,
                                   const Catalogs::Monster::MonsterDefaultBehaviorDefinition& behavior, const std::string& templatePath);
    int AcquireProjectile();
    void TickProjectiles(float deltaTime);
    void CompleteProjectileFlight(BattleProjectile& projectile);
    bool IsProjectileHitApplied(int index, int id) const;
    void DropAllProjectiles();

    void TickDieAnimations(float deltaTime);
    static float StatusTickScaleOf(const void* context, Hero::Skill::HeroSkillStatusUnitKey key);

    static inline engine::Ref<InGameBattleLoopController> s_instance;

    BattleFieldLayout _layout;
    IBattlePresentationObserver* _observer;
    IBattleRunContext* _runContext;
    RandomFactory _randomFactory = nullptr;
    void* _randomFactoryContext = nullptr;
    bool _stepFromUpdate = true;

    HeroBattleState* _damageAttributionHero = nullptr;
    std::vector<HeroBattleState*> _heroes;
    std::vector<MonsterBattleState*> _monsters;
    std::array<HeroBattleState, MaxHeroes> _heroPool{};
    std::array<MonsterBattleState, MaxMonsters> _monsterPool{};
    std::vector<BattleUnitInstance*> _registeredUnitViews;
    std::vector<BattleUnitInstance*> _unitViewScratch;
    std::array<HeroBattleState*, MaxHeroes> _heroScratch{};
    std::vector<MonsterBattleState*> _monsterScratch;  // more than MaxMonsters once monsters split
    std::vector<const Hero::RuntimeHero*> _partyRuntimeScratch;
    Hero::Skill::HeroSkillStatusEffectTracker _skillStatusTracker;
    Hero::Skill::HeroSkillStatusCombatStateTracker _statusCombatTracker;
    std::array<Hero::Skill::HeroSkillStatusInstance, 8> _statusStatFlushBuffer;
    std::vector<HeroAllyCompanionBattleState*> _heroAllyCompanions;
    std::vector<std::unique_ptr<HeroAllyCompanionBattleState>> _heroAllyCompanionPool;  // records, reused across battles
    std::vector<BattleUnitInstance*> _companionSpawnScratch;
    std::vector<BattleUnitInstance*> _dyingCompanionViews;  // defeated summons whose die animation still plays
    std::vector<MonsterBattleState*> _splashScratch;
    std::vector<std::unique_ptr<MonsterBattleState>> _companionMonsterPool;
    size_t _companionMonsterPoolUsed = 0;

    std::array<Hero::Skill::HeroSkillLoadout, MaxHeroes> _heroSkillLoadouts;
    Hero::Skill::HeroSkillCastContext _skillCastContext;
    std::vector<Monster::RuntimeMonster*> _castAliveEnemies;
    std::vector<Hero::RuntimeHero*> _castAliveAllies;
    std::vector<Hero::RuntimeHero*> _castPartyHeroes;
    std::vector<Hero::Skill::HeroSkillLoadout*> _castAllyLoadouts;
    std::array<float, MaxHeroes> _battleMaxHpRaiseFactors{1.0f, 1.0f, 1.0f};
    BattleAbilitySoulWaveState _abilitySoulWaveState;
    std::shared_ptr<SpecialEffectBattleHooks> _specialEffectHooks;
    std::vector<std::shared_ptr<MonsterChainTransferRateModifier>> _chainTransferModifiers;
    std::vector<Hero::RuntimeHero*> _monsterCastLivingHeroes;
    Monster::Skill::MonsterSkillCastContext _monsterSkillCastContext;
    bool _monsterSkillCastContextReady = false;
    MonsterBattleState* _monsterCastAttacker = nullptr;
    uint32_t _monsterCastGeneration = 0;
    Monster::Skill::MonsterSoulBoardSkillPlan _monsterSoulBoardSkillPlan;

    int _actionPresentationDepth = 0;
    std::optional<BattleEndReason> _pendingBattleFinishReason;
    bool _routineRunning = false;
    uint32_t _routineGeneration = 0;
    ActionState _action;
    std::array<BattleProjectile, MaxProjectiles> _projectiles{};
    int _nextProjectileId = 1;

    // The board component may go before the battle is stopped: held weakly.
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    IBattleUnitSource* _unitSpawnManager = nullptr;
    std::unique_ptr<RuntimeBattleContext> _battleContext;
    std::unique_ptr<engine::Random> _random;
    // Kept until no call is on the stack: a stop inside a callback only retires them.
    std::unique_ptr<RuntimeBattleContext> _retiredBattleContext;
    std::unique_ptr<engine::Random> _retiredRandom;
    int _dispatchDepth = 0;

    // Scaled time not yet stepped; a frame's time is a float product of the real step and the
    // speed, so a step counts as held when the carry is short of it by rounding only.
    double _stepCarrySeconds = 0.0;
    static constexpr double FixedStepTolerance = 1e-4;

    bool _battleActive = false;  // from BeginBattle to StopBattle
    bool _battleFinished = false;
    int _battleWaveIndex1Based = 1;
    bool _isBossBattle = false;

    friend class DispatchScope;
    friend class SpecialEffectBattleHooks;
};

}  // namespace Game::InGame::Battle
