/*
 * Keeps the popup's widget references and its list of mission rows. RefreshMissions, the main tab
 * and a row's successful claim all lead to LoadMissions. Rows find the popup among their parents
 * and call back into it, to show or hide the reward tooltip and to reload after a claim.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class AudioClip;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::Mission {

class MissionSlot;

// The missions behind the lobby's mission button: one row per chain with its visible step.
class MissionPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupKey = "UI_Mission";

    engine::Ref<engine::Transform> _missionSlotContainer;
    engine::TemplateFactory _missionSlotTemplate;  // builds one row (an object with MissionSlot)
    engine::Ref<engine::GameObject> _emptyMessage;
    engine::Ref<engine::GameObject> _tooltipPanel;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _tooltipNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _tooltipDescText;
    float _tooltipGap = 0.2f;
    std::shared_ptr<engine::AudioClip> _tooltipSound;
    engine::Ref<engine::GameObject> _mainTabButton;
    engine::Ref<engine::GameObject> _dailyTabButton;
    engine::Ref<engine::GameObject> _weeklyTabButton;

    // Returns the member itself, so later changes to the list show through the reference. Test
    // each handle before use, since a reload destroys rows.
    const std::vector<engine::Ref<MissionSlot>>& ActiveSlots() const { return _activeSlots; }

    void Open(std::function<void()> onClosed) override;
    void LoadMissions();
    void RefreshMissions() { LoadMissions(); }
    void OnMainTabClicked() { LoadMissions(); }
    // A row passes targetRect from a handle resolved at press time, so it can be null. One of the
    // two keys may be absent.
    void ShowRewardTooltip(engine::RectTransform* targetRect, const std::optional<std::string>& rewardNameKey,
                           const std::optional<std::string>& rewardDescKey);
    // Rows call this on release and on pointer exit, so it can run twice for one press, or with no
    // tooltip open.
    void HideRewardTooltip();

    void Awake() override;

private:
    void ClearSlots();
    void OrderSlots();

    std::vector<engine::Ref<MissionSlot>> _activeSlots;
};

}  // namespace Game::Mission
