#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ads/AdNetworkHandlerBase.h"

namespace DRUV_AD::Runtime::Core {

enum class AdType { Rewarded = 0, Interstitial = 1 };
enum class AdFailureReason { AdLoadFailure = 0, ShowFailure = 1, NotReady = 2, NetworkError = 3, Unknown = 4 };

const char* AdTypeName(AdType type);
const char* AdFailureReasonName(AdFailureReason reason);

// The app-wide ad service, kept across scene loads. It waits for the user-consent step, then
// builds one handler per enabled network once, and shows rewarded and interstitial ads with a
// cooldown per type and a fallback over the handlers in the configured priority order, plus a
// banner. Of the two actions of a show request at most one runs, once.
class AdServiceManager : public engine::Component {
public:
    using AdAction = Handlers::AdAction;
    using HandlerList = std::vector<std::shared_ptr<Handlers::AdNetworkHandlerBase>>;

    static AdServiceManager* Instance();
    // Creates the object "AdServiceManager" with the service unless one exists.
    static void EnsureInitialized();

    bool IsConsentReady() const { return _isConsentReady; }
    bool IsAdInitialized() const { return _isAdInitialized; }

    void ShowRewardedAd(AdAction onSuccess = nullptr, AdAction onFailure = nullptr);
    void ShowInterstitialAd(AdAction onSuccess = nullptr, AdAction onFailure = nullptr);
    // The fallback chain without the cooldown.
    void TryShowAdWithFallback(AdType type, AdAction onSuccess = nullptr, AdAction onFailure = nullptr);
    void ShowBannerAd();
    void HideBannerAd();
    bool IsRewardedAdReady() const;
    bool IsInterstitialAdReady() const;
    bool IsBannerAdReady() const;

    const HandlerList& Handlers() const { return adHandlers; }
    // The handlers of the settings' priority order, enabled networks only (a network listed
    // twice comes twice).
    HandlerList GetActivePriorityHandlers() const;
    bool CanShowAd(AdType type) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeGdprConsent();
    void OnConsentReady(bool canRequestAds);
    void InitializeHandlers();
    void PreloadAds();
    void SetAdCooldown(AdType type);
    void ShowWithCooldown(AdType type, AdAction onSuccess, AdAction onFailure);
    void TryShowAdRecursive(AdType type, AdAction onSuccess, AdAction onFailure, HandlerList handlers, size_t index);
    void ApplyRetryRule(AdType type, const HandlerList& handlers, size_t index);
    static void LogAdFailure(AdType type, const Handlers::AdNetworkHandlerBase* handler, AdFailureReason reason,
                             const std::string& detail);
    static void ShowAdFailToast(const std::string& localizationKey);

    static engine::Ref<AdServiceManager> s_instance;
    std::map<AdType, float> adCooldowns;
    std::map<AdType, float> adCooldownDurations{{AdType::Rewarded, 5.0f}, {AdType::Interstitial, 10.0f}};
    HandlerList adHandlers;
    bool _isConsentReady = false;
    bool _isAdInitialized = false;
    bool _subscribed = false;
    engine::Event<bool>::Token _consentToken = 0;
};

}  // namespace DRUV_AD::Runtime::Core
