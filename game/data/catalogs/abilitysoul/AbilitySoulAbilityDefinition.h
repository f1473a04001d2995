#pragma once
#include <string>

#include "game/data/catalogs/abilitysoul/AbilitySoulSpecialEffectType.h"
#include "game/data/catalogs/hero/HeroLinkStatBonus.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionValueSource.h"
#include "game/data/catalogs/special/SpecialEffectDefinition.h"
#include "game/data/core/EffectChannel.h"

namespace Game::Catalogs::AbilitySoul {

// A soul's ability with its table value placed into the right field; its special effect (kind
// and values) is the shared special-effect record. All zero when not found.
struct AbilitySoulAbilityDefinition : Special::SpecialEffectDefinition {
    std::string SoulStringId;
    std::string SoulNameKey;
    std::string EffectId;
    Game::Core::EffectChannel Channel = Game::Core::EffectChannel::StatBuff;
    Hero::HeroLinkStatBonus StatBonus;
    int MaxStacks = 0;
    SoulLink::LinkEffectDescriptionValueSource DescriptionValueSource = SoulLink::LinkEffectDescriptionValueSource::None;

    AbilitySoulAbilityDefinition() = default;
    AbilitySoulAbilityDefinition(std::string soulStringId, std::string soulNameKey, std::string effectId,
                                 Game::Core::EffectChannel channel, Hero::HeroLinkStatBonus statBonus, int maxStacks,
                                 AbilitySoulSpecialEffectType specialEffectType, float primaryValue,
                                 float secondaryValue, float procChance01, float thresholdRatio01,
                                 int durationSeconds, int maxTriggerCount, bool requiresMagicHero,
                                 SoulLink::LinkEffectDescriptionValueSource descriptionValueSource);

    // The placeholder value of the soul's description at this transfer multiplier.
    bool TryGetDescriptionFormatArg(float transferMultiplier, std::string& formatArg) const;
};

}  // namespace Game::Catalogs::AbilitySoul
