#include "game/player/GameDatabaseHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/player/GameDatabaseJson.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/IdText.h"
#include "game/player/SaveSystem.h"

namespace Tavek_Data {
namespace {

using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using DRUV_table::Data::HeroData;

std::shared_ptr<GameDatabase>& Cached() {
    static std::shared_ptr<GameDatabase> db;
    return db;
}

// The one reused list of starter hero ids.
std::vector<std::string>& StarterIdBuffer() {
    static std::vector<std::string> buffer = [] {
        std::vector<std::string> v;
        v.reserve(16);
        return v;
    }();
    return buffer;
}

// Stand-in for the hero unlock catalog's fallback starters until that catalog is in place.
void AddFallbackStarterHeroStringIds(std::vector<std::string>& sink) {
    sink.push_back("Hero_01");
    sink.push_back("Hero_02");
    sink.push_back("Hero_03");
}

// The legacy copy in the preferences store: a database, none (JSON null), or a parse error.
std::shared_ptr<GameDatabase> ParseLegacy(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (root.is_null()) return nullptr;
    return SaveSystem::Parse(text);
}

}  // namespace

void GameDatabaseHelper::InvokeCurrencyChanged(ResourceType type, int32_t newValue) {
    OnCurrencyChanged.Invoke(type, newValue);
}

std::shared_ptr<GameDatabase> GameDatabaseHelper::Load() {
    if (Cached()) return Cached();

    auto result = SaveSystem::Load();
    if (result.failed) {
        engine::Log::Error("[GameDatabaseHelper] Load failed: " + result.error);
        return nullptr;
    }
    if (result.db) {
        Cached() = result.db;
        SynchronizeDatabase(*result.db);
        MigrateGameData(result.db);
        return result.db;
    }

    if (engine::Prefs::HasKey(SaveKey)) {
        try {
            auto legacy = ParseLegacy(engine::Prefs::GetString(SaveKey));
            if (legacy) {
                Cached() = legacy;
                SynchronizeDatabase(*legacy);
                MigrateGameData(legacy);
                SaveSystem::Save(legacy.get());
                engine::Prefs::DeleteKey(SaveKey);
                engine::Prefs::Save();
                return legacy;
            }
            engine::Prefs::DeleteKey(SaveKey);
            engine::Prefs::Save();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[GameDatabaseHelper] Legacy migration failed: ") + e.what());
        }
    }

    Cached() = InitializeDatabase();
    return Cached();
}

void GameDatabaseHelper::Save(const std::shared_ptr<GameDatabase>& db, bool syncToCloud, bool forceFullUpload) {
    if (!db) return;
    Cached() = db;
    if (!SaveSystem::Save(db.get()))
        engine::Log::Error("[GameDatabaseHelper] The change is kept in memory and written by the next save.");
    if (syncToCloud) SyncToCloudAsync(db, forceFullUpload);
}

void GameDatabaseHelper::SyncToCloudAsync(const std::shared_ptr<GameDatabase>& db, bool forceFullUpload) {
    if (!db) return;
    if (auto sink = ICloudUploadSink::Instance()) sink->StartUpload(db, forceFullUpload);
}

void GameDatabaseHelper::ResetGameProgressData() {
    try {
        Cached() = InitializeDatabase();
        Save(Cached(), false, false);
        engine::Log::Info("[GameDatabaseHelper] Local data fully reset.");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameDatabaseHelper] Reset failed: ") + e.what());
    }
}

void GameDatabaseHelper::SynchronizeDatabase(GameDatabase& db) {
    db.Inventory.OnAfterDeserialize();
    db.Progress.OnAfterDeserialize();
    db.QuestState.OnAfterDeserialize();
}

void GameDatabaseHelper::EnsurePartyStorage(Progress& progress) { progress.EnsureOutGamePartySlotArrays(); }

bool GameDatabaseHelper::HasAnyStarterHeroUnlocked(const GameDatabase& db) {
    std::vector<std::string>& starters = StarterIdBuffer();
    BuildStarterHeroStringIdsSorted(starters);
    for (const std::string& id : starters) {
        if (db.Inventory.Characters.Contains(id)) return true;
    }
    return false;
}

bool GameDatabaseHelper::NeedsStarterHeroMigration(const GameDatabase* db) {
    if (!db) return false;
    if (HasAnyStarterHeroUnlocked(*db)) return false;
    const auto& ids = db->Progress.OutGamePartyHeroStringIds;
    for (int slot = 0; slot < OutGamePartySlotCount && slot < static_cast<int>(ids.size()); ++slot) {
        if (!IsBlankId(ids[slot])) return false;
    }
    return true;
}

void GameDatabaseHelper::ApplyStarterOutGameHeroAndUnlocks(GameDatabase& db) {
    Progress& progress = db.Progress;
    EnsurePartyStorage(progress);
    std::vector<std::string>& starters = StarterIdBuffer();
    BuildStarterHeroStringIdsSorted(starters);
    const int n = std::min<int>(static_cast<int>(starters.size()), OutGamePartySlotCount);
    for (int slot = 0; slot < OutGamePartySlotCount; ++slot) {
        if (slot < n) {
            progress.OutGamePartyHeroStringIds[slot] = starters[slot];
            progress.OutGamePartyHeroLevels[slot] = 1;
            db.Inventory.RegisterCharacterOrUnitUnlocked(starters[slot], 1);
        } else {
            progress.OutGamePartyHeroStringIds[slot] = "";
            progress.OutGamePartyHeroLevels[slot] = 0;
        }
    }
    db.MarkDirty();
}

void GameDatabaseHelper::MigrateGameData(const std::shared_ptr<GameDatabase>& db) {
    if (!NeedsStarterHeroMigration(db.get())) return;
    ApplyStarterOutGameHeroAndUnlocks(*db);
    Save(db, false, false);
}

std::shared_ptr<GameDatabase> GameDatabaseHelper::InitializeDatabase() {
    auto db = std::make_shared<GameDatabase>();
    SynchronizeDatabase(*db);
    ApplyStarterOutGameHeroAndUnlocks(*db);
    return db;
}

int32_t GameDatabaseHelper::CompareHeroDataByIdForUnlock(const HeroData* a, const HeroData* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

void GameDatabaseHelper::BuildStarterHeroStringIdsSorted(std::vector<std::string>& out) {
    out.clear();
    if (Game::GameDataManager* manager = Game::GameDataManager::Instance()) {
        auto rows = manager->GetAllData<HeroData>();
        std::vector<const HeroData*> starters;
        for (const auto& row : rows) {
            if (row && !IsBlankId(row->StringId) && row->UnlockHeroCost <= 0) starters.push_back(row.get());
        }
        std::stable_sort(starters.begin(), starters.end(), [](const HeroData* a, const HeroData* b) {
            return CompareHeroDataByIdForUnlock(a, b) < 0;
        });
        for (const HeroData* hero : starters) out.push_back(TrimId(hero->StringId));
    }
    if (out.empty()) AddFallbackStarterHeroStringIds(out);
}

void GameDatabaseHelper::DropCachedDatabase() { Cached().reset(); }

}  // namespace Tavek_Data
