#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/monster/MonsterDefaultBehaviorDefinition.h"

namespace Game::Catalogs::Monster {

// The attack style of the normal monsters that have one, keyed by normalised monster id.
class MonsterDefaultBehaviorCatalog {
public:
    // False with an all-zero definition for a blank id or an id without entry.
    static bool TryGetDefinition(std::string_view monsterStringId, MonsterDefaultBehaviorDefinition& definition);
    static std::string NormalizeLookupKey(std::string_view raw);
};

}  // namespace Game::Catalogs::Monster
