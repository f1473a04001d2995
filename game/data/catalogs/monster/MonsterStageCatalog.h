#pragma once
#include <string_view>

namespace Game::Catalogs::Monster {

// Which monsters belong to the run's stage.
class MonsterStageCatalog {
public:
    // False when either text is blank; else the trimmed texts are equal ignoring case.
    static bool IsEligibleForRunStage(std::string_view monsterStageField, std::string_view activeStageKey);
};

}  // namespace Game::Catalogs::Monster
