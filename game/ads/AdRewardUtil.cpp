/*
 * Turns the outcome of a rewarded ad into a single call of the matching action.
 */
#include "game/ads/AdRewardUtil.h"

namespace DRUV_AD::Runtime::Handlers {

void AdRewardUtil::HandleAdReward(bool, bool isWatchedToEnd, const AdAction& onSuccess, const AdAction& onFailure) {
    if (isWatchedToEnd) {
        if (onSuccess) onSuccess();
    } else if (onFailure) {
        onFailure();
    }
}

}  // namespace DRUV_AD::Runtime::Handlers
