/*
 * Decides whether a monster may appear in the running stage by comparing two stage texts; a blank
 * text matches nothing, not even another blank.
 */
#include "game/data/catalogs/monster/MonsterStageCatalog.h"

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Monster {

bool MonsterStageCatalog::IsEligibleForRunStage(std::string_view monsterStageField, std::string_view activeStageKey) {
    if (CatalogText::IsBlank(monsterStageField) || CatalogText::IsBlank(activeStageKey)) return false;
    return CatalogText::EqualsIgnoreCase(CatalogText::Trim(monsterStageField), CatalogText::Trim(activeStageKey));
}

}  // namespace Game::Catalogs::Monster
