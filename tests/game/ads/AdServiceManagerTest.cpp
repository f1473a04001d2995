/*
 * Drives the ad service from written settings through start-up to finished requests, with the
 * local ad service behind the real handlers. Requests pass a cooldown kept for each ad type, then
 * try the handlers in the order of the settings until one pays or the list ends. The tests read
 * the result from callback counters, log lines, toasts and the number of showings. The service
 * outlives scenes, so tests that need a new one reset the world first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdServiceManager.h"
#include "tests/game/ads/AdsTestSupport.h"

using DRUV_AD::Runtime::Core::AdServiceManager;
using DRUV_AD::Runtime::Core::AdType;
using engine::World;
using engine::cloud::AdUnitKind;
using engine::cloud::AnswerMode;

class AdServiceManagerTest : public AdsWorldTest {
protected:
    // A service whose consent step has reported and whose handlers are built.
    AdServiceManager* StartService(const AdsSettingsSpec& spec) {
        // The settings come before EnsureInitialized because the handlers are built from them, and
        // the frame after it lets start-up finish.
        WriteSettings(spec);
        AddPopupManager();
        AdServiceManager::EnsureInitialized();
        World::Step(1.0 / 60.0);
        AdServiceManager* service = AdServiceManager::Instance();
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // failed start the caller may therefore receive null.
        EXPECT_TRUE(service && service->IsAdInitialized());
        return service;
    }
    void Request(AdServiceManager* service, AdType type) {
        auto ok = [this] { ++successes; };
        auto fail = [this] { ++failures; };
        if (type == AdType::Rewarded) service->ShowRewardedAd(ok, fail);
        else service->ShowInterstitialAd(ok, fail);
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(AdServiceManagerTest, OneServiceKeptAcrossScenes) {
    WriteSettings({});
    AdServiceManager::EnsureInitialized();
    AdServiceManager* first = AdServiceManager::Instance();
    AdServiceManager::EnsureInitialized();
    EXPECT_EQ(AdServiceManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "AdServiceManager");
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");

    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Placed");
    second->AddComponent<AdServiceManager>();
    World::Step(1.0 / 60.0);
    // A second service on its own object is removed together with that object.
    EXPECT_FALSE(second);
    EXPECT_EQ(AdServiceManager::Instance(), first);
    EXPECT_EQ(World::FindObjectsByType<AdServiceManager>().size(), 1u);

    // On the service's own object only the extra component may go; destroying the whole object
    // would take the first service with it.
    first->gameObject()->AddComponent<AdServiceManager>();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(AdServiceManager::Instance(), first);
    EXPECT_EQ(World::FindObjectsByType<AdServiceManager>().size(), 1u);
}

// Each type has its own limit, 5 seconds for rewarded and 10 for interstitial, so a request of one
// type never blocks the other. The waits sit just inside or just past these limits.
TEST_F(AdServiceManagerTest, CooldownsPerTypeOnTheRealClock) {
    struct Case {
        const char* name;
        AdType first;
        double wait;
        AdType second;
        bool secondRefusedByCooldown;
    };
    const Case cases[] = {
        {"rewarded 3 s later", AdType::Rewarded, 3.0, AdType::Rewarded, true},
        {"rewarded 5 s later", AdType::Rewarded, 5.01, AdType::Rewarded, false},
        {"interstitial 9 s later", AdType::Interstitial, 9.0, AdType::Interstitial, true},
        {"interstitial 10 s later", AdType::Interstitial, 10.01, AdType::Interstitial, false},
        {"interstitial after rewarded", AdType::Rewarded, 0.0, AdType::Interstitial, false},
        {"rewarded after interstitial", AdType::Interstitial, 1.0, AdType::Rewarded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        successes = failures = 0;
        AdServiceManager* service = StartService({});
        Request(service, c.first);
        // It does not matter here whether the first request pays or fails, only that it is
        // answered once.
        const int answered = successes + failures;
        EXPECT_EQ(answered, 1);
        World::StepSeconds(c.wait, 0.5);
        engine::LogCapture log;
        const int showsBefore = ads->ShowCount();
        Request(service, c.second);
        // A refused request is still answered, through the failure callback, so the total reaches
        // 2 in both outcomes.
        EXPECT_EQ(successes + failures, 2);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "쿨다운"), c.secondRefusedByCooldown);
        // False either way: a refused request is still inside the old cooldown, and an accepted
        // one has just started a new one.
        EXPECT_EQ(service->CanShowAd(c.second), false);
        if (c.secondRefusedByCooldown) {
            EXPECT_EQ(ads->ShowCount(), showsBefore);
            // A refused request does not move the cooldown: it ends as first set.
            const double left = (c.first == AdType::Rewarded ? 5.0 : 10.0) - c.wait;
            // For rewarded refused at 3 s, 5 - 3 leaves 2, and stepping 2.01 s must free the type.
            // Had the refusal restarted the cooldown, it would have lasted until 8 s.
            World::StepSeconds(left + 0.01, 0.5);
            EXPECT_TRUE(service->CanShowAd(c.second));
        }
    }
}

// Each handler that cannot pay logs one failure line, and a chain that fails as a whole adds a
// closing one. Two failing handlers thus give 3 lines, an empty list gives 1, and a stub followed
// by a paying handler gives 1 with no toast.
TEST_F(AdServiceManagerTest, FallbackFollowsThePriorityOrder) {
    struct Case {
        const char* name;
        AdsSettingsSpec spec;
        AnswerMode admobLoad, admobShow;
        // facebookLoadWarnings shows who is asked to reload: 1 when that stub stands before
        // another handler, 0 when it is last or disabled. admobShows counts showings that reached
        // the ad service, so it stays 0 when no ad was loaded.
        int successes, failures, toasts, failLines, facebookLoadWarnings, admobShows;
    };
    auto spec = [](bool admob, bool orvix, bool facebook, std::vector<std::string> order) {
        AdsSettingsSpec s;
        s.admob = admob;
        s.orvix = orvix;
        s.facebook = facebook;
        s.order = std::move(order);
        return s;
    };
    const Case cases[] = {
        {"mobile ads alone", spec(true, false, false, {"AdMob"}), AnswerMode::Immediate, AnswerMode::Immediate, 1, 0, 0, 0, 0, 1},
        {"stub first, then mobile ads", spec(true, false, true, {"FacebookAds", "AdMob"}), AnswerMode::Immediate,
         AnswerMode::Immediate, 1, 0, 0, 1, 1, 1},
        {"stub first, mobile ads not ready", spec(true, false, true, {"FacebookAds", "AdMob"}), AnswerMode::Fail,
         AnswerMode::Immediate, 0, 1, 2, 3, 1, 0},
        {"mobile ads show fails, then stub", spec(true, false, true, {"AdMob", "FacebookAds"}), AnswerMode::Immediate,
         AnswerMode::Fail, 0, 1, 2, 3, 0, 1},
        {"two stubs", spec(false, true, true, {"OrvixAds", "FacebookAds"}), AnswerMode::Immediate,
         AnswerMode::Immediate, 0, 1, 2, 3, 0, 0},
        {"disabled network in the order is skipped", spec(true, false, false, {"FacebookAds", "AdMob"}),
         AnswerMode::Immediate, AnswerMode::Immediate, 1, 0, 0, 0, 0, 1},
        {"empty list", spec(true, false, false, {}), AnswerMode::Immediate, AnswerMode::Immediate, 0, 1, 1, 1, 0, 0},
        {"listed twice: the reload fills the second try", spec(true, false, false, {"AdMob", "AdMob"}),
         AnswerMode::Immediate, AnswerMode::Fail, 0, 1, 2, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        successes = failures = toastRequests = 0;
        // A new ad service in each case starts the showing count at zero. Its modes are set before
        // the service starts, so they also apply to loads made during start-up.
        ads = std::make_shared<engine::cloud::LocalMobileAds>();
        engine::cloud::AdPlatform::Install(ads, consent);
        ads->SetLoadMode(AdUnitKind::Rewarded, c.admobLoad);
        ads->SetShowMode(c.admobShow);
        AdServiceManager* service = StartService(c.spec);
        // Capturing begins after start-up, so warnings from building the handlers are not counted.
        engine::LogCapture log;
        service->TryShowAdWithFallback(AdType::Rewarded, [this] { ++successes; }, [this] { ++failures; });
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(toastRequests, c.toasts);
        EXPECT_EQ(log.CountContaining("[AdFail] Type:Rewarded"), c.failLines);
        EXPECT_EQ(log.CountContaining("[FacebookAdsHandler] SDK가 없어 리워드 광고 로드 실패"), c.facebookLoadWarnings);
        EXPECT_EQ(ads->ShowCount(), c.admobShows);
    }
}

TEST_F(AdServiceManagerTest, FailureLinesNameTypeHandlerReasonAndDetail) {
    AdsSettingsSpec s;
    s.facebook = true;
    s.order = {"FacebookAds", "AdMob"};
    ads->SetLoadMode(AdUnitKind::Interstitial, AnswerMode::Fail);
    AdServiceManager* service = StartService(s);
    engine::LogCapture log;
    Request(service, AdType::Interstitial);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AdFail] Type:Interstitial, Handler:FacebookAdsHandler, Reason:NotReady, Detail:광고 준비 안됨"));
    // The reload is requested because another handler follows in the order.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AdServiceManager] FacebookAdsHandler 광고 로드 재시도"));
    EXPECT_TRUE(log.Contains("[AdFail] Type:Interstitial, Handler:AdMobHandler, Reason:NotReady, Detail:광고 준비 안됨"));
    // The closing line speaks for the whole chain, so its handler field is empty.
    EXPECT_TRUE(log.Contains("[AdFail] Type:Interstitial, Handler:, Reason:NotReady, Detail:모든 네트워크 광고 실패"));
    // Zero also means that start-up requested no interstitial.
    EXPECT_EQ(ads->LoadRequests(AdUnitKind::Interstitial), 0);  // the last handler is not asked to reload
}

TEST_F(AdServiceManagerTest, BannerGoesToTheFirstReadyHandlerAndHidesOnAll) {
    AdServiceManager::EnsureInitialized();
    AdServiceManager::Instance()->HideBannerAd();  // no handlers yet: nothing happens
    World::Reset();

    // The same ad service stays installed for both halves of this test, so its banner count runs
    // on: 0 after the first half is what makes the later 1 exact.
    AdsSettingsSpec s;
    s.orvix = true;
    s.order = {"OrvixAds", "AdMob"};
    AdServiceManager* service = StartService(s);
    EXPECT_FALSE(service->IsBannerAdReady());
    engine::LogCapture log;
    service->ShowBannerAd();  // none ready; the first handler is a stub, so nothing is forced
    EXPECT_EQ(ads->BannersCreated(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdServiceManager] 사용 가능한 배너 광고가 없습니다"));

    World::Reset();
    // With no banner ready, only the first handler in the order is forced to load one, so swapping
    // the order turns 0 banners into 1.
    s.order = {"AdMob", "OrvixAds"};
    service = StartService(s);
    service->ShowBannerAd();  // forced on the mobile-ads handler: loads and shows
    ASSERT_EQ(ads->BannersCreated(), 1);
    EXPECT_TRUE(ads->LastBanner()->IsVisible());
    EXPECT_TRUE(service->IsBannerAdReady());
    service->HideBannerAd();
    EXPECT_FALSE(ads->LastBanner()->IsVisible());
    // A banner hidden only briefly is shown again instead of being replaced, so the count stays at
    // 1.
    service->ShowBannerAd();
    EXPECT_TRUE(ads->LastBanner()->IsVisible());
    EXPECT_EQ(ads->BannersCreated(), 1);
}
