#pragma once
#include <string>

#include "game/data/catalogs/hero/HeroLinkStatBonus.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionValueSource.h"

namespace Game::Catalogs::Hero {
struct HeroClassAbilityDefinition;
}
namespace Game::Catalogs::AbilitySoul {
struct AbilitySoulAbilityDefinition;
}

namespace Game::Catalogs::SoulLink {

// Turns an ability and the transfer multiplier of a chain step into the number shown in the
// "{0}" of its description. Values are rounded to the nearest integer, ties to even.
class LinkEffectDescriptionFormatResolver {
public:
    static bool TryGetFormatArg(const AbilitySoul::AbilitySoulAbilityDefinition& definition, float transferMultiplier,
                                std::string& formatArg);
    static bool TryGetFormatArg(const Hero::HeroClassAbilityDefinition& definition, float transferMultiplier,
                                std::string& formatArg);
    static bool TryGetFromStatBonus(const Hero::HeroLinkStatBonus& bonus, float transferMultiplier,
                                    std::string& formatArg);
    static bool TryGetFromValueSource(LinkEffectDescriptionValueSource valueSource, float primaryValue,
                                      float procChance01, float thresholdRatio01,
                                      const Hero::HeroLinkStatBonus& statBonus, float transferMultiplier,
                                      std::string& formatArg);
    static std::string FormatScaledPercentPoints(float percentPoints, float transferMultiplier);
    static std::string FormatScaledRatioPercent(float ratio01, float transferMultiplier);
    static std::string FormatScaledCooldownSeconds(float seconds, float transferMultiplier);
};

}  // namespace Game::Catalogs::SoulLink
