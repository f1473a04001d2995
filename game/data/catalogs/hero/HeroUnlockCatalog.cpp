/*
 * Appends three fixed ids to the caller's list, keeping its contents and not checking for
 * duplicates.
 */
#include "game/data/catalogs/hero/HeroUnlockCatalog.h"

namespace Game::Catalogs::Hero {

void HeroUnlockCatalog::AddFallbackStarterHeroStringIds(std::vector<std::string>* sink) {
    if (sink == nullptr) return;
    for (const char* id : {"Hero_01", "Hero_02", "Hero_03"}) sink->emplace_back(id);
}

}  // namespace Game::Catalogs::Hero
