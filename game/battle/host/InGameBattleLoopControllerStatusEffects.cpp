/*
 * Keeps unit stats in step with their status effects and turns some of those effects into timed
 * damage. A flush runs each unit with a slot through the stat resolver and stores the returned
 * combat flags under the unit's key in _statusCombatTracker, where the getters, the duration scale
 * and the damage ticks read them. TickRealtimeStatusEffects drives the real-time path: durations,
 * flush, hero damage, monster damage, panels. Damage can end the battle, so the steps compare
 * _routineGeneration with a saved copy before they go on.
 */
#include <algorithm>

#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/status/HeroSkillStatusStatResolver.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Hero::Skill::HeroSkillStatusCombatFlags;
using Hero::Skill::HeroSkillStatusStatResolver;
using Hero::Skill::HeroSkillStatusUnitKey;

// Makes the present final stats the baseline. Call it while the final stats hold no status change,
// or that change becomes part of the baseline. List entries must not be null; only their Runtime
// may be missing.
void InGameBattleLoopController::CaptureAllStatusCombatBaselines() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime) hero->Runtime->CaptureStatusCombatBaseline();
    }
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Runtime) monster->Runtime->CaptureStatusCombatBaseline();
    }
    for (HeroAllyCompanionBattleState* companion : _heroAllyCompanions) {
        if (companion->Runtime) companion->Runtime->CaptureStatusCombatBaseline();
    }
}

// A unit with a negative slot has no key and is skipped, so nothing is stored for it. The units
// share _statusStatFlushBuffer, so they have to be flushed one after the other.
void InGameBattleLoopController::FlushAllStatusCombatStates() {
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime || hero->Runtime->PartySlotIndex() < 0) continue;
        const auto key = HeroSkillStatusUnitKey::ForHero(hero->Runtime->PartySlotIndex());
        _statusCombatTracker.Set(key, HeroSkillStatusStatResolver::FlushHero(hero->Runtime, &_skillStatusTracker, key, _statusStatFlushBuffer));
    }
    for (MonsterBattleState* monster : _monsters) {
        if (!monster->Runtime || monster->Runtime->BattleSlotIndex() < 0) continue;
        const auto key = HeroSkillStatusUnitKey::ForMonster(monster->Runtime->BattleSlotIndex());
        _statusCombatTracker.Set(key, HeroSkillStatusStatResolver::FlushMonster(monster->Runtime, &_skillStatusTracker, key,
                                                                                _statusStatFlushBuffer, monster->AttackBonusPercentPoints));
    }
    // Purging waits until the loop over _monsters is done, because removing an entry inside it
    // would upset the iteration.
    PurgeDefeatedMonsters();
    FlushHeroAllyCompanionStatusStates();
}

// Heroes get their stored baseline back directly. Monsters go through the resolver again with
// _skillStatusTracker; the returned flags are dropped, so this method does not update
// _statusCombatTracker.
void InGameBattleLoopController::ReturnStatsToStatusBaselines() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Runtime && hero->Runtime->HasId()) hero->Runtime->ApplyStatusDerivedFinalStats(hero->Runtime->StatusBaselineStats());
    }
    for (MonsterBattleState* monster : _monsters) {
        if (!monster->Runtime || monster->Runtime->BattleSlotIndex() < 0) continue;
        const auto key = HeroSkillStatusUnitKey::ForMonster(monster->Runtime->BattleSlotIndex());
        HeroSkillStatusStatResolver::FlushMonster(monster->Runtime, &_skillStatusTracker, key, _statusStatFlushBuffer,
                                                  monster->AttackBonusPercentPoints);
    }
}

HeroSkillStatusCombatFlags InGameBattleLoopController::GetHeroCombatFlags(const HeroBattleState* hero) const {
    if (!hero || !hero->Runtime || hero->Runtime->PartySlotIndex() < 0) return HeroSkillStatusCombatFlags::Default();
    return _statusCombatTracker.Get(HeroSkillStatusUnitKey::ForHero(hero->Runtime->PartySlotIndex()));
}

HeroSkillStatusCombatFlags InGameBattleLoopController::GetMonsterCombatFlags(const MonsterBattleState* monster) const {
    if (!monster || !monster->Runtime || monster->Runtime->BattleSlotIndex() < 0) return HeroSkillStatusCombatFlags::Default();
    return _statusCombatTracker.Get(HeroSkillStatusUnitKey::ForMonster(monster->Runtime->BattleSlotIndex()));
}

// A scale of zero or less falls back to 1, so durations never get a standing or backward rate from
// here: 0.5 stays 0.5, 0 becomes 1.
float InGameBattleLoopController::ResolveStatusDurationTickScale(HeroSkillStatusUnitKey key) const {
    const float scale = _statusCombatTracker.Get(key).ActionCooldownTickScale;
    return scale > 0.0f ? scale : 1.0f;
}

// Static, so that it can be passed to TickDelta as a plain function pointer. The context must be
// the controller itself, since the cast is not checked.
float InGameBattleLoopController::StatusTickScaleOf(const void* context, HeroSkillStatusUnitKey key) {
    return static_cast<const InGameBattleLoopController*>(context)->ResolveStatusDurationTickScale(key);
}

void InGameBattleLoopController::TickRealtimeStatusEffects(float deltaTime) {
    if (deltaTime <= 0.0f || _battleFinished || !_battleActive) return;
    _skillStatusTracker.TickDelta(deltaTime, &StatusTickScaleOf, this);
    // Flushed after the durations have moved on, so that the damage below reads flags that match
    // the statuses still running.
    FlushAllStatusCombatStates();
    const uint32_t generation = _routineGeneration;
    TickRealtimeHeroFocusDotEffects(deltaTime);
    // Hero damage may have stopped the battle or started another; the rest of this tick must not
    // act on that.
    if (generation != _routineGeneration || !_battleActive) return;
    TickRealtimeMonsterDotEffects(deltaTime);
    if (generation != _routineGeneration || !_battleActive) return;
    RefreshAllUnitStatusEffectPanels();
}

void InGameBattleLoopController::TickRealtimeHeroFocusDotEffects(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    // Damage may end (and stop) the battle: walk a snapshot and stop when the battle changed.
    const size_t count = _heroes.size();
    // std::copy does not grow its target, so _heroScratch must already have room for every hero.
    std::copy(_heroes.begin(), _heroes.end(), _heroScratch.begin());
    const uint32_t generation = _routineGeneration;
    for (size_t i = 0; i < count; ++i) {
        HeroBattleState* hero = _heroScratch[i];
        const float perSecond = HeroSkillStatusStatResolver::GetFocusDotDamagePerSecond(GetHeroCombatFlags(hero));
        // The flags are read before this check because the getter itself returns defaults for a
        // missing Runtime.
        if (!hero->Runtime || !hero->Runtime->IsAlive() || perSecond <= 0.0f) {
            // Cleared, so that a later effect has to run a full second before its first hit.
            hero->FocusDotAccumulator = 0.0f;
            continue;
        }
        hero->FocusDotAccumulator += deltaTime;
        // One hit per full second, with the rest carried over: 0.7 stored plus a delta of 1.5
        // gives 2.2, so two hits and 0.2 left.
        while (hero->FocusDotAccumulator >= 1.0f) {
            hero->FocusDotAccumulator -= 1.0f;
            ApplyDamageToHero(hero, perSecond, nullptr);
            if (generation != _routineGeneration || !_battleActive) return;
            if (TryResolveOutcome()) return;
            if (!hero->Runtime->IsAlive()) {
                hero->FocusDotAccumulator = 0.0f;
                break;
            }
        }
    }
}

void InGameBattleLoopController::TickRealtimeMonsterDotEffects(float deltaTime) {
    // With an interval of zero the subtraction below would never bring the accumulator under it,
    // and the loop would not end.
    if (_statusDotTickIntervalSeconds <= 0.0f) return;
    const float interval = _statusDotTickIntervalSeconds;
    // A monster killed by its tick leaves the list; the snapshot keeps the next one's visit.
    const size_t count = _monsters.size();
    _monsterScratch.assign(_monsters.begin(), _monsters.end());
    const uint32_t generation = _routineGeneration;
    for (size_t i = 0; i < count; ++i) {
        MonsterBattleState* monster = _monsterScratch[i];
        if (!monster->Runtime || !monster->Runtime->IsAlive()) {
            monster->PoisonDotAccumulator = 0.0f;
            monster->CurseDotAccumulator = 0.0f;
            continue;
        }
        // The monster's cooldown scale also paces its damage ticks: at scale 0.5 a delta of 0.4
        // adds 0.2, so an interval of 1 takes two seconds.
        const float scale = GetMonsterActionCooldownTickScale(monster);
        const HeroSkillStatusCombatFlags flags = GetMonsterCombatFlags(monster);
        struct Dot {
            float amount;
            float* accumulator;
        };
        // Both amounts come from one copy of the flags, so the first effect's hits cannot change
        // the second's amount within this tick. The pointers let one loop advance the monster's
        // own accumulators.
        const Dot dots[2] = {{HeroSkillStatusStatResolver::GetPoisonDotDamage(flags), &monster->PoisonDotAccumulator},
                             {HeroSkillStatusStatResolver::GetCurseDotDamage(flags), &monster->CurseDotAccumulator}};
        bool decided = false;
        for (const Dot& dot : dots) {
            if (decided) break;
            if (dot.amount <= 0.0f) {
                *dot.accumulator = 0.0f;
                continue;
            }
            *dot.accumulator += scale * deltaTime;
            while (*dot.accumulator >= interval) {
                *dot.accumulator -= interval;
                ApplyDamageToMonster(monster, dot.amount, false, false);
                if (generation != _routineGeneration || !_battleActive) return;
                if (TryResolveOutcome()) {
                    decided = true;
                    break;
                }
            }
        }
    }
}

}  // namespace Game::InGame::Battle
