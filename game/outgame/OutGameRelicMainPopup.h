/*
 * Declares the relic collection popup, which owns the selection state and links the row table, the
 * detail panel and the panel's animator. BuildRelicMainPopup fills the public references, and the
 * overrides of Awake, Open, Close and Teardown hook the wiring and the resets into the base
 * popup's life cycle.
 */
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class AnimationPlayer;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame::Popups {

class OutGameRelicDetailPanelView;
class OutGameRelicTableSlotContainer;

// The relic collection: every relic of the relic table, and a detail panel for the row clicked.
class OutGameRelicMainPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "UI_OutGame_Relic_Main";
    // These three names must match the states and poses that BuildRelicMainPopup sets up, because
    // PlayDetailState silently ignores a state the animator does not have.
    static constexpr const char* AnimStateSelect = "Select";
    static constexpr const char* AnimStateSelectOther = "SelectOther";
    static constexpr const char* AnimStateSelectHide = "SelectHide";

    engine::Ref<OutGameRelicTableSlotContainer> _relicTableSlotContainer;
    engine::Ref<OutGameRelicDetailPanelView> _relicDetailPanel;
    engine::Ref<engine::AnimationPlayer> _relicDetailAnimator;
    engine::Ref<DRUV_UI::UIButton> _detailPanelCloseButton;

    bool DetailPanelOpen() const { return _detailPanelOpen; }
    const std::string& SelectedRelicStringId() const { return _selectedRelicStringId; }

    void Open(std::function<void()> onClosed) override;
    void Close() override;
    void Teardown() override;
    void OnRelicTableRowClickedForSelectAnimation(const std::string& relicStringId);
    void OnDetailPanelCloseButtonClicked();
    void ClearDetailPanelSelectionState();
    // Passed to the detail panel as its change callback, so ownership, level and progress in the
    // rows follow what happens in the panel.
    void OnRelicDetailDataChanged() { RefreshRelicTableRows(); }
    void RefreshRelicTableRows();
    void ResolveRelicTableSlotContainerIfNeeded();
    void WireDetailPanelCloseButton();
    void UnwireDetailPanelCloseButton();
    void PlayRelicDetailSelectAnimation() { PlayDetailState(AnimStateSelect); }
    void PlayRelicDetailSelectOtherAnimation() { PlayDetailState(AnimStateSelectOther); }
    void PlayRelicDetailSelectHideAnimation() { PlayDetailState(AnimStateSelectHide); }

    void Awake() override;

private:
    void PlayDetailState(const char* state);
    void RebuildTable();

    // Changes together with the id below: a row click sets both, and
    // ClearDetailPanelSelectionState resets both.
    bool _detailPanelOpen = false;
    std::string _selectedRelicStringId;
};

}  // namespace Game::OutGame::Popups
