/*
 * Plays the event where a found item is either equipped or sold, mostly by clicking its buttons,
 * and checks the outcome in the session runtime and the run coins. An event is settled by the
 * first choice, which closes the popup and fires the closed callback once. The tests move the
 * run's wave index by hand before opening again, so that the next visit rolls a new item.
 */
#include <algorithm>
#include <string>

#include "game/data/BaseTextFont.h"
#include "game/data/ItemData.h"
#include "game/run/EventNodeFindItemService.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/uikit/UIButton.h"
#include "tests/game/run/RunPopupsFixture.h"

namespace {

using Game::InGame::Ingame_EventNodePopup;
using Game::InGame::Services::EventNodeFindItemService;

class EventPopupTest : public RunPopupsFixture {
protected:
    Ingame_EventNodePopup* OpenEvent() {
        auto* popup = Ingame_EventNodePopup::OpenFromResources([this] { ++closed_; });
        driver().StepSeconds(0.5);
        return popup;
    }
    int closed_ = 0;
};

// Equipping the found item puts it on the board and closes the popup; at the next event, selling
// it adds half its cost to the run coins; a settled event ignores further taps.
TEST_F(EventPopupTest, EquipThenSellThroughThePointer) {
    Ingame_EventNodePopup* popup = OpenEvent();
    ASSERT_NE(popup, nullptr);
    const DRUV_table::Data::ItemData* item = popup->RolledItem();
    ASSERT_NE(item, nullptr);
    // Kept as a string of its own, to be compared with the equipped list and with the item of the
    // next visit.
    const std::string found = item->StringId;
    EXPECT_TRUE(popup->_equipButton->interactable);
    EXPECT_EQ(driver().ReadText("Button_Sell"), std::to_string(EventNodeFindItemService::ResolveSellPrice(item)));
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
    ASSERT_TRUE(driver().Click("Button_Equip"));
    driver().StepSeconds(0.5);
    const auto equipped = Runtime()->EquippedItemStringIds();
    EXPECT_NE(std::find(equipped.begin(), equipped.end(), found), equipped.end());
    EXPECT_TRUE(popup->HasResolved());
    EXPECT_FALSE(IsOpen(Ingame_EventNodePopup::PopupResourceKey));
    EXPECT_EQ(closed_, 1);
    // A sale going through after the equip would add coins, so a balance still at 0 shows it was
    // refused.
    popup->HandleSellClicked();  // settled: ignored
    EXPECT_EQ(RunState()->RunCoin, 0);

    RunState()->CurrentWaveIndex = 4;  // another visit rolls again
    popup = OpenEvent();
    ASSERT_NE(popup->RolledItem(), nullptr);
    EXPECT_NE(popup->RolledItem()->StringId, found);
    // Read before the click, while the rolled item is at hand. The balance was 0, so after the
    // sale it must equal this price exactly.
    const int price = EventNodeFindItemService::ResolveSellPrice(popup->RolledItem());
    ASSERT_TRUE(driver().Click("Button_Sell"));
    driver().StepSeconds(0.5);
    EXPECT_EQ(RunState()->RunCoin, price);
    EXPECT_EQ(closed_, 2);
}

// With every item slot taken the item cannot be equipped: the fallback text, a grayed equip.
TEST_F(EventPopupTest, FullItemSlotsOfferOnlyTheSale) {
    // Equips one item per visit until three are worn. The limit of 30 ends the loop if equipping
    // keeps failing, and the assertion after it then stops the test.
    for (int wave = 2; Runtime()->EquippedItemStringIds().size() < 3 && wave < 30; ++wave) {
        RunState()->CurrentWaveIndex = wave;
        Ingame_EventNodePopup* popup = OpenEvent();
        ASSERT_NE(popup->RolledItem(), nullptr);
        popup->HandleEquipClicked();
        driver().StepSeconds(0.5);
    }
    ASSERT_EQ(Runtime()->EquippedItemStringIds().size(), 3u);
    // Lies beyond the waves the loop can use (2 to 29), so this visit rolls its own item.
    RunState()->CurrentWaveIndex = 31;
    Ingame_EventNodePopup* popup = OpenEvent();
    ASSERT_NE(popup->RolledItem(), nullptr);
    EXPECT_EQ(popup->_itemDescText->GetTranslationKey(), Ingame_EventNodePopup::LocaleKeySlotFullFallback);
    EXPECT_FALSE(popup->_equipButton->interactable);
    // Goes past the grayed button: the handler itself must refuse, leaving the event unsettled and
    // the popup open.
    popup->HandleEquipClicked();
    driver().StepFrames(1);
    EXPECT_TRUE(IsOpen(Ingame_EventNodePopup::PopupResourceKey));
    EXPECT_EQ(Runtime()->EquippedItemStringIds().size(), 3u);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
}

}  // namespace
