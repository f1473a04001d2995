/*
 * Answers questions about a stage from its StageData row, which FindStage looks up by trimmed
 * string id. The lookups by id fall back instead of failing: a blank id, absent tables or a
 * missing row give the Default constants, while the monster key falls back to the trimmed id text.
 * The template name overloads all end in the int version, which does the formatting.
 */
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"

#include <cstdio>

#include "game/data/GameDataManager.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::InGame {
namespace {

DRUV_table::Data::RowPtr<DRUV_table::Data::StageData> FindStage(std::string_view stageStringId) {
    if (CatalogText::IsBlank(stageStringId)) return nullptr;
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return nullptr;
    return tables->GetDataByStringId<DRUV_table::Data::StageData>(CatalogText::Trim(stageStringId));
}

}  // namespace

std::string InGameStageBackgroundCatalog::ResolveStageTemplateResourceName(int stageIndex) {
    char name[32];
    // The width is only a minimum: 3 becomes "Stage_03" and 120 becomes "Stage_120". Even the
    // largest int fits in the 32 characters.
    std::snprintf(name, sizeof name, "Stage_%02d", stageIndex > 1 ? stageIndex : 1);
    return name;
}

std::string InGameStageBackgroundCatalog::ResolveStageTemplateResourceName(const DRUV_table::Data::StageData* stage) {
    return ResolveStageTemplateResourceName(stage != nullptr ? stage->Id : DefaultStageIndex);
}

std::string InGameStageBackgroundCatalog::ResolveStageTemplateResourceNameFromStringId(std::string_view stageStringId) {
    return ResolveStageTemplateResourceName(ResolveStageIndexFromStringId(stageStringId));
}

int InGameStageBackgroundCatalog::ResolveStageIndexFromStringId(std::string_view stageStringId) {
    const auto row = FindStage(stageStringId);
    if (!row) return DefaultStageIndex;
    return row->Id > 1 ? row->Id : 1;
}

int InGameStageBackgroundCatalog::ResolveMaxWaveFromStringId(std::string_view stageStringId) {
    const auto row = FindStage(stageStringId);
    // A row without a positive wave count is treated like a missing row, so the result is at least
    // 1.
    if (!row || row->Wave <= 0) return DefaultMaxWaveCount;
    return row->Wave;
}

std::string InGameStageBackgroundCatalog::ResolveMonsterStageKeyFromStringId(std::string_view stageStringId) {
    if (CatalogText::IsBlank(stageStringId)) return {};
    const auto row = FindStage(stageStringId);
    // The table's own spelling of the id wins over the caller's whenever the row has one.
    if (row && !CatalogText::IsBlank(row->StringId)) return CatalogText::Trim(row->StringId);
    return CatalogText::Trim(stageStringId);
}

int InGameStageBackgroundCatalog::ResolveMaxMonsterTypeCountFromStringId(std::string_view stageStringId) {
    const auto row = FindStage(stageStringId);
    if (!row || row->Mon_TypeCount <= 0) return DefaultMaxMonsterTypeCount;
    // A count of 5 is cut to 3, and a count of 0 has already become 2, so the result lies in 1..3.
    return row->Mon_TypeCount > AbsoluteMaxMonsterTypeCount ? AbsoluteMaxMonsterTypeCount : row->Mon_TypeCount;
}

}  // namespace Game::Catalogs::InGame
