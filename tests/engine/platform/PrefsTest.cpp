/*
 * Checks that Prefs keeps typed values in prefs.json under the folder AppPaths names, and that
 * damaged files, out-of-range values and failed writes fall back to defaults or a false return.
 * The data folder and the loaded values are shared static state, so tests point AppPaths at a
 * folder first and then call Reload. Reload drops what is in memory, and the file is read again at
 * the next access. The last test covers how AppPaths chooses between an override and two
 * environment variables.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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
        // The folder must be set before Reload; otherwise the next read could still serve values
        // from another location.
        AppPaths::SetDataDir(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        AppPaths::ResetDataDir();
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }
    // Goes around Prefs to put arbitrary bytes on disk, creating the folder first because SetUp
    // leaves it missing. The closing Reload makes the next Get parse those bytes.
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
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Two of these parse as JSON but are not objects, and one is an object holding a nested value,
    // which counts as bad too. The last string ends in 0xC3, the first byte of a two-byte UTF-8
    // character whose second byte is absent.
    for (const std::string& text : {std::string(), std::string("{not json"), std::string("[1,2,3]"),
                                    std::string("\"text\""), std::string(R"({"Anything": {"nested": 1}})"), deep,
                                    std::string("{\"Name\": \"Pl\xC3\"}")}) {
        WriteRaw(text);
        // Capturing after WriteRaw still sees the warning because the file is parsed at the first
        // Get, not in Reload.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Anything", 42), 42) << text.substr(0, 40);
        EXPECT_EQ(Prefs::GetString("Other", "d"), "d");
        // Two reads give one warning, so a failed load is remembered and not repeated on every
        // access.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text.substr(0, 40);
    }
    Prefs::SetInt("Recovered", 1);  // a bad file is replaced by the next write
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Recovered"), 1);
}

TEST_F(PrefsTest, HostileValuesReadAsDefaultsAndWritesStillWork) {
    // 1e300 is beyond a float's maximum of about 3.4e38, and the integers lie outside the 32-bit
    // int range. The last is 2^64 - 1, which a plain cast to int would turn into -1 instead of the
    // default 3.
    WriteRaw(R"({"Big": 1e300, "Huge": 99999999999, "Neg": -99999999999, "U": 18446744073709551615})");
    LogCapture log;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Big", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetInt("Huge", 3), 3);
    EXPECT_EQ(Prefs::GetInt("Neg", 3), 3);
    EXPECT_EQ(Prefs::GetInt("U", 3), 3);
    // 0xFF can't occur in UTF-8; it is stored as U+FFFD, whose bytes are EF BF BD.
    EXPECT_TRUE(Prefs::SetString("Name2", std::string("Ann\xFF")));  // broken bytes are written repaired
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("Name2"), "Ann\xEF\xBF\xBD");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// A write past the file-size limit fails (no signal ends the process), leaves the previous
// file and no temporary file, and is reported to the caller.
TEST_F(PrefsTest, AWriteThatCannotFinishIsReportedAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(Prefs::SetString("Kept", "yes"));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // The value is 65,536 bytes against a limit of 4,096. The result is kept in a variable so that
    // the limit is restored before any check runs.
    const bool written = Prefs::SetString("Big", std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("Kept"), "yes");
    EXPECT_FALSE(Prefs::HasKey("Big"));

    // No data folder can be made: also false.
    AppPaths::SetDataDir(dir / "prefs.json" / "sub");
    // prefs.json is a regular file here, so no folder can be created beneath it.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::SetInt("X", 1));
}

// Sets or clears an environment variable for the scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) previous_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Holds the pointer without copying, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty means the variable was unset, which differs from being set to an empty string.
    std::optional<std::string> previous_;
};

TEST(AppPathsTest, OverrideThenEnvironmentThenXdg) {
    AppPaths::ResetDataDir();
    {
        ScopedEnv env("VARNHOLT_DATA_DIR", "/tmp/varnholt-env");
        EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/varnholt-env"));
        // The variable is still set here, which shows that the override outranks it.
        AppPaths::SetDataDir("/tmp/varnholt-flag");
        EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/varnholt-flag"));
        AppPaths::ResetDataDir();
    }
    // Unset explicitly, since a value inherited from the surrounding shell would outrank
    // XDG_DATA_HOME.
    ScopedEnv noEnv("VARNHOLT_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
    // The XDG folder is shared between programs, so a subfolder is appended; the other two sources
    // are used as given.
    EXPECT_EQ(AppPaths::DataDir(), fs::path("/tmp/xdg/varnholt"));
}

}  // namespace
