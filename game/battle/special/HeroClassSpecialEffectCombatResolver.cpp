/*
 * Combines the class specials applied to a hero into heal, lifesteal, coin, curse and summon
 * settings. The simple ratios go through SumSpecialEffectPrimaryValue, while curse and summon walk
 * the entries themselves because they need whole counts plus a second value. Both paths restrict
 * the shared walk to the class source, so soul effects of the same kind are left out and have to
 * be added elsewhere.
 */
#include "game/battle/special/HeroClassSpecialEffectCombatResolver.h"

#include <algorithm>
#include <utility>

#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "game/battle/special/SpecialEffectCombatResolver.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Hero::HeroClassAbilityDefinition;
using Catalogs::Special::SpecialEffectDefinition;
using Catalogs::Hero::HeroClassSpecialEffectType;

namespace {

// Calls visit(definition, m) for every class special of the given type that reached the hero.
template <class Visitor>
void ForEachClassSpecial(const Hero::RuntimeHero* hero, HeroClassSpecialEffectType type, Visitor&& visit) {
    // The source mask is what keeps ability souls out, since both sources share one walk and one
    // kind type.
    SpecialEffectCombatResolver::ForEach(hero, type, SpecialEffectCombatResolver::Source::ClassAbility, std::forward<Visitor>(visit));
}

}  // namespace

bool HeroClassSpecialEffectCombatResolver::TryResolveHeroClassAbility(const Hero::RuntimeHeroAppliedEffect& applied,
                                                                      HeroClassAbilityDefinition& definition) {
    if (applied.Channel != Core::EffectChannel::SpecialEffect) return false;
    if (engine::StringUtil::IsNullOrWhiteSpace(applied.SourceStringId)) return false;
    return Catalogs::Hero::HeroClassAbilityCatalog::TryGetDefinition(engine::StringUtil::Trim(applied.SourceStringId), definition);
}

float HeroClassSpecialEffectCombatResolver::SumSpecialEffectPrimaryValue(const Hero::RuntimeHero* hero, HeroClassSpecialEffectType type) {
    // The walk adds only positive values times a positive multiplier, so an empty match gives 0;
    // the max pins that lower bound here.
    return std::max(SpecialEffectCombatResolver::SumPrimaryValue(hero, type, SpecialEffectCombatResolver::Source::ClassAbility), 0.0f);
}

float HeroClassSpecialEffectCombatResolver::GetHealMaxHpRatioOnSkillCast(const Hero::RuntimeHero* hero) {
    return SumSpecialEffectPrimaryValue(hero, HeroClassSpecialEffectType::HealOnSkillCast);
}

float HeroClassSpecialEffectCombatResolver::GetLifestealRatioOnHit(const Hero::RuntimeHero* hero) {
    return SumSpecialEffectPrimaryValue(hero, HeroClassSpecialEffectType::LifestealOnHit);
}

float HeroClassSpecialEffectCombatResolver::GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero) {
    return SumSpecialEffectPrimaryValue(hero, HeroClassSpecialEffectType::BonusCoinOnKill);
}

// Rounds each entry before adding, so two entries of 1 with m 1.4 give 1 + 1 = 2 stacks, not
// round(2.8) = 3. Durations do not add up; the longest one counts.
bool HeroClassSpecialEffectCombatResolver::TryGetCurseOnSkillHitConfig(const Hero::RuntimeHero* hero, int& stacksPerHit,
                                                                      float& durationSeconds) {
    stacksPerHit = 0;
    durationSeconds = 0.0f;
    ForEachClassSpecial(hero, HeroClassSpecialEffectType::CurseOnSkillHit, [&](const SpecialEffectDefinition& d, float m) {
        if (!(d.PrimaryValue > 0.0f)) return;
        const int stacks = engine::Numeric::RoundToInt32(d.PrimaryValue * m);
        // An entry that rounds to 0, such as 0.3 with m 1, must leave here so that it cannot
        // lengthen a curse it adds no stacks to.
        if (stacks <= 0) return;
        // Saturating addition keeps a very large total from overflowing the int.
        stacksPerHit = engine::Numeric::SaturatingAdd(stacksPerHit, stacks);
        const float duration = d.DurationSeconds > 0 ? static_cast<float>(d.DurationSeconds) : static_cast<float>(DefaultCurseDurationSeconds);
        durationSeconds = std::max(durationSeconds, duration);
    });
    return stacksPerHit > 0 && durationSeconds > 0.0f;
}

// Spawn counts add up while the alive cap takes the largest: entries of 1 with cap 2 and 2 with
// cap 5, both at m 1, give 3 spawns and a cap of 5. On false maxAlive may already be non-zero, so
// callers must go by the return value.
bool HeroClassSpecialEffectCombatResolver::TryGetSummonOnSkillUseConfig(const Hero::RuntimeHero* hero, int& spawnCount, int& maxAlive) {
    spawnCount = 0;
    maxAlive = 0;
    ForEachClassSpecial(hero, HeroClassSpecialEffectType::SummonOnSkillUse, [&](const SpecialEffectDefinition& d, float m) {
        if (!(d.PrimaryValue > 0.0f)) return;
        const int count = engine::Numeric::RoundToInt32(d.PrimaryValue * m);
        if (count > 0) spawnCount = engine::Numeric::SaturatingAdd(spawnCount, count);
        // The cap is not scaled by m. Unlike the curse duration, it is taken even from an entry
        // whose own count rounds to 0.
        const int alive = d.SecondaryValue > 0.0f ? engine::Numeric::RoundToInt32(d.SecondaryValue) : 3;
        maxAlive = std::max(maxAlive, alive);
    });
    if (spawnCount <= 0) return false;
    // Reached when the positive secondary values round to 0, for example 0.4; without this the cap
    // would allow no summons.
    if (maxAlive <= 0) maxAlive = 3;
    return true;
}

}  // namespace Game::InGame::Battle
