#pragma once
#include <string_view>

#include "game/data/catalogs/monster/MonsterCombatTypes.h"

namespace Game::Catalogs::Monster {

// Monsters grow stronger with every wave: +2 % health and attack per wave after the first.
class MonsterWaveStatCatalog {
public:
    static constexpr float PerWaveBonusRatio = 0.02f;

    // finalStats = baseStats first; false for a blank id or wave 1. Otherwise health and attack
    // are multiplied by 1 + (wave - 1) x 0.02 and the result is clamped.
    static bool TryGetScaledStats(std::string_view monsterStringId, int waveIndex1Based,
                                  const Game::InGame::Monster::MonsterCombatStats& baseStats,
                                  Game::InGame::Monster::MonsterCombatStats& finalStats);
};

}  // namespace Game::Catalogs::Monster
