/*
 * Runs the hero roster popup: row clicks put heroes into the party, and slot clicks take them out.
 * The party itself is stored behind GameDatabaseHelper; the popup holds just
 * _pendingPartySlotFillIndex, the slot emptied last and waiting for a hero, or -1 for none. Each
 * click handler writes the party first and then redraws from the database, so the views never need
 * to be told what changed. Open has to run before clicks can arrive, because it builds the rows
 * and wires the slot buttons.
 */
#include "game/outgame/OutGameHeroMainPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/CommonPreset.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameHeroPartySlotView.h"
#include "game/outgame/OutGameHeroTableSlotContainer.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using Tavek_Data::GameDatabaseHelper;

// The slot list is a public vector whose length can differ from PartySlotCount, so loops take the
// smaller of the two: 2 entries give 2 slots, 5 entries give 3.
int OutGameHeroMainPopup::UsedPartySlotCount() const { return std::min(PartySlotCount, static_cast<int>(_partySlots.size())); }

// The pending index is reset before RefreshPartySlots runs, or a red dot from an earlier opening
// would be drawn again.
void OutGameHeroMainPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    _pendingPartySlotFillIndex = -1;
    if (auto* table = _heroTableSlotContainer.get()) {
        // Rows keep this callback, so it captures a Ref and tests it at click time instead of
        // relying on a raw pointer to the popup.
        const engine::Ref<OutGameHeroMainPopup> self(this);
        table->RebuildFromHeroTable([self](const std::string& id) {
            if (OutGameHeroMainPopup* popup = self.get()) popup->OnHeroTableRowClicked(id);
        });
    }
    WirePartySlotButtons();
    RefreshPartySlots();
}

// Leaves the pending index as it is, so a slot waiting for a hero keeps its red dot through the
// refresh.
void OutGameHeroMainPopup::RefreshHeroListAndPartyVisuals() {
    RefreshHeroTableRows();
    RefreshPartySlots();
}

void OutGameHeroMainPopup::RefreshHeroTableRows() {
    auto* table = _heroTableSlotContainer.get();
    if (!table) return;
    const engine::Ref<OutGameHeroMainPopup> self(this);
    // Binding a row again replaces its click callback too, so the callback has to be handed over
    // on each refresh.
    table->RefreshBoundRows([self](const std::string& id) {
        if (OutGameHeroMainPopup* popup = self.get()) popup->OnHeroTableRowClicked(id);
    });
}

void OutGameHeroMainPopup::RefreshPartySlots() {
    const int count = UsedPartySlotCount();
    for (int i = 0; i < count; ++i) {
        OutGameHeroPartySlotView* slot = _partySlots[static_cast<size_t>(i)].get();
        if (!slot) continue;
        slot->RefreshFromPartySlotIndex(i);
        // With the index at -1 no slot matches, which turns the dot off on each of them.
        slot->SetAssignmentPendingRedDot(i == _pendingPartySlotFillIndex);
    }
}

void OutGameHeroMainPopup::WirePartySlotButtons() {
    const int count = UsedPartySlotCount();
    for (int i = 0; i < count; ++i) {
        OutGameHeroPartySlotView* slot = _partySlots[static_cast<size_t>(i)].get();
        DRUV_UI::UIButton* button = slot ? slot->Button() : nullptr;
        if (!button) continue;
        // Open wires the same buttons on each opening; clearing first keeps a click from running
        // older handlers as well.
        button->onClick.Clear();
        button->onClick.Add(this, [this, i] { OnPartySlotClicked(i); });
    }
}

// Empties a filled slot and makes it the pending one; a click on an empty slot changes nothing.
// Just the latest slot is remembered: after emptying slot 0 and then slot 2, the next hero goes to
// slot 2, and the one after that to slot 0 as the first empty slot.
void OutGameHeroMainPopup::OnPartySlotClicked(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= PartySlotCount) return;
    if (!GameDatabaseHelper::IsOutGamePartySlotEquipped(slotIndex)) return;
    GameDatabaseHelper::SetOutGamePartyHero(slotIndex, "", 0);
    _pendingPartySlotFillIndex = slotIndex;
    RefreshPartySlots();
}

// Expects a trimmed id and an index of 0 or more, which OnHeroTableRowClicked checks before
// calling. Returns false without touching the party when the hero is locked or already in it.
// Resetting the index after success is left to the caller.
bool OutGameHeroMainPopup::TryFillPendingPartySlotWithHero(const std::string& heroIdTrimmed) {
    if (_pendingPartySlotFillIndex > PartySlotCount - 1) return false;
    if (!GameDatabaseHelper::IsHeroUnlocked(heroIdTrimmed)) return false;
    if (GameDatabaseHelper::IsHeroStringIdInOutGameParty(heroIdTrimmed)) return false;
    GameDatabaseHelper::SetOutGamePartyHero(_pendingPartySlotFillIndex, heroIdTrimmed,
                                            GameDatabaseHelper::GetHeroSoulLevelForList(heroIdTrimmed));
    return true;
}

bool OutGameHeroMainPopup::TryAssignHeroToFirstEmptyPartySlot(const std::string& heroIdTrimmed) {
    if (!GameDatabaseHelper::IsHeroUnlocked(heroIdTrimmed)) return false;
    if (GameDatabaseHelper::IsHeroStringIdInOutGameParty(heroIdTrimmed)) return false;
    const int slot = GameDatabaseHelper::GetFirstEmptyOutGamePartySlotIndex();
    // A negative index means that no slot is empty.
    if (slot < 0) return false;
    GameDatabaseHelper::SetOutGamePartyHero(slot, heroIdTrimmed, GameDatabaseHelper::GetHeroSoulLevelForList(heroIdTrimmed));
    return true;
}

void OutGameHeroMainPopup::OnHeroTableRowClicked(const std::string& heroStringId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(heroStringId)) return;
    const std::string id = engine::StringUtil::Trim(heroStringId);
    if (_pendingPartySlotFillIndex >= 0) {
        // A refused hero leaves the slot pending, so the player can pick another one.
        if (!TryFillPendingPartySlotWithHero(id)) return;
        _pendingPartySlotFillIndex = -1;
    } else if (GameDatabaseHelper::HasAnyEmptyOutGamePartySlot()) {
        if (!TryAssignHeroToFirstEmptyPartySlot(id)) return;
    } else {
        DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
        if (!popups) {
            engine::Log::Warning("[OutGameHeroMainPopup] PopupManager가 없습니다.");
            return;
        }
        // OpenPopup is given no hero id, so the id is put in this static field before the call.
        OutGameHeroDetailPopup::PendingHeroStringId = id;
        popups->OpenPopup<OutGameHeroDetailPopup>(
            OutGameHeroDetailPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameHeroDetailPopup::PopupResourceKey),
            true, nullptr, false);
        return;
    }
    // Reached just when the party has changed; refused clicks and the detail popup return earlier.
    RefreshHeroTableRows();
    RefreshPartySlots();
}

}  // namespace Game::OutGame::Popups
