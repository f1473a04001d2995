/*
 * Compares a monster's rarity text with one expected word; only the rarity is trimmed, so
 * `expected` must come without padding.
 */
#include "game/data/catalogs/monster/MonsterRarityCatalog.h"

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Monster {

bool MonsterRarityCatalog::Matches(std::string_view monRarity, std::string_view expected) {
    if (CatalogText::IsBlank(monRarity)) return false;
    return CatalogText::EqualsIgnoreCase(CatalogText::Trim(monRarity), expected);
}

}  // namespace Game::Catalogs::Monster
