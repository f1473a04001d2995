#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        dir = fs::path(VARNHOLT_TEST_BINARY_DIR) / "prefs-test";
        fs::remove_all(dir);
        AppPaths::SetDataDir(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        AppPaths::ResetDataDir();
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }
    void WriteRaw(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << text;
        Prefs::Reload();
    }
    fs::path dir;
};

TEST_F(PrefsTest, TypedValuesPersistAcrossReload) {
    Prefs::SetInt("BGMEnabled", 0);
    Prefs::SetFloat("Volume", 0.25f);
    Prefs::SetString("SelectedLanguage", "KO");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("BGMEnabled", 1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("SelectedLanguage"), "KO");
    EXPECT_EQ(Prefs::GetInt("SelectedLanguage", 7), 7);  // wrong type reads as the default
    Prefs::DeleteKey("BGMEnabled");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("BGMEnabled"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));  // written through a temporary file
}

TEST_F(PrefsTest, BadFilesReadAsEmptyWithOneLogLine) {
    for (const char* text : {"", "{not json", "[1,2,3]", "\"text\""}) {
        WriteRaw(text);
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Anything", 42), 42) << text;
        EXPECT_EQ(Prefs::GetString("Other", "d"), "d");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text;
    }
    Prefs::SetInt("Recovered", 1);  // a bad file is replaced by the next write
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Recovered"), 1);
}

TEST(AppPathsTest, OverrideThenEnvironmentThenXdg) {
    AppPaths::ResetDataDir();
    ::setenv("VARNHOLT_DATA_DIR", "/tmp/varnholt-env", 1);
    EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/varnholt-env"));
    AppPaths::SetDataDir("/tmp/varnholt-flag");
    EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/varnholt-flag"));
    AppPaths::ResetDataDir();
    ::unsetenv("VARNHOLT_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/xdg/varnholt"));
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
