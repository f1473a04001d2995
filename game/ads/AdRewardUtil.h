#pragma once
#include "game/ads/AdNetworkHandlerBase.h"

namespace DRUV_AD::Runtime::Handlers {

class AdRewardUtil {
public:
    // onSuccess when the ad was watched to the end, else onFailure; an absent action is
    // skipped. Whether the ad was a test ad changes nothing.
    static void HandleAdReward(bool isTestAd, bool isWatchedToEnd, const AdAction& onSuccess, const AdAction& onFailure);
};

}  // namespace DRUV_AD::Runtime::Handlers
