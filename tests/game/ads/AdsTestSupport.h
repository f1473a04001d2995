/*
 * Gives the ad tests an isolated world: a private resource folder, local ad and consent services,
 * and clean settings and dispatcher state. A test describes its settings in a spec, which is
 * turned into JSON and written into the folder under the name the settings asset is loaded by.
 * SetUp and TearDown mirror each other, because the resource root, the installed services, the
 * settings cache and the dispatcher are process-wide and would leak into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/cloud/LocalAdPlatform.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/AdSettingsData.h"
#include "game/data/Utility.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SoundManager.h"
#include "tests/game/uikit/AudioTestSupport.h"

// Which networks the test's settings asset enables and in which order they are tried.
struct AdsSettingsSpec {
    bool admob = true;
    bool orvix = false;
    bool facebook = false;
    std::vector<std::string> order{"AdMob"};
    bool useTestAds = true;
    bool forceShowGDPR = false;
};

// Builds the settings text by plain concatenation without escaping, so network names in the spec
// must not contain quotes or backslashes.
inline std::string AdsSettingsJson(const AdsSettingsSpec& spec) {
    // Each ID is the prefix plus its own field name, such as "admob-iosBannerId", so an ID seen in
    // a test tells both its network and its slot.
    auto info = [](bool on, const std::string& prefix) {
        std::string ids;
        for (const char* field : {"androidAppId", "iosAppId", "androidRewardedId", "iosRewardedId",
                                  "androidInterstitialId", "iosInterstitialId", "androidBannerId", "iosBannerId"})
            ids += std::string(", \"") + field + "\": \"" + prefix + field + "\"";
        return std::string("{\"isEnabled\": ") + (on ? "true" : "false") + ids + "}";
    };
    std::string order;
    // The separator goes before every entry but the first: {"A", "B"} gives "A", "B", and an empty
    // order gives an empty array.
    for (size_t i = 0; i < spec.order.size(); ++i) order += (i ? ", \"" : "\"") + spec.order[i] + "\"";
    return std::string("{\"admobInfo\": ") + info(spec.admob, "admob-") + ", \"orvixAdsInfo\": " +
           info(spec.orvix, "orvix-") + ", \"facebookAdsInfo\": " + info(spec.facebook, "fb-") +
           ", \"adPriorityOrder\": [" + order + "], \"useTestAds\": " + (spec.useTestAds ? "true" : "false") +
           ", \"forceShowGDPR\": " + (spec.forceShowGDPR ? "true" : "false") + "}";
}

// An empty world with the local ad and consent services of the test's own, a resource folder
// holding only the test's ad settings, and a counting toast template.
class AdsWorldTest : public AudioWorldTest {
protected:
    static constexpr const char* ToastPath = "Prefabs/01_UI/Popup/Toast_Popup";

    void SetUp() override {
        AudioWorldTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("varnholt-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the test alone, so leftovers of an aborted run are cleared
        // before it is used.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
        DRUV_AD::Runtime::Settings::AdSettingsData::ResetCache();
        DRUV_System::Utility::ResetMainThreadDispatcher();
        ads = std::make_shared<engine::cloud::LocalMobileAds>();
        consent = std::make_shared<engine::cloud::LocalConsent>();
        engine::cloud::AdPlatform::Install(ads, consent);
        RegisterToastTemplate();
    }
    void TearDown() override {
        // The world goes down first, while the services and the resource root its components may
        // still use are in place.
        AudioWorldTest::TearDown();
        engine::Resources::UnregisterTemplate(ToastPath);
        engine::cloud::AdPlatform::Install(nullptr, nullptr);
        engine::Device::SetPlatformOverride(std::nullopt);
        engine::Resources::SetRoot(previousRoot_);
        DRUV_AD::Runtime::Settings::AdSettingsData::ResetCache();
        DRUV_System::Utility::ResetMainThreadDispatcher();
        std::filesystem::remove_all(root_);
    }

    void WriteSettings(const AdsSettingsSpec& spec) { WriteSettingsText(AdsSettingsJson(spec)); }
    void WriteSettingsText(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is dropped and the settings are read again.
        std::ofstream(root_ / "AdSettingsData.json") << text;
        DRUV_AD::Runtime::Settings::AdSettingsData::ResetCache();
    }
    void AddPopupManager();
    // A toast template that counts its requests.
    void RegisterToastTemplate();
    // Counts as 0 when no sound manager is registered, so a check for 0 also passes in a world
    // without one.
    int AudioPauseDepth() const {
        auto* sound = DRUV_System::SoundManager::Registered();
        return sound ? sound->FullscreenPauseDepth() : 0;
    }

    std::shared_ptr<engine::cloud::LocalMobileAds> ads;
    std::shared_ptr<engine::cloud::LocalConsent> consent;
    int toastRequests = 0;

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};
