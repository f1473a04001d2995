#pragma once
#include <string>
#include <utility>

#include "game/data/catalogs/hero/HeroLinkStatBonus.h"
#include "game/data/core/EffectChannel.h"

namespace Game::Catalogs::Hero {

// An ability in the reduced form the board's link propagation uses. All zero when not found.
struct HeroLinkEffectDefinition {
    static constexpr int UnlimitedStacks = -1;

    std::string EffectId;
    Game::Core::EffectChannel Channel = Game::Core::EffectChannel::StatBuff;
    HeroLinkStatBonus StatBonus;
    int MaxStacks = 0;

    HeroLinkEffectDefinition() = default;
    HeroLinkEffectDefinition(std::string effectId, Game::Core::EffectChannel channel, HeroLinkStatBonus statBonus,
                             int maxStacks)
        : EffectId(std::move(effectId)), Channel(channel), StatBonus(statBonus), MaxStacks(maxStacks) {}
};

}  // namespace Game::Catalogs::Hero
