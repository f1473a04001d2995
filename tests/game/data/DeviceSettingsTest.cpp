/*
 * Checks that the stored frame rate and vibration preferences reach the display and the vibration
 * handler, with unusable values replaced on the way. Each test gets its own data folder and a
 * handler that counts its calls. The tests write raw integers through Prefs, call the utility
 * class, then read the global display state or the counter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Display.h"
#include "engine/platform/Prefs.h"
#include "game/data/MobileFrameSettings.h"
#include "game/data/VibrationUtil.h"

using DRUV_System::MobileFrameSettings;
using DRUV_System::VibrationUtil;

class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The folder carries the test's name and is emptied before Reload, so files left by an
        // interrupted run cannot supply preferences.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("varnholt-device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        engine::AppPaths::SetDataDir(dataDir_);
        engine::Prefs::Reload();
        engine::Display::Reset();
        engine::Device::SetVibrationHandler([this] { ++vibrations_; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the object is destroyed.
        engine::Device::SetVibrationHandler(nullptr);
        engine::Display::Reset();
        // The folder is reset before Reload, so the preferences held in memory no longer come from
        // the folder deleted next.
        engine::AppPaths::ResetDataDir();
        engine::Prefs::Reload();
        std::filesystem::remove_all(dataDir_);
        engine::Log::SetConsoleEnabled(true);
    }
    std::filesystem::path dataDir_;
    int vibrations_ = 0;
};

TEST_F(DeviceSettingsTest, FrameRatePreference) {
    // Of these inputs only 30 and 60 pass unchanged; 45, zero, a negative and 120 all become 60.
    const std::pair<int, int> sanitized[] = {{30, 30}, {60, 60}, {45, 60}, {0, 60}, {-30, 60}, {120, 60}};
    for (auto [in, out] : sanitized) EXPECT_EQ(MobileFrameSettings::SanitizeTargetFrameRate(in), out) << in;

    EXPECT_EQ(MobileFrameSettings::GetSavedOrDefaultTargetFrameRate(), 60);
    // Writing through Prefs skips the sanitizing done on saving, so this shows that reading
    // sanitizes too: 45 comes back as 60.
    engine::Prefs::SetInt("DRUV_TargetFrameRate", 45);
    EXPECT_EQ(MobileFrameSettings::GetSavedOrDefaultTargetFrameRate(), 60);
    engine::Prefs::SetInt("DRUV_TargetFrameRate", 30);
    MobileFrameSettings::ApplySavedOrDefault();
    EXPECT_EQ(engine::Display::TargetFrameRate(), 30);
    EXPECT_EQ(engine::Display::VSyncCount(), 0);
    EXPECT_EQ(engine::Display::SleepTimeout(), engine::Display::NeverSleep);

    // Clears what the previous apply set, so the checks below can only pass through
    // SaveAndApplyTargetFrameRate.
    engine::Display::Reset();
    MobileFrameSettings::SaveAndApplyTargetFrameRate(45);
    EXPECT_EQ(engine::Display::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Display::VSyncCount(), 0);
    engine::Prefs::Reload();  // written to the file, not only held in memory
    EXPECT_EQ(engine::Prefs::GetInt("DRUV_TargetFrameRate", -1), 60);
}

TEST_F(DeviceSettingsTest, VibrationFollowsThePreference) {
    EXPECT_TRUE(VibrationUtil::IsVibrationEnabled());
    VibrationUtil::Vibrate();
    VibrationUtil::VibrateLight();
    VibrationUtil::VibrateStrong();
    EXPECT_EQ(vibrations_, 3);

    engine::Prefs::SetInt("VibrationEnabled", 0);
    EXPECT_FALSE(VibrationUtil::IsVibrationEnabled());
    VibrationUtil::Vibrate();
    VibrationUtil::VibrateLight();
    EXPECT_EQ(vibrations_, 3);
    VibrationUtil::Vibrate(VibrationUtil::VibrationIntensity::Strong);  // the overload ignores the preference
    EXPECT_EQ(vibrations_, 4);
    // The value 3 matches no intensity that vibrates, so the handler is not called and the count
    // stays at 4.
    VibrationUtil::Vibrate(static_cast<VibrationUtil::VibrationIntensity>(3));
    EXPECT_EQ(vibrations_, 4);
    // With no stored value vibration is on, yet a stored 2 reads as off, so the preference is not
    // a plain non-zero test.
    engine::Prefs::SetInt("VibrationEnabled", 2);
    EXPECT_FALSE(VibrationUtil::IsVibrationEnabled());
}

TEST_F(DeviceSettingsTest, PlatformVibrationErrorIsAWarning) {
    // The exception must end inside Vibrate and turn into a warning carrying its message; if it
    // escaped, the test would fail.
    engine::Device::SetVibrationHandler([] { throw std::runtime_error("no motor"); });
    engine::LogCapture capture;
    VibrationUtil::Vibrate();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[VibrationUtil] 진동 실행 중 에러 발생: no motor"));
}
