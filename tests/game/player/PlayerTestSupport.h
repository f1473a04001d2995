#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/cloud/CloudServices.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameDataManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/GameDatabaseJson.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace Tavek_Data {
// Failed comparisons print the save text.
inline void PrintTo(const GameDatabase& db, std::ostream* os) { *os << GameDatabaseJson::ToText(db); }
}  // namespace Tavek_Data

namespace player_test {

namespace fs = std::filesystem;

inline fs::path FixturePath(const char* name) { return fs::path(VARNHOLT_TEST_FIXTURES) / "player" / name; }

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The file text a database would be saved as (list twins rebuilt from its maps); equal texts
// mean equal stored state, with unset texts and empty texts alike.
inline std::string SaveTextOf(Tavek_Data::GameDatabase db) {
    db.MarkDirty();
    return DRUV_SaveSystem::Runtime::Core::SaveSystem::Serialize(db);
}

// Records the uploads the facade starts.
struct RecordingUploadSink : DRUV_SaveSystem::Runtime::Core::ICloudUploadSink {
    struct Upload {
        std::shared_ptr<Tavek_Data::GameDatabase> db;
        bool full;
    };
    std::vector<Upload> uploads;
    void StartUpload(std::shared_ptr<Tavek_Data::GameDatabase> db, bool forceFullUpload) override {
        uploads.push_back({std::move(db), forceFullUpload});
    }
};

// Each test gets its own empty app data folder, an empty world, a quiet console, no cached
// player data and a recording upload sink. Tables come from `UseTables`, written into a
// resource folder of the test's own.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
        root_ = fs::temp_directory_path() /
                ("varnholt-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        previousResources_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_ / "assets");
        engine::AppPaths::SetDataDir(root_ / "data");
        engine::Prefs::Reload();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        sink_ = std::make_shared<RecordingUploadSink>();
        DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(sink_);
    }

    void TearDown() override {
        DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::ResetInstance();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        Tavek_Data::GameDatabaseHelper::OnCurrencyChanged.Clear();
        engine::World::Reset();
        engine::Prefs::Reload();
        engine::AppPaths::ResetDataDir();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        engine::Resources::SetRoot(previousResources_);
        // A login manager the test placed signs in by itself on a cloud in this folder, and its
        // late answers may ask for the cloud again: the cloud ends only now that the data folder
        // is the default one, so nothing opens it in this folder once it is gone.
        engine::cloud::CloudServices::Shutdown();
        varnholt_test::RemoveFolder(root_);
        engine::Log::SetConsoleEnabled(true);
    }

    // Writes table files (record type name -> JSON text) and places a table owner in the scene.
    void UseTables(const std::vector<std::pair<std::string, std::string>>& tables);

    fs::path SavePath() const { return DRUV_SaveSystem::Runtime::Core::SaveSystem::SavePath(); }
    fs::path BackupPath() const { return DRUV_SaveSystem::Runtime::Core::SaveSystem::BackupPath(); }

    fs::path root_;
    fs::path previousResources_;
    std::shared_ptr<RecordingUploadSink> sink_;
};

}  // namespace player_test
