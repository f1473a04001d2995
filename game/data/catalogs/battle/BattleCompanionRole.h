/*
 * Names the two sides a companion can fight on.
 */
#pragma once

namespace Game::Catalogs::Battle {

enum class BattleCompanionRole : int {
    HeroAlly = 0,
    MonsterEnemy = 1,
};

}  // namespace Game::Catalogs::Battle
