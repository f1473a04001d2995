/*
 * Loads and shows full-screen and banner ads through AdPlatform::MobileAds(). Rewarded and
 * interstitial ads share one load path and one show path, told apart by Kind, and a showing that
 * ends runs the caller's action and then asks for the next ad. Callbacks given to the service hold
 * weak handles to the handler, so a late answer neither keeps it alive nor touches a destroyed
 * one. The banner has its own state: bannerView, isBannerAdLoaded, shouldShowOnLoad and
 * lastHideTime together decide whether ShowBannerAd reuses the banner or loads a new one.
 */
#include "game/ads/AdMobHandler.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "game/ads/AdRewardUtil.h"
#include "game/ads/AdSettingsData.h"
#include "game/data/Utility.h"
#include "game/uikit/SoundManager.h"

namespace DRUV_AD::Runtime::Handlers {

using engine::cloud::AdError;
using engine::cloud::AdPlatform;
using engine::cloud::AdReward;
using engine::cloud::AdUnitKind;
using engine::cloud::IFullScreenAd;
using Settings::AdSettingsData;
using DRUV_System::Utility;

namespace {

float RealTime() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

const char* KindName(bool rewarded) { return rewarded ? "리워드" : "전면"; }

// Does nothing without a SoundManager. Each push needs one matching pop, which Showing tracks
// through audioPaused.
void PushAudioPause() {
    if (auto* sound = DRUV_System::SoundManager::Instance()) sound->PushFullscreenAdGameAudioPause();
}

void PopAudioPause() {
    if (auto* sound = DRUV_System::SoundManager::Instance()) sound->PopFullscreenAdGameAudioPause();
}

}  // namespace

// One showing of a loaded ad: its event subscriptions and what it has reported so far. It ends
// once, on the first close or show failure; later answers of the same showing change nothing.
struct AdMobHandler::Showing {
    // Weak because the ad's event handlers own this Showing; a strong pointer back would form a
    // cycle that keeps both alive.
    std::weak_ptr<IFullScreenAd> ad;
    engine::Event<>::Token opened = 0;
    engine::Event<>::Token closed = 0;
    engine::Event<const AdError&>::Token failed = 0;
    // Set by the reward callback and read when the ad closes; the reward callback itself pays
    // nothing out.
    bool rewardEarned = false;
    bool audioPaused = false;
    bool ended = false;

    // Removing the handlers drops their hold on this Showing, so the calling step must keep its
    // own copy of the pointer, as the lambdas in ShowFullScreen do. If the ad is already gone, its
    // events went with it.
    void Unsubscribe() {
        if (auto a = ad.lock()) {
            a->OnAdFullScreenContentOpened.Remove(opened);
            a->OnAdFullScreenContentClosed.Remove(closed);
            a->OnAdFullScreenContentFailed.Remove(failed);
        }
    }
    // Releases the audio pause only when this showing took it.
    void ReleaseAudio() {
        if (!audioPaused) return;
        audioPaused = false;
        PopAudioPause();
    }
};

// Test units take precedence over configured ids. Any platform other than IPhone takes the Android
// id. An empty result means there is nothing to load, and both load paths stop on it.
std::string AdMobHandler::UnitId(AdUnitKind kind) const {
    const bool iPhone = engine::Device::Platform() == engine::RuntimePlatform::IPhone;
    const AdSettingsData* settings = AdSettingsData::Instance();
    if (!settings) return "";
    if (settings->useTestAds) return AdPlatform::MobileAds()->TestUnitId(kind, iPhone);
    const auto& info = settings->admobInfo;
    switch (kind) {
        case AdUnitKind::Rewarded: return iPhone ? info.iosRewardedId : info.androidRewardedId;
        case AdUnitKind::Interstitial: return iPhone ? info.iosInterstitialId : info.androidInterstitialId;
        case AdUnitKind::Banner: return iPhone ? info.iosBannerId : info.androidBannerId;
    }
    return "";
}

// The completion callback only logs; no load in this class waits for it.
void AdMobHandler::Initialize() {
    const AdSettingsData* settings = AdSettingsData::Instance();
    if (!settings || !settings->admobInfo.isEnabled) return;
    AdPlatform::MobileAds()->Initialize([] { engine::Log::Info("[AdMobHandler] Mobile Ads 초기화 완료"); });
}

void AdMobHandler::LoadRewardedAd() { LoadFullScreen(Kind::Rewarded); }

void AdMobHandler::LoadInterstitialAd() { LoadFullScreen(Kind::Interstitial); }

void AdMobHandler::LoadFullScreen(Kind kind) {
    const bool rewarded = kind == Kind::Rewarded;
    auto& slot = Slot(kind);
    // The held ad is given up before the unit id is checked, so the slot stays empty, and the kind
    // not ready, until a load succeeds.
    if (slot) {
        slot->Destroy();
        slot.reset();
    }
    const std::string unitId = UnitId(rewarded ? AdUnitKind::Rewarded : AdUnitKind::Interstitial);
    if (unitId.empty()) {
        engine::Log::Error(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 Unit ID가 비어 있습니다");
        return;
    }
    engine::Log::Info(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 로드: " + unitId);
    const size_t k = rewarded ? 0 : 1;
    // Numbers the requests of each kind separately. If load 1 is still pending when load 2 starts,
    // the counter reads 2, so the answer to load 1 fails the comparison below and its ad is
    // destroyed instead of replacing the newer one.
    const unsigned generation = ++loadGeneration_[k];
    std::weak_ptr<AdNetworkHandlerBase> weak = weak_from_this();
    auto onLoaded = [weak, kind, k, generation, rewarded](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
        // A missing ad and a reported error both count as failure. No new load is started from
        // here; the next one comes from a later show attempt or an outside call.
        if (!ad || error) {
            engine::Log::Error(std::string("[AdMobHandler] ") + KindName(rewarded) +
                               " 광고 로드 실패: " + (error ? error->message : std::string("Unknown error")));
            return;
        }
        // weak_from_this() yields the base type, hence the cast. It finds the handler only when a
        // shared_ptr owns it, as with the make_shared in AdServiceManager.
        auto self = std::static_pointer_cast<AdMobHandler>(weak.lock());
        if (!self || self->loadGeneration_[k] != generation) {
            ad->Destroy();
            return;
        }
        self->Slot(kind) = std::move(ad);
        engine::Log::Info(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 로드 완료");
    };
    if (rewarded) AdPlatform::MobileAds()->LoadRewardedAd(unitId, onLoaded);
    else AdPlatform::MobileAds()->LoadInterstitialAd(unitId, onLoaded);
}

// A held ad can still refuse to be shown, so CanShowAd is asked on each call.
bool AdMobHandler::IsRewardedAdReady() { return rewardedAd && rewardedAd->CanShowAd(); }

bool AdMobHandler::IsInterstitialAdReady() { return interstitialAd && interstitialAd->CanShowAd(); }

void AdMobHandler::ShowRewardedAd(AdAction onSuccess, AdAction onFailure) {
    ShowFullScreen(Kind::Rewarded, std::move(onSuccess), std::move(onFailure));
}

void AdMobHandler::ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) {
    ShowFullScreen(Kind::Interstitial, std::move(onSuccess), std::move(onFailure));
}

// Shows the held ad of a kind and reports back through one of the two actions. The ad's events are
// passed to the main thread, where the first close or failure sets ended, cleans up, runs the
// action and reloads.
void AdMobHandler::ShowFullScreen(Kind kind, AdAction onSuccess, AdAction onFailure) {
    const bool rewarded = kind == Kind::Rewarded;
    std::weak_ptr<AdNetworkHandlerBase> weak = weak_from_this();
    auto reload = [weak, kind] {
        if (auto self = std::static_pointer_cast<AdMobHandler>(weak.lock())) self->LoadFullScreen(kind);
    };
    const bool ready = rewarded ? IsRewardedAdReady() : IsInterstitialAdReady();
    if (!ready) {
        engine::Log::Warning(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고가 준비되지 않았습니다");
        // The failure goes through the dispatcher like the other outcomes, and the caller hears of
        // it before the reload starts.
        Utility::RunOnMainThread([onFailure, reload] {
            if (onFailure) onFailure();
            reload();
        });
        return;
    }

    // This copy keeps the ad alive until Show returns, even if a callback leads to a reload that
    // empties the slot.
    std::shared_ptr<IFullScreenAd> ad = Slot(kind);
    auto showing = std::make_shared<Showing>();
    showing->ad = ad;
    // All handlers are attached before Show, so an event raised during that call is not missed.
    showing->opened = ad->OnAdFullScreenContentOpened.Add([showing, rewarded] {
        Utility::RunOnMainThread([showing, rewarded] {
            // An open handled after the end must not pause the audio, because nothing would
            // release it any more; a repeated open must not push a second pause.
            if (showing->ended || showing->audioPaused) return;
            engine::Log::Info(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 열림");
            showing->audioPaused = true;
            PushAudioPause();
        });
    });
    showing->closed = ad->OnAdFullScreenContentClosed.Add([showing, rewarded, onSuccess, onFailure, reload] {
        Utility::RunOnMainThread([showing, rewarded, onSuccess, onFailure, reload] {
            if (showing->ended) return;
            // ended is set before anything else runs, so a second close or a failure arriving
            // during the caller's action is ignored. The audio is released before that action, and
            // the reload comes last because it destroys the ad still in the slot.
            showing->ended = true;
            engine::Log::Info(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 닫힘");
            showing->Unsubscribe();
            showing->ReleaseAudio();
            // A rewarded ad closed without an earned reward ends in onFailure, while an
            // interstitial counts as a success on any close.
            if (rewarded) AdRewardUtil::HandleAdReward(false, showing->rewardEarned, onSuccess, onFailure);
            else if (onSuccess) onSuccess();
            reload();
        });
    });
    showing->failed = ad->OnAdFullScreenContentFailed.Add([showing, rewarded, onFailure, reload](const AdError& error) {
        // The error is only borrowed for this call, so its message is logged here and not carried
        // into the deferred step.
        engine::Log::Warning(std::string("[AdMobHandler] ") + KindName(rewarded) + " 광고 표시 실패: " + error.message);
        Utility::RunOnMainThread([showing, onFailure, reload] {
            if (showing->ended) return;
            showing->ended = true;
            showing->Unsubscribe();
            showing->ReleaseAudio();
            if (onFailure) onFailure();
            reload();
        });
    });

    std::function<void(const AdReward&)> onReward;
    if (rewarded) {
        onReward = [showing](const AdReward& reward) {
            // The reward is copied because the step may run after the callback returns. It counts
            // only if this step runs before the one that handles the close.
            Utility::RunOnMainThread([showing, reward] {
                if (showing->ended) {
                    engine::Log::Warning("[AdMobHandler] 광고가 닫힌 뒤 도착한 보상 알림은 무시합니다");
                    return;
                }
                showing->rewardEarned = true;
                char amount[32];
                // %g drops trailing zeros: 10.0 is logged as 10 and 0.5 as 0.5.
                std::snprintf(amount, sizeof amount, "%g", reward.amount);
                engine::Log::Info("[AdMobHandler] 보상 획득: " + reward.type + " x" + amount);
            });
        };
    }
    ad->Show(std::move(onReward));
}

// Replaces any current banner with a new hidden one and starts its load. Exceptions on the way are
// caught and logged, leaving the banner marked as not loaded.
void AdMobHandler::LoadBannerAd() {
    const std::string unitId = UnitId(AdUnitKind::Banner);
    engine::Log::Info("[AdMobHandler] 배너 광고 Unit ID: " + unitId);
    if (unitId.empty()) {
        engine::Log::Error("[AdMobHandler] 배너 광고 Unit ID가 비어 있습니다");
        return;
    }
    try {
        if (bannerView) {
            bannerView->Destroy();
            bannerView.reset();
        }
        auto view = AdPlatform::MobileAds()->CreateBannerView(unitId, engine::cloud::BannerPosition::Bottom);
        if (!view) throw std::runtime_error("banner view not created");
        // Hidden from the start, so a finished load becomes visible only through an explicit Show.
        view->Hide();
        bannerView = view;
        isBannerAdLoaded = false;
        std::weak_ptr<AdNetworkHandlerBase> weak = weak_from_this();
        // The view's own handlers must not hold it strongly, or it would keep itself alive.
        std::weak_ptr<engine::cloud::IBannerView> weakView = view;
        // Answers of a banner that has since been replaced are ignored.
        view->OnBannerAdLoaded.Add([weak, weakView] {
            auto self = std::static_pointer_cast<AdMobHandler>(weak.lock());
            auto current = weakView.lock();
            if (!self || !current || self->bannerView != current) return;
            self->isBannerAdLoaded = true;
            if (self->shouldShowOnLoad) {
                current->Show();
                engine::Log::Info("[AdMobHandler] 배너 로드 완료 후 표시");
                self->shouldShowOnLoad = false;
            }
        });
        view->OnBannerAdLoadFailed.Add([weak, weakView](const AdError& error) {
            engine::Log::Warning("[AdMobHandler] 배너 광고 로드 실패: " + error.message);
            auto self = std::static_pointer_cast<AdMobHandler>(weak.lock());
            auto current = weakView.lock();
            if (!self || !current || self->bannerView != current) return;
            self->isBannerAdLoaded = false;
        });
        view->LoadAd();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdMobHandler] 배너 광고 생성/로드 중 오류: ") + e.what());
        isBannerAdLoaded = false;
    }
}

// Only a banner that has finished loading is reused; one still loading is replaced.
void AdMobHandler::LoadBannerAdAlways() {
    if (bannerView && isBannerAdLoaded) {
        engine::Log::Info("[AdMobHandler] 로드된 배너를 재사용합니다");
        return;
    }
    LoadBannerAd();
}

bool AdMobHandler::IsBannerAdReady() { return bannerView && isBannerAdLoaded; }

void AdMobHandler::ShowBannerAd() {
    const float now = RealTime();
    // A lastHideTime of 0 means no hide is being timed. Hidden at 100 s and shown at 350 s, the
    // banner is reused (250 is within 300); shown at 401 s it has expired (301).
    const bool expired = lastHideTime > 0.0f && (now - lastHideTime) > BANNER_REFRESH_THRESHOLD;
    if (expired) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(now - lastHideTime));
        engine::Log::Info(std::string("[AdMobHandler] 배너가 ") + seconds + "초 동안 숨겨져 있었습니다");
    }
    if (bannerView && isBannerAdLoaded && !expired) {
        bannerView->Show();
        engine::Log::Info("[AdMobHandler] 배너 표시");
        lastHideTime = 0.0f;
        return;
    }
    engine::Log::Info("[AdMobHandler] 새 배너 로드 후 표시합니다");
    // Set before the load so that the loaded callback finds it however soon it comes.
    shouldShowOnLoad = true;
    // A banner that exists but has not loaded is kept; its loaded callback reads the flag and
    // shows it.
    if (!expired && bannerView) return;
    if (expired && bannerView) {
        bannerView->Destroy();
        bannerView.reset();
        isBannerAdLoaded = false;
        engine::Log::Info("[AdMobHandler] 오래된 배너를 제거했습니다");
    }
    LoadBannerAd();
}

void AdMobHandler::HideBannerAd() {
    if (!bannerView) return;
    bannerView->Hide();
    // Each call restarts the clock, so the threshold counts from the latest hide.
    lastHideTime = RealTime();
    engine::Log::Info("[AdMobHandler] 배너 숨김");
}

// Drops the banner even if it is loaded. shouldShowOnLoad is left as it is, so the new banner
// stays hidden unless an earlier ShowBannerAd is still waiting for one.
void AdMobHandler::ForceReloadBannerAd() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
        isBannerAdLoaded = false;
        engine::Log::Info("[AdMobHandler] 배너를 제거했습니다");
    }
    LoadBannerAd();
}

void AdMobHandler::SetBannerAdPosition(engine::RectTransform*) {}

}  // namespace DRUV_AD::Runtime::Handlers
