#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine::cloud {

// The phone's mobile ads service and its user-consent service, as the game sees them. Any
// callback or event may arrive on another thread; callers post to the main thread before they
// touch game state.

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdUnitKind { Rewarded, Interstitial, Banner };
enum class BannerPosition { Bottom };

// A loaded rewarded or interstitial ad. It can be shown once.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // `onReward` is called when the viewer earns the reward (rewarded ads only).
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
    virtual void Destroy() = 0;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
};

// A banner of the standard size; created hidden by the caller, loaded with an empty request.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
};

using FullScreenAdLoaded = std::function<void(std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error)>;

class IMobileAdsService {
public:
    virtual ~IMobileAdsService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void LoadRewardedAd(const std::string& unitId, FullScreenAdLoaded onLoaded) = 0;
    virtual void LoadInterstitialAd(const std::string& unitId, FullScreenAdLoaded onLoaded) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, BannerPosition position) = 0;
    // The service's public test unit of a kind for the platform (iPhone or else Android).
    virtual std::string TestUnitId(AdUnitKind kind, bool iPhone) const = 0;
};

struct ConsentError {
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // Answers when the player dismisses the form.
    virtual void Show(std::function<void(std::optional<ConsentError>)> onDismissed) = 0;
};

using ConsentFormLoaded = std::function<void(std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error)>;

class IConsentService {
public:
    virtual ~IConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(std::optional<ConsentError>)> onComplete) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(ConsentFormLoaded onLoaded) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
};

// The installed ad and consent services; the local stand-ins unless others are installed.
class AdPlatform {
public:
    static std::shared_ptr<IMobileAdsService> MobileAds();
    static std::shared_ptr<IConsentService> Consent();
    // Null puts the local stand-in back.
    static void Install(std::shared_ptr<IMobileAdsService> ads, std::shared_ptr<IConsentService> consent);
};

}  // namespace engine::cloud
