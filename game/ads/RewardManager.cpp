/*
 * Holds the success and failure actions of a rewarded ad by reward type and runs the matching one
 * when AdServiceManager reports the outcome. The ad callbacks carry no type, so currentRewardType
 * links an outcome to its actions. Both outcome methods clear the request before they run the
 * action.
 */
#include "game/ads/RewardManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdServiceManager.h"

namespace DRUV_AD::Runtime::Core::Reward {

engine::Ref<RewardManager> RewardManager::s_instance;

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::None: return "None";
        case RewardType::PowerUp: return "PowerUp";
        case RewardType::Resurrection: return "Resurrection";
        case RewardType::DoubleGold: return "DoubleGold";
        case RewardType::SkipStage: return "SkipStage";
    }
    return "None";
}

RewardManager* RewardManager::Instance() {
    RewardManager* current = s_instance.get();
    // A manager already marked for destruction counts as absent, so a new one can register before
    // the old one's OnDestroy() runs.
    return current && !current->IsDestroyPending() ? current : nullptr;
}

void RewardManager::Awake() {
    if (RewardManager* current = Instance(); current && current != this) {
        // Removes the whole game object of a duplicate, not just this component.
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void RewardManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the surviving manager.
    if (s_instance.get() == this) s_instance = engine::Ref<RewardManager>{};
}

void RewardManager::ShowRewardAd(RewardType rewardType, Action onSuccess, Action onFailure) {
    currentRewardType = rewardType;
    if (onSuccess) rewardSuccessActions[rewardType] = std::move(onSuccess);
    if (onFailure) rewardFailureActions[rewardType] = std::move(onFailure);
    AdServiceManager* ads = AdServiceManager::Instance();
    if (!ads) {
        engine::Log::Warning("[RewardManager] 광고 서비스가 없어 리워드 광고를 요청할 수 없습니다");
        // Needs currentRewardType and the stored actions, which is why they are set before the
        // service is looked up.
        OnRewardFailure();
        return;
    }
    engine::Ref<RewardManager> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (RewardManager* manager = self.get()) manager->OnRewardSuccess();
        },
        [self] {
            if (RewardManager* manager = self.get()) manager->OnRewardFailure();
        });
}

void RewardManager::OnRewardSuccess() {
    engine::Log::Info(std::string("[RewardManager] 리워드 성공: ") + RewardTypeName(currentRewardType));
    const auto it = rewardSuccessActions.find(currentRewardType);
    // Copied because the clearing below erases the map entry. Clearing first lets the action call
    // ShowRewardAd() again without its new request being wiped afterwards.
    Action action = it != rewardSuccessActions.end() ? it->second : nullptr;
    ClearCurrentReward();
    if (action) action();
}

void RewardManager::OnRewardFailure() {
    engine::Log::Warning(std::string("[RewardManager] 리워드 실패: ") + RewardTypeName(currentRewardType));
    const auto it = rewardFailureActions.find(currentRewardType);
    Action action = it != rewardFailureActions.end() ? it->second : nullptr;
    ClearCurrentReward();
    if (action) action();
}

void RewardManager::ClearCurrentReward() {
    // Both erases use currentRewardType as key, so it is reset last.
    rewardSuccessActions.erase(currentRewardType);
    rewardFailureActions.erase(currentRewardType);
    currentRewardType = RewardType::None;
}

}  // namespace DRUV_AD::Runtime::Core::Reward
