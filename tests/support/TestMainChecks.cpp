// The shared test main's own checks. The first runs with every suite; the disabled ones are the
// faults the main must catch, each run alone by CTest, which expects the main's failure message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

TEST(TestMain, EveryFolderIsFreshAndInsideTheRunsOwnFolder) {
    const fs::path data = Env("VARNHOLT_DATA_DIR");
    const fs::path temp = fs::temp_directory_path();
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_TRUE(fs::is_empty(temp));
    const fs::path root = data.parent_path();
    EXPECT_EQ(temp.parent_path(), root);
    EXPECT_EQ(Env("XDG_DATA_HOME").parent_path(), root);
    if (const fs::path home = Env("HOME"); !home.empty()) {
        EXPECT_NE(root.string().rfind(home.string(), 0), 0u) << "the run's folder is under the home folder";
    }
}

// Whatever the caller's environment, SDL opens no window and no sound server's client.
TEST(TestMain, SdlGetsItsDummyDrivers) {
    EXPECT_EQ(Env("SDL_VIDEODRIVER"), "dummy");
    EXPECT_EQ(Env("SDL_AUDIODRIVER"), "dummy");
}

TEST(TestMain, DISABLED_WritesUnderTheDefaultDataFolder) {
    const fs::path folder = Env("XDG_DATA_HOME") / "varnholt";
    fs::create_directories(folder);
    std::ofstream(folder / "save.json") << "{}";
    SUCCEED();
}

TEST(TestMain, DISABLED_LeavesATemporaryFolder) {
    fs::create_directories(fs::temp_directory_path() / "varnholt-left-behind");
    SUCCEED();
}

}  // namespace
