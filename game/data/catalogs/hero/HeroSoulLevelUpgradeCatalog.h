#pragma once

namespace Game::Catalogs::Hero {

// The soul level upgrade costs as the player data facade asks for them.
class HeroSoulLevelUpgradeCatalog {
public:
    static int GetCoinCostToAdvanceFromLevel(int currentSoulLevel);
    static int GetShardCostToAdvanceFromLevel(int currentSoulLevel);
};

}  // namespace Game::Catalogs::Hero
