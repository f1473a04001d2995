#pragma once
#include <string>
#include <string_view>

namespace DRUV_table::Data {
struct StageData;
}

namespace Game::Catalogs::InGame {

// Stage numbers the run needs: background template, index, waves, monster key and type cap.
class InGameStageBackgroundCatalog {
public:
    static constexpr int DefaultMaxWaveCount = 10;
    static constexpr int DefaultMaxMonsterTypeCount = 2;
    static constexpr int AbsoluteMaxMonsterTypeCount = 3;
    static constexpr int DefaultStageIndex = 1;

    // "Stage_{0:D2}" with max(stageIndex, 1).
    static std::string ResolveStageTemplateResourceName(int stageIndex);
    // By the row's Id; a null row counts as index 1.
    static std::string ResolveStageTemplateResourceName(const DRUV_table::Data::StageData* stage);
    static std::string ResolveStageTemplateResourceNameFromStringId(std::string_view stageStringId);
    static int ResolveStageIndexFromStringId(std::string_view stageStringId);
    static int ResolveMaxWaveFromStringId(std::string_view stageStringId);
    // The key the monster table's Stage column is matched against.
    static std::string ResolveMonsterStageKeyFromStringId(std::string_view stageStringId);
    static int ResolveMaxMonsterTypeCountFromStringId(std::string_view stageStringId);
};

}  // namespace Game::Catalogs::InGame
