#pragma once
#include <string>
#include <vector>

namespace Game::Catalogs::Hero {

// The heroes a new player owns when the hero table names no starter hero.
class HeroUnlockCatalog {
public:
    // Appends "Hero_01", "Hero_02", "Hero_03"; a null list does nothing.
    static void AddFallbackStarterHeroStringIds(std::vector<std::string>* sink);
};

}  // namespace Game::Catalogs::Hero
