/*
 * Runs the ad service from consent to display. Awake claims the single instance and subscribes to
 * the consent signal; the first signal builds the handlers and preloads rewarded ads. A show
 * request passes the cooldown check, then walks the handlers in priority order until one takes the
 * ad, with each failure leading on to the next. The caller's actions are wrapped once at the
 * entry, so the whole chain shares one answer. Banners skip the cooldown and the chain and go
 * straight to a handler.
 */
#include "game/ads/AdServiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdMobHandler.h"
#include "game/ads/AdSettingsData.h"
#include "game/ads/AdSettingsValidator.h"
#include "game/ads/GdprConsentManager.h"
#include "game/ads/StubAdHandlers.h"
#include "game/data/Utility.h"
#include "game/uikit/PopupManager.h"

namespace DRUV_AD::Runtime::Core {

using Handlers::AdMobHandler;
using Handlers::AdNetworkHandlerBase;
using Handlers::FacebookAdsHandler;
using Handlers::OrvixAdsHandler;
using Settings::AdNetwork;
using Settings::AdSettingsData;

namespace {

constexpr const char* kNotReadyToast = "Toast_ADs_NotReady";

float RealTime() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

// Finds a handler by its concrete type, or null when none was built. InitializeHandlers adds at
// most one per network, so the first match is the only one.
template <class T>
std::shared_ptr<AdNetworkHandlerBase> FirstOfType(const AdServiceManager::HandlerList& handlers) {
    for (const auto& h : handlers)
        if (dynamic_cast<T*>(h.get())) return h;
    return nullptr;
}

// Wraps a pair of actions so that at most one of them runs, and only once.
std::pair<AdServiceManager::AdAction, AdServiceManager::AdAction> Once(AdServiceManager::AdAction onSuccess,
                                                                       AdServiceManager::AdAction onFailure) {
    // Both wrappers share this flag, which lives as long as either of them. It is set before the
    // action runs, so an action that leads back here cannot trigger a second answer.
    auto answered = std::make_shared<bool>(false);
    AdServiceManager::AdAction success = [answered, onSuccess] {
        if (*answered) return;
        *answered = true;
        if (onSuccess) onSuccess();
    };
    AdServiceManager::AdAction failure = [answered, onFailure] {
        if (*answered) return;
        *answered = true;
        if (onFailure) onFailure();
    };
    return {std::move(success), std::move(failure)};
}

}  // namespace

engine::Ref<AdServiceManager> AdServiceManager::s_instance;

const char* AdTypeName(AdType type) { return type == AdType::Rewarded ? "Rewarded" : "Interstitial"; }

const char* AdFailureReasonName(AdFailureReason reason) {
    switch (reason) {
        case AdFailureReason::AdLoadFailure: return "AdLoadFailure";
        case AdFailureReason::ShowFailure: return "ShowFailure";
        case AdFailureReason::NotReady: return "NotReady";
        case AdFailureReason::NetworkError: return "NetworkError";
        case AdFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// An instance already marked for destruction counts as absent, which lets EnsureInitialized or
// another Awake set up a successor.
AdServiceManager* AdServiceManager::Instance() {
    AdServiceManager* current = s_instance.get();
    return current && !current->IsDestroyPending() ? current : nullptr;
}

void AdServiceManager::EnsureInitialized() {
    if (Instance()) return;
    engine::GameObject* go = engine::GameObject::Create("AdServiceManager");
    go->AddComponent<AdServiceManager>();
}

void AdServiceManager::Awake() {
    if (AdServiceManager* current = Instance(); current && current != this) {
        // A second service removes its own object, unless that object is the service's.
        if (current->gameObject() == gameObject()) engine::Destroy(this);
        else engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Must come before the consent step, whose callback is delivered through RunOnMainThread.
    DRUV_System::Utility::EnsureMainThreadDispatcher();
    InitializeGdprConsent();
}

// A duplicate rejected in Awake also ends up here. It never subscribed and is not s_instance, so
// both checks keep it from disturbing the running service.
void AdServiceManager::OnDestroy() {
    if (_subscribed) GdprConsentManager::OnConsentReady.Remove(_consentToken);
    _subscribed = false;
    if (s_instance.get() == this) s_instance = engine::Ref<AdServiceManager>{};
}

void AdServiceManager::InitializeGdprConsent() {
    if (!GetComponent<GdprConsentManager>()) gameObject()->AddComponent<GdprConsentManager>();
    // The callback holds a Ref instead of this and resolves it only inside the main-thread step,
    // so a signal handled after the service is gone does nothing.
    engine::Ref<AdServiceManager> self(this);
    _consentToken = GdprConsentManager::OnConsentReady.Add([self](bool canRequestAds) {
        DRUV_System::Utility::RunOnMainThread([self, canRequestAds] {
            if (AdServiceManager* manager = self.get()) manager->OnConsentReady(canRequestAds);
        });
    });
    _subscribed = true;
}

void AdServiceManager::OnConsentReady(bool canRequestAds) {
    engine::Log::Info(std::string("[AdServiceManager] 동의 절차 완료 (canRequestAds = ") +
                      (canRequestAds ? "true" : "false") + ")");
    _isConsentReady = true;
    // A repeated consent signal stops here; rebuilding the handlers would throw away the ads they
    // have loaded.
    if (_isAdInitialized) return;
    InitializeHandlers();
    // Preloading walks adHandlers, so it has to follow their creation.
    PreloadAds();
    _isAdInitialized = true;
}

void AdServiceManager::InitializeHandlers() {
    // Without settings the list stays empty: the readiness queries answer false, and a show
    // request that reaches the chain ends in onFailure at once.
    adHandlers.clear();
    const AdSettingsData* settings = AdSettingsData::Instance();
    if (!settings) {
        engine::Log::Error("[AdServiceManager] AdSettingsData가 없어 광고 핸들러를 만들 수 없습니다");
        return;
    }
    // The validation result is only logged; it does not stop a handler from being built.
    AdSettingsValidator::LogValidationResult(AdSettingsValidator::ValidateAllSettings());
    if (settings->admobInfo.isEnabled) adHandlers.push_back(std::make_shared<AdMobHandler>());
    if (settings->orvixAdsInfo.isEnabled) adHandlers.push_back(std::make_shared<OrvixAdsHandler>());
    if (settings->facebookAdsInfo.isEnabled) adHandlers.push_back(std::make_shared<FacebookAdsHandler>());
    for (const auto& handler : adHandlers) handler->Initialize();
}

// One rewarded ad per handler, so that the first request finds one: the fallback never asks the
// last handler to reload, so with a single network nothing would ever load otherwise. After
// that each handler reloads itself when an ad closes or fails. Interstitials load on request.
void AdServiceManager::PreloadAds() {
    engine::Log::Info("[AdServiceManager] 리워드 광고 사전 로드");
    for (const auto& handler : adHandlers) handler->LoadRewardedAd();
}

// The order comes from adPriorityOrder, not from adHandlers. With FacebookAds listed before AdMob
// and both enabled, the Facebook handler comes first although it was built last. An enabled
// network missing from the order is left out. The settings are read again on each call.
AdServiceManager::HandlerList AdServiceManager::GetActivePriorityHandlers() const {
    HandlerList list;
    const AdSettingsData* settings = AdSettingsData::Instance();
    if (!settings) return list;
    for (AdNetwork network : settings->adPriorityOrder) {
        std::shared_ptr<AdNetworkHandlerBase> handler;
        switch (network) {
            case AdNetwork::AdMob:
                // Here continue moves on to the next network of the loop, skipping the warning
                // below, which is meant for enabled networks without a handler.
                if (!settings->admobInfo.isEnabled) continue;
                handler = FirstOfType<AdMobHandler>(adHandlers);
                break;
            case AdNetwork::OrvixAds:
                if (!settings->orvixAdsInfo.isEnabled) continue;
                handler = FirstOfType<OrvixAdsHandler>(adHandlers);
                break;
            case AdNetwork::FacebookAds:
                if (!settings->facebookAdsInfo.isEnabled) continue;
                handler = FirstOfType<FacebookAdsHandler>(adHandlers);
                break;
            default: continue;
        }
        if (handler) list.push_back(std::move(handler));
        else engine::Log::Warning("[AdServiceManager] " + Settings::AdNetworkName(network) + " 핸들러를 찾을 수 없습니다");
    }
    return list;
}

// A type with no entry has not been requested yet and may show. The end time itself is allowed: a
// rewarded request at 100 s blocks the type until 105 s, so 104.9 is refused and 105 passes.
bool AdServiceManager::CanShowAd(AdType type) const {
    const auto it = adCooldowns.find(type);
    return it == adCooldowns.end() || RealTime() >= it->second;
}

void AdServiceManager::SetAdCooldown(AdType type) { adCooldowns[type] = RealTime() + adCooldownDurations[type]; }

void AdServiceManager::ShowRewardedAd(AdAction onSuccess, AdAction onFailure) {
    ShowWithCooldown(AdType::Rewarded, std::move(onSuccess), std::move(onFailure));
}

void AdServiceManager::ShowInterstitialAd(AdAction onSuccess, AdAction onFailure) {
    ShowWithCooldown(AdType::Interstitial, std::move(onSuccess), std::move(onFailure));
}

// The cooldown starts when a request is accepted, whatever becomes of the ad, so a request that
// fails on every network uses it up too. A refused request does not extend it, and the two types
// are timed independently.
void AdServiceManager::ShowWithCooldown(AdType type, AdAction onSuccess, AdAction onFailure) {
    auto [success, failure] = Once(std::move(onSuccess), std::move(onFailure));
    if (!CanShowAd(type)) {
        engine::Log::Warning(std::string("[AdServiceManager] ") + AdTypeName(type) + " 광고 쿨다운 중입니다");
        failure();
        return;
    }
    SetAdCooldown(type);
    TryShowAdRecursive(type, std::move(success), std::move(failure), GetActivePriorityHandlers(), 0);
}

// Neither checks nor starts the cooldown, so a call here does not delay a later ShowRewardedAd or
// ShowInterstitialAd.
void AdServiceManager::TryShowAdWithFallback(AdType type, AdAction onSuccess, AdAction onFailure) {
    auto [success, failure] = Once(std::move(onSuccess), std::move(onFailure));
    TryShowAdRecursive(type, std::move(success), std::move(failure), GetActivePriorityHandlers(), 0);
}

// Tries the handler at index and passes the request on when it is not ready or fails to show. With
// three handlers where 0 is not ready and 1 fails to show, the calls run with index 0, 1 and 2.
// The list is passed by value, so a failure reported much later continues over the same handlers
// even if the settings have changed.
void AdServiceManager::TryShowAdRecursive(AdType type, AdAction onSuccess, AdAction onFailure, HandlerList handlers,
                                          size_t index) {
    // Reached after the last handler, or at once when the list is empty; this is where the chain
    // reports failure to the caller.
    if (index >= handlers.size()) {
        LogAdFailure(type, nullptr, AdFailureReason::NotReady, "모든 네트워크 광고 실패");
        ShowAdFailToast(kNotReadyToast);
        if (onFailure) onFailure();
        return;
    }
    const std::shared_ptr<AdNetworkHandlerBase> handler = handlers[index];
    const bool rewarded = type == AdType::Rewarded;
    const bool ready = rewarded ? handler->IsRewardedAdReady() : handler->IsInterstitialAdReady();
    if (ready) {
        // The failure may arrive after the service is destroyed, so the callback resolves a Ref.
        // With the service gone no other handler is tried, but the caller still gets its
        // onFailure.
        engine::Ref<AdServiceManager> self(this);
        AdAction onShowFailed = [self, type, onSuccess, onFailure, handlers, index] {
            AdServiceManager* manager = self.get();
            if (!manager) {
                if (onFailure) onFailure();
                return;
            }
            LogAdFailure(type, handlers[index].get(), AdFailureReason::ShowFailure, "광고 Show 실패");
            manager->ApplyRetryRule(type, handlers, index);
            manager->TryShowAdRecursive(type, onSuccess, onFailure, handlers, index + 1);
        };
        // onSuccess is passed as a copy because the failure callback keeps its own for the next
        // handler.
        if (rewarded) handler->ShowRewardedAd(onSuccess, std::move(onShowFailed));
        else handler->ShowInterstitialAd(onSuccess, std::move(onShowFailed));
        return;
    }
    LogAdFailure(type, handler.get(), AdFailureReason::NotReady, "광고 준비 안됨");
    // Has to run before the next line, which moves the handler list away.
    ApplyRetryRule(type, handlers, index);
    TryShowAdRecursive(type, std::move(onSuccess), std::move(onFailure), std::move(handlers), index + 1);
}

// Asks the failed handler to load again while the chain goes on to the next one. After a failed
// showing, AdMobHandler also reloads by itself right after this, and its load generation keeps
// only the later answer.
void AdServiceManager::ApplyRetryRule(AdType type, const HandlerList& handlers, size_t index) {
    if (index + 1 < handlers.size()) {
        const auto& handler = handlers[index];
        engine::Log::Info(std::string("[AdServiceManager] ") + handler->ClassName() + " 광고 로드 재시도");
        if (type == AdType::Rewarded) handler->LoadRewardedAd();
        else handler->LoadInterstitialAd();
        return;
    }
    ShowAdFailToast(kNotReadyToast);
}

// A null handler stands for the chain as a whole and leaves the name empty in the log.
void AdServiceManager::LogAdFailure(AdType type, const AdNetworkHandlerBase* handler, AdFailureReason reason,
                                    const std::string& detail) {
    engine::Log::Error(std::string("[AdFail] Type:") + AdTypeName(type) + ", Handler:" +
                       (handler ? handler->ClassName() : "") + ", Reason:" + AdFailureReasonName(reason) +
                       ", Detail:" + detail);
}

void AdServiceManager::ShowAdFailToast(const std::string& localizationKey) {
    // Without a PopupManager the toast is dropped; the failure is still logged and reported.
    if (auto* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(localizationKey, "", 1.0f, true);
}

// The first handler in priority order with a loaded banner wins, and the rest are not asked.
void AdServiceManager::ShowBannerAd() {
    const HandlerList handlers = GetActivePriorityHandlers();
    for (const auto& handler : handlers) {
        if (handler->IsBannerAdReady()) {
            handler->ShowBannerAd();
            return;
        }
    }
    if (!handlers.empty()) {
        engine::Log::Info(std::string("[AdServiceManager] 준비된 배너가 없어 ") + handlers.front()->ClassName() +
                          "에서 강제로 로드합니다");
        // AdMobHandler can be asked without a ready banner because its ShowBannerAd starts a load
        // and shows the result once it arrives.
        if (dynamic_cast<AdMobHandler*>(handlers.front().get())) handlers.front()->ShowBannerAd();
    }
    engine::Log::Warning("[AdServiceManager] 사용 가능한 배너 광고가 없습니다");
}

// Goes over all built handlers, not just the priority list, so a banner is hidden even if its
// network has since dropped out of the order.
void AdServiceManager::HideBannerAd() {
    for (const auto& handler : adHandlers) handler->HideBannerAd();
}

// Says only that some handler holds a showable ad; the cooldown is not considered, and CanShowAd
// answers for that.
bool AdServiceManager::IsRewardedAdReady() const {
    for (const auto& handler : adHandlers)
        if (handler->IsRewardedAdReady()) return true;
    return false;
}

bool AdServiceManager::IsInterstitialAdReady() const {
    for (const auto& handler : adHandlers)
        if (handler->IsInterstitialAdReady()) return true;
    return false;
}

// Uses the priority list, the same handlers that ShowBannerAd chooses from.
bool AdServiceManager::IsBannerAdReady() const {
    for (const auto& handler : GetActivePriorityHandlers())
        if (handler->IsBannerAdReady()) return true;
    return false;
}

}  // namespace DRUV_AD::Runtime::Core
