#pragma once
#include <string_view>

namespace Game::Catalogs::Battle {

// Drawing layers of battle units; a unit's order within its layer is -round(world y x 100),
// ties to even, so lower units are drawn in front.
class InGameBattleDepthSortCatalog {
public:
    static constexpr std::string_view HeroSortingLayerName = "Unit";
    static constexpr std::string_view MonsterSortingLayerName = "Monster";
    static constexpr int WorldYToSortingOrderPrecision = 100;
};

}  // namespace Game::Catalogs::Battle
