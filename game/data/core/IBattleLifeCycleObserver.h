#pragma once

namespace Game::Core {

class IRuntimeBattleContext;
class IRuntimeHeroView;
class IRuntimeMonsterView;

// What landed a hero's damage on a monster.
enum class BattleHitKind : int { BasicAttack = 0, Skill = 1 };

// A rule hook that reacts to battle events, called in registration order. Items, hero class
// abilities and ability souls all act through it: at each combat hook below the battle loop calls
// its own class and soul hooks first, then the run's registered hooks.
class IBattleLifeCycleObserver {
public:
    virtual ~IBattleLifeCycleObserver() = default;
    virtual void OnWaveStart(IRuntimeBattleContext* context) = 0;
    virtual void OnWaveEnd(IRuntimeBattleContext* context) = 0;
    // May change the damage the hero is about to take.
    virtual void OnHeroTakeDamage(IRuntimeHeroView* hero, float& damage, IRuntimeBattleContext* context) = 0;
    // May set or clear preventDeath.
    virtual void OnHeroFatalDamage(IRuntimeHeroView* hero, bool& preventDeath, IRuntimeBattleContext* context) = 0;

    // The combat hooks of the battle loop; each does nothing unless overridden. The context is
    // the wave's battle context (null outside a battle).
    // The battle of a wave begins: its heroes and monsters are gathered.
    virtual void OnBattleStart(IRuntimeBattleContext* /*context*/) {}
    // A hero's basic attack or skill hit on a monster is about to be dealt: may scale it.
    virtual void OnHeroOutgoingDamage(IRuntimeHeroView* /*attacker*/, IRuntimeMonsterView* /*target*/, float& /*multiplier*/,
                                      IRuntimeBattleContext* /*context*/) {}
    // A damaging skill's amount before the target's defence: may scale it (and draw for it).
    virtual void OnHeroSkillDamageScale(IRuntimeHeroView* /*caster*/, float& /*scale*/, IRuntimeBattleContext* /*context*/) {}
    // A hero's basic attack or skill hit landed on a monster (a skill hit only with damage above 0).
    virtual void OnMonsterDamaged(IRuntimeHeroView* /*attacker*/, IRuntimeMonsterView* /*target*/, float /*damage*/, BattleHitKind /*kind*/,
                                  IRuntimeBattleContext* /*context*/) {}
    // A killed monster's coins are counted: adds the hero's share of the extra coins, in percent
    // points (asked for every party hero in party order, also a fallen one).
    virtual void OnKillCoinBonus(IRuntimeHeroView* /*hero*/, float& /*bonusPercentPoints*/, IRuntimeBattleContext* /*context*/) {}
    // A monster fell to damage; killer is the hero whose attack or skill was being resolved (or
    // null).
    virtual void OnMonsterKilled(IRuntimeHeroView* /*killer*/, IRuntimeMonsterView* /*target*/, float /*killingDamage*/,
                                 IRuntimeBattleContext* /*context*/) {}
    // A hero's skill cast dealt its total damage, once its statuses settled.
    virtual void OnSkillDamageDealt(IRuntimeHeroView* /*caster*/, float /*totalDamage*/, IRuntimeBattleContext* /*context*/) {}
    // A hero finished a skill cast of a slot (1..3), after its companions' effects.
    virtual void OnSkillCast(IRuntimeHeroView* /*caster*/, int /*skillSlotIndex1To3*/, float /*totalDamage*/,
                             IRuntimeBattleContext* /*context*/) {}
    // A hit on a hero took its health from healthBefore to its current health.
    virtual void OnHeroDamaged(IRuntimeHeroView* /*hero*/, float /*healthBefore*/, IRuntimeBattleContext* /*context*/) {}
    // A hero fell to 0 health and no rule prevented it: may bring it back (revived).
    virtual void OnHeroDefeated(IRuntimeHeroView* /*hero*/, bool& /*revived*/, IRuntimeBattleContext* /*context*/) {}
    // A monster's hit took damageTaken above 0 from a hero.
    virtual void OnHeroHitByMonster(IRuntimeHeroView* /*hero*/, IRuntimeMonsterView* /*attacker*/, float /*damageTaken*/,
                                    IRuntimeBattleContext* /*context*/) {}
};

}  // namespace Game::Core
