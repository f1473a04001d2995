#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/player/CloudGameData.h"
#include "game/player/GameDatabase.h"

namespace DRUV_SaveSystem::Runtime::Data {

// Turns the local player data into the account document's record and back.
class CloudDataMapper {
public:
    // A new record built from the local data; nothing without a database.
    static std::optional<CloudGameData> ToCloudData(const Tavek_Data::GameDatabase* db);
    // Overwrites the mapped local fields from a valid record; does nothing for a missing
    // database or record or an invalid record. Does not save.
    static void ApplyCloudData(Tavek_Data::GameDatabase* db, const CloudGameData* data);

private:
    static CloudGameData::IntMap BuildHeroLevelsMap(const Tavek_Data::GameDatabase& db);
    static CloudGameData::IntMap BuildHeroPiecesMap(const Tavek_Data::GameDatabase& db);
    static CloudGameData::IntMap BuildRelicLevelsMap(const Tavek_Data::GameDatabase& db);
    static CloudGameData::IntMap BuildRelicPiecesMap(const Tavek_Data::GameDatabase& db);
    static std::vector<std::string> BuildClearedMainStagesList(const Tavek_Data::GameDatabase& db);
    static void ApplyHeroLevels(Tavek_Data::GameDatabase& db, const CloudGameData::IntMap& levels);
    static void ApplyRelicLevels(Tavek_Data::GameDatabase& db, const CloudGameData::IntMap& levels);
    static void ApplyHeroPieces(Tavek_Data::GameDatabase& db, const CloudGameData::IntMap& pieces);
    static void ApplyRelicPieces(Tavek_Data::GameDatabase& db, const CloudGameData::IntMap& pieces);
    static void ApplyClearedMainStages(Tavek_Data::GameDatabase& db, const std::vector<std::string>& stages);
};

}  // namespace DRUV_SaveSystem::Runtime::Data
