/*
 * Builds the stage label, raising an index below 1 to 1 so that it shows no zero or negative
 * number.
 */
#include "game/data/catalogs/ingame/InGameRunResultRewardCatalog.h"

namespace Game::Catalogs::InGame {

std::string InGameRunResultRewardCatalog::FormatStageLabel(int stageIndex) {
    return "Stage." + std::to_string(stageIndex > 0 ? stageIndex : 1);
}

}  // namespace Game::Catalogs::InGame
