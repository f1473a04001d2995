#pragma once
#include <string>

#include "game/data/catalogs/hero/HeroClassSpecialEffectType.h"
#include "game/data/catalogs/hero/HeroLinkStatBonus.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionValueSource.h"
#include "game/data/catalogs/special/SpecialEffectDefinition.h"
#include "game/data/core/EffectChannel.h"

namespace Game::Catalogs::Hero {

// A hero's class ability ("buff"); its special effect (kind and values) is the shared
// special-effect record. A definition that was not found is all zero.
struct HeroClassAbilityDefinition : Special::SpecialEffectDefinition {
    std::string HeroStringId;
    std::string BuffNameKey;
    std::string EffectId;
    Game::Core::EffectChannel Channel = Game::Core::EffectChannel::StatBuff;
    HeroLinkStatBonus StatBonus;
    int MaxStacks = 0;
    SoulLink::LinkEffectDescriptionValueSource DescriptionValueSource = SoulLink::LinkEffectDescriptionValueSource::None;

    HeroClassAbilityDefinition() = default;
    HeroClassAbilityDefinition(std::string heroStringId, std::string buffNameKey, std::string effectId,
                               Game::Core::EffectChannel channel, HeroLinkStatBonus statBonus, int maxStacks,
                               HeroClassSpecialEffectType specialEffectType, float primaryValue, float secondaryValue,
                               float procChance01, float thresholdRatio01, int durationSeconds, int maxTriggerCount,
                               SoulLink::LinkEffectDescriptionValueSource descriptionValueSource);

    // The placeholder value of the buff's description at this transfer multiplier.
    bool TryGetDescriptionFormatArg(float transferMultiplier, std::string& formatArg) const;
};

}  // namespace Game::Catalogs::Hero
