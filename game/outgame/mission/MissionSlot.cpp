/*
 * Draws one mission row and handles its claim button and reward tooltip. SetData stores the
 * mission, UpdateUI paints the widgets from its progress and claim state, and SetupTooltipButton
 * wires pointer events to the popup above. A click goes through MissionService::TryClaim; on
 * success the row repaints, opens the reward popup and has the parent popup load the list again.
 * Widget references are tested before use, so a layout may leave some unset.
 */
#include "game/outgame/mission/MissionSlot.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/QuestTable.h"
#include "game/outgame/mission/MissionPopup.h"
#include "game/outgame/mission/MissionService.h"
#include "game/outgame/mission/QuestRewardResourceHelper.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UIButton.h"

namespace Game::Mission {

using Tavek_Data::GameDatabaseHelper;

// Can be called again on the same row, because both steps clear their old handlers before adding
// new ones.
void MissionSlot::SetData(DRUV_table::Data::RowPtr<DRUV_table::Data::QuestTable> missionData) {
    _missionData = std::move(missionData);
    UpdateUI();
    SetupTooltipButton();
}

// Points into the stored mission, so don't keep the pointer past the next SetData. Null when no
// mission is set.
const std::string* MissionSlot::CurrentMissionId() const { return _missionData ? &_missionData->StringId : nullptr; }

// Runs again after a claim, so every state is written both ways, on and off, instead of relying on
// what the widgets showed before.
void MissionSlot::UpdateUI() {
    const DRUV_table::Data::QuestTable* mission = _missionData.get();
    if (!mission) return;
    const int progress = MissionService::GetMissionProgress(mission);
    const int target = mission->TargetValue;
    const bool claimed = GameDatabaseHelper::IsQuestClaimed(mission->QuestType, mission->Count);
    // With 10 of 10 and no claim this is true; after the claim it turns false although the
    // progress still meets the target.
    const bool claimable = progress >= target && !claimed;

    if (auto* title = _titleText.get()) {
        // SetDisplayText takes finished text, while SetText takes a localization key, so a mission
        // without a key shows "Mission_" and its id.
        if (mission->LocalizationKey.empty()) title->SetDisplayText("Mission_" + mission->StringId);
        else title->SetText(mission->LocalizationKey);
    }
    if (auto* text = _progressText.get()) text->SetDisplayText(engine::Format("{0} / {1}", progress, target));
    // A target of 0 or less gives an empty bar and avoids dividing by zero. 3 of 10 gives 0.3; 15
    // of 10 is clamped to 1.0 while the text still reads "15 / 10".
    const float fill = target <= 0 ? 0.0f : std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
    if (engine::Slider* slider = _progressSlider.get()) slider->SetValueWithoutNotify(fill);
    if (engine::Image* bar = _progressBarFill.get()) bar->SetFillAmount(fill);
    if (auto* reward = _rewardText.get())
        reward->SetDisplayText(!mission->RewardType.empty() && mission->RewardAmount > 0 ? std::to_string(mission->RewardAmount) : "");
    if (engine::Image* icon = _rewardIcon.get()) {
        auto sprite = QuestRewardResourceHelper::TryGetRewardSprite(mission->RewardType);
        // Taken before std::move gives the pointer away. Without a sprite the icon is disabled.
        const bool has = sprite != nullptr;
        icon->SetSprite(std::move(sprite));
        icon->SetEnabled(has);
    }
    if (DRUV_UI::UIButton* claim = _claimButton.get()) {
        claim->SetInteractable(claimable);
        // Clearing first keeps repeated repaints from stacking handlers, which would run the claim
        // several times for one click.
        claim->onClick.Clear();
        if (claimable) claim->onClick.Add(this, [this] { OnClaimButtonClicked(); });
    }
    if (auto* state = _stateText.get()) state->SetText(claimable ? "Common_Get" : "Common_Reward");
    // These show only while a reward is waiting. The normal-state objects below stay until the
    // claim, so both groups are visible at a claimable step.
    for (const auto& ref : _claimableObjects)
        if (engine::GameObject* object = ref.get()) object->SetActive(claimable);
    for (const auto& ref : _normalStateObjects)
        if (engine::GameObject* object = ref.get()) object->SetActive(!claimed);
    if (engine::GameObject* complete = _completeObject.get()) complete->SetActive(claimed);
    if (DRUV_UI::GrayScaleUI* gray = _completeGrayScale.get()) gray->Set(claimed);
}

void MissionSlot::SetupTooltipButton() {
    DRUV_UI::UIButton* button = _tooltipButton.get();
    const DRUV_table::Data::QuestTable* mission = _missionData.get();
    MissionPopup* popup = GetComponentInParent<MissionPopup>(true);
    std::optional<std::string> nameKey, descKey;
    if (!button || !mission || !popup || !QuestRewardResourceHelper::TryGetNameDescKeys(mission->RewardType, nameKey, descKey)) return;
    // Reuses the button's trigger if it has one, and empties it so that a second SetData does not
    // double the tooltip events.
    auto* trigger = button->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
    trigger->triggers.clear();
    // The handlers hold handles and resolve them when they fire, so a popup destroyed in the
    // meantime reads as null and the event does nothing.
    const engine::Ref<MissionPopup> owner(popup);
    const engine::Ref<engine::RectTransform> target(dynamic_cast<engine::RectTransform*>(button->transform()));
    trigger->triggers.push_back({engine::EventTriggerType::PointerDown, [owner, target, nameKey, descKey](engine::PointerEventData&) {
                                     if (MissionPopup* p = owner.get()) p->ShowRewardTooltip(target.get(), nameKey, descKey);
                                 }});
    // Shared by release and exit: sliding off the button while still pressing also closes the
    // tooltip.
    const auto hide = [owner](engine::PointerEventData&) {
        if (MissionPopup* p = owner.get()) p->HideRewardTooltip();
    };
    trigger->triggers.push_back({engine::EventTriggerType::PointerUp, hide});
    trigger->triggers.push_back({engine::EventTriggerType::PointerExit, hide});
}

void MissionSlot::OnClaimButtonClicked() {
    if (!_missionData) return;
    // The claim state is checked again at click time, so a button painted before the state changed
    // ends in the toast and pays nothing.
    switch (MissionService::TryClaim(_missionData.get())) {
        case MissionService::ClaimResult::AlreadyClaimed:
            if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
                popups->ShowToast("Toast_AlreadyClaimed", "", 1.0f, true);
            return;
        case MissionService::ClaimResult::Success: {
            // Taken before the reward popup opens and tested afterwards, so the parent is reached
            // only if this row still exists.
            const engine::Ref<MissionSlot> self(this);
            UpdateUI();
            ShowRewardPopup();
            // The rebuild destroys this row at the end of the frame; the red dots need no row.
            if (self) RefreshParentPopup();
            return;
        }
        default: return;
    }
}

// Display only: TryClaim has already paid the reward by the time this runs.
void MissionSlot::ShowRewardPopup() {
    const DRUV_table::Data::QuestTable* mission = _missionData.get();
    if (!mission || mission->RewardAmount <= 0) return;
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(
        DRUV_UI::Reward_Popup::PopupName, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::Reward_Popup::PopupName),
        true, nullptr, false);
    if (!reward) return;
    reward->SetTitle("Common_Claimed");
    std::string atlas, icon;
    // A reward type without an atlas and icon still opens the popup, with the title but no reward
    // entry.
    if (QuestRewardResourceHelper::TryGetAtlasAndIconPath(mission->RewardType, atlas, icon)) reward->AddReward(atlas, icon, mission->RewardAmount);
}

void MissionSlot::RefreshParentPopup() {
    if (MissionPopup* popup = GetComponentInParent<MissionPopup>(true)) popup->LoadMissions();
}

}  // namespace Game::Mission
