/*
 * Runs the relic collection popup by connecting the row table to the detail panel. Open resets the
 * selection, then finds the table, wires the panel's close button and builds the rows. A row click
 * comes back with the relic id, binds the panel and picks an animation from the stored selection.
 * Changes reported by the panel travel the other way and rebind the existing rows without
 * rebuilding them.
 */
#include "game/outgame/OutGameRelicMainPopup.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/StringUtil.h"
#include "game/outgame/OutGameRelicDetailPanelView.h"
#include "game/outgame/OutGameRelicTableSlotContainer.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

void OutGameRelicMainPopup::Awake() {
    UIPopupBase::Awake();
    ResolveRelicTableSlotContainerIfNeeded();
    WireDetailPanelCloseButton();
}

// A reference that is already set wins; otherwise the popup's own object is searched before its
// children. Open and RefreshRelicTableRows call this again, so a failed lookup is retried.
void OutGameRelicMainPopup::ResolveRelicTableSlotContainerIfNeeded() {
    if (_relicTableSlotContainer) return;
    auto* own = GetComponent<OutGameRelicTableSlotContainer>();
    _relicTableSlotContainer = own ? own : GetComponentInChildren<OutGameRelicTableSlotContainer>(true);
}

void OutGameRelicMainPopup::WireDetailPanelCloseButton() {
    DRUV_UI::UIButton* button = _detailPanelCloseButton.get();
    if (!button) return;
    // Awake and Open both wire this button, so the old listeners go first; otherwise one click
    // would run the handler twice. Listeners added by other code are dropped as well.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnDetailPanelCloseButtonClicked(); });
}

void OutGameRelicMainPopup::UnwireDetailPanelCloseButton() {
    if (DRUV_UI::UIButton* button = _detailPanelCloseButton.get()) button->onClick.Clear();
}

void OutGameRelicMainPopup::RebuildTable() {
    OutGameRelicTableSlotContainer* table = _relicTableSlotContainer.get();
    if (!table) return;
    // The row buttons keep this callback, so it holds a Ref instead of a bare pointer. Once the
    // popup is gone, get() gives null and the click does nothing.
    const engine::Ref<OutGameRelicMainPopup> self(this);
    table->RebuildFromRelicTable([self](const std::string& id) {
        if (OutGameRelicMainPopup* popup = self.get()) popup->OnRelicTableRowClickedForSelectAnimation(id);
    });
}

void OutGameRelicMainPopup::Open(std::function<void()> onClosed) {
    ClearDetailPanelSelectionState();
    UIPopupBase::Open(std::move(onClosed));
    ResolveRelicTableSlotContainerIfNeeded();
    WireDetailPanelCloseButton();
    RebuildTable();
}

void OutGameRelicMainPopup::Close() {
    ClearDetailPanelSelectionState();
    UIPopupBase::Close();
}

void OutGameRelicMainPopup::Teardown() {
    UnwireDetailPanelCloseButton();
    UIPopupBase::Teardown();
}

// Resets the id, the open flag and the panel binding together, so the next row click counts as a
// first selection.
void OutGameRelicMainPopup::ClearDetailPanelSelectionState() {
    _selectedRelicStringId.clear();
    _detailPanelOpen = false;
    if (OutGameRelicDetailPanelView* panel = _relicDetailPanel.get()) panel->Bind("", nullptr);
}

void OutGameRelicMainPopup::OnDetailPanelCloseButtonClicked() {
    // The panel is emptied in the same call that starts the hide animation, so its contents go at
    // the start of the fade and not at its end.
    PlayRelicDetailSelectHideAnimation();
    ClearDetailPanelSelectionState();
}

void OutGameRelicMainPopup::RefreshRelicTableRows() {
    ResolveRelicTableSlotContainerIfNeeded();
    OutGameRelicTableSlotContainer* table = _relicTableSlotContainer.get();
    if (!table) return;
    const engine::Ref<OutGameRelicMainPopup> self(this);
    table->RefreshBoundRows([self](const std::string& id) {
        if (OutGameRelicMainPopup* popup = self.get()) popup->OnRelicTableRowClickedForSelectAnimation(id);
    });
}

void OutGameRelicMainPopup::OnRelicTableRowClickedForSelectAnimation(const std::string& relicStringId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(relicStringId)) return;
    // The trimmed copy is used for binding, comparing and storing, so an id with stray spaces
    // still counts as the same relic.
    const std::string id = engine::StringUtil::Trim(relicStringId);
    if (OutGameRelicDetailPanelView* panel = _relicDetailPanel.get()) {
        const engine::Ref<OutGameRelicMainPopup> self(this);
        panel->Bind(id, [self] {
            if (OutGameRelicMainPopup* popup = self.get()) popup->OnRelicDetailDataChanged();
        });
    }
    // Compare before the new id is stored below, or the two would always match. Clicking A on a
    // closed panel plays Select, then B plays SelectOther, and B again plays Select.
    if (_detailPanelOpen && _selectedRelicStringId != id) PlayRelicDetailSelectOtherAnimation();
    else PlayRelicDetailSelectAnimation();
    _selectedRelicStringId = id;
    _detailPanelOpen = true;
}

void OutGameRelicMainPopup::PlayDetailState(const char* state) {
    engine::AnimationPlayer* animator = _relicDetailAnimator.get();
    // A missing animator or state only skips the animation; the selection logic of the callers
    // still runs.
    if (!animator || !animator->HasState(state)) return;
    animator->Play(state, 0, 0.0f);
}

}  // namespace Game::OutGame::Popups
