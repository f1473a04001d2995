/*
 * Turns a unit's active statuses into final combat stats and a flags record. A flush takes the
 * baseline stats, copies the statuses from the tracker into the caller's buffer, resolves each one
 * to a definition and lets the hero or monster switch apply it, then writes the stats back and
 * returns the flags. The two sides have separate switches, so an effect kind may act on one side
 * and do nothing on the other. The Get methods at the end turn finished flags into damage numbers.
 * The state kept between calls is the cache of hero skill lookups.
 */
#include "game/battle/status/HeroSkillStatusStatResolver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/StringUtil.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Hero::Skill {

using K = Catalogs::Hero::Skill::HeroSkillEffectKind;

namespace {
// The hero skill catalog is fixed data, so what an id finds there is kept: statuses ask for it
// every frame.
bool TryGetHeroSkillDefinition(std::string_view id, HeroSkillEffectDefinition& definition) {
    // A miss is remembered as well as a hit, so an id the catalog lacks, such as a monster
    // skill's, is not searched for there every frame.
    struct Known {
        std::string id;
        bool found;
        HeroSkillEffectDefinition definition;
    };
    static constexpr size_t MaxKnown = 64;
    // Shared by all calls and not synchronised, so these lookups belong on one thread.
    static std::vector<Known> known;
    for (const Known& k : known) {
        if (k.id == id) {
            definition = k.definition;
            return k.found;
        }
    }
    const bool found = Catalogs::Hero::Skill::HeroSkillEffectCatalog::TryGetDefinition(id, definition);
    // Nothing is evicted: once 64 ids are known, further ones go to the catalog each time.
    if (known.size() < MaxKnown) known.push_back({std::string(id), found, definition});
    return found;
}
}  // namespace

HeroSkillStatusCombatFlags HeroSkillStatusStatResolver::FlushHero(RuntimeHero* hero, const HeroSkillStatusEffectTracker* tracker,
                                                                  HeroSkillStatusUnitKey key, std::span<HeroSkillStatusInstance> buffer) {
    HeroSkillStatusCombatFlags flags;
    // Without a unit, a tracker or a valid key, the unit's stats stay untouched and neutral flags
    // come back.
    if (!hero || !tracker || !key.NamesUnit()) return flags;
    HeroCombatStats stats = hero->StatusBaselineStats();
    // Only as many statuses as the buffer holds take part, those earliest in the tracker's list
    // first.
    const int count = tracker->CopyActiveStatuses(key, buffer);
    for (int i = 0; i < count; ++i) {
        const HeroSkillStatusInstance& status = buffer[static_cast<size_t>(i)];
        if (!status.IsDefined()) continue;
        ApplyHeroStatus(stats, flags, status, ResolveStatusEffectDefinition(status));
    }
    // Written even when no status is active, which is how the effect of an expired status goes
    // away.
    hero->ApplyStatusDerivedFinalStats(stats);
    return flags;
}

HeroSkillStatusCombatFlags HeroSkillStatusStatResolver::FlushMonster(Monster::RuntimeMonster* monster,
                                                                     const HeroSkillStatusEffectTracker* tracker,
                                                                     HeroSkillStatusUnitKey key,
                                                                     std::span<HeroSkillStatusInstance> buffer,
                                                                     int permanentAttackBonusPercentPoints) {
    HeroSkillStatusCombatFlags flags;
    if (!monster || !tracker || !key.NamesUnit()) return flags;
    Monster::MonsterCombatStats stats = monster->StatusBaselineStats();
    // Applied before the statuses, whose percentages then multiply on top: a base of 100 with 20
    // points becomes 120, and a 10-point cut makes that 108.
    if (permanentAttackBonusPercentPoints > 0) stats.Attack *= 1.0f + static_cast<float>(permanentAttackBonusPercentPoints) / 100.0f;
    const int count = tracker->CopyActiveStatuses(key, buffer);
    for (int i = 0; i < count; ++i) {
        const HeroSkillStatusInstance& status = buffer[static_cast<size_t>(i)];
        if (!status.IsDefined()) continue;
        ApplyMonsterStatus(stats, flags, status, ResolveStatusEffectDefinition(status));
    }
    monster->ApplyStatusDerivedFinalStats(stats);
    return flags;
}

HeroSkillEffectDefinition HeroSkillStatusStatResolver::ResolveStatusEffectDefinition(const HeroSkillStatusInstance& status) {
    HeroSkillEffectDefinition definition;
    // A catalog hit decides everything, including the kind: the EffectKind stored in the status is
    // not looked at.
    if (TryGetHeroSkillDefinition(status.SkillStringId, definition)) return definition;
    // A monster skill's status: the row's value (else the effect's) with the monster skill
    // catalog's effect (all zero when the catalog has none).
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->GetDataByStringId<DRUV_table::Data::MonsterSkillData>(status.SkillStringId) &&
        !engine::StringUtil::IsNullOrWhiteSpace(status.SkillStringId)) {
        const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterSkillData>(engine::StringUtil::Trim(status.SkillStringId));
        if (row && !engine::StringUtil::IsNullOrWhiteSpace(row->StringId)) {
            Catalogs::Monster::Skill::MonsterSkillEffectDefinition effect;
            Catalogs::Monster::Skill::MonsterSkillEffectCatalog::TryGetDefinition(row->StringId, effect);
            const K kind = status.EffectKind != K::None ? status.EffectKind : effect.StatusEffectKind;
            // A row value of 0 or less counts as not set: Value 20 gives 20, Value 0 with a
            // PrimaryValue of 15 gives 15.
            const float primary = row->Value > 0.0f ? row->Value : effect.PrimaryValue;
            return HeroSkillEffectDefinition(status.SkillStringId, kind, false, 0, primary, effect.SecondaryValue, effect.IntValue);
        }
    }
    // Zero values are enough for kinds that need no number from the definition: curse and poison
    // read the status's stack count, and a shield only sets its flag.
    return HeroSkillEffectDefinition(status.SkillStringId, status.EffectKind, false, 0, 0.0f, 0.0f, 0);
}

// Applies one status on the hero side; a kind without a case changes nothing. Attack changes
// multiply each other, damage reduction changes add up, and the ratio is not clamped here.
void HeroSkillStatusStatResolver::ApplyHeroStatus(HeroCombatStats& stats, HeroSkillStatusCombatFlags& flags,
                                                  const HeroSkillStatusInstance& status, const HeroSkillEffectDefinition& effect) {
    const float p = effect.PrimaryValue;
    const float s = effect.SecondaryValue;
    switch (effect.EffectKind) {
        case K::None:
            ApplyNoneHeroStatus(stats, flags, status.SkillStringId, p);
            break;
        case K::SelfAttackUpDefenseDown:
            // With P 30 and S 20, an attack of 100 becomes 130 and a reduction ratio of 0.3 drops
            // to 0.1.
            if (p != 0.0f) stats.Attack *= 1.0f + p / 100.0f;
            if (s != 0.0f) stats.DamageReductionRatio -= s / 100.0f;
            break;
        case K::NextAttackAndEvasionBuff:
            // P is the whole multiplier here, not a bonus: 150 gives 1.5, and two such statuses
            // give 2.25. A P of 0 or less leaves the multiplier as it is.
            flags.NextAttackDamageMultiplier *= p > 0.0f ? p / 100.0f : 1.0f;
            flags.EvasionChance = CombineEvasionChance(flags.EvasionChance, s);
            break;
        case K::TauntAndDefenseUp:
            flags.HasTaunt = true;
            if (p != 0.0f) stats.DamageReductionRatio += p / 100.0f;
            break;
        case K::MixedPartyCooldownModify:
            // A party skill's own status hastens the allies it reaches by S (its P slows the
            // enemies it reaches); an enemy's status slows by P.
            if (IsPartySkillStatus(status.SkillStringId)) {
                ApplyCooldownHaste(flags, s);
            } else if (p > 0.0f) {
                // The slow is tested first, so a definition with both values above 0 slows and its
                // S is ignored.
                ApplyCooldownSlow(flags, p);
            } else if (s > 0.0f) {
                ApplyCooldownHaste(flags, s);
            }
            break;
        case K::AllySkillCooldownHaste:
            ApplySkillCooldownHaste(flags, p);
            break;
        case K::AllySingleDamageReduction:
        case K::AllyHealAndPartyDamageReduction:
        case K::PartyDamageReduction:
            // Points from several statuses add up: 20 and 15 raise the ratio by 0.35.
            if (p != 0.0f) stats.DamageReductionRatio += p / 100.0f;
            break;
        case K::InvincibleShield:
            flags.HasInvincibleShield = true;
            break;
        case K::PartyEvasion:
            flags.EvasionChance = CombineEvasionChance(flags.EvasionChance, p);
            break;
        case K::EnemySkillCooldownSlow:
            ApplySkillCooldownSlow(flags, p);
            break;
        case K::EnemyFocusDot:
            // The strongest focus wins and the others are ignored: 5 and 8 give 8, not 13.
            if (p > flags.FocusDotDamagePerSecond) flags.FocusDotDamagePerSecond = p;
            break;
        default:
            break;
    }
}

// Uses the same cached lookup as the resolver, and only the found result matters.
bool HeroSkillStatusStatResolver::IsPartySkillStatus(std::string_view id) {
    HeroSkillEffectDefinition definition;
    return TryGetHeroSkillDefinition(id, definition);
}

// A status of kind None carries no rule of its own, so its exact id picks the effect; an id not
// named here leaves the hero unchanged.
void HeroSkillStatusStatResolver::ApplyNoneHeroStatus(HeroCombatStats& stats, HeroSkillStatusCombatFlags& flags, std::string_view id,
                                                      float p) {
    if (id == "Boss_02_01") {
        flags.IsSkillBlocked = true;
    } else if (id == "Mon_11_01" && p > 0.0f) {
        stats.Attack *= 1.0f - p / 100.0f;
    }
}

// The monster side acts on fewer kinds than the hero side; a kind without a case leaves the
// monster's stats and flags alone.
void HeroSkillStatusStatResolver::ApplyMonsterStatus(Monster::MonsterCombatStats& stats, HeroSkillStatusCombatFlags& flags,
                                                     const HeroSkillStatusInstance& status, const HeroSkillEffectDefinition& effect) {
    switch (effect.EffectKind) {
        case K::None:
            ApplyNoneMonsterStatus(stats, flags, status.SkillStringId, effect.PrimaryValue, effect.SecondaryValue);
            break;
        case K::MixedPartyCooldownModify:
            // Only P is read, so a haste value in S never speeds up a monster.
            ApplyCooldownSlow(flags, effect.PrimaryValue);
            break;
        case K::CurseOnHit:
        case K::CurseExecuteThreshold:
        case K::CurseSpreadAll:
            // The curse kinds share one count, which GetCurseDotDamage and GetCurseExecuteDamage
            // read after the flush.
            flags.CurseStacks += status.StackCount;
            break;
        case K::PoisonOnHit:
        case K::BleedOnHit:
            // Poison and bleed share one value and the larger stack count wins: 3 poison and 2
            // bleed stacks give 3 per tick, not 5.
            ApplyPoisonDot(flags, status.StackCount);
            break;
        default:
            break;
    }
}

void HeroSkillStatusStatResolver::ApplyNoneMonsterStatus(Monster::MonsterCombatStats& stats, HeroSkillStatusCombatFlags& flags,
                                                         std::string_view id, float p, float s) {
    if (id == "Hero_02_03") {
        flags.IsActionBlocked = true;
        // Leaves early so that this status only blocks actions; its P and S must not reach the
        // attack and defense changes below.
        return;
    }
    if (id == "Hero_02_02") {
        ApplyCooldownSlow(flags, p);
    } else if (id == "Hero_09_01") {
        // A hero skill's status never hastens the enemy it is left on; its primary value is
        // not an attack cut either.
    } else if (id == "Mon_18_01") {
        // Without a positive P the status still grants 30 points, so a definition with zero values
        // does not make it useless.
        stats.DamageReductionRatio += (p > 0.0f ? p : 30.0f) / 100.0f;
    } else if (id == "Boss_03_02") {
        // Plain assignment is enough, as the tracker holds at most one entry per unit and id: P 40
        // gives 0.4, no P gives 0.5.
        flags.ReflectDamageTakenRatio = p > 0.0f ? p / 100.0f : 0.5f;
    } else if (p > 0.0f) {
        // The fallback for an id not named above is an attack cut: P 20 leaves 80%. A new status
        // of kind None whose P means something else needs its own branch before this one.
        stats.Attack *= 1.0f - p / 100.0f;
    }
    // Also runs for the id with the empty branch: S 10 lowers the reduction ratio by 0.1.
    if (s > 0.0f) stats.DamageReductionRatio -= s / 100.0f;
}

// Chances add up and stop at 1: 0.5 with 30 points gives 0.8, and another 40 points give 1.
// Negative points lower the chance, but not below 0.
float HeroSkillStatusStatResolver::CombineEvasionChance(float current, float percentPoints) {
    return std::clamp(current + percentPoints / 100.0f, 0.0f, 1.0f);
}

// Divides instead of subtracting, so a large slow does not push the scale to 0 or below: 100
// points give 0.5 and 300 give 0.25. A haste of equal size cancels it, apart from rounding, in
// either order.
void HeroSkillStatusStatResolver::ApplyCooldownSlow(HeroSkillStatusCombatFlags& flags, float p) {
    if (p <= 0.0f) return;
    flags.ActionCooldownTickScale /= 1.0f + p / 100.0f;
    flags.SkillCooldownTickScale /= 1.0f + p / 100.0f;
}

// Repeated hastes compound: 50 points give 1.5, and a second 50 give 2.25.
void HeroSkillStatusStatResolver::ApplyCooldownHaste(HeroSkillStatusCombatFlags& flags, float p) {
    if (p <= 0.0f) return;
    flags.ActionCooldownTickScale *= 1.0f + p / 100.0f;
    flags.SkillCooldownTickScale *= 1.0f + p / 100.0f;
}

// Leaves ActionCooldownTickScale alone, unlike ApplyCooldownSlow, which changes both scales.
void HeroSkillStatusStatResolver::ApplySkillCooldownSlow(HeroSkillStatusCombatFlags& flags, float p) {
    if (p > 0.0f) flags.SkillCooldownTickScale /= 1.0f + p / 100.0f;
}

void HeroSkillStatusStatResolver::ApplySkillCooldownHaste(HeroSkillStatusCombatFlags& flags, float p) {
    if (p > 0.0f) flags.SkillCooldownTickScale *= 1.0f + p / 100.0f;
}

// A stack count below 1 is taken as 1, so the status deals at least 1 per tick. Keeping the larger
// value makes the order of statuses irrelevant.
void HeroSkillStatusStatResolver::ApplyPoisonDot(HeroSkillStatusCombatFlags& flags, int stackCountOverride) {
    const float perTick = static_cast<float>(std::max(stackCountOverride, 1));
    if (flags.PoisonDotPerTick < perTick) flags.PoisonDotPerTick = perTick;
}

// 4 stacks give 4 x 2 = 8 damage.
float HeroSkillStatusStatResolver::GetCurseDotDamage(const HeroSkillStatusCombatFlags& flags) {
    return flags.CurseStacks <= 0 ? 0.0f : static_cast<float>(flags.CurseStacks) * CurseDotDamagePerStack;
}

float HeroSkillStatusStatResolver::GetPoisonDotDamage(const HeroSkillStatusCombatFlags& flags) {
    return std::max(flags.PoisonDotPerTick, 0.0f);
}

float HeroSkillStatusStatResolver::GetFocusDotDamagePerSecond(const HeroSkillStatusCombatFlags& flags) {
    return std::max(flags.FocusDotDamagePerSecond, 0.0f);
}

// Returns the damage to deal, with 0 for no execution. At a threshold of 5 and 1000 max HP, 4
// stacks give 0, while 5 stacks give 1000, or 500 for a boss with a ratio of 0.5.
float HeroSkillStatusStatResolver::GetCurseExecuteDamage(float maxHp, bool isBoss, const HeroSkillStatusCombatFlags& flags,
                                                         int stackThreshold, float bossHpRatio) {
    // A threshold of 0 or less turns the execution off; without this test a unit with no curse
    // would pass the stack comparison.
    if (stackThreshold <= 0 || maxHp <= 0.0f || flags.CurseStacks < stackThreshold) return 0.0f;
    // A boss ratio of 0 or less falls back to half of max HP, and a unit that is not a boss
    // ignores the ratio.
    return isBoss ? maxHp * (bossHpRatio > 0.0f ? bossHpRatio : 0.5f) : maxHp;
}

}  // namespace Game::InGame::Hero::Skill
