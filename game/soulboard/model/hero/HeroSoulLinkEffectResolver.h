#pragma once
#include <vector>

#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::Core {
class InGameSessionBootstrap;
class RunRuleAggregator;
}
namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
}

namespace Game::InGame::Hero {

class RuntimeHero;

// Applies the effects of every soul that reaches a hero's socket over active incoming links.
class HeroSoulLinkEffectResolver {
public:
    static constexpr const char* ChainSynergyEffectId = "Relic.ChainSynergy.AllStats";

    static void Resolve(const RuntimeHero* runtimeHero, const HeroCombatStats& baseStats, SoulBoard::SoulBoardGrid* grid,
                        const Core::RunRuleAggregator* rules, const Core::InGameSessionBootstrap* bootstrap,
                        std::vector<RuntimeHeroAppliedEffect>* effectsOut, HeroCombatStats& finalStats, bool topologyAlreadyFresh);
};

}  // namespace Game::InGame::Hero
