#pragma once
#include "game/data/catalogs/hero/HeroLinkEffectDefinition.h"

namespace DRUV_table::Data {
struct AbilitySoulData;
}

namespace Game::Catalogs::AbilitySoul {

// A soul's ability in the reduced form of the board's link propagation.
class AbilitySoulLinkEffectCatalog {
public:
    // False with an all-zero definition when the soul has no ability.
    static bool TryGetDefinition(const DRUV_table::Data::AbilitySoulData* soulData,
                                 Hero::HeroLinkEffectDefinition& definition);
};

}  // namespace Game::Catalogs::AbilitySoul
