/*
 * Drives AdMobHandler against a local ad service whose answers the tests script. A test sets how
 * loads and showings answer, asks the handler for an ad, then reads the success and failure
 * counters, the load requests and the audio pause depth. Answers come at once, fail, never come,
 * or wait until the test delivers them, which lets it look at the state between two steps. The
 * last test covers the stub handlers, which have no ads to show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdMobHandler.h"
#include "game/ads/StubAdHandlers.h"
#include "tests/game/ads/AdsTestSupport.h"

using DRUV_AD::Runtime::Handlers::AdMobHandler;
using DRUV_AD::Runtime::Handlers::FacebookAdsHandler;
using DRUV_AD::Runtime::Handlers::OrvixAdsHandler;
using engine::World;
using engine::cloud::AdUnitKind;
using engine::cloud::AnswerMode;
using Step = engine::cloud::LocalMobileAds::ShowStep;

// Gives each test an initialized handler and zeroed counters. Tests that loop over cases share one
// handler unless they replace it, so they have to reset the counters themselves.
class AdMobHandlerTest : public AdsWorldTest {
protected:
    void SetUp() override {
        AdsWorldTest::SetUp();
        WriteSettings({});
        // The dispatcher is set up on the test's own thread before the handler exists, so
        // callbacks raised on another thread can wait there for the next World::Step.
        DRUV_System::Utility::EnsureMainThreadDispatcher();
        handler = std::make_shared<AdMobHandler>();
        handler->Initialize();
    }
    // One of the two counters goes up for each answered showing, so successes + failures is the
    // number of answers and stays unchanged while a showing is pending.
    void Show(bool rewarded = true) {
        auto ok = [this] { ++successes; };
        auto fail = [this] { ++failures; };
        if (rewarded) handler->ShowRewardedAd(ok, fail);
        else handler->ShowInterstitialAd(ok, fail);
    }

    std::shared_ptr<AdMobHandler> handler;
    int successes = 0;
    int failures = 0;
};

// One handler serves all six cases, so each id must follow the settings and platform in force at
// the call, not those at initialization.
TEST_F(AdMobHandlerTest, UnitIdsComeFromTheTestUnitsOrTheSettingsOfThePlatform) {
    struct Case {
        bool useTestAds;
        engine::RuntimePlatform platform;
        AdUnitKind kind;
        const char* id;
    };
    // Platform Other takes the Android ids in both modes: with test ads off, its banner gives
    // "admob-androidBannerId".
    const Case cases[] = {
        {true, engine::RuntimePlatform::Android, AdUnitKind::Rewarded, "local-test-rewarded-android"},
        {true, engine::RuntimePlatform::IPhone, AdUnitKind::Banner, "local-test-banner-ios"},
        {true, engine::RuntimePlatform::Other, AdUnitKind::Interstitial, "local-test-interstitial-android"},
        {false, engine::RuntimePlatform::Android, AdUnitKind::Rewarded, "admob-androidRewardedId"},
        {false, engine::RuntimePlatform::IPhone, AdUnitKind::Interstitial, "admob-iosInterstitialId"},
        {false, engine::RuntimePlatform::Other, AdUnitKind::Banner, "admob-androidBannerId"},
    };
    for (const Case& c : cases) {
        AdsSettingsSpec spec;
        spec.useTestAds = c.useTestAds;
        WriteSettings(spec);
        engine::Device::SetPlatformOverride(c.platform);
        EXPECT_EQ(handler->UnitId(c.kind), c.id);
    }
    // The single initialization is the one in SetUp; changed settings or a changed platform do not
    // start another.
    EXPECT_EQ(ads->InitializeCount(), 1);
}

// A showing is settled once, by its first close or failure. In "reward and close twice" the first
// close pays, giving 1 and 0, and the later reward and close add nothing. In "reward after the
// close" the close has already counted as a failure, so the late reward pays nothing.
TEST_F(AdMobHandlerTest, RewardedShowingsPayOnceAtTheCloseAndReload) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        AnswerMode showMode;
        int successes, failures;
    };
    const Case cases[] = {
        {"earned then closed", {Step::Opened, Step::Reward, Step::Closed}, AnswerMode::Immediate, 1, 0},
        {"closed without a reward", {Step::Opened, Step::Closed}, AnswerMode::Immediate, 0, 1},
        {"reward and close twice", {Step::Opened, Step::Reward, Step::Reward, Step::Closed, Step::Closed},
         AnswerMode::Immediate, 1, 0},
        {"reward after the close", {Step::Opened, Step::Closed, Step::Reward}, AnswerMode::Immediate, 0, 1},
        {"failed after opening", {Step::Opened, Step::FailedToShow, Step::Closed}, AnswerMode::Immediate, 0, 1},
        {"show fails", {}, AnswerMode::Fail, 0, 1},
        {"held, twice", {Step::Opened, Step::Reward, Step::Closed, Step::Reward, Step::Closed}, AnswerMode::Delay, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        ads->SetShowScript(c.script);
        ads->SetShowMode(c.showMode);
        handler->LoadRewardedAd();
        ASSERT_TRUE(handler->IsRewardedAdReady());
        // Taken after the explicit load, so the + 1 below counts only the reload that follows the
        // showing.
        const int loadsBefore = ads->LoadRequests(AdUnitKind::Rewarded);
        Show();
        if (c.showMode == AnswerMode::Delay) {
            EXPECT_EQ(successes + failures, 0);
            ads->DeliverPending();
        }
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        // Also holds when a showing fails after opening: the failure must release the pause that
        // the open took, and the later close must not release it again.
        EXPECT_EQ(AudioPauseDepth(), 0);
        EXPECT_EQ(ads->LoadRequests(AdUnitKind::Rewarded), loadsBefore + 1);
        EXPECT_TRUE(handler->IsRewardedAdReady());  // the reload filled at once
    }
}

// Delay mode holds the four scripted steps, and DeliverNext releases them one by one, so the depth
// can be read after each.
TEST_F(AdMobHandlerTest, TheAudioPauseLastsFromOpenToClose) {
    ads->SetShowMode(AnswerMode::Delay);
    ads->SetShowScript({Step::Opened, Step::Opened, Step::Reward, Step::Closed});
    handler->LoadRewardedAd();
    Show();
    // Asking for the showing does not pause the audio; the Opened step does.
    EXPECT_EQ(AudioPauseDepth(), 0);
    ASSERT_TRUE(ads->DeliverNext());
    EXPECT_EQ(AudioPauseDepth(), 1);
    ASSERT_TRUE(ads->DeliverNext());  // a repeated open pauses once
    EXPECT_EQ(AudioPauseDepth(), 1);
    ASSERT_TRUE(ads->DeliverNext());
    EXPECT_EQ(successes, 0);  // paid at the close, not when earned
    ASSERT_TRUE(ads->DeliverNext());
    EXPECT_EQ(AudioPauseDepth(), 0);
    EXPECT_EQ(successes, 1);

    // A show failure before any open releases nothing another pause holds.
    DRUV_System::SoundManager::Instance()->PushFullscreenAdGameAudioPause();
    // This showing uses the ad reloaded after the close above. It fails without opening, so the
    // depth of 1 left by the push must survive; a pop here would bring it to 0 and end a pause the
    // showing never took.
    ads->SetShowMode(AnswerMode::Fail);
    Show();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(AudioPauseDepth(), 1);
    DRUV_System::SoundManager::Instance()->PopFullscreenAdGameAudioPause();

    ads->SetShowMode(AnswerMode::Never);
    Show();
    EXPECT_EQ(successes + failures, 2);  // a showing that never answers calls nothing
}

TEST_F(AdMobHandlerTest, CallbacksFromAnotherThreadRunOnTheMainThreadOnce) {
    ads->SetShowMode(AnswerMode::Delay);
    // Every answer is posted before any runs: the repeated reward and close change nothing.
    ads->SetShowScript({Step::Opened, Step::Reward, Step::Closed, Step::Reward, Step::Closed});
    handler->LoadRewardedAd();
    // Records the thread that runs the success callback, which must be the test's thread and not
    // the one delivering the answers.
    std::thread::id calledOn;
    handler->ShowRewardedAd([&] { ++successes; calledOn = std::this_thread::get_id(); }, [&] { ++failures; });
    std::thread sdk([this] { ads->DeliverPending(); });
    // The join makes sure every answer has been posted before the counters are read, and keeps the
    // two threads from touching them at the same time.
    sdk.join();
    EXPECT_EQ(successes, 0);
    // One frame runs all the waiting answers, so payment and audio release both happen within this
    // step.
    World::Step(1.0 / 60.0);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(AudioPauseDepth(), 0);
}

TEST_F(AdMobHandlerTest, ShowWithoutALoadedAdFailsAndLoads) {
    ads->SetLoadMode(AdUnitKind::Rewarded, AnswerMode::Fail);
    engine::LogCapture log;
    handler->LoadRewardedAd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "광고 로드 실패: No fill"));
    EXPECT_FALSE(handler->IsRewardedAdReady());
    Show();
    EXPECT_EQ(failures, 1);
    // One request is the explicit load, the other comes from the showing that found no ad.
    EXPECT_EQ(ads->LoadRequests(AdUnitKind::Rewarded), 2);
    EXPECT_EQ(ads->ShowCount(), 0);

    ads->SetLoadMode(AdUnitKind::Interstitial, AnswerMode::Immediate);
    // The first request fails because nothing is loaded, but the load it starts fills at once, so
    // the second request succeeds.
    Show(false);
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(handler->IsInterstitialAdReady());
    Show(false);
    EXPECT_EQ(successes, 1);
}

TEST_F(AdMobHandlerTest, MissingUnitIdLoadsNothing) {
    // With test ads off and no ids in the settings there is no unit to request. The rewarded load
    // and the banner each log one error, which makes the 2 below.
    WriteSettingsText(R"({"admobInfo": {"isEnabled": true}, "useTestAds": false})");
    engine::LogCapture log;
    handler->LoadRewardedAd();
    handler->ShowBannerAd();
    EXPECT_EQ(ads->LoadRequests(AdUnitKind::Rewarded), 0);
    EXPECT_EQ(ads->BannersCreated(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(AdMobHandlerTest, BannerIsCreatedHiddenAndShownWhenItsLoadCompletes) {
    ads->SetLoadMode(AdUnitKind::Banner, AnswerMode::Delay);
    EXPECT_FALSE(handler->IsBannerAdReady());
    handler->ShowBannerAd();
    ASSERT_EQ(ads->BannersCreated(), 1);
    auto banner = ads->LastBanner();
    EXPECT_FALSE(banner->IsVisible());
    // The request to show is remembered while the load is pending and cleared once the banner
    // appears.
    EXPECT_TRUE(handler->ShouldShowOnLoad());
    handler->ShowBannerAd();  // its load is under way
    EXPECT_EQ(ads->BannersCreated(), 1);
    ads->DeliverPending();
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_TRUE(handler->IsBannerAdReady());
    EXPECT_FALSE(handler->ShouldShowOnLoad());

    // The forced reload destroys the old banner even though its replacement fails to load, so no
    // banner is ready afterwards.
    ads->SetLoadMode(AdUnitKind::Banner, AnswerMode::Fail);
    handler->ForceReloadBannerAd();
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(handler->IsBannerAdReady());
}

// The two cases lie on either side of a limit of about 300 seconds hidden: after 299 the same
// banner returns, after 301 a second one is created.
TEST_F(AdMobHandlerTest, LongHiddenBannerIsReplaced) {
    struct Case {
        double hiddenSeconds;
        int bannersAfter;
    };
    for (const Case c : {Case{299.0, 1}, Case{301.0, 2}}) {
        SCOPED_TRACE(c.hiddenSeconds);
        World::Reset();
        handler = std::make_shared<AdMobHandler>();
        ads = std::make_shared<engine::cloud::LocalMobileAds>();
        engine::cloud::AdPlatform::Install(ads, consent);
        // Moves the clock off zero first, so the hide time is above 0 and differs from the 0 that
        // stands for not hidden.
        World::StepSeconds(1.0, 0.5);
        handler->ShowBannerAd();
        ASSERT_TRUE(ads->LastBanner()->IsVisible());
        handler->HideBannerAd();
        EXPECT_FALSE(ads->LastBanner()->IsVisible());
        EXPECT_GT(handler->LastHideTime(), 0.0f);
        World::StepSeconds(c.hiddenSeconds, 0.5);
        handler->ShowBannerAd();
        EXPECT_EQ(ads->BannersCreated(), c.bannersAfter);
        EXPECT_TRUE(ads->LastBanner()->IsVisible());
        if (c.bannersAfter == 1) { EXPECT_EQ(handler->LastHideTime(), 0.0f); }
    }
}

TEST_F(AdMobHandlerTest, StubHandlersAreNeverReady) {
    OrvixAdsHandler orvix;
    FacebookAdsHandler facebook;
    engine::LogCapture log;
    orvix.LoadRewardedAd();
    orvix.LoadInterstitialAd();
    // One stub loads without a word while the other warns, so the warning count below belongs to
    // the second alone.
    EXPECT_EQ(log.Entries().size(), 0u);
    facebook.LoadRewardedAd();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    for (DRUV_AD::Runtime::Handlers::AdNetworkHandlerBase* h :
         std::initializer_list<DRUV_AD::Runtime::Handlers::AdNetworkHandlerBase*>{&orvix, &facebook}) {
        EXPECT_FALSE(h->IsRewardedAdReady());
        EXPECT_FALSE(h->IsInterstitialAdReady());
        EXPECT_FALSE(h->IsBannerAdReady());
        int failed = 0;
        // A null success callback is enough here, since a stub answers by calling the failure
        // callback at once.
        h->ShowInterstitialAd(nullptr, [&] { ++failed; });
        EXPECT_EQ(failed, 1);
    }
}
