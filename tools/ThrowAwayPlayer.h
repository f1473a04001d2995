#pragma once
// Player data of a developer tool that starts the run scene by itself: a new player in a
// temporary folder, past the tutorial (the tool's run is never a first run, so it asks for no
// tutorial), removed when the tool ends. A real save is never touched.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/AppPaths.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"

namespace tools {

class ThrowAwayPlayer {
public:
    explicit ThrowAwayPlayer(const std::string& tool)
        : _dir(std::filesystem::temp_directory_path() / ("varnholt-" + tool + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_dir);
        engine::AppPaths::SetDataDir(_dir);
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
    }
    ~ThrowAwayPlayer() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    ThrowAwayPlayer(const ThrowAwayPlayer&) = delete;
    ThrowAwayPlayer& operator=(const ThrowAwayPlayer&) = delete;

private:
    std::filesystem::path _dir;
};

}  // namespace tools
