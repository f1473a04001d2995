/*
 * Answers ad calls for two networks whose SDKs are not in the app, mostly by writing a log line.
 * No ad is loaded or shown and no state is kept; the readiness queries return false, and the
 * interstitial calls report failure through onFailure.
 */
#include "game/ads/StubAdHandlers.h"

#include "engine/core/Log.h"

namespace DRUV_AD::Runtime::Handlers {

void OrvixAdsHandler::Initialize() {
    engine::Log::Warning("[OrvixAdsHandler] OrvixAds 패키지가 설치되지 않았습니다");
}

void OrvixAdsHandler::ShowRewardedAd(AdAction, AdAction) {
    engine::Log::Warning("[OrvixAdsHandler] OrvixAds 패키지가 없어 리워드 광고를 표시할 수 없습니다");
}

// onFailure runs before this method returns, so the caller must be ready for it at once; the
// success action is never used.
void OrvixAdsHandler::ShowInterstitialAd(AdAction, AdAction onFailure) {
    engine::Log::Warning("[OrvixAdsHandler] OrvixAds 패키지가 없어 전면 광고를 표시할 수 없습니다");
    if (onFailure) onFailure();
}

bool OrvixAdsHandler::IsBannerAdReady() {
    // Logged on every query, so frequent polling repeats the warning.
    engine::Log::Warning("[OrvixAdsHandler] OrvixAds 배너는 지원되지 않습니다");
    return false;
}

void OrvixAdsHandler::ShowBannerAd() { engine::Log::Warning("[OrvixAdsHandler] OrvixAds 배너는 지원되지 않습니다"); }

void OrvixAdsHandler::HideBannerAd() { engine::Log::Warning("[OrvixAdsHandler] OrvixAds 배너는 지원되지 않습니다"); }

void FacebookAdsHandler::Initialize() {
    engine::Log::Info("[FacebookAdsHandler] 초기화됨 (Facebook Audience Network SDK 필요)");
}

// Logs the failed load, whereas the OrvixAds load methods do nothing at all.
void FacebookAdsHandler::LoadRewardedAd() {
    engine::Log::Warning("[FacebookAdsHandler] SDK가 없어 리워드 광고 로드 실패");
}

void FacebookAdsHandler::ShowRewardedAd(AdAction, AdAction) {
    engine::Log::Warning("[FacebookAdsHandler] SDK가 없어 리워드 광고를 표시할 수 없습니다");
}

void FacebookAdsHandler::LoadInterstitialAd() {
    engine::Log::Warning("[FacebookAdsHandler] SDK가 없어 전면 광고 로드 실패");
}

// Same contract as the OrvixAds version: immediate failure, with onFailure optional.
void FacebookAdsHandler::ShowInterstitialAd(AdAction, AdAction onFailure) {
    engine::Log::Warning("[FacebookAdsHandler] SDK가 없어 전면 광고를 표시할 수 없습니다");
    if (onFailure) onFailure();
}

bool FacebookAdsHandler::IsBannerAdReady() {
    engine::Log::Warning("[FacebookAdsHandler] 배너는 지원되지 않습니다");
    return false;
}

void FacebookAdsHandler::ShowBannerAd() { engine::Log::Warning("[FacebookAdsHandler] 배너는 지원되지 않습니다"); }

void FacebookAdsHandler::HideBannerAd() { engine::Log::Warning("[FacebookAdsHandler] 배너는 지원되지 않습니다"); }

}  // namespace DRUV_AD::Runtime::Handlers
