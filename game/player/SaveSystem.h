#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/player/GameDatabase.h"

namespace DRUV_SaveSystem::Runtime::Core {

// What reading the save file gave.
struct SaveLoadResult {
    // The database read; none for an empty file (the caller then tries the legacy copy).
    std::shared_ptr<Tavek_Data::GameDatabase> db;
    // The file exists but could not be read and no backup could stand in; `error` says why.
    bool failed = false;
    std::string error;
};

// Reads and writes save.json in the app data folder.
//
// A write goes to a temporary file that is flushed to disk and renamed over save.json, so a
// crash leaves either the old or the new file, never a partial one. Before that, the file
// being replaced is kept as save.json.bak when it is known to be good (read or written by
// this process). When save.json is missing, empty or unreadable, the backup stands in.
class SaveSystem {
public:
    static constexpr const char* FileName = "save.json";
    static constexpr const char* BackupFileName = "save.json.bak";

    // Start-up hook: fixes the path from the app data folder (call again after changing it).
    static void Initialize();
    // The app data folder joined with "save.json"; computed on first use, then reused.
    static const std::filesystem::path& SavePath();
    static std::filesystem::path BackupPath();

    // Rebuilds the list twins when dirty, then writes the file. False (logged, database marked
    // dirty again) when the file could not be written. A missing database does nothing.
    static bool Save(Tavek_Data::GameDatabase* db);
    static SaveLoadResult Load();
    // Deletes save.json and its backup when they exist.
    static void Delete();
    // Deletes the backup, and keeps the current save.json from becoming one: the next save
    // starts a new history (the data was replaced by another player's or by fresh data).
    static void DiscardBackup();

    // The two halves of Save, apart for measuring.
    static std::string Serialize(Tavek_Data::GameDatabase& db);
    static bool WriteText(const std::string& text);

    // Parses save-file text into a new database with its maps rebuilt; throws on bad data.
    static std::shared_ptr<Tavek_Data::GameDatabase> Parse(const std::string& text);
};

}  // namespace DRUV_SaveSystem::Runtime::Core
