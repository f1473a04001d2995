/*
 * Fetches a hero's full class ability and keeps just the four parts that link propagation needs.
 */
#include "game/data/catalogs/hero/HeroClassLinkEffectCatalog.h"

#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"

namespace Game::Catalogs::Hero {

bool HeroClassLinkEffectCatalog::TryGetDefinition(const DRUV_table::Data::HeroData* heroData,
                                                  HeroLinkEffectDefinition& definition) {
    definition = HeroLinkEffectDefinition{};
    HeroClassAbilityDefinition ability;
    if (!HeroClassAbilityCatalog::TryGetDefinition(heroData, ability)) return false;
    // The special effect's kind and values are dropped here; a receiver can tell such an ability
    // by its channel and effect id.
    definition = HeroLinkEffectDefinition(ability.EffectId, ability.Channel, ability.StatBonus, ability.MaxStacks);
    return true;
}

}  // namespace Game::Catalogs::Hero
