#pragma once
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace DRUV_AD::Runtime::Core::Reward {

enum class RewardType { None = 0, PowerUp = 1, Resurrection = 2, DoubleGold = 3, SkipStage = 4 };

const char* RewardTypeName(RewardType type);

// Rewarded ads asked for by reward type, kept across scene loads. One request at a time: a
// second request before the first has ended replaces it, and the first one's actions never run.
class RewardManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static RewardManager* Instance();

    // Without an ad service the request cannot be made: the failure action runs at once.
    void ShowRewardAd(RewardType rewardType, Action onSuccess = nullptr, Action onFailure = nullptr);
    void OnRewardSuccess();
    void OnRewardFailure();
    void ClearCurrentReward();

    RewardType CurrentRewardType() const { return currentRewardType; }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<RewardManager> s_instance;
    std::map<RewardType, Action> rewardSuccessActions;
    std::map<RewardType, Action> rewardFailureActions;
    RewardType currentRewardType = RewardType::None;
};

}  // namespace DRUV_AD::Runtime::Core::Reward
