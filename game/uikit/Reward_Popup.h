#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
struct Template;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::UI {
class Result_Reward_Item_Slot;
}

namespace DRUV_UI {

// One queued reward: from an atlas by sprite name, or a ready sprite.
struct RewardEntry {
    std::string AtlasName;
    std::string SpriteName;
    int32_t Count = 0;
    std::shared_ptr<engine::Sprite> Sprite;
    bool UseSprite = false;
};

// The shared rewards-received popup: callers queue rewards in the frame of the opening and the
// popup shows them one slot after another, each after the previous slot's "Show" has ended.
class Reward_Popup : public UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Reward";
    static constexpr const char* DefaultTitleKey = "Common_Claimed";

    engine::Ref<DRUV_table::Localization::BaseTextFont> titleText;
    // The registered slot template (its root carries a Result_Reward_Item_Slot).
    const engine::Template* rewardItemSlotTemplate = nullptr;
    engine::Ref<engine::Transform> rewardSlotContainer;
    std::vector<engine::Ref<engine::GameObject>> preservedContainerChildren;

    void AddReward(const std::string& atlasName, const std::string& spriteName, int32_t count);
    void AddReward(std::shared_ptr<engine::Sprite> sprite, int32_t count);
    void SetSingleReward(const std::string& atlasName, const std::string& spriteName, int32_t count);
    void SetTitle(const std::string& titleKey);
    void ClearRewards();

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void OnEnable() override;

    const std::vector<engine::Ref<Game::InGame::UI::Result_Reward_Item_Slot>>& ActiveSlots() const {
        return activeSlots;
    }
    const std::vector<RewardEntry>& PendingRewards() const { return pendingRewards; }

private:
    engine::Routine ShowAfterOneFrame();
    void StartShowSequence();
    void ShowEntry(size_t index);
    void DestroyActiveSlots();

    std::vector<engine::Ref<Game::InGame::UI::Result_Reward_Item_Slot>> activeSlots;
    std::vector<RewardEntry> pendingRewards;
    std::vector<RewardEntry> _sequence;
    uint64_t _sequenceGeneration = 0;
};

}  // namespace DRUV_UI
