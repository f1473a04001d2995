/*
 * Builds a hero's starting combat values in layers: table row first, then soul-level growth, then
 * relic bonuses when a session bootstrap is given, and one clamp at the end. Percent bonuses on
 * health, attack and crit damage multiply and so compound, while crit chance, damage reduction and
 * the cooldown percentage add up. The Apply functions edit a stats struct in place with the same
 * arithmetic and leave it unclamped, so ClampStats has to run after them for the limits to hold.
 */
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/hero/HeroCombatBaselines.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"

namespace Game::InGame::Hero {

using Catalogs::Hero::HeroLevelGrowthCatalog;
using Catalogs::Relic::RelicRuntimeCatalog;

namespace {
// 25 gives 1.25 and -100 gives 0; anything lower turns the factor negative.
float Factor(float percentPoints) { return 1.0f + percentPoints / 100.0f; }
}  // namespace

HeroCombatStats HeroCombatStatFactory::CreateBaseStats(std::string_view heroStringId, int soulLevel,
                                                       const Core::InGameSessionBootstrap* bootstrap) {
    const std::string id = engine::StringUtil::Trim(heroStringId);
    GameDataManager* data = GameDataManager::Instance();
    // A blank id or an absent data manager skips the lookup and shares the warning path of an
    // unknown id. The caller then gets Default(), with zero health and attack, and no growth or
    // relic is applied.
    const auto row = (id.empty() || !data) ? nullptr : data->GetDataByStringId<DRUV_table::Data::HeroData>(id);
    if (!row) {
        engine::Log::Warning("[HeroCombatStatFactory] HeroData를 찾지 못했습니다: " + id);
        return HeroCombatStats::Default();
    }
    HeroCombatStats s;
    s.MaxHp = row->Health;
    s.Attack = row->Attack;
    s.AttackCooldown = row->AttackCooldown;
    s.CritChance = row->CriChance;
    s.CritDamageMultiplier = Catalogs::Hero::HeroCombatBaselines::GetCritDamageMultiplierForHero(row.get());
    // A negative Defense is raised to 0 before the relic adds its points, so -0.2 with a 10-point
    // relic ends at 0.1 instead of being swallowed by the deficit.
    s.DamageReductionRatio = std::max(0.0f, row->Defense);
    s.HealingReceivedMultiplier = 1.0f;
    s.SkillCooldownReductionSeconds = 0.0f;
    s.CooldownReductionPercentPoints = 0.0f;

    // Levels below 1 read the growth tables as level 1.
    const int level = std::max(soulLevel, 1);
    // Growth scales the table value and the relic below scales that result: Attack 100 with 20
    // points of growth and 10 of relic gives 100 * 1.2 * 1.1 = 132, not 130.
    if (const int a = HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(level); a != 0) s.Attack *= Factor(static_cast<float>(a));
    if (const int h = HeroLevelGrowthCatalog::GetCumulativeHealthBonusPercentPoints(level); h != 0) s.MaxHp *= Factor(static_cast<float>(h));
    if (const int c = HeroLevelGrowthCatalog::GetCritChanceBonusPercentPoints(level); c != 0) s.CritChance += static_cast<float>(c) / 100.0f;
    if (const int d = HeroLevelGrowthCatalog::GetCritDamageBonusPercentPoints(level); d != 0) {
        s.CritDamageMultiplier *= Factor(static_cast<float>(d));
    }

    if (bootstrap) {
        const auto level_of = [bootstrap](std::string_view relic) { return bootstrap->GetRelicLevel(relic); };
        if (const int v = RelicRuntimeCatalog::GetAttackBonusPercentPoints(level_of(RelicRuntimeCatalog::AttackBoostRelicId)); v != 0) {
            s.Attack *= Factor(static_cast<float>(v));
        }
        if (const int v = RelicRuntimeCatalog::GetHealthBonusPercentPoints(level_of(RelicRuntimeCatalog::HealthBoostRelicId)); v != 0) {
            s.MaxHp *= Factor(static_cast<float>(v));
        }
        if (const int v = RelicRuntimeCatalog::GetCritChanceBonusPercentPoints(level_of(RelicRuntimeCatalog::CritChanceBoostRelicId)); v != 0) {
            s.CritChance += static_cast<float>(v) / 100.0f;
        }
        if (const int v = RelicRuntimeCatalog::GetCritDamageBonusPercentPoints(level_of(RelicRuntimeCatalog::CritDamageBoostRelicId)); v != 0) {
            s.CritDamageMultiplier *= Factor(static_cast<float>(v));
        }
        if (const int v = RelicRuntimeCatalog::GetDamageReductionPercentPoints(level_of(RelicRuntimeCatalog::DefenseBoostRelicId)); v != 0) {
            s.DamageReductionRatio += static_cast<float>(v) / 100.0f;
        }
        // Unlike the other relics, this one counts only when positive. It raises the separate
        // percentage and leaves AttackCooldown as it is.
        if (const int v = RelicRuntimeCatalog::GetSkillCooldownReductionPercentPoints(level_of(RelicRuntimeCatalog::SkillHasteRelicId)); v > 0) {
            s.CooldownReductionPercentPoints += static_cast<float>(v);
        }
    }
    // Limits apply only once all layers are in: 0.9 reduction plus 10 relic points reaches 1.0 and
    // is stored as 0.95.
    ClampStats(s);
    return s;
}

// Repeating the clamp changes nothing further. CritChance has a floor but no ceiling here, so it
// may stay above 1.
void HeroCombatStatFactory::ClampStats(HeroCombatStats& s) {
    s.MaxHp = std::max(s.MaxHp, 0.0f);
    s.Attack = std::max(s.Attack, 0.0f);
    s.AttackCooldown = std::max(s.AttackCooldown, MinActionCooldown);
    s.CritChance = std::max(s.CritChance, 0.0f);
    s.CritDamageMultiplier = std::max(s.CritDamageMultiplier, 1.0f);
    s.DamageReductionRatio = std::clamp(s.DamageReductionRatio, 0.0f, MaxDamageReductionRatio);
    s.HealingReceivedMultiplier = std::max(s.HealingReceivedMultiplier, 0.0f);
    s.SkillCooldownReductionSeconds = std::max(s.SkillCooldownReductionSeconds, 0.0f);
    s.CooldownReductionPercentPoints = std::clamp(s.CooldownReductionPercentPoints, 0.0f, 90.0f);
}

// Points are added as a fraction, so two calls with 10 add 0.20 in total.
void HeroCombatStatFactory::ApplyDamageReductionPercentPoints(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.DamageReductionRatio += p / 100.0f;
}

// Repeated bonuses compound: 50 applied twice to 1.0 gives 2.25.
void HeroCombatStatFactory::ApplyHealingReceivedPercentBonus(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.HealingReceivedMultiplier *= Factor(p);
}

void HeroCombatStatFactory::ApplyHealthPercentBonus(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.MaxHp *= Factor(p);
}

// A negative value lengthens the cooldown. The result may drop below MinActionCooldown until the
// next clamp.
void HeroCombatStatFactory::ApplyAttackCooldownReductionSeconds(HeroCombatStats& s, float seconds) {
    if (seconds != 0.0f) s.AttackCooldown -= seconds;
}

void HeroCombatStatFactory::ApplyCooldownReductionSeconds(HeroCombatStats& s, float seconds) {
    if (seconds == 0.0f) return;
    s.AttackCooldown -= seconds;
    s.SkillCooldownReductionSeconds += seconds;
}

// CritChance is scaled here, not raised by points: 0.2 with p = 10 becomes 0.22, not 0.3.
void HeroCombatStatFactory::ApplyAllPrimaryStatPercentBonus(HeroCombatStats& s, float p) {
    if (p == 0.0f) return;
    const float f = Factor(p);
    s.MaxHp *= f;
    s.Attack *= f;
    s.CritChance *= f;
    s.CritDamageMultiplier *= f;
}

void HeroCombatStatFactory::ApplyAttackPercentBonus(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.Attack *= Factor(p);
}

void HeroCombatStatFactory::ApplyCritChancePercentPoints(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.CritChance += p / 100.0f;
}

void HeroCombatStatFactory::ApplyCritDamagePercentBonus(HeroCombatStats& s, float p) {
    if (p != 0.0f) s.CritDamageMultiplier *= Factor(p);
}

void HeroCombatStatFactory::ApplySkillCooldownReductionPercentPoints(HeroCombatStats& s, float p) {
    if (p > 0.0f) s.CooldownReductionPercentPoints += p;
}

// The floor of 0.05 keeps large cuts from reaching zero or below: a 2 s cooldown with 97 points
// becomes 0.1 s, not 0.06 s.
void HeroCombatStatFactory::ApplyAttackCooldownReductionPercentPoints(HeroCombatStats& s, float p) {
    if (p > 0.0f && s.AttackCooldown > 0.0f) s.AttackCooldown *= std::max(0.05f, 1.0f - p / 100.0f);
}

// The two halves behave differently: the skill percentage is summed and capped at 90 by
// ClampStats, while the attack cooldown is shortened at once and compounds.
void HeroCombatStatFactory::ApplyCooldownReductionPercentPoints(HeroCombatStats& s, float p) {
    if (!(p > 0.0f)) return;
    ApplySkillCooldownReductionPercentPoints(s, p);
    ApplyAttackCooldownReductionPercentPoints(s, p);
}

}  // namespace Game::InGame::Hero
