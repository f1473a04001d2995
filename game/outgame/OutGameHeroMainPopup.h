#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace Game::OutGame::Popups {

class OutGameHeroPartySlotView;
class OutGameHeroTableSlotContainer;

// The hero roster: every hero of the hero table and the three party slots. A row click fills the
// slot just emptied, else the first empty slot, else opens the hero's detail popup.
class OutGameHeroMainPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "UI_OutGame_Hero_Main";
    static constexpr int PartySlotCount = 3;

    engine::Ref<OutGameHeroTableSlotContainer> _heroTableSlotContainer;
    std::vector<engine::Ref<OutGameHeroPartySlotView>> _partySlots = std::vector<engine::Ref<OutGameHeroPartySlotView>>(3);

    void Open(std::function<void()> onClosed) override;
    void RefreshHeroListAndPartyVisuals();
    void RefreshHeroTableRows();
    void RefreshPartySlots();
    void WirePartySlotButtons();
    void OnPartySlotClicked(int slotIndex);
    void OnHeroTableRowClicked(const std::string& heroStringId);
    bool TryFillPendingPartySlotWithHero(const std::string& heroIdTrimmed);
    bool TryAssignHeroToFirstEmptyPartySlot(const std::string& heroIdTrimmed);

    int PendingPartySlotFillIndex() const { return _pendingPartySlotFillIndex; }

private:
    int UsedPartySlotCount() const;

    int _pendingPartySlotFillIndex = -1;
};

}  // namespace Game::OutGame::Popups
