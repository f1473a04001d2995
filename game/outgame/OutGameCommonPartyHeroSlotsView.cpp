/*
 * Shows the party's hero slots from the player data and reports clicks on empty ones. Initialize
 * stores the callback, prepares the slots and wires their buttons, then calls Refresh. Nothing
 * here listens for party changes, so Refresh has to be called again after one.
 */
#include "game/outgame/OutGameCommonPartyHeroSlotsView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "game/outgame/OutGameHeroPartySlotView.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using Tavek_Data::GameDatabaseHelper;

// Bounded by the list's size as well as MaxSlots, so the loops never index past it.
int OutGameCommonPartyHeroSlotsView::ResolveSlotCount() const { return std::min(MaxSlots, static_cast<int>(_partySlots.size())); }

bool OutGameCommonPartyHeroSlotsView::HasAssignedPartyHeroAtSlot(int partySlotIndex0To2) {
    if (partySlotIndex0To2 < 0 || partySlotIndex0To2 >= MaxSlots) return false;
    return !engine::StringUtil::IsNullOrWhiteSpace(GameDatabaseHelper::GetOutGamePartyHeroStringId(partySlotIndex0To2));
}

void OutGameCommonPartyHeroSlotsView::HandleSlotClicked(int partySlotIndex0To2) {
    if (partySlotIndex0To2 < 0 || partySlotIndex0To2 >= MaxSlots) return;
    // Asked at click time, so the buttons need no new wiring when the party changes.
    if (GameDatabaseHelper::IsOutGamePartySlotEquipped(partySlotIndex0To2)) return;
    if (_onEmptySlotClicked) _onEmptySlotClicked();
}

void OutGameCommonPartyHeroSlotsView::Refresh() {
    if (_partySlots.empty()) return;
    // This list has its own length; a parent at index MaxSlots or beyond counts as unassigned and
    // is hidden.
    for (size_t i = 0; i < _partySlotParentObjects.size(); ++i)
        if (engine::GameObject* parent = _partySlotParentObjects[i].get())
            parent->SetActive(HasAssignedPartyHeroAtSlot(static_cast<int>(i)));
    const int count = ResolveSlotCount();
    for (int i = 0; i < count; ++i)
        if (OutGameHeroPartySlotView* slot = _partySlots[static_cast<size_t>(i)].get()) slot->RefreshFromPartySlotIndex(i);
}

void OutGameCommonPartyHeroSlotsView::Initialize(std::function<void()> onEmptySlotClicked) {
    _onEmptySlotClicked = std::move(onEmptySlotClicked);
    const int count = ResolveSlotCount();
    for (int i = 0; i < count; ++i)
        if (OutGameHeroPartySlotView* slot = _partySlots[static_cast<size_t>(i)].get()) slot->ConfigureForDisplayOnlyPartySlot();
    for (int i = 0; i < count; ++i) {
        OutGameHeroPartySlotView* slot = _partySlots[static_cast<size_t>(i)].get();
        DRUV_UI::UIButton* button = slot ? slot->Button() : nullptr;
        if (!button) continue;
        // Cleared first so that a repeated Initialize leaves one handler; handlers added elsewhere
        // go too.
        button->onClick.Clear();
        button->onClick.Add(this, [this, i] { HandleSlotClicked(i); });
    }
    Refresh();
}

}  // namespace Game::OutGame::Popups
