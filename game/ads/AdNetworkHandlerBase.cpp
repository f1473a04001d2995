/*
 * Supplies defaults for handlers that have no banner: each call only logs under the handler's own
 * class name, and IsBannerAdReady answers false, so AdServiceManager passes over such a handler
 * when it looks for a ready banner.
 */
#include "game/ads/AdNetworkHandlerBase.h"

#include <string>

#include "engine/core/Log.h"

namespace DRUV_AD::Runtime::Handlers {

void AdNetworkHandlerBase::LoadBannerAdAlways() {
    engine::Log::Info(std::string("[") + ClassName() + "] LoadBannerAdAlways: 기본 구현(플레이스홀더)");
}

bool AdNetworkHandlerBase::IsBannerAdReady() {
    engine::Log::Info(std::string("[") + ClassName() + "] IsBannerAdReady: 기본 구현, 배너 없음");
    return false;
}

void AdNetworkHandlerBase::ShowBannerAd() {
    engine::Log::Info(std::string("[") + ClassName() + "] ShowBannerAd: 기본 구현");
}

void AdNetworkHandlerBase::HideBannerAd() {
    engine::Log::Info(std::string("[") + ClassName() + "] HideBannerAd: 기본 구현");
}

}  // namespace DRUV_AD::Runtime::Handlers
