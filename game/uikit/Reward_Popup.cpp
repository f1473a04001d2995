/*
 * Shows queued rewards as a chain of slots. AddReward fills pendingRewards; Open starts a
 * coroutine that one frame later moves the queue into _sequence and shows its first entry, and
 * each slot's show-end callback brings up the next. DestroyActiveSlots raises _sequenceGeneration,
 * which cuts off callbacks belonging to an earlier chain.
 */
#include "game/uikit/Reward_Popup.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/Result_Reward_Item_Slot.h"

namespace DRUV_UI {

using Game::InGame::UI::Result_Reward_Item_Slot;

// Enabling empties the queue and resets the title, so AddReward and SetTitle take effect only when
// called after it.
void Reward_Popup::OnEnable() {
    ClearRewards();
    if (auto* title = titleText.get()) title->SetText(DefaultTitleKey);
}

void Reward_Popup::AddReward(const std::string& atlasName, const std::string& spriteName, int32_t count) {
    RewardEntry entry;
    entry.AtlasName = atlasName;
    entry.SpriteName = spriteName;
    entry.Count = count;
    pendingRewards.push_back(std::move(entry));
}

void Reward_Popup::AddReward(std::shared_ptr<engine::Sprite> sprite, int32_t count) {
    RewardEntry entry;
    entry.Count = count;
    entry.Sprite = std::move(sprite);
    entry.UseSprite = true;
    pendingRewards.push_back(std::move(entry));
}

void Reward_Popup::SetSingleReward(const std::string& atlasName, const std::string& spriteName, int32_t count) {
    ClearRewards();
    AddReward(atlasName, spriteName, count);
}

void Reward_Popup::SetTitle(const std::string& titleKey) {
    if (auto* title = titleText.get()) title->SetText(titleKey);
}

void Reward_Popup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    StartCoroutine(ShowAfterOneFrame());
}

engine::Routine Reward_Popup::ShowAfterOneFrame() {
    // The wait gives the caller time to queue its rewards after the opening call has returned.
    co_await engine::NextFrame();
    StartShowSequence();
}

void Reward_Popup::DestroyActiveSlots() {
    for (const auto& ref : activeSlots)
        if (Result_Reward_Item_Slot* slot = ref.get()) engine::Destroy(slot->gameObject());
    activeSlots.clear();
    // Raised even when no slot was active. A callback that captured generation 3 finds 4 and
    // stops.
    ++_sequenceGeneration;
}

void Reward_Popup::StartShowSequence() {
    // With nothing queued, or without template or container, the slots already on show and the
    // queue stay untouched.
    if (!rewardItemSlotTemplate || !rewardSlotContainer || pendingRewards.empty()) return;
    DestroyActiveSlots();
    _sequence = std::move(pendingRewards);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next
    // batch.
    pendingRewards.clear();
    ShowEntry(0);
}

void Reward_Popup::ShowEntry(size_t index) {
    if (index >= _sequence.size() || !rewardSlotContainer) return;
    const RewardEntry entry = _sequence[index];  // a copy: a later sequence may replace the list
    engine::GameObject* obj = engine::Instantiate(rewardItemSlotTemplate, rewardSlotContainer.get());
    Result_Reward_Item_Slot* slot = obj ? obj->GetComponent<Result_Reward_Item_Slot>() : nullptr;
    if (!slot) return;
    if (entry.UseSprite) slot->SetRewardItem(entry.Sprite, entry.Count);
    else slot->SetRewardItemFromAtlas(entry.AtlasName, entry.SpriteName, entry.Count);
    activeSlots.emplace_back(slot);
    // The last slot gets no callback, which ends the chain: of three entries, indexes 0 and 1
    // carry one. It is set before PlayShow so that the end event finds it in place.
    if (index + 1 < _sequence.size()) {
        engine::Ref<Reward_Popup> self(this);
        const uint64_t generation = _sequenceGeneration;
        slot->SetShowEndCallback([self, index, generation] {
            // A slot of an earlier sequence (removed at the end of the frame) must not go on.
            Reward_Popup* popup = self.get();
            if (popup && popup->_sequenceGeneration == generation) popup->ShowEntry(index + 1);
        });
    }
    slot->PlayShow();
}

void Reward_Popup::ClearRewards() {
    DestroyActiveSlots();
    pendingRewards.clear();
    engine::Transform* container = rewardSlotContainer.get();
    if (!container) return;
    // The loop walks a copy of the child list, so it does not depend on the container's own list
    // staying unchanged during the destroys.
    const std::vector<engine::Transform*> children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = (*it)->gameObject();
        // Children listed in preservedContainerChildren survive; everything else under the
        // container goes, including objects that were never in activeSlots.
        const bool preserved = std::any_of(preservedContainerChildren.begin(), preservedContainerChildren.end(),
                                           [child](const engine::Ref<engine::GameObject>& p) { return p.get() == child; });
        if (!preserved) engine::Destroy(child);
    }
}

void Reward_Popup::Teardown() {
    // Clearing also raises the generation, so a late show-end callback adds no slot to a popup
    // being torn down.
    ClearRewards();
    UIPopupBase::Teardown();
}

}  // namespace DRUV_UI
