/*
 * Declares the row that shows a mission's step and lets the player claim it. The widget references
 * are public, while the mission is private and enters through SetData; drawing, claiming and the
 * tooltip then read it from there.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine
namespace DRUV_UI {
class GrayScaleUI;
class UIButton;
}  // namespace DRUV_UI
namespace DRUV_table::Data {
struct QuestTable;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::Mission {

// One mission chain's visible step: title, progress, reward and state, claimed from its button.
class MissionSlot : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _progressText;
    engine::Ref<engine::Image> _rewardIcon;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _rewardText;
    // Reads "Common_Get" while the reward can be claimed and "Common_Reward" otherwise, also after
    // the claim.
    engine::Ref<DRUV_table::Localization::BaseTextFont> _stateText;
    engine::Ref<DRUV_UI::UIButton> _tooltipButton;
    // Gets the same 0 to 1 value as _progressBarFill, so a layout can use either or both.
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Image> _progressBarFill;
    engine::Ref<DRUV_UI::UIButton> _claimButton;
    // Active until the reward is claimed, including while it is claimable.
    std::vector<engine::Ref<engine::GameObject>> _normalStateObjects;
    engine::Ref<engine::GameObject> _completeObject;
    engine::Ref<DRUV_UI::GrayScaleUI> _completeGrayScale;
    // Active only when the target is reached and the reward not yet taken.
    std::vector<engine::Ref<engine::GameObject>> _claimableObjects;

    void SetData(DRUV_table::Data::RowPtr<DRUV_table::Data::QuestTable> missionData);
    const std::string* CurrentMissionId() const;
    // Null before a mission is set; the row keeps its own hold on the data.
    const DRUV_table::Data::QuestTable* MissionData() const { return _missionData.get(); }
    void UpdateUI();
    void OnClaimButtonClicked();
    void ShowRewardPopup();
    void RefreshParentPopup();

private:
    void SetupTooltipButton();

    DRUV_table::Data::RowPtr<DRUV_table::Data::QuestTable> _missionData;
};

}  // namespace Game::Mission
