/*
 * Builds a class ability record by filling the shared special-effect base first and then the
 * hero's own fields, and hands description requests to the resolver shared with the soul links.
 */
#include "game/data/catalogs/hero/HeroClassAbilityDefinition.h"

#include <utility>

#include "game/data/catalogs/soullink/LinkEffectDescriptionFormatResolver.h"

namespace Game::Catalogs::Hero {

// The base is filled by position, so its values must keep the order of the base's fields; the last
// one is the same false for every ability built here. The strings are taken by value and moved in,
// so a caller passing temporaries pays for no second copy.
HeroClassAbilityDefinition::HeroClassAbilityDefinition(
    std::string heroStringId, std::string buffNameKey, std::string effectId, Game::Core::EffectChannel channel,
    HeroLinkStatBonus statBonus, int maxStacks, HeroClassSpecialEffectType specialEffectType, float primaryValue,
    float secondaryValue, float procChance01, float thresholdRatio01, int durationSeconds, int maxTriggerCount,
    SoulLink::LinkEffectDescriptionValueSource descriptionValueSource)
    : Special::SpecialEffectDefinition{specialEffectType, primaryValue, secondaryValue, procChance01, thresholdRatio01,
                                       durationSeconds, maxTriggerCount, false},
      HeroStringId(std::move(heroStringId)),
      BuffNameKey(std::move(buffNameKey)),
      EffectId(std::move(effectId)),
      Channel(channel),
      StatBonus(statBonus),
      MaxStacks(maxStacks),
      DescriptionValueSource(descriptionValueSource) {}

// Passes the whole record, since the resolver works from the ability itself and the multiplier;
// its result and the text it writes go back unchanged.
bool HeroClassAbilityDefinition::TryGetDescriptionFormatArg(float transferMultiplier, std::string& formatArg) const {
    return SoulLink::LinkEffectDescriptionFormatResolver::TryGetFormatArg(*this, transferMultiplier, formatArg);
}

}  // namespace Game::Catalogs::Hero
