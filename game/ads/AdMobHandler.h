#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/cloud/AdPlatform.h"
#include "game/ads/AdNetworkHandlerBase.h"

namespace engine {
class RectTransform;
}

namespace DRUV_AD::Runtime::Handlers {

// Drives the mobile ads service: at most one loaded rewarded and one interstitial ad, each
// showing paid out when the ad closes and followed by the next load, and a bottom banner that
// is replaced after a long hide.
class AdMobHandler : public AdNetworkHandlerBase {
public:
    static constexpr float BANNER_REFRESH_THRESHOLD = 300.0f;

    const char* ClassName() const override { return "AdMobHandler"; }
    void Initialize() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsRewardedAdReady() override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsInterstitialAdReady() override;
    void LoadBannerAdAlways() override;
    bool IsBannerAdReady() override;
    void ShowBannerAd() override;
    void HideBannerAd() override;

    void LoadBannerAd();
    void ForceReloadBannerAd();
    // The banner stays at the bottom of the screen.
    void SetBannerAdPosition(engine::RectTransform* targetRect);

    // The unit id of a kind: the service's test unit when the settings ask for test ads, else the
    // platform's id from the settings ("" without settings).
    std::string UnitId(engine::cloud::AdUnitKind kind) const;

    const std::shared_ptr<engine::cloud::IBannerView>& BannerView() const { return bannerView; }
    bool IsBannerLoaded() const { return isBannerAdLoaded; }
    bool ShouldShowOnLoad() const { return shouldShowOnLoad; }
    float LastHideTime() const { return lastHideTime; }

private:
    struct Showing;
    enum class Kind { Rewarded, Interstitial };
    void LoadFullScreen(Kind kind);
    void ShowFullScreen(Kind kind, AdAction onSuccess, AdAction onFailure);
    std::shared_ptr<engine::cloud::IFullScreenAd>& Slot(Kind kind) { return kind == Kind::Rewarded ? rewardedAd : interstitialAd; }

    std::shared_ptr<engine::cloud::IFullScreenAd> rewardedAd;
    std::shared_ptr<engine::cloud::IFullScreenAd> interstitialAd;
    std::shared_ptr<engine::cloud::IBannerView> bannerView;
    bool shouldShowOnLoad = false;
    bool isBannerAdLoaded = false;
    float lastHideTime = 0.0f;
    // Only the answer to the latest load of a kind is kept.
    std::atomic<unsigned> loadGeneration_[2] = {0, 0};
};

}  // namespace DRUV_AD::Runtime::Handlers
