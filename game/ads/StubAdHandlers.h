#pragma once
#include <string>

#include "game/ads/AdNetworkHandlerBase.h"

namespace DRUV_AD::Runtime::Handlers {

// The second network; its package is not part of the app, so it is never ready.
class OrvixAdsHandler : public AdNetworkHandlerBase {
public:
    const char* ClassName() const override { return "OrvixAdsHandler"; }
    void Initialize() override;
    void LoadRewardedAd() override {}
    void ShowRewardedAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsRewardedAdReady() override { return false; }
    void LoadInterstitialAd() override {}
    void ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsInterstitialAdReady() override { return false; }
    bool IsBannerAdReady() override;
    void ShowBannerAd() override;
    void HideBannerAd() override;

    std::string gameId;
    std::string rewardedAdPlacementId;
    std::string interstitialAdPlacementId;
};

// The third network; its SDK is not part of the app, so it is never ready.
class FacebookAdsHandler : public AdNetworkHandlerBase {
public:
    const char* ClassName() const override { return "FacebookAdsHandler"; }
    void Initialize() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsRewardedAdReady() override { return false; }
    void LoadInterstitialAd() override;
    void ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) override;
    bool IsInterstitialAdReady() override { return false; }
    bool IsBannerAdReady() override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
};

}  // namespace DRUV_AD::Runtime::Handlers
