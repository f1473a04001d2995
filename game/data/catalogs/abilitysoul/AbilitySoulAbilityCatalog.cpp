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
    if (key.size() != 6 && key.size() != 10) return 0;
    if (key.substr(0, 4) != "soul" || (key.size() == 10 && key.substr(6) != "name")) return 0;
    const char tens = key[4];
    const char ones = key[5];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    const int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= AbilitySoulAbilityCatalog::SoulCount ? number : 0;
}

struct SpecialValues {
    float primary = 0.0f;
    float secondary = 0.0f;
    float procChance = 0.0f;
    float threshold = 0.0f;
    int duration = 0;
    int maxTriggers = 0;
    bool requiresMagic = false;
};

}  // namespace

bool AbilitySoulAbilityCatalog::TryBuild(std::string_view normalizedKey, float b,
                                         AbilitySoulAbilityDefinition& definition) {
    definition = AbilitySoulAbilityDefinition{};
    const int n = SoulNumberForKey(normalizedKey);
    if (n == 0) return false;

    const float pts = ResolvePercentPoints(b);
    const float ratio = ResolveRatioFromPercent(b);
    char id[16];
    char nameKey[24];
    std::snprintf(id, sizeof id, "Soul_%02d", n);
    std::snprintf(nameKey, sizeof nameKey, "Soul_%02d_Name", n);

    const auto statBuff = [&](const char* effectId, HeroLinkStatBonus bonus) {
        definition = AbilitySoulAbilityDefinition(id, nameKey, effectId, EffectChannel::StatBuff, bonus, -1, T::None,
                                                  0.0f, 0.0f, 0.0f, 0.0f, 0, 0, false, S::None);
    };
    const auto special = [&](const char* effectId, T type, SpecialValues v, S source) {
        definition = AbilitySoulAbilityDefinition(id, nameKey, effectId, EffectChannel::SpecialEffect,
                                                  HeroLinkStatBonus{}, -1, type, v.primary, v.secondary,
                                                  v.procChance, v.threshold, v.duration, v.maxTriggers,
                                                  v.requiresMagic, source);
    };

    switch (n) {
        case 1: statBuff("AbilitySoul.Sharpness.CritChance", {0, 0, pts, 0, 0, 0, 0, 0}); break;
        case 2: statBuff("AbilitySoul.OneStrike.CritDamage", {0, 0, 0, pts, 0, 0, 0, 0}); break;
        case 3:
            special("AbilitySoul.Mana.MagicDamage", T::MagicDamageBoost, {.primary = pts, .requiresMagic = true},
                    S::PrimaryPercentPoints);
            break;
        case 4: statBuff("AbilitySoul.Guard.DamageReduction", {0, 0, 0, 0, pts, 0, 0, 0}); break;
        case 5:
            special("AbilitySoul.Regeneration.HealOnBasicAttack", T::HealOnBasicAttack, {.primary = ratio},
                    S::PrimaryRatioAsPercent);
            break;
        case 6: statBuff("AbilitySoul.Vitality.Health", {0, pts, 0, 0, 0, 0, 0, 0}); break;
        case 7: statBuff("AbilitySoul.Haste.Cooldown", {0, 0, 0, 0, 0, 0, pts, 0}); break;
        case 8:
            special("AbilitySoul.Greed.BonusCoin", T::BonusCoinOnKill, {.primary = pts}, S::PrimaryPercentPoints);
            break;
        case 9:
            special("AbilitySoul.Explosion.SplashOnKill", T::SplashDamageOnKill, {.primary = ratio},
                    S::PrimaryRatioAsPercent);
            break;
        case 10:
            special("AbilitySoul.Fury.LowHealthAttack", T::AttackBoostBelowHealthThreshold,
                    {.primary = pts, .threshold = 0.5f}, S::PrimaryPercentPoints);
            break;
        case 11:
            special("AbilitySoul.Chain.ExtraSkillHit", T::ExtraChainDamageOnSkillUse, {.primary = ratio},
                    S::PrimaryRatioAsPercent);
            break;
        case 12:
            special("AbilitySoul.Bleed.DotOnHit", T::BleedOnHit, {.primary = ratio, .duration = 3},
                    S::PrimaryRatioAsPercent);
            break;
        case 13:
            special("AbilitySoul.Reflection.ReflectDamage", T::ReflectDamage, {.primary = ratio},
                    S::PrimaryRatioAsPercent);
            break;
        case 14:
            special("AbilitySoul.Foresight.MarkStrongestEnemy", T::ForesightMarkedTarget,
                    {.primary = pts, .maxTriggers = 1}, S::PrimaryPercentPoints);
            break;
        case 15:
            special("AbilitySoul.Amplify.TransferRate", T::TransferRateBoost, {.primary = pts},
                    S::PrimaryPercentPoints);
            break;
        case 16:
            special("AbilitySoul.Focus.NoCooldownProc", T::NoCooldownProc, {.procChance = ratio},
                    S::ProcChanceAsPercent);
            break;
        case 17:
            special("AbilitySoul.Fortress.InvincibleShield", T::InvincibleShieldBelowHealthThreshold,
                    {.threshold = ratio, .duration = 3, .maxTriggers = 1}, S::ThresholdRatioAsPercent);
            break;
        case 18:
            special("AbilitySoul.Time.FirstSkillPartyAttackCooldownReduction", T::ResetAlliedCooldownsOncePerBattle,
                    {.primary = pts, .maxTriggers = 1}, S::PrimaryPercentPoints);
            break;
        case 19:
            special("AbilitySoul.Chaos.RandomSkillScale", T::RandomSkillScale,
                    {.primary = 2.0f, .secondary = 0.5f, .procChance = ratio, .threshold = 0.1f},
                    S::ProcChanceAsPercent);
            break;
        case 20:
            special("AbilitySoul.Resurrection.Revive", T::ReviveOnce, {.primary = ratio, .maxTriggers = 1},
                    S::PrimaryRatioAsPercent);
            break;
        case 21:
            special("AbilitySoul.Absorption.LifestealOnHit", T::LifestealOnHit, {.primary = ratio},
                    S::PrimaryRatioAsPercent);
            break;
        default: return false;
    }
    return true;
}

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
    if (SoulNumberForKey(key) == 0) return false;
    float baseValue = 0.0f;
    if (!TryResolveBaseValue(lookupKey, key, baseValue)) baseValue = 0.0f;
    return TryBuild(key, baseValue, definition);
}

std::string AbilitySoulAbilityCatalog::GetLookupKey(const DRUV_table::Data::AbilitySoulData* soulData) {
    if (soulData == nullptr) return {};
    if (!CatalogText::IsBlank(soulData->StringId)) return soulData->StringId;
    if (!CatalogText::IsBlank(soulData->Soul_Name)) return soulData->Soul_Name;
    return {};
}

std::string AbilitySoulAbilityCatalog::NormalizeKeyword(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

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

std::string AbilitySoulAbilityCatalog::TryResolveSoulStringId(std::string_view rawLookupKey,
                                                              std::string_view normalizedLookupKey) {
    const std::string trimmed = CatalogText::Trim(rawLookupKey);
    if (CatalogText::StartsWithIgnoreCase(trimmed, "Soul_")) return trimmed;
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

float AbilitySoulAbilityCatalog::ResolvePercentPoints(float baseValue) { return baseValue > 0.0f ? baseValue : 0.0f; }

float AbilitySoulAbilityCatalog::ResolveRatioFromPercent(float baseValue) {
    return baseValue > 0.0f ? baseValue / 100.0f : 0.0f;
}

}  // namespace Game::Catalogs::AbilitySoul
