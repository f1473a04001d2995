#pragma once
#include <memory>

#include "game/data/catalogs/battle/BattleCompanionDefinition.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Battle {

// The run-time hero of a hero-side summon: a fifth of the summoner's maximum health, a tenth of
// its attack, the definition's cooldown (3 s when none) and no other stats.
class HeroAllyCompanionRuntimeFactory {
public:
    static std::unique_ptr<Hero::RuntimeHero> Create(const Catalogs::Battle::BattleCompanionDefinition& definition, int companionBattleSlotIndex,
                                                     float summonerMaxHp, float summonerAttack);
    // Configures an existing run-time hero as the summon (full health).
    static void Configure(Hero::RuntimeHero& hero, const Catalogs::Battle::BattleCompanionDefinition& definition, int companionBattleSlotIndex,
                          float summonerMaxHp, float summonerAttack);
    static Hero::HeroCombatStats CreateCombatStats(const Catalogs::Battle::BattleCompanionDefinition& definition, float summonerMaxHp,
                                                   float summonerAttack);
};

}  // namespace Game::InGame::Battle
