/*
 * Picks one value of an ability, scales it by the transfer multiplier and returns it as
 * whole-number text. The public overloads for the two ability types share one template, which
 * branches on the effect channel: a special effect names its value source, while a stat buff shows
 * its first non-zero bonus. A special effect may also name the stat bonus as its source, so both
 * routes can end in TryGetFromStatBonus. The formatters round only after scaling.
 */
#include "game/data/catalogs/soullink/LinkEffectDescriptionFormatResolver.h"

#include <cstdint>

#include "engine/core/Numeric.h"

#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityDefinition.h"
#include "game/data/catalogs/hero/HeroClassAbilityDefinition.h"

namespace Game::Catalogs::SoulLink {
namespace {

// Nearest integer, ties to even (the default rounding mode), saturated at the int range.
int32_t RoundHalfEven(float value) { return engine::Numeric::RoundToInt32(value); }

// Reads the fields by name, so it works for both definition types without a common base; a field
// used here must keep the same name in both.
template <class Definition>
bool FormatDefinition(const Definition& definition, float transferMultiplier, std::string& formatArg) {
    if (definition.Channel == Game::Core::EffectChannel::SpecialEffect) {
        return LinkEffectDescriptionFormatResolver::TryGetFromValueSource(
            definition.DescriptionValueSource, definition.PrimaryValue, definition.ProcChance01,
            definition.ThresholdRatio01, definition.StatBonus, transferMultiplier, formatArg);
    }
    if (definition.Channel == Game::Core::EffectChannel::StatBuff) {
        return LinkEffectDescriptionFormatResolver::TryGetFromStatBonus(definition.StatBonus, transferMultiplier,
                                                                       formatArg);
    }
    // Reached only for a channel that is neither of the two; the old text is cleared so that a
    // caller ignoring the result shows no stale number.
    formatArg.clear();
    return false;
}

}  // namespace

// The header only forward-declares the definition types. The template needs them complete, so it
// stays in this file behind these two thin overloads.
bool LinkEffectDescriptionFormatResolver::TryGetFormatArg(const AbilitySoul::AbilitySoulAbilityDefinition& definition,
                                                          float transferMultiplier, std::string& formatArg) {
    return FormatDefinition(definition, transferMultiplier, formatArg);
}

bool LinkEffectDescriptionFormatResolver::TryGetFormatArg(const Hero::HeroClassAbilityDefinition& definition,
                                                          float transferMultiplier, std::string& formatArg) {
    return FormatDefinition(definition, transferMultiplier, formatArg);
}

// Shows one number even when several bonuses are set, so the order of the tests is the priority.
// With 5 crit chance and 10 attack points at multiplier 1 the result is "5".
bool LinkEffectDescriptionFormatResolver::TryGetFromStatBonus(const Hero::HeroLinkStatBonus& bonus,
                                                              float transferMultiplier, std::string& formatArg) {
    const float percentFields[] = {bonus.CritChancePercentPoints,      bonus.CritDamagePercentPoints,
                                   bonus.AttackPercentPoints,          bonus.HealthPercentPoints,
                                   bonus.DamageReductionPercentPoints, bonus.HealingReceivedPercentPoints};
    for (const float value : percentFields) {
        // Tested against zero and not for being positive, so a negative bonus counts as present
        // and keeps its sign in the text.
        if (value != 0.0f) {
            formatArg = FormatScaledPercentPoints(value, transferMultiplier);
            return true;
        }
    }
    // Kept out of the array above because seconds need their own formatter with a minimum of 1.
    // They also take precedence over a cooldown reduction in percent points.
    if (bonus.CooldownReductionSeconds != 0.0f) {
        formatArg = FormatScaledCooldownSeconds(bonus.CooldownReductionSeconds, transferMultiplier);
        return true;
    }
    if (bonus.CooldownReductionPercentPoints != 0.0f) {
        formatArg = FormatScaledPercentPoints(bonus.CooldownReductionPercentPoints, transferMultiplier);
        return true;
    }
    formatArg.clear();
    return false;
}

// The four numeric sources succeed even when their value is 0 and then give "0"; only the stat
// bonus source treats zeros as nothing to show.
bool LinkEffectDescriptionFormatResolver::TryGetFromValueSource(LinkEffectDescriptionValueSource valueSource,
                                                                float primaryValue, float procChance01,
                                                                float thresholdRatio01,
                                                                const Hero::HeroLinkStatBonus& statBonus,
                                                                float transferMultiplier, std::string& formatArg) {
    switch (valueSource) {
        case LinkEffectDescriptionValueSource::FromStatBonus:
            return TryGetFromStatBonus(statBonus, transferMultiplier, formatArg);
        case LinkEffectDescriptionValueSource::PrimaryPercentPoints:
            formatArg = FormatScaledPercentPoints(primaryValue, transferMultiplier);
            return true;
        case LinkEffectDescriptionValueSource::PrimaryRatioAsPercent:
            formatArg = FormatScaledRatioPercent(primaryValue, transferMultiplier);
            return true;
        case LinkEffectDescriptionValueSource::ProcChanceAsPercent:
            formatArg = FormatScaledRatioPercent(procChance01, transferMultiplier);
            return true;
        case LinkEffectDescriptionValueSource::ThresholdRatioAsPercent:
            formatArg = FormatScaledRatioPercent(thresholdRatio01, transferMultiplier);
            return true;
        case LinkEffectDescriptionValueSource::None:
        default:
            formatArg.clear();
            return false;
    }
}

std::string LinkEffectDescriptionFormatResolver::FormatScaledPercentPoints(float percentPoints,
                                                                          float transferMultiplier) {
    // Ties go to the even neighbour after scaling: 12.5 at multiplier 1 becomes "12", and 13.5
    // becomes "14".
    const float scaled = percentPoints * transferMultiplier;
    return std::to_string(RoundHalfEven(scaled));
}

std::string LinkEffectDescriptionFormatResolver::FormatScaledRatioPercent(float ratio01, float transferMultiplier) {
    // The percentage stays unrounded until it is scaled: 0.125 at 1.2 is 12.5 x 1.2, so "15".
    // Rounding first would give 12 x 1.2 = 14.4 and "14".
    const float percent = ratio01 * 100.0f;
    const float scaled = percent * transferMultiplier;
    return std::to_string(RoundHalfEven(scaled));
}

std::string LinkEffectDescriptionFormatResolver::FormatScaledCooldownSeconds(float seconds, float transferMultiplier) {
    const float scaled = seconds * transferMultiplier;
    const int32_t rounded = RoundHalfEven(scaled);
    // A short reduction never reads as "0": 0.3 seconds at 1.2 is 0.36, which rounds to 0 and is
    // shown as "1". Negative values end at "1" as well.
    return std::to_string(rounded < 1 ? 1 : rounded);
}

}  // namespace Game::Catalogs::SoulLink
