/*
 * Builds a filled ability record and leaves the formatting of its description value to the shared
 * soul-link resolver. The effect kind and its numbers live in the base record; the ids, channel,
 * stat bonus, MaxStacks and description source belong to the derived type.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityDefinition.h"

#include <utility>

#include "game/data/catalogs/soullink/LinkEffectDescriptionFormatResolver.h"

namespace Game::Catalogs::AbilitySoul {

// The base is initialised by position, so these eight values must follow the field order of
// SpecialEffectDefinition. Four of them are neighbouring floats, and swapping two would still
// compile.
AbilitySoulAbilityDefinition::AbilitySoulAbilityDefinition(
    std::string soulStringId, std::string soulNameKey, std::string effectId, Game::Core::EffectChannel channel,
    Hero::HeroLinkStatBonus statBonus, int maxStacks, AbilitySoulSpecialEffectType specialEffectType,
    float primaryValue, float secondaryValue, float procChance01, float thresholdRatio01, int durationSeconds,
    int maxTriggerCount, bool requiresMagicHero, SoulLink::LinkEffectDescriptionValueSource descriptionValueSource)
    : Special::SpecialEffectDefinition{specialEffectType, primaryValue, secondaryValue, procChance01, thresholdRatio01,
                                       durationSeconds, maxTriggerCount, requiresMagicHero},
      SoulStringId(std::move(soulStringId)),
      SoulNameKey(std::move(soulNameKey)),
      EffectId(std::move(effectId)),
      Channel(channel),
      StatBonus(statBonus),
      MaxStacks(maxStacks),
      DescriptionValueSource(descriptionValueSource) {}

// Both the return value and the text are the resolver's; no check or fallback is added here.
bool AbilitySoulAbilityDefinition::TryGetDescriptionFormatArg(float transferMultiplier,
                                                              std::string& formatArg) const {
    return SoulLink::LinkEffectDescriptionFormatResolver::TryGetFormatArg(*this, transferMultiplier, formatArg);
}

}  // namespace Game::Catalogs::AbilitySoul
