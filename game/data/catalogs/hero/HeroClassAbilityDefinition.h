#pragma once
#include <string>

#include "game/data/catalogs/hero/HeroClassSpecialEffectType.h"
#include "game/data/catalogs/hero/HeroLinkStatBonus.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionValueSource.h"
#include "game/data/core/EffectChannel.h"

namespace Game::Catalogs::Hero {

// A hero's class ability ("buff"). A definition that was not found is all zero.
struct HeroClassAbilityDefinition {
    std::string HeroStringId;
    std::string BuffNameKey;
    std::string EffectId;
    Game::Core::EffectChannel Channel = Game::Core::EffectChannel::StatBuff;
    HeroLinkStatBonus StatBonus;
    int MaxStacks = 0;
    HeroClassSpecialEffectType SpecialEffectType = HeroClassSpecialEffectType::None;
    float PrimaryValue = 0.0f;
    float SecondaryValue = 0.0f;
    float ProcChance01 = 0.0f;
    float ThresholdRatio01 = 0.0f;
    int DurationSeconds = 0;
    int MaxTriggerCount = 0;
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
