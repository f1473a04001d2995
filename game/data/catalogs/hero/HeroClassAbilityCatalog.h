#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/hero/HeroClassAbilityDefinition.h"

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::Catalogs::Hero {

// The built-in class ability of every hero, keyed by the normalised hero id or hero name key.
class HeroClassAbilityCatalog {
public:
    // False with an all-zero definition when the normalised key names no ability.
    static bool TryGetDefinition(std::string_view lookupKey, HeroClassAbilityDefinition& definition);
    // False for a null row; otherwise the lookup with GetLookupKey(row).
    static bool TryGetDefinition(const DRUV_table::Data::HeroData* heroData, HeroClassAbilityDefinition& definition);
    // The row's StringId when not blank, else its Hero_Name when not blank, else "".
    static std::string GetLookupKey(const DRUV_table::Data::HeroData* heroData);
    static std::string NormalizeKeyword(std::string_view raw);
};

}  // namespace Game::Catalogs::Hero
