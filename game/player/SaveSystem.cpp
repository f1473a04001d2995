/*
 * Saves and loads the game database as JSON text, with the preceding good save kept as a fallback.
 * Saving runs Serialize and then WriteText, which puts the existing file aside as the backup
 * before replacing it. Loading tries the primary file, then the backup, and only then settles on a
 * fresh, empty or failed result. The path and the known-good flag are process-wide, and the flag
 * ties both directions together: the last load or write decides whether the next write may touch
 * the backup.
 */
#include "game/player/SaveSystem.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "game/player/GameDatabaseJson.h"

namespace DRUV_SaveSystem::Runtime::Core {
namespace {

using Tavek_Data::GameDatabase;
namespace fs = std::filesystem;

fs::path& PathSlot() {
    static fs::path path;
    return path;
}

// Whether save.json on disk holds a save this process read or wrote successfully; only
// such a file may replace the backup.
bool& PrimaryKnownGood() {
    static bool good = false;
    return good;
}

// Load answers each of these differently when no backup helps: Missing gives a new database, Empty
// gives none without failing, Invalid is a failure.
enum class FileState { Loaded, Missing, Empty, Invalid };

struct FileRead {
    FileState state = FileState::Missing;
    std::shared_ptr<GameDatabase> db;
    std::string error;
};

FileRead ReadSaveFile(const fs::path& path) {
    FileRead r;
    std::error_code ec;
    if (!fs::exists(path, ec)) return r;
    std::string text;
    if (!engine::ReadFile(path, text)) {
        r.state = FileState::Invalid;
        r.error = "cannot read the file";
        return r;
    }
    if (text.empty()) {
        r.state = FileState::Empty;
        return r;
    }
    // Bad JSON and failed conversions both arrive as exceptions. They become a state here, so that
    // Load can still turn to the backup.
    try {
        r.db = SaveSystem::Parse(text);
        r.state = FileState::Loaded;
    } catch (const std::exception& e) {
        r.state = FileState::Invalid;
        r.error = e.what();
    }
    return r;
}

// Keeps the current save.json as the backup: a hard link renamed into place, so the backup is
// replaced in one step; a copy where links are not possible.
void KeepBackup() {
    const fs::path& primary = SaveSystem::SavePath();
    const fs::path backup = SaveSystem::BackupPath();
    const fs::path staging = backup.string() + ".tmp";
    std::error_code ec;
    if (!fs::exists(primary, ec)) return;
    // After a failed write save.json is still the backup's own file: the backup holds it already
    // (and a rename between two links of one file would leave the staging link behind).
    if (fs::equivalent(primary, backup, ec)) return;
    // The comparison may report an error when no backup exists yet, which is normal for the first
    // one.
    ec.clear();
    // A hard link cannot be made over an existing name, so a staging file left by an interrupted
    // run has to go first.
    fs::remove(staging, ec);
    fs::create_hard_link(primary, staging, ec);
    if (!ec) {
        fs::rename(staging, backup, ec);
        // Remembered now because the remove below overwrites ec.
        const bool renamed = !ec;
        fs::remove(staging, ec);
        if (renamed) return;
    }
    ec.clear();
    // Failure here is only logged: the save itself still goes ahead, without a new backup.
    fs::copy_file(primary, backup, fs::copy_options::overwrite_existing, ec);
    if (ec) engine::Log::Warning("[SaveSystem] Could not keep the previous save as backup: " + ec.message());
}

}  // namespace

void SaveSystem::Initialize() { PathSlot() = engine::AppPaths::DataDir() / FileName; }

// Returns a reference to the shared slot, so a later Initialize also changes the path seen through
// it.
const fs::path& SaveSystem::SavePath() {
    if (PathSlot().empty()) Initialize();
    return PathSlot();
}

fs::path SaveSystem::BackupPath() { return SavePath().parent_path() / BackupFileName; }

// A database that is not dirty is written with its lists as they stand. A change to the maps must
// therefore mark it dirty, or the lists stay behind.
std::string SaveSystem::Serialize(GameDatabase& db) {
    if (db.IsDirty()) {
        db.Inventory.OnBeforeSerialize();
        db.Progress.OnBeforeSerialize();
        db.QuestState.OnBeforeSerialize();
        // Cleared before anything has reached the disk, which is why Save marks the database dirty
        // again on failure. Code calling Serialize and WriteText directly has to do that itself.
        db.ClearDirtyFlag();
    }
    return Tavek_Data::GameDatabaseJson::ToText(db);
}

bool SaveSystem::WriteText(const std::string& text) {
    // Must come before the write, which replaces the file. Example: save.json is corrupt and the
    // backup was loaded. The first save overwrites the corrupt file and leaves the backup alone;
    // the second keeps the first as the new backup.
    if (PrimaryKnownGood()) KeepBackup();
    if (!engine::WriteFileAtomic(SavePath(), text)) {
        engine::Log::Error("[SaveSystem] Save failed: could not write " + SavePath().filename().string());
        return false;
    }
    PrimaryKnownGood() = true;
    return true;
}

bool SaveSystem::Save(GameDatabase* db) {
    if (!db) return false;
    std::string text;
    try {
        text = Serialize(*db);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SaveSystem] Save failed: ") + e.what());
        db->MarkDirty();
        return false;
    }
    if (!WriteText(text)) {
        db->MarkDirty();
        return false;
    }
    return true;
}

std::shared_ptr<GameDatabase> SaveSystem::Parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    auto db = std::make_shared<GameDatabase>();
    Tavek_Data::GameDatabaseJson::FromJson(root, *db);
    // The hooks fill the maps from the lists, so they must run after FromJson has set those.
    db->Inventory.OnAfterDeserialize();
    db->Progress.OnAfterDeserialize();
    db->QuestState.OnAfterDeserialize();
    return db;
}

SaveLoadResult SaveSystem::Load() {
    SaveLoadResult result;
    FileRead primary = ReadSaveFile(SavePath());
    // Describes the primary file alone: it stays false when the backup is what gets loaded.
    PrimaryKnownGood() = primary.state == FileState::Loaded;
    if (primary.state == FileState::Loaded) {
        result.db = std::move(primary.db);
        return result;
    }

    FileRead backup = ReadSaveFile(BackupPath());
    if (backup.state == FileState::Loaded) {
        const char* why = primary.state == FileState::Missing ? "is missing"
                          : primary.state == FileState::Empty ? "is empty"
                                                              : "could not be read";
        std::string line = std::string("[SaveSystem] save.json ") + why;
        if (!primary.error.empty()) line += " (" + primary.error + ")";
        engine::Log::Warning(line + "; loaded the previous save from save.json.bak");
        result.db = std::move(backup.db);
        return result;
    }

    // Reached when the backup gave nothing either. Loaded has already returned above and is listed
    // only to complete the switch.
    switch (primary.state) {
        case FileState::Missing:
            result.db = std::make_shared<GameDatabase>();
            break;
        case FileState::Empty:
            engine::Log::Warning("[SaveSystem] save.json is empty");
            break;
        case FileState::Invalid:
        case FileState::Loaded:
            result.failed = true;
            result.error = "save.json could not be read: " + primary.error;
            engine::Log::Error("[SaveSystem] " + result.error);
            break;
    }
    return result;
}

void SaveSystem::DiscardBackup() {
    std::error_code ec;
    fs::remove(BackupPath(), ec);
    // With the flag down, the next save makes no backup; the one after it does.
    PrimaryKnownGood() = false;
}

void SaveSystem::Delete() {
    std::error_code ec;
    fs::remove(SavePath(), ec);
    fs::remove(BackupPath(), ec);
    PrimaryKnownGood() = false;
}

}  // namespace DRUV_SaveSystem::Runtime::Core
