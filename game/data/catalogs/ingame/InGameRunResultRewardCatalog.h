#pragma once
#include <string>

namespace Game::Catalogs::InGame {

// The stage label of the run result screen.
class InGameRunResultRewardCatalog {
public:
    // "Stage.{0}" with the index; "Stage.1" for 0 or less.
    static std::string FormatStageLabel(int stageIndex);
};

}  // namespace Game::Catalogs::InGame
