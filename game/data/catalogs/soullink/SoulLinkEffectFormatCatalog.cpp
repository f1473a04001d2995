/*
 * Finds the description number of a board piece by trying its id in the hero table and then in the
 * ability soul table. A row alone is not enough: the matching catalog must also yield an ability,
 * whose record then produces the scaled text.
 */
#include "game/data/catalogs/soullink/SoulLinkEffectFormatCatalog.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"

namespace Game::Catalogs::SoulLink {

bool SoulLinkEffectFormatCatalog::TryGetFormatArg(std::string_view sourceStringId, float transferMultiplier,
                                                  std::string& formatArg) {
    formatArg.clear();
    if (CatalogText::IsBlank(sourceStringId)) return false;
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return false;
    const std::string id = CatalogText::Trim(sourceStringId);

    const auto hero = tables->GetDataByStringId<DRUV_table::Data::HeroData>(id);
    Hero::HeroClassAbilityDefinition heroAbility;
    // A hero row without a class ability falls through to the soul lookup.
    if (hero && Hero::HeroClassAbilityCatalog::TryGetDefinition(hero.get(), heroAbility)) {
        // Once a hero ability is found its answer is final, even if it is false; the soul table is
        // not consulted as a second chance.
        return heroAbility.TryGetDescriptionFormatArg(transferMultiplier, formatArg);
    }
    const auto soul = tables->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(id);
    AbilitySoul::AbilitySoulAbilityDefinition soulAbility;
    if (soul && AbilitySoul::AbilitySoulAbilityCatalog::TryGetDefinition(soul.get(), soulAbility)) {
        return soulAbility.TryGetDescriptionFormatArg(transferMultiplier, formatArg);
    }
    return false;
}

}  // namespace Game::Catalogs::SoulLink
