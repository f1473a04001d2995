/*
 * Adapts the combat hooks to the battle loop's own class and soul effects. Each hook casts the
 * unit views it needs to run-time types, looks up their battle states where the effect needs them,
 * and calls the loop or the effect resolver. Results go back through reference parameters: damage
 * and skill scale are multiplied, coin points are added, and the revive flag is set. The hooks
 * keep no state besides the loop reference. Where one hook applies several effects, it checks the
 * loop's generation in between, since the first may end the battle.
 */
#include "game/battle/host/SpecialEffectBattleHooks.h"

#include "engine/core/StringUtil.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/special/AbilitySoulSpecialEffectCombatResolver.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulRuntimeCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Special::SpecialEffectKind;

namespace {

// The loop hands its own run-time units to the hooks.
Hero::RuntimeHero* HookHeroOf(Core::IRuntimeHeroView* view) { return static_cast<Hero::RuntimeHero*>(view); }
// The cast has no run-time check, so a view of another class would be undefined behaviour. A null
// view stays null.
Monster::RuntimeMonster* HookMonsterOf(Core::IRuntimeMonsterView* view) { return static_cast<Monster::RuntimeMonster*>(view); }

// IsSpecialEffectRead answers from this table, so a kind that gains or loses its hook must be
// added or removed here too.
constexpr SpecialEffectKind kSpecialEffectHookKinds[] = {
    SpecialEffectKind::ForesightMarkedTarget,                 // battle start, outgoing damage
    SpecialEffectKind::AttackBoostBelowHealthThreshold,       // outgoing damage
    SpecialEffectKind::MagicDamageBoost,                      // outgoing damage
    SpecialEffectKind::RandomSkillScale,                      // skill damage scale
    SpecialEffectKind::BleedOnHit,                            // monster damaged
    SpecialEffectKind::CurseOnSkillHit,                       // monster damaged by a skill
    SpecialEffectKind::LifestealOnHit,                        // monster damaged by a basic attack, skill damage dealt
    SpecialEffectKind::HealOnBasicAttack,                     // monster damaged by a basic attack
    SpecialEffectKind::SplashDamageOnKill,                    // monster killed
    SpecialEffectKind::BonusCoinOnKill,                       // kill coin bonus
    SpecialEffectKind::NoCooldownProc,                        // skill cast
    SpecialEffectKind::ResetAlliedCooldownsOncePerBattle,     // skill cast
    SpecialEffectKind::ExtraChainDamageOnSkillUse,            // skill cast
    SpecialEffectKind::HealOnSkillCast,                       // skill cast
    SpecialEffectKind::InvincibleShieldBelowHealthThreshold,  // hero damaged
    SpecialEffectKind::ReviveOnce,                            // hero defeated
    SpecialEffectKind::ReflectDamage,                         // hero hit by a monster
};

}  // namespace

std::span<const SpecialEffectKind> SpecialEffectBattleHooks::ConsumedKinds() { return kSpecialEffectHookKinds; }

bool SpecialEffectBattleHooks::IsSpecialEffectRead(SpecialEffectKind kind, std::string_view sourceStringId) {
    for (const SpecialEffectKind consumed : kSpecialEffectHookKinds) {
        if (consumed == kind) return true;
    }
    // Not in the table, because no hook here acts on it.
    if (kind == SpecialEffectKind::SummonOnSkillUse) return true;
    // The transfer boost counts for one source only: the same kind under another id gives false.
    // The id is trimmed before it is compared.
    return kind == SpecialEffectKind::TransferRateBoost &&
           engine::StringUtil::Trim(sourceStringId) == Catalogs::AbilitySoul::AbilitySoulRuntimeCatalog::AmplifySoulStringId;
}

void SpecialEffectBattleHooks::OnBattleStart(Core::IRuntimeBattleContext* /*context*/) { _loop.InitializeAbilitySoulWaveEffects(); }

void SpecialEffectBattleHooks::OnHeroOutgoingDamage(Core::IRuntimeHeroView* attacker, Core::IRuntimeMonsterView* target, float& multiplier,
                                                    Core::IRuntimeBattleContext* /*context*/) {
    // Multiplied into the value so that boosts already in it are kept: 1.2 coming in and 1.5 from
    // here give 1.8.
    multiplier *= AbilitySoulSpecialEffectCombatResolver::GetOutgoingDamageMultiplier(HookHeroOf(attacker), HookMonsterOf(target),
                                                     _loop.AbilitySoulWaveState().ForesightMarkedMonsterBattleSlot);
}

void SpecialEffectBattleHooks::OnHeroSkillDamageScale(Core::IRuntimeHeroView* caster, float& scale, Core::IRuntimeBattleContext* /*context*/) {
    // The roll uses the loop's own random generator, so each call can shift the numbers that later
    // rolls in the battle get.
    scale *= AbilitySoulSpecialEffectCombatResolver::RollSkillScaleMultiplier(HookHeroOf(caster), _loop._random.get());
}

// Soul effects run first for both kinds of hit. A skill hit then goes on to the class curse, any
// other hit to lifesteal and the basic attack heal.
void SpecialEffectBattleHooks::OnMonsterDamaged(Core::IRuntimeHeroView* attacker, Core::IRuntimeMonsterView* target, float damage,
                                                Core::BattleHitKind kind, Core::IRuntimeBattleContext* /*context*/) {
    using HeroState = InGameBattleLoopController::HeroBattleState;
    using MonsterState = InGameBattleLoopController::MonsterBattleState;
    HeroState* hero = _loop.FindHeroBattleState(HookHeroOf(attacker));
    MonsterState* monster = _loop.FindMonsterBattleStateByRuntime(HookMonsterOf(target));
    // Saved before the first effect, whose damage may stop the battle or start another; hero and
    // monster must not be used for the old battle after that.
    const uint32_t generation = _loop._routineGeneration;
    _loop.ApplyAbilitySoulOnMonsterDamaged(hero, monster, damage);
    if (kind == Core::BattleHitKind::Skill) {
        if (generation != _loop._routineGeneration || !_loop._battleActive) return;
        _loop.TryApplyHeroClassCurseOnSkillHit(hero, monster, damage);
        // Lifesteal is left out here because OnSkillDamageDealt applies it to the skill's total;
        // doing both would heal twice for the same damage.
        return;
    }
    // This path compares the generation only, so the heals still run if the battle became inactive
    // within the same generation.
    if (generation != _loop._routineGeneration) return;
    _loop.TryApplyHeroLifesteal(hero, damage);
    _loop.TryApplyHeroHealOnBasicAttack(hero);
}

void SpecialEffectBattleHooks::OnKillCoinBonus(Core::IRuntimeHeroView* hero, float& bonusPercentPoints,
                                               Core::IRuntimeBattleContext* /*context*/) {
    // Percent points add up rather than multiply: 10 already there plus 15 from this hero make 25.
    bonusPercentPoints += Services::InGameRunCoinService::GetHeroBonusCoinPercentPoints(HookHeroOf(hero));
}

void SpecialEffectBattleHooks::OnMonsterKilled(Core::IRuntimeHeroView* /*killer*/, Core::IRuntimeMonsterView* target, float killingDamage,
                                               Core::IRuntimeBattleContext* /*context*/) {
    // The splash credits the loop's attribution hero, the killer the loop names.
    _loop.ApplyAbilitySoulOnMonsterKilled(_loop.FindMonsterBattleStateByRuntime(HookMonsterOf(target)), killingDamage);
}

void SpecialEffectBattleHooks::OnSkillDamageDealt(Core::IRuntimeHeroView* caster, float totalDamage, Core::IRuntimeBattleContext* /*context*/) {
    // Works on the total passed in, so a skill that hits several monsters heals through one call
    // instead of one per monster.
    _loop.TryApplyHeroLifesteal(_loop.FindHeroBattleState(HookHeroOf(caster)), totalDamage);
}

void SpecialEffectBattleHooks::OnSkillCast(Core::IRuntimeHeroView* caster, int skillSlotIndex1To3, float totalDamage,
                                           Core::IRuntimeBattleContext* /*context*/) {
    InGameBattleLoopController::HeroBattleState* hero = _loop.FindHeroBattleState(HookHeroOf(caster));
    const uint32_t generation = _loop._routineGeneration;
    // The after-cast effects come before the heal and may deal damage, hence the check before the
    // hero is used again.
    _loop.ApplyAbilitySoulAfterSkillCast(hero, totalDamage, skillSlotIndex1To3);
    if (generation != _loop._routineGeneration || !_loop._battleActive) return;
    _loop.TryApplyHeroHealOnSkillCast(hero);
}

void SpecialEffectBattleHooks::OnHeroDamaged(Core::IRuntimeHeroView* hero, float healthBefore, Core::IRuntimeBattleContext* /*context*/) {
    // The health from before the hit is passed along because the hero's current health no longer
    // shows it.
    _loop.TryApplyAbilitySoulInvincibleShieldBelowThreshold(_loop.FindHeroBattleState(HookHeroOf(hero)), healthBefore);
}

void SpecialEffectBattleHooks::OnHeroDefeated(Core::IRuntimeHeroView* hero, bool& revived, Core::IRuntimeBattleContext* /*context*/) {
    // If an earlier hook has already revived the hero, the loop is not asked, so its own revive is
    // not used up. A failed attempt leaves the flag false.
    if (!revived) revived = _loop.TryApplyAbilitySoulRevive(_loop.FindHeroBattleState(HookHeroOf(hero)));
}

void SpecialEffectBattleHooks::OnHeroHitByMonster(Core::IRuntimeHeroView* hero, Core::IRuntimeMonsterView* attacker, float damageTaken,
                                                  Core::IRuntimeBattleContext* /*context*/) {
    // Both units are looked up by their run-time objects, and the damage passed on is what the
    // hero took, as reported by the caller.
    InGameBattleLoopController::MonsterBattleState* monster = _loop.FindMonsterBattleStateByRuntime(HookMonsterOf(attacker));
    _loop.TryApplyAbilitySoulReflectDamage(_loop.FindHeroBattleState(HookHeroOf(hero)), monster, damageTaken);
}

}  // namespace Game::InGame::Battle
