#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/HeroData.h"
#include "game/player/GameDatabase.h"
#include "game/player/ResourceType.h"

namespace Tavek_Data {

// The static facade through which every screen reads and changes the player data. It keeps
// one cached GameDatabase; every change ends in one of three saves: the local file only
// (Save(db, false, false)), the file plus an upload of the changed cloud fields
// (Save(db, true, false)), or the file plus an upload of the whole cloud document
// (Save(db, true, true)).
class GameDatabaseHelper {
public:
    static constexpr const char* SaveKey = "GameDatabase";
    static constexpr const char* MainStageType = "Main";
    static constexpr int OutGamePartySlotCount = 3;
    static constexpr const char* PurchaseCoinFreeStringId = "Coin_01";
    static constexpr const char* PurchaseGemFreeStringId = "Gem_01";

    // (type, new balance), raised after a balance changed and the file was written.
    static inline engine::Event<ResourceType, int32_t> OnCurrencyChanged;
    static void InvokeCurrencyChanged(ResourceType type, int32_t newValue);

    // ---- core ----
    // The cached instance; the first call loads it. None when save.json exists but neither it
    // nor its backup can be read (logged; nothing is cached, so the next call tries again).
    static std::shared_ptr<GameDatabase> Load();
    // Caches `db`, writes the file and, with `syncToCloud`, starts the upload without waiting.
    // A failed write is logged and leaves the change in memory, marked dirty, for the next save.
    static void Save(const std::shared_ptr<GameDatabase>& db, bool syncToCloud, bool forceFullUpload);
    static void SyncToCloudAsync(const std::shared_ptr<GameDatabase>& db, bool forceFullUpload);
    static void ResetGameProgressData();
    static void SynchronizeDatabase(GameDatabase& db);
    static void MigrateGameData(const std::shared_ptr<GameDatabase>& db);
    static bool NeedsStarterHeroMigration(const GameDatabase* db);
    static std::shared_ptr<GameDatabase> InitializeDatabase();
    static void ApplyStarterOutGameHeroAndUnlocks(GameDatabase& db);
    static bool HasAnyStarterHeroUnlocked(const GameDatabase& db);
    static void BuildStarterHeroStringIdsSorted(std::vector<std::string>& out);
    // A missing row sorts before any row, rows by Id.
    static int32_t CompareHeroDataByIdForUnlock(const DRUV_table::Data::HeroData* a,
                                                const DRUV_table::Data::HeroData* b);
    static void EnsurePartyStorage(Progress& progress);

    // Forgets the cached instance, so the next Load reads the file again (as a restarted
    // program would). For tests and tools.
    static void DropCachedDatabase();
};

}  // namespace Tavek_Data
