/*
 * Turns the soul effects applied to a hero into the ratios, chances and multipliers used in
 * combat. Queries go through ForEachSoul, which narrows the shared walk to the soul source, and
 * differ mainly in how they combine entries: sums for stacking ratios and chances, the largest
 * value for one-shot effects, a running product for outgoing damage. Nothing is cached, so a
 * result reflects the hero's applied effects at the moment of the call. A null hero yields the
 * neutral result: 0, false, or a multiplier of 1.
 */
#include "game/battle/special/AbilitySoulSpecialEffectCombatResolver.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/special/SpecialEffectCombatResolver.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Resolver = AbilitySoulSpecialEffectCombatResolver;
using Type = Resolver::Type;
using Definition = Resolver::Definition;

namespace {

// Walks the matching souls with a lambda (the public visitor form wraps this).
template <class Visitor>
void ForEachSoul(const Hero::RuntimeHero* hero, Type type, Visitor&& visit) {
    SpecialEffectCombatResolver::ForEach(hero, type, SpecialEffectCombatResolver::Source::AbilitySoul, std::forward<Visitor>(visit));
}

// Largest P x m with the definition it came from (strictly larger replaces).
struct LargestPrimary {
    // Starting at 0 means an entry with a zero or negative product never wins, so Value stays 0
    // when nothing useful matched. On a tie the earlier entry in the hero's list keeps its
    // duration.
    float Value = 0.0f;
    int DurationSeconds = 0;
    void operator()(const Definition& d, float m) {
        const float v = d.PrimaryValue * m;
        if (v > Value) {
            Value = v;
            DurationSeconds = d.DurationSeconds;
        }
    }
};

}  // namespace

// Function-pointer form of the walk for callers that cannot pass a lambda; state is handed through
// untouched. A null visitor returns before any lookup.
void Resolver::AccumulateEffect(const Hero::RuntimeHero* hero, Type type, EffectVisitor visitor, void* state) {
    if (!visitor) return;
    ForEachSoul(hero, type, [&](const Definition& d, float m) { visitor(d, m, state); });
}

// Looks only in the soul catalog, whereas SpecialEffectCombatResolver::TryResolveDefinition tries
// the class catalog first.
bool Resolver::TryResolveAbilitySoulDefinition(const Hero::RuntimeHeroAppliedEffect& applied,
                                               Catalogs::AbilitySoul::AbilitySoulAbilityDefinition& definition) {
    if (applied.Channel != Core::EffectChannel::SpecialEffect) return false;
    if (engine::StringUtil::IsNullOrWhiteSpace(applied.SourceStringId)) return false;
    return Catalogs::AbilitySoul::AbilitySoulAbilityCatalog::TryGetDefinition(engine::StringUtil::Trim(applied.SourceStringId), definition);
}

bool Resolver::IsMagicHero(std::string_view heroStringId) { return SpecialEffectCombatResolver::IsMagicHero(heroStringId); }

float Resolver::SumPrimaryValue(const Hero::RuntimeHero* hero, Type type) {
    return SpecialEffectCombatResolver::SumPrimaryValue(hero, type, SpecialEffectCombatResolver::Source::AbilitySoul);
}

// These four are plain sums with no upper cap, unlike the proc chance and revive ratio below.
float Resolver::GetHealMaxHpRatioOnBasicAttack(const Hero::RuntimeHero* hero) { return SumPrimaryValue(hero, Type::HealOnBasicAttack); }
float Resolver::GetLifestealRatioOnHit(const Hero::RuntimeHero* hero) { return SumPrimaryValue(hero, Type::LifestealOnHit); }
float Resolver::GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero) { return SumPrimaryValue(hero, Type::BonusCoinOnKill); }
float Resolver::GetReflectDamageRatio(const Hero::RuntimeHero* hero) { return SumPrimaryValue(hero, Type::ReflectDamage); }

float Resolver::SumPartyBonusCoinPercentPoints(std::span<const Hero::RuntimeHero* const> party) {
    float sum = 0.0f;
    for (const Hero::RuntimeHero* hero : party) sum += GetBonusCoinPercentPoints(hero);
    return sum;
}

// Chances add up rather than roll separately: 0.3 with m 1 and 0.4 with m 2 sum to 1.1, which is
// cut to 1.
float Resolver::GetNoCooldownProcChance01(const Hero::RuntimeHero* hero) {
    float sum = 0.0f;
    ForEachSoul(hero, Type::NoCooldownProc, [&](const Definition& d, float m) {
        if (d.ProcChance01 > 0.0f) sum += d.ProcChance01 * m;
    });
    return std::min(sum, 1.0f);
}

// Revive souls do not stack: 0.3 and 0.5 give 0.5. The walker is passed as an lvalue and forwarded
// by reference, so the maximum lands in this local; a by-value visitor would leave it at 0.
float Resolver::GetReviveHpRatio01(const Hero::RuntimeHero* hero) {
    LargestPrimary largest;
    ForEachSoul(hero, Type::ReviveOnce, largest);
    return std::min(largest.Value, 1.0f);
}

// PrimaryValue is in percent points here, and matching entries multiply instead of adding: boosts
// of 20 and 10 with m 1 give 1.2 x 1.1 = 1.32.
float Resolver::GetOutgoingDamageMultiplier(const Hero::RuntimeHero* attacker, const Monster::RuntimeMonster* target,
                                           int foresightMarkedMonsterBattleSlot) {
    if (!attacker) return 1.0f;
    const float maxHp = attacker->FinalStats().MaxHp;
    // Without a positive max HP the hero counts as being at full health, which also avoids a
    // division by zero.
    const float hpRatio = maxHp > 0.0f ? attacker->CurrentHp() / maxHp : 1.0f;
    float multiplier = 1.0f;
    ForEachSoul(attacker, Type::AttackBoostBelowHealthThreshold, [&](const Definition& d, float m) {
        // A threshold of 0 or less falls back to half health. The comparison is inclusive, so 50
        // of 100 HP already triggers it.
        const float threshold = d.ThresholdRatio01 > 0.0f ? d.ThresholdRatio01 : 0.5f;
        if (d.PrimaryValue > 0.0f && hpRatio <= threshold) multiplier *= 1.0f + d.PrimaryValue * m / 100.0f;
    });
    ForEachSoul(attacker, Type::MagicDamageBoost, [&](const Definition& d, float m) {
        // The magic check applies even if the definition itself does not set RequiresMagicHero.
        if (d.PrimaryValue > 0.0f && IsMagicHero(attacker->HeroStringId())) multiplier *= 1.0f + d.PrimaryValue * m / 100.0f;
    });
    // A negative slot means no monster is marked, matching the -1 that BattleAbilitySoulWaveState
    // resets to.
    if (target && foresightMarkedMonsterBattleSlot >= 0 && target->BattleSlotIndex() == foresightMarkedMonsterBattleSlot) {
        ForEachSoul(attacker, Type::ForesightMarkedTarget, [&](const Definition& d, float m) {
            if (d.PrimaryValue > 0.0f) multiplier *= 1.0f + d.PrimaryValue * m / 100.0f;
        });
    }
    return multiplier;
}

// One draw decides between both outcomes, with the double band first and the half band right after
// it. With chances 0.2 and 0.3, a draw of 0.1 doubles, 0.4 halves and 0.7 leaves the scale at 1.
// If the chances total more than 1, the half band is the one squeezed: 0.8 and 0.5 leave it only
// 0.2.
float Resolver::RollSkillScaleMultiplier(const Hero::RuntimeHero* caster, engine::Random* random) {
    if (!caster) return 1.0f;
    float doubleChance = 0.0f;
    float halfChance = 0.0f;
    float doubleScale = 2.0f;
    float halfScale = 0.5f;
    ForEachSoul(caster, Type::RandomSkillScale, [&](const Definition& d, float m) {
        if (d.ProcChance01 > 0.0f) doubleChance += d.ProcChance01 * m;
        // For this effect ThresholdRatio01 holds the chance of the half outcome, not a health
        // threshold.
        if (d.ThresholdRatio01 > 0.0f) halfChance += d.ThresholdRatio01 * m;
        // Scales are not summed or multiplied by m; the last entry with a positive value replaces
        // earlier ones.
        if (d.PrimaryValue > 0.0f) doubleScale = d.PrimaryValue;
        if (d.SecondaryValue > 0.0f) halfScale = d.SecondaryValue;
    });
    if (doubleChance <= 0.0f && halfChance <= 0.0f) return 1.0f;
    // Without a generator the draw is 0, so the double scale is chosen whenever its chance is
    // above 0, otherwise the half scale.
    const double r = random ? random->NextDouble() : 0.0;
    if (r < doubleChance) return doubleScale;
    if (r < doubleChance + halfChance) return halfScale;
    return 1.0f;
}

// The output is written even on failure, where it is 0.
bool Resolver::TryGetSplashOnKillRatio(const Hero::RuntimeHero* killer, float& splashRatio) {
    LargestPrimary largest;
    ForEachSoul(killer, Type::SplashDamageOnKill, largest);
    splashRatio = largest.Value;
    return splashRatio > 0.0f;
}

bool Resolver::TryGetExtraChainDamageRatio(const Hero::RuntimeHero* caster, float& chainRatio) {
    LargestPrimary largest;
    ForEachSoul(caster, Type::ExtraChainDamageOnSkillUse, largest);
    chainRatio = largest.Value;
    return chainRatio > 0.0f;
}

bool Resolver::TryGetBleedOnHitConfig(const Hero::RuntimeHero* attacker, float& attackRatio, float& durationSeconds) {
    LargestPrimary largest;
    ForEachSoul(attacker, Type::BleedOnHit, largest);
    attackRatio = largest.Value;
    durationSeconds = largest.Value > 0.0f ? static_cast<float>(largest.DurationSeconds > 0 ? largest.DurationSeconds : 3) : 0.0f;
    return attackRatio > 0.0f && durationSeconds > 0.0f;
}

// The highest threshold wins and brings its own duration, or 3 s if that is not positive. The
// transfer multiplier is ignored, so a weaker transfer changes neither value.
bool Resolver::TryGetInvincibleShieldBelowHealthConfig(const Hero::RuntimeHero* hero, float& thresholdRatio01, float& durationSeconds) {
    thresholdRatio01 = 0.0f;
    int duration = 0;
    ForEachSoul(hero, Type::InvincibleShieldBelowHealthThreshold, [&](const Definition& d, float) {
        if (d.ThresholdRatio01 > thresholdRatio01) {
            thresholdRatio01 = d.ThresholdRatio01;
            duration = d.DurationSeconds;
        }
    });
    durationSeconds = thresholdRatio01 > 0.0f ? static_cast<float>(duration > 0 ? duration : 3) : 0.0f;
    return thresholdRatio01 > 0.0f && durationSeconds > 0.0f;
}

// Converts percent points to a ratio and keeps the largest: 30 with m 1.5 gives 0.45. The clamp
// keeps a cut from exceeding the whole cooldown.
float Resolver::GetFirstSkillPartyAttackCooldownReductionRatio01(const Hero::RuntimeHero* caster) {
    float largest = 0.0f;
    ForEachSoul(caster, Type::ResetAlliedCooldownsOncePerBattle, [&](const Definition& d, float m) {
        if (d.PrimaryValue > 0.0f) largest = std::max(largest, d.PrimaryValue / 100.0f * m);
    });
    return std::clamp(largest, 0.0f, 1.0f);
}

// True means that some party member carries the effect, even if its value is 0 or less; the bonus
// is then 0. Bonuses are not summed across the party, and null members are skipped by the walk.
bool Resolver::TryGetPartyForesightConfig(std::span<const Hero::RuntimeHero* const> party, float& damageBonusPercentPoints) {
    damageBonusPercentPoints = 0.0f;
    bool found = false;
    for (const Hero::RuntimeHero* hero : party) {
        ForEachSoul(hero, Type::ForesightMarkedTarget, [&](const Definition& d, float m) {
            found = true;
            damageBonusPercentPoints = std::max(damageBonusPercentPoints, d.PrimaryValue * m);
        });
    }
    return found;
}

}  // namespace Game::InGame::Battle
