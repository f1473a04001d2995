#pragma once
#include <functional>
#include <memory>

namespace DRUV_AD::Runtime::Handlers {

using AdAction = std::function<void()>;

// One ad network as the ad service drives it. Handlers are shared so that answers arriving
// late hold only a weak handle to them.
class AdNetworkHandlerBase : public std::enable_shared_from_this<AdNetworkHandlerBase> {
public:
    virtual ~AdNetworkHandlerBase() = default;

    // The handler's class name, for logs.
    virtual const char* ClassName() const = 0;

    virtual void Initialize() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(AdAction onSuccess, AdAction onFailure) = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) = 0;
    virtual bool IsInterstitialAdReady() = 0;
    virtual void LoadBannerAdAlways();
    virtual bool IsBannerAdReady();
    virtual void ShowBannerAd();
    virtual void HideBannerAd();
};

}  // namespace DRUV_AD::Runtime::Handlers
