/*
 * Reduces a soul's full ability to its effect id, channel, stat bonus and MaxStacks. The lookup is
 * left to AbilitySoulAbilityCatalog; a special effect keeps its id and channel here, but its kind
 * and numbers are not carried over.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulLinkEffectCatalog.h"

#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"

namespace Game::Catalogs::AbilitySoul {

bool AbilitySoulLinkEffectCatalog::TryGetDefinition(const DRUV_table::Data::AbilitySoulData* soulData,
                                                    Hero::HeroLinkEffectDefinition& definition) {
    definition = Hero::HeroLinkEffectDefinition{};
    AbilitySoulAbilityDefinition ability;
    if (!AbilitySoulAbilityCatalog::TryGetDefinition(soulData, ability)) return false;
    definition = Hero::HeroLinkEffectDefinition(ability.EffectId, ability.Channel, ability.StatBonus, ability.MaxStacks);
    return true;
}

}  // namespace Game::Catalogs::AbilitySoul
