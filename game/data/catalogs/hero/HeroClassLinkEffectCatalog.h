#pragma once
#include "game/data/catalogs/hero/HeroLinkEffectDefinition.h"

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::Catalogs::Hero {

// A hero's class ability in the reduced form of the board's link propagation.
class HeroClassLinkEffectCatalog {
public:
    // False with an all-zero definition when the hero has no class ability.
    static bool TryGetDefinition(const DRUV_table::Data::HeroData* heroData, HeroLinkEffectDefinition& definition);
};

}  // namespace Game::Catalogs::Hero
