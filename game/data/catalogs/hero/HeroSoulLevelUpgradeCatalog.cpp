/*
 * Passes both cost questions on unchanged to HeroLevelGrowthCatalog, so the level limits, the zero
 * results and the loading of the table are decided there.
 */
#include "game/data/catalogs/hero/HeroSoulLevelUpgradeCatalog.h"

#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"

namespace Game::Catalogs::Hero {

int HeroSoulLevelUpgradeCatalog::GetCoinCostToAdvanceFromLevel(int currentSoulLevel) {
    return HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(currentSoulLevel);
}

int HeroSoulLevelUpgradeCatalog::GetShardCostToAdvanceFromLevel(int currentSoulLevel) {
    return HeroLevelGrowthCatalog::GetShardCostToAdvanceFromLevel(currentSoulLevel);
}

}  // namespace Game::Catalogs::Hero
