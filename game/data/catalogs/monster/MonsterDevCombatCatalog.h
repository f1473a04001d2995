#pragma once
#include <string_view>

#include "game/data/catalogs/monster/MonsterCombatTypes.h"

namespace Game::Catalogs::Monster {

// The training dummy's base stats, asked before any other source of monster stats.
class MonsterDevCombatCatalog {
public:
    static constexpr std::string_view MonDummyStringId = "Mon_Dummy";
    static constexpr float MonDummyMaxHp = 9999.0f;

    // Default stats and false unless the trimmed id is exactly "Mon_Dummy".
    static bool TryGetBaseStats(std::string_view monsterStringId, Game::InGame::Monster::MonsterCombatStats& stats);
};

}  // namespace Game::Catalogs::Monster
