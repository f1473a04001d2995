/*
 * Turns a soul's key and its table value B into a complete ability definition, using a fixed table
 * of 21 entries. Both lookups normalise the key and end in TryBuild: the row overload takes B from
 * the row it is given, while the text overload first fetches B through the table manager. TryBuild
 * picks the entry by soul number, scales B as the entry says and writes it into one field of
 * either a stat bonus or a special effect. An entry's position is its soul number, so the order of
 * the table carries meaning. Nothing is kept between calls.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"

#include <cstdio>

#include "engine/core/StringUtil.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::AbilitySoul {
namespace {

using Game::Core::EffectChannel;
using Hero::HeroLinkStatBonus;
using SoulLink::LinkEffectDescriptionValueSource;
using T = AbilitySoulSpecialEffectType;
using S = LinkEffectDescriptionValueSource;

// The soul number (1..21) a normalised key names ("soul07" or "soul07name"), 0 for none.
int SoulNumberForKey(std::string_view key) {
    // Six characters fit "soul07" and ten fit "soul07name". Fixing the length first keeps the
    // indexing below in range and turns away "soul7" and "soul007".
    if (key.size() != 6 && key.size() != 10) return 0;
    if (key.substr(0, 4) != "soul" || (key.size() == 10 && key.substr(6) != "name")) return 0;
    const char tens = key[4];
    const char ones = key[5];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    // "soul07" gives 0 * 10 + 7 = 7. "soul00" and "soul22" have the right form but fall outside
    // 1..21, so they return 0 like any unknown key.
    const int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= AbilitySoulAbilityCatalog::SoulCount ? number : 0;
}

// Where a soul puts its table value B: one stat of its stat buff, or one value of its special
// effect; as percent points (max(B, 0)) or as a ratio (B / 100 when B > 0).
enum class Into { CritChance, CritDamage, DamageReduction, Health, CooldownPercent, Primary, ProcChance, Threshold };
// The unit in which B is stored: a B of 15 is kept as 15 in Points and becomes 0.15 in Ratio.
enum class Scale { Points, Ratio };

// One row of the soul table: the field that receives B, the unit it is stored in, and the values
// that do not depend on B.
struct SoulAbility {
    const char* EffectId;
    Into Target;
    Scale As;
    // The special effect with its fixed values; a stat buff has none (kind None).
    Special::SpecialEffectDefinition Effect;
    // Has to agree with Target and As: Primary in Points goes with PrimaryPercentPoints, Primary
    // in Ratio with PrimaryRatioAsPercent. It is read only for special effects; stat buffs are
    // built with None.
    S Source;
};

// The 21 souls in order, "Soul_01" first.
constexpr SoulAbility kSoulAbilities[AbilitySoulAbilityCatalog::SoulCount] = {
    {"AbilitySoul.Sharpness.CritChance", Into::CritChance, Scale::Points, {}, S::None},
    {"AbilitySoul.OneStrike.CritDamage", Into::CritDamage, Scale::Points, {}, S::None},
    {"AbilitySoul.Mana.MagicDamage", Into::Primary, Scale::Points, {.SpecialEffectType = T::MagicDamageBoost, .RequiresMagicHero = true},
     S::PrimaryPercentPoints},
    {"AbilitySoul.Guard.DamageReduction", Into::DamageReduction, Scale::Points, {}, S::None},
    {"AbilitySoul.Regeneration.HealOnBasicAttack", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::HealOnBasicAttack},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Vitality.Health", Into::Health, Scale::Points, {}, S::None},
    {"AbilitySoul.Haste.Cooldown", Into::CooldownPercent, Scale::Points, {}, S::None},
    {"AbilitySoul.Greed.BonusCoin", Into::Primary, Scale::Points, {.SpecialEffectType = T::BonusCoinOnKill}, S::PrimaryPercentPoints},
    {"AbilitySoul.Explosion.SplashOnKill", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::SplashDamageOnKill},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Fury.LowHealthAttack", Into::Primary, Scale::Points,
     {.SpecialEffectType = T::AttackBoostBelowHealthThreshold, .ThresholdRatio01 = 0.5f}, S::PrimaryPercentPoints},
    {"AbilitySoul.Chain.ExtraSkillHit", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::ExtraChainDamageOnSkillUse},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Bleed.DotOnHit", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::BleedOnHit, .DurationSeconds = 3},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Reflection.ReflectDamage", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::ReflectDamage},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Foresight.MarkStrongestEnemy", Into::Primary, Scale::Points,
     {.SpecialEffectType = T::ForesightMarkedTarget, .MaxTriggerCount = 1}, S::PrimaryPercentPoints},
    {"AbilitySoul.Amplify.TransferRate", Into::Primary, Scale::Points, {.SpecialEffectType = T::TransferRateBoost},
     S::PrimaryPercentPoints},
    {"AbilitySoul.Focus.NoCooldownProc", Into::ProcChance, Scale::Ratio, {.SpecialEffectType = T::NoCooldownProc},
     S::ProcChanceAsPercent},
    {"AbilitySoul.Fortress.InvincibleShield", Into::Threshold, Scale::Ratio,
     {.SpecialEffectType = T::InvincibleShieldBelowHealthThreshold, .DurationSeconds = 3, .MaxTriggerCount = 1},
     S::ThresholdRatioAsPercent},
    {"AbilitySoul.Time.FirstSkillPartyAttackCooldownReduction", Into::Primary, Scale::Points,
     {.SpecialEffectType = T::ResetAlliedCooldownsOncePerBattle, .MaxTriggerCount = 1}, S::PrimaryPercentPoints},
    {"AbilitySoul.Chaos.RandomSkillScale", Into::ProcChance, Scale::Ratio,
     {.SpecialEffectType = T::RandomSkillScale, .PrimaryValue = 2.0f, .SecondaryValue = 0.5f, .ThresholdRatio01 = 0.1f},
     S::ProcChanceAsPercent},
    {"AbilitySoul.Resurrection.Revive", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::ReviveOnce, .MaxTriggerCount = 1},
     S::PrimaryRatioAsPercent},
    {"AbilitySoul.Absorption.LifestealOnHit", Into::Primary, Scale::Ratio, {.SpecialEffectType = T::LifestealOnHit},
     S::PrimaryRatioAsPercent},
};

}  // namespace

// The common last step of both lookups, which expects a key that is already normalised. The output
// is reset first, so a false return leaves a default definition and not the result of an earlier
// call. A B of zero or less still succeeds, with 0 in the field that receives it.
bool AbilitySoulAbilityCatalog::TryBuild(std::string_view normalizedKey, float b,
                                         AbilitySoulAbilityDefinition& definition) {
    definition = AbilitySoulAbilityDefinition{};
    const int n = SoulNumberForKey(normalizedKey);
    if (n == 0) return false;

    // Soul numbers start at 1 and the array at 0. Number 0 has already returned, so the index is
    // within 0..20.
    const SoulAbility& ability = kSoulAbilities[n - 1];
    const float value = ability.As == Scale::Points ? ResolvePercentPoints(b) : ResolveRatioFromPercent(b);
    char id[16];
    char nameKey[24];
    // The id and name key are rebuilt from the number, so the caller's spelling does not reach the
    // definition: "SOUL-07" and "soul_07_name" both give "Soul_07" and "Soul_07_Name".
    std::snprintf(id, sizeof id, "Soul_%02d", n);
    std::snprintf(nameKey, sizeof nameKey, "Soul_%02d_Name", n);

    // A copy, because the table is constant and B has to be written over one field. The other
    // fixed values stay as listed, such as the duration of 3 in the bleed entry.
    Special::SpecialEffectDefinition effect = ability.Effect;
    // The effect kind alone decides between stat buff and special effect, so a table entry without
    // a kind must name one of the stat targets handled below.
    if (effect.SpecialEffectType == T::None) {
        HeroLinkStatBonus bonus;
        switch (ability.Target) {
            case Into::CritChance: bonus.CritChancePercentPoints = value; break;
            case Into::CritDamage: bonus.CritDamagePercentPoints = value; break;
            case Into::DamageReduction: bonus.DamageReductionPercentPoints = value; break;
            case Into::Health: bonus.HealthPercentPoints = value; break;
            case Into::CooldownPercent: bonus.CooldownReductionPercentPoints = value; break;
            default: break;
        }
        // MaxStacks is -1 on both paths, which sets a built definition apart from a default one,
        // where it is 0.
        definition = AbilitySoulAbilityDefinition(id, nameKey, ability.EffectId, EffectChannel::StatBuff, bonus, -1, T::None, 0.0f,
                                                  0.0f, 0.0f, 0.0f, 0, 0, false, S::None);
        return true;
    }
    // Only the targeted field changes. For the random skill scale entry with B = 25, the proc
    // chance becomes 0.25 while the primary value 2.0, the secondary value 0.5 and the threshold
    // 0.1 are kept.
    switch (ability.Target) {
        case Into::Primary: effect.PrimaryValue = value; break;
        case Into::ProcChance: effect.ProcChance01 = value; break;
        case Into::Threshold: effect.ThresholdRatio01 = value; break;
        default: break;
    }
    definition = AbilitySoulAbilityDefinition(id, nameKey, ability.EffectId, EffectChannel::SpecialEffect, HeroLinkStatBonus{}, -1,
                                              effect.SpecialEffectType, effect.PrimaryValue, effect.SecondaryValue, effect.ProcChance01,
                                              effect.ThresholdRatio01, effect.DurationSeconds, effect.MaxTriggerCount,
                                              effect.RequiresMagicHero, ability.Source);
    return true;
}

// The row already carries B, so the table manager is not asked. A row whose id and name are both
// blank gives an empty key, which names no soul, and TryBuild then returns false.
bool AbilitySoulAbilityCatalog::TryGetDefinition(const DRUV_table::Data::AbilitySoulData* soulData,
                                                 AbilitySoulAbilityDefinition& definition) {
    definition = AbilitySoulAbilityDefinition{};
    if (soulData == nullptr) return false;
    return TryBuild(NormalizeKeyword(GetLookupKey(soulData)), soulData->Base_Value, definition);
}

bool AbilitySoulAbilityCatalog::TryGetDefinition(std::string_view lookupKey,
                                                 AbilitySoulAbilityDefinition& definition) {
    definition = AbilitySoulAbilityDefinition{};
    const std::string key = NormalizeKeyword(lookupKey);
    // Tested before B is fetched, so that a key naming no soul ends here without any table access.
    if (SoulNumberForKey(key) == 0) return false;
    float baseValue = 0.0f;
    // A failed read of B does not fail the lookup: the soul is known, so its ability is still
    // returned, with 0 in the field that would hold B.
    if (!TryResolveBaseValue(lookupKey, key, baseValue)) baseValue = 0.0f;
    return TryBuild(key, baseValue, definition);
}

// The id takes precedence, and the name is used only when the id is blank. The text is returned as
// stored; trimming and lower-casing are left to NormalizeKeyword.
std::string AbilitySoulAbilityCatalog::GetLookupKey(const DRUV_table::Data::AbilitySoulData* soulData) {
    if (soulData == nullptr) return {};
    if (!CatalogText::IsBlank(soulData->StringId)) return soulData->StringId;
    if (!CatalogText::IsBlank(soulData->Soul_Name)) return soulData->Soul_Name;
    return {};
}

std::string AbilitySoulAbilityCatalog::NormalizeKeyword(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

// Goes from key to id to row to value, and stops with false and a baseValue of 0 at the first step
// that fails. A row whose value is zero or less counts as a failure too, so false does not tell a
// missing row from an unset value.
bool AbilitySoulAbilityCatalog::TryResolveBaseValue(std::string_view rawLookupKey,
                                                    std::string_view normalizedLookupKey, float& baseValue) {
    baseValue = 0.0f;
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return false;
    const std::string soulId = TryResolveSoulStringId(rawLookupKey, normalizedLookupKey);
    if (soulId.empty()) return false;
    const auto row = tables->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(soulId);
    if (!row || row->Base_Value <= 0.0f) return false;
    baseValue = row->Base_Value;
    return true;
}

// Finds the table id in two ways: from the raw text when it already has the id prefix, otherwise
// from the two digits in the normalised key. An empty string means neither worked.
std::string AbilitySoulAbilityCatalog::TryResolveSoulStringId(std::string_view rawLookupKey,
                                                              std::string_view normalizedLookupKey) {
    const std::string trimmed = CatalogText::Trim(rawLookupKey);
    if (CatalogText::StartsWithIgnoreCase(trimmed, "Soul_")) return trimmed;
    // Reached by spellings such as "Soul-07" or "soul 07", whose key "soul07" is turned back into
    // "Soul_07". More than five characters are required so that the substr below yields two
    // digits; "soul7" has only five.
    if (normalizedLookupKey.size() > 5 && normalizedLookupKey.substr(0, 4) == "soul") {
        int number = 0;
        const bool parsed = engine::StringUtil::TryParseInt(normalizedLookupKey.substr(4, 2), number);
        if (parsed && number >= 1 && number <= SoulCount) {
            char id[16];
            std::snprintf(id, sizeof id, "Soul_%02d", number);
            return id;
        }
    }
    return {};
}

// Written as a test for greater than zero, so a NaN also ends as 0, here and in the ratio version.
float AbilitySoulAbilityCatalog::ResolvePercentPoints(float baseValue) { return baseValue > 0.0f ? baseValue : 0.0f; }

float AbilitySoulAbilityCatalog::ResolveRatioFromPercent(float baseValue) {
    return baseValue > 0.0f ? baseValue / 100.0f : 0.0f;
}

}  // namespace Game::Catalogs::AbilitySoul
