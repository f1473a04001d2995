/*
 * Checks the ad settings and the messages the validator draws from them. Some tests build settings
 * in memory and compare the exact message lists; others write a JSON asset and read it through the
 * shared instance. A result keeps errors, warnings and infos apart, and errors alone make it
 * invalid. The platform override and the resource root are shared state that decides which ids are
 * checked and which asset is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdSettingsValidator.h"
#include "tests/game/ads/AdsTestSupport.h"

using DRUV_AD::Runtime::Core::AdSettingsValidator;
using DRUV_AD::Runtime::Core::ValidationResult;
using DRUV_AD::Runtime::Settings::AdNetwork;
using DRUV_AD::Runtime::Settings::AdSettingsData;
using engine::RuntimePlatform;
using Texts = std::vector<std::string>;

namespace {

// Leaves the ids unset, so on a phone platform every enabled network reports what it lacks.
AdSettingsData Settings(bool admob, bool orvix, bool facebook, std::vector<AdNetwork> order) {
    AdSettingsData s;
    s.admobInfo.isEnabled = admob;
    s.orvixAdsInfo.isEnabled = orvix;
    s.facebookAdsInfo.isEnabled = facebook;
    s.adPriorityOrder = std::move(order);
    return s;
}

// Takes its argument by value and returns it, so it can wrap Settings inside a table row. Both
// platforms are filled, which removes the id messages on either phone.
AdSettingsData WithAdMobIds(AdSettingsData s) {
    auto& i = s.admobInfo;
    i.androidAppId = i.iosAppId = "app";
    i.androidRewardedId = i.iosRewardedId = "rewarded";
    i.androidInterstitialId = i.iosInterstitialId = "interstitial";
    i.androidBannerId = i.iosBannerId = "banner";
    return s;
}

const std::string kSomeNotListed = "활성화된 네트워크 중 일부가 우선순위에 포함되지 않았습니다";

}  // namespace

class AdSettingsValidatorTest : public AdsWorldTest {};

TEST_F(AdSettingsValidatorTest, MessagesFollowTheSettingsAndThePlatform) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        AdSettingsData settings;
        // The lists are compared whole and in order, so an extra, missing or moved message fails
        // the case.
        Texts errors, warnings, infos;
    };
    // A missing app or game id is an error, while the missing AdMob unit ids are warnings. A
    // disabled network is left out of the priority line: the stub row lists AdMob last, yet the
    // line ends at FacebookAds. With every network disabled, nothing follows the colon.
    const Case cases[] = {
        {"all disabled", RuntimePlatform::Android, Settings(false, false, false, {AdNetwork::AdMob}),
         {}, {"활성화된 광고 네트워크가 없습니다. 테스트 모드가 사용됩니다."}, {"우선순위: "}},
        {"AdMob twice with AdMob alone", RuntimePlatform::Android,
         Settings(true, false, false, {AdNetwork::AdMob, AdNetwork::AdMob}),
         {"AdMob Android App ID가 설정되지 않았습니다"},
         {"AdMob Android Rewarded ID가 설정되지 않았습니다", "AdMob Android Interstitial ID가 설정되지 않았습니다",
          "AdMob Android Banner ID가 설정되지 않았습니다", kSomeNotListed},
         {"활성화된 네트워크: AdMob", "우선순위: AdMob > AdMob"}},
        {"every network on iPhone, two listed", RuntimePlatform::IPhone,
         Settings(true, true, true, {AdNetwork::FacebookAds, AdNetwork::AdMob}),
         {"AdMob iOS App ID가 설정되지 않았습니다", "OrvixAds iOS Game ID가 설정되지 않았습니다",
          "FacebookAds iOS App ID가 설정되지 않았습니다"},
         {"AdMob iOS Rewarded ID가 설정되지 않았습니다", "AdMob iOS Interstitial ID가 설정되지 않았습니다",
          "AdMob iOS Banner ID가 설정되지 않았습니다", kSomeNotListed},
         {"활성화된 네트워크: AdMob, OrvixAds, FacebookAds", "우선순위: FacebookAds > AdMob"}},
        {"stub networks on Android", RuntimePlatform::Android,
         Settings(false, true, true, {AdNetwork::OrvixAds, AdNetwork::FacebookAds, AdNetwork::AdMob}),
         {"OrvixAds Android Game ID가 설정되지 않았습니다", "FacebookAds Android App ID가 설정되지 않았습니다"},
         {},
         {"활성화된 네트워크: OrvixAds, FacebookAds", "우선순위: OrvixAds > FacebookAds"}},
        {"desktop checks no ids", RuntimePlatform::Other, Settings(true, true, false, {AdNetwork::OrvixAds, AdNetwork::AdMob}),
         {}, {}, {"활성화된 네트워크: AdMob, OrvixAds", "우선순위: OrvixAds > AdMob"}},
        {"ids set, no order", RuntimePlatform::IPhone, WithAdMobIds(Settings(true, false, false, {})),
         {}, {"광고 네트워크 우선순위가 설정되지 않았습니다"}, {"활성화된 네트워크: AdMob"}},
        {"ids set on Android", RuntimePlatform::Android, WithAdMobIds(Settings(true, false, false, {AdNetwork::AdMob})),
         {}, {}, {"활성화된 네트워크: AdMob", "우선순위: AdMob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Device::SetPlatformOverride(c.platform);
        const ValidationResult r = AdSettingsValidator::ValidateSettings(&c.settings);
        EXPECT_EQ(r.Errors, c.errors);
        EXPECT_EQ(r.Warnings, c.warnings);
        EXPECT_EQ(r.Infos, c.infos);
        // Warnings do not count against validity: the row with ids but no order has one warning
        // and is still valid.
        EXPECT_EQ(r.IsValid(), c.errors.empty());
    }
}

TEST_F(AdSettingsValidatorTest, MissingSettingsIsTheOnlyError) {
    // This test writes no asset, so validation stops at the missing settings and adds no warnings
    // or infos.
    const ValidationResult r = AdSettingsValidator::ValidateAllSettings();
    EXPECT_EQ(r.Errors, Texts{"AdSettingsData가 없습니다"});
    EXPECT_TRUE(r.Warnings.empty());
    EXPECT_TRUE(r.Infos.empty());
}

TEST_F(AdSettingsValidatorTest, LogShowsErrorsAndWarningsButNotInfos) {
    ValidationResult r;
    r.AddError("e1");
    r.AddError("e2");
    r.AddWarning("w1");
    r.AddInfo("i1");
    {
        // The inner scope ends this capture before the second one starts, so the entries of the
        // two results stay apart.
        engine::LogCapture log;
        AdSettingsValidator::LogValidationResult(r);
        const auto entries = log.Entries();
        // Two errors under one heading and one warning under another make 3 + 2 = 5 entries.
        // ASSERT stops the test here on a mismatch, because the indexes below rely on that size.
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
        EXPECT_EQ(entries[0].message, "[AdSettingsValidator] 검증 오류 (2개):");
        EXPECT_EQ(entries[1].message, "  ❌ e1");
        EXPECT_EQ(entries[2].message, "  ❌ e2");
        EXPECT_EQ(entries[3].level, engine::LogLevel::Warning);
        EXPECT_EQ(entries[3].message, "[AdSettingsValidator] 검증 경고 (1개):");
        EXPECT_EQ(entries[4].message, "  ⚠️ w1");
        EXPECT_FALSE(log.Contains("i1"));
    }
    // The message that all settings are valid appears even with a warning present, since it
    // depends on errors alone.
    ValidationResult warningsOnly;
    warningsOnly.AddWarning("w");
    engine::LogCapture log;
    AdSettingsValidator::LogValidationResult(warningsOnly);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AdSettingsValidator] ✅ 모든 광고 설정이 유효합니다"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A failed lookup is not remembered: two calls log two messages, and a third finds the asset
// written in between.
TEST_F(AdSettingsValidatorTest, MissingAssetLogsAtEveryUseAndALaterAssetIsFound) {
    engine::LogCapture log;
    EXPECT_EQ(AdSettingsData::Instance(), nullptr);
    EXPECT_EQ(AdSettingsData::Instance(), nullptr);
    EXPECT_EQ(log.CountContaining("AdSettingsData를 찾을 수 없습니다"), 2);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line reads it. No cache reset is called, so the lookup must find the asset by itself.
    std::ofstream(engine::Resources::Root() / "AdSettingsData.json") << AdsSettingsJson({});
    ASSERT_NE(AdSettingsData::Instance(), nullptr);
    EXPECT_TRUE(AdSettingsData::Instance()->admobInfo.isEnabled);
}

TEST_F(AdSettingsValidatorTest, ReadsEveryFieldAndKeepsUnknownNetworksAsSkippedValues) {
    // A network may be given by name or by number, and 0 reads as AdMob. The unknown name keeps
    // its place in the list, which is why the size is 3 and not 2. Absent keys, such as the one
    // for orvixAdsInfo, leave their fields off.
    WriteSettingsText(R"({"admobInfo": {"isEnabled": true, "androidAppId": "a", "iosBannerId": "b"},
        "adPriorityOrder": ["FacebookAds", 0, "Nope"], "useTestAds": false, "forceShowGDPR": true,
        "forceShowInterstitialAd": true})");
    const AdSettingsData* s = AdSettingsData::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->admobInfo.androidAppId, "a");
    EXPECT_EQ(s->admobInfo.iosBannerId, "b");
    EXPECT_FALSE(s->orvixAdsInfo.isEnabled);
    ASSERT_EQ(s->adPriorityOrder.size(), 3u);
    EXPECT_EQ(s->adPriorityOrder[0], AdNetwork::FacebookAds);
    EXPECT_EQ(s->adPriorityOrder[1], AdNetwork::AdMob);
    EXPECT_FALSE(s->useTestAds);
    EXPECT_TRUE(s->forceShowGDPR);
    EXPECT_FALSE(s->forceShowBannerInEditor);

    engine::LogCapture log;
    // A string where a list is expected rejects the whole asset: the instance is null and the
    // error is logged.
    WriteSettingsText(R"({"adPriorityOrder": "AdMob"})");
    EXPECT_EQ(AdSettingsData::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdSettingsData 로드 중 오류 발생"));
}

TEST_F(AdSettingsValidatorTest, ShippedAssetHoldsNoIds) {
    // Points the loader at the real assets. The cache is dropped as well, so settings loaded
    // earlier cannot answer in their place.
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    AdSettingsData::ResetCache();
    const AdSettingsData* s = AdSettingsData::Instance();
    ASSERT_NE(s, nullptr);
    // Disabled networks are checked too, and a failure prints the id that was found.
    for (const auto* info : {&s->admobInfo, &s->orvixAdsInfo, &s->facebookAdsInfo}) {
        for (const std::string* id : {&info->androidAppId, &info->iosAppId, &info->androidRewardedId,
                                      &info->iosRewardedId, &info->androidInterstitialId, &info->iosInterstitialId,
                                      &info->androidBannerId, &info->iosBannerId})
            EXPECT_TRUE(id->empty()) << *id;
    }
    EXPECT_TRUE(s->admobInfo.isEnabled);
    EXPECT_TRUE(s->useTestAds);
    // On a phone the empty ids show as the validator's messages.
    engine::Device::SetPlatformOverride(RuntimePlatform::Android);
    const ValidationResult r = AdSettingsValidator::ValidateAllSettings();
    // A single error also shows that the other two networks are disabled in the asset, since each
    // would report its own missing id on Android.
    EXPECT_EQ(r.Errors, Texts{"AdMob Android App ID가 설정되지 않았습니다"});
    // The three are the rewarded, interstitial and banner ids of AdMob, which leaves no room for a
    // warning about the priority order.
    EXPECT_EQ(r.Warnings.size(), 3u);
}
