/*
 * Drives the hero roster and the hero detail popup with clicks and direct handler calls, then
 * checks what the screen shows against the player data and the save file. The fixture installs
 * small hero and growth tables, registers the popup templates and builds a popup manager with two
 * canvases before it loads the player data. Its helpers open a popup or click a row or party slot
 * and then step time, so that the next assertion meets a settled screen. The detail popup learns
 * its hero from a static pending id that must be set before it opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameHeroMainPopup.h"
#include "game/outgame/OutGameHeroPartySlotView.h"
#include "game/outgame/OutGameHeroSkillSlots.h"
#include "game/outgame/OutGameHeroTableSlotContainer.h"
#include "game/outgame/OutGameHeroTableSlotView.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using Game::OutGame::Popups::OutGameHeroDetailPopup;
using Game::OutGame::Popups::OutGameHeroMainPopup;
using Game::OutGame::Popups::OutGameHeroTableSlotView;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// Hero_01..03 are starters (the starting party); Hero_04 costs 500 coin; the table file lists
// them out of order and carries a row without a StringId. Reaching level L costs 100 L coin and
// 2 L shards.
const char* kHeroes = R"([{"Id":4,"StringId":"Hero_04","UnlockHeroCost":500,"Hero_Name":""},
    {"Id":2,"StringId":"Hero_02","UnlockHeroCost":0},{"Id":1,"StringId":"Hero_01","UnlockHeroCost":0},
    {"Id":9,"StringId":"  ","UnlockHeroCost":0},{"Id":3,"StringId":"Hero_03","UnlockHeroCost":0}])";
// Builds the growth table as a JSON array, with a comma put in front of each row but the first.
// The row for a level holds the price of reaching it, so the level 4 row reads 400 coin and 8
// shards and is what a level 3 hero pays.
std::string Growth() {
    std::string rows = "[";
    // Ten rows make level 10 the last one, and the tests below treat it as the maximum.
    for (int level = 1; level <= 10; ++level) {
        if (level > 1) rows += ",";
        rows += "{\"Id\":" + std::to_string(level) + ",\"StringId\":\"Growth_" + std::to_string(level) + "\",\"Level\":" +
                std::to_string(level) + ",\"Coin_Cost\":" + std::to_string(level * 100) + ",\"Shard_Cost\":" +
                std::to_string(level * 2) + "}";
    }
    return rows + "]";
}

class HeroScreensTest : public PlayerTest {
protected:
    // The order matters: the tables are in place before anything reads them, and the templates are
    // registered before a popup can be opened from them.
    void SetUp() override {
        PlayerTest::SetUp();
        UseTables({{"HeroData", kHeroes}, {"HeroGrowthData", Growth()}});
        // The growth catalog keeps its rows in a static cache, so rows read under another test's
        // tables have to be dropped before this test's table is used.
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        // Loading comes after UseTables so that the player data meets these tables. A null result
        // fails fatally here, and GoogleTest then skips the test body.
        ASSERT_NE(H::Load(), nullptr);
    }
    // Undoes SetUp from the top down: the driver goes first, then the cached growth rows, and the
    // base fixture last.
    void TearDown() override {
        driver.reset();
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        PlayerTest::TearDown();
    }

    // The roster and the detail popup share one path pattern, the one declared on the detail
    // popup; the key is the part that differs.
    static std::string Path(const char* key) { return DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, key); }

    // The result can be null if the popup does not open, so callers assert on it. The half second
    // gives the popup time to open before a test clicks in it.
    OutGameHeroMainPopup* OpenRoster() {
        auto* roster = popups->OpenPopup<OutGameHeroMainPopup>(OutGameHeroMainPopup::PopupResourceKey,
                                                              Path(OutGameHeroMainPopup::PopupResourceKey));
        driver->StepSeconds(0.5);
        return roster;
    }
    OutGameHeroDetailPopup* OpenDetail(const std::string& hero) {
        // The id has to be stored before OpenPopup, because the popup takes it over while opening.
        // The party slot test checks that it is gone afterwards, so an id serves one opening.
        OutGameHeroDetailPopup::PendingHeroStringId = hero;
        auto* detail = popups->OpenPopup<OutGameHeroDetailPopup>(OutGameHeroDetailPopup::PopupResourceKey,
                                                                Path(OutGameHeroDetailPopup::PopupResourceKey));
        driver->StepSeconds(0.5);
        return detail;
    }
    // Finds a row by the hero bound to it, not by its position. Empty references and rows without
    // a hero are passed over, and an id that is not listed gives null.
    OutGameHeroTableSlotView* Row(OutGameHeroMainPopup* roster, const std::string& id) const {
        for (const auto& row : roster->_heroTableSlotContainer->SpawnedRows())
            if (row && row->BoundHero() && row->BoundHero()->StringId == id) return row.get();
        return nullptr;
    }
    // Gives false when the hero has no row or the click does not land. Time is stepped in both
    // cases, so a following click is not swallowed as a repeat.
    bool ClickRow(OutGameHeroMainPopup* roster, const std::string& id) {
        OutGameHeroTableSlotView* row = Row(roster, id);
        const bool clicked = row && driver->Click(row->gameObject());
        driver->StepSeconds(0.15);  // past the button's repeat guard
        return clicked;
    }
    // The slot index is used unchecked, so it must name an existing party slot; the tests use 0 to
    // 2. The wait serves the same repeat guard as in ClickRow.
    bool ClickSlot(OutGameHeroMainPopup* roster, int slot) {
        const bool clicked = driver->Click(roster->_partySlots[static_cast<size_t>(slot)]->gameObject());
        driver->StepSeconds(0.15);
        return clicked;
    }
    // Reads the party from the player data in memory, while StoredParty reads the file; comparing
    // both shows that a change was also saved.
    static std::string Party(int slot) { return H::GetOutGamePartyHeroStringId(slot); }
    // The red dot is how a party slot shows that it is the pending one, the slot that the next
    // suitable row click fills.
    static bool RedDot(OutGameHeroMainPopup* roster, int slot) {
        return roster->_partySlots[static_cast<size_t>(slot)]->Button()->objRedDot->activeSelf();
    }
    // Parses the save file anew on each call, so it sees what was written and not what is held in
    // memory. It needs a save file that exists and parses, as the result is used without a null
    // check.
    std::string StoredParty(int slot) const { return SaveSystem::Parse(ReadText(SavePath()))->Progress.OutGamePartyHeroStringIds[slot]; }

    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
};

TEST_F(HeroScreensTest, RosterListsEveryHeroByIdAndShowsOwnership) {
    OutGameHeroMainPopup* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    const auto& rows = roster->_heroTableSlotContainer->SpawnedRows();
    ASSERT_EQ(rows.size(), 4u);  // the blank id is skipped
    // The table lists ids 4, 2, 1, 9, 3. With row 9 dropped, the rows must come out as 1, 2, 3, 4,
    // so row i holds id i + 1.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->BoundHero()->Id, static_cast<int>(i) + 1);
    OutGameHeroTableSlotView* locked = Row(roster, "Hero_04");
    EXPECT_EQ(locked->_heroNameText->GetTranslationKey(), "Common_OwnNot");
    // A hero that is not owned shows level 0 and has its button covered; an owned starter shows
    // level 1 and no cover.
    EXPECT_EQ(locked->_heroLevelText->GetText()->text(), "0");
    EXPECT_TRUE(locked->RowButton()->buttonCover->activeSelf());
    OutGameHeroTableSlotView* owned = Row(roster, "Hero_02");
    EXPECT_EQ(owned->_heroLevelText->GetText()->text(), "1");
    EXPECT_FALSE(owned->RowButton()->buttonCover->activeSelf());
}

TEST_F(HeroScreensTest, PartySlotsFillThePendingSlotThenTheFirstEmptyOne) {
    // The rest of the test counts on a full starting party: with no empty slot and nothing
    // pending, a row click has nowhere to put a hero and opens the detail instead.
    ASSERT_EQ(Party(0), "Hero_01");
    ASSERT_EQ(Party(1), "Hero_02");
    ASSERT_EQ(Party(2), "Hero_03");
    OutGameHeroMainPopup* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);

    // Full party, nothing pending: a row opens the hero's detail, owned or not.
    ASSERT_TRUE(ClickRow(roster, "Hero_04"));
    auto* detail = dynamic_cast<OutGameHeroDetailPopup*>(popups->FindRegistered(OutGameHeroDetailPopup::PopupResourceKey));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->HeroStringId(), "Hero_04");
    EXPECT_FALSE(OutGameHeroDetailPopup::PendingHeroStringId.has_value());
    // The detail is closed and given time to go, so that the following clicks reach the roster
    // again.
    popups->ClosePopup(OutGameHeroDetailPopup::PopupResourceKey);
    driver->StepSeconds(0.5);

    // Slot 1 emptied and pending; a hero already in the party or not owned leaves it pending.
    ASSERT_TRUE(ClickSlot(roster, 1));
    EXPECT_EQ(Party(1), "");
    EXPECT_EQ(StoredParty(1), "");
    EXPECT_TRUE(RedDot(roster, 1));
    // Hero_01 still sits in slot 0 and Hero_04 is not owned yet, so both clicks are refused. The
    // slot stays empty and keeps its pending mark.
    ClickRow(roster, "Hero_01");
    ClickRow(roster, "Hero_04");
    EXPECT_EQ(Party(1), "");
    EXPECT_EQ(roster->PendingPartySlotFillIndex(), 1);
    // Exactly the unlock cost, so the purchase has to succeed when coin equals price. After it,
    // the same click on Hero_04 that was refused above fills slot 1.
    H::SetCoin(500);
    ASSERT_EQ(H::TryUnlockHeroWithCoin("Hero_04"), H::TryUnlockHeroWithCoinResult::Success);
    ClickRow(roster, "Hero_04");
    EXPECT_EQ(Party(1), "Hero_04");
    EXPECT_FALSE(RedDot(roster, 1));
    EXPECT_EQ(Row(roster, "Hero_04")->_heroNameText->GetText()->text(), "Hero_04");  // no name key: the id

    // Slot 0 then slot 2: both empty, only 2 pending; the next click fills 2, the one after 0.
    ClickSlot(roster, 0);
    ClickSlot(roster, 2);
    EXPECT_FALSE(RedDot(roster, 0));
    EXPECT_TRUE(RedDot(roster, 2));
    ClickRow(roster, "Hero_02");
    EXPECT_EQ(Party(2), "Hero_02");
    // Nothing is pending any more, so the hero goes to the first empty slot, which is slot 0. The
    // party is now 01, 04, 02.
    ClickRow(roster, "Hero_01");
    EXPECT_EQ(Party(0), "Hero_01");
    EXPECT_EQ(StoredParty(0), "Hero_01");

    // An empty slot never becomes pending; reopening forgets a pending slot.
    ClickSlot(roster, 0);
    // Slot 0 was just emptied and is pending. Closing the roster drops the mark but not the
    // change: the slot is still empty after reopening, and clicking it sets no new mark.
    roster->Close();
    driver->StepSeconds(0.5);
    roster = OpenRoster();
    EXPECT_EQ(roster->PendingPartySlotFillIndex(), -1);
    EXPECT_FALSE(RedDot(roster, 0));
    ClickSlot(roster, 0);
    EXPECT_EQ(roster->PendingPartySlotFillIndex(), -1);
}

// Runs one click on the upgrade button per case and compares level, coin and shards in memory, the
// coin in the file, the toast and the redrawn level text. The cases share one player data, so
// their order counts: unlocking Hero_04 comes last, because the case before it needs the hero
// still locked.
TEST_F(HeroScreensTest, UpgradeButtonResultsThroughTheDetailPopup) {
    struct Case {
        const char* name;
        const char* hero;
        int level;  // 0: not owned
        int coin;
        int shards;
        int levelAfter;
        int coinAfter;
        int shardsAfter;
        const char* toast;  // null: none
    };
    const Case cases[] = {
        // Leaving level 3 costs 400 coin and 8 shards; coins are checked before shards.
        {"advance", "Hero_01", 3, 1000, 100, 4, 600, 92, nullptr},
        {"too few shards", "Hero_01", 3, 1000, 2, 3, 1000, 2, "Toast_NotItemt_Fragment"},
        {"too few coins", "Hero_01", 3, 10, 1, 3, 10, 1, "Toast_NotItemt_Coin"},
        {"at the maximum", "Hero_01", 10, 5000, 50, 10, 5000, 50, nullptr},
        {"unlock without the coin", "Hero_04", 0, 499, 0, 0, 499, 0, "Toast_NotItemt_Coin"},
        {"unlock with coin", "Hero_04", 0, 600, 0, 1, 100, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = H::Load();
        // The values are written straight into the loaded data, which the popup and the helpers
        // then read. A case with level 0 writes no level, as touching the hero's entry could make
        // it count as owned.
        if (c.level > 0) db->Inventory.Characters[c.hero].Level = c.level;
        db->Progress.HeroOwnedShardCounts.Set(c.hero, c.shards);
        H::SetCoin(c.coin);
        // A toast left from the case before would be mistaken for this one's. It is destroyed and
        // one frame is stepped so that Instance() is empty before the click.
        if (auto* toast = DRUV_UI::ToastMessage::Instance()) engine::Destroy(toast->gameObject());
        driver->StepFrames(1);

        OutGameHeroDetailPopup* detail = OpenDetail(c.hero);
        ASSERT_NE(detail, nullptr);
        DRUV_UI::UIButton* button = detail->_upgradeButton.get();
        // The label follows the level before the click: purchase for a hero not owned, the maximum
        // label from level 10, upgrade in between.
        EXPECT_EQ(button->textButton->GetTranslationKey(),
                  c.level == 0 ? "Shop_Purchase_shot" : c.level >= 10 ? "Common_MaxLevel" : "Common_Upgrade");
        driver->Click(button->gameObject());
        driver->StepFrames(2);

        EXPECT_EQ(H::GetHeroSoulLevelForList(c.hero), c.levelAfter);
        EXPECT_EQ(H::GetCoin(), c.coinAfter);
        EXPECT_EQ(H::GetHeroOwnedShardCount(c.hero), c.shardsAfter);
        auto stored = SaveSystem::Parse(ReadText(SavePath()));
        ASSERT_NE(stored, nullptr);
        // This is also checked where the upgrade is refused: with too few coins the file must hold
        // the 10 that were set.
        EXPECT_EQ(stored->Currency.Coin, c.coinAfter);
        DRUV_UI::ToastMessage* toast = DRUV_UI::ToastMessage::Instance();
        if (c.toast) {
            ASSERT_NE(toast, nullptr);
            // A lack of shards says how many are owned and needed (8 to leave level 3).
            const std::string needs = std::string(c.toast) == "Toast_NotItemt_Fragment" ? " (" + std::to_string(c.shards) + "/8)" : "";
            EXPECT_EQ(toast->messageText->GetText()->text(), DRUV_table::Locale::DLocalization::GetCurrentLanguageString(c.toast) + needs);
        } else {
            EXPECT_EQ(toast, nullptr);
        }
        // The popup redraws what the player data now says.
        const bool ownedAfter = c.levelAfter > 0;
        // The key is empty for a normal level because that text is composed, for example "Lv.4"
        // after the first case, and not looked up by a translation key.
        EXPECT_EQ(detail->_heroLevelText->GetTranslationKey(),
                  !ownedAfter ? "Common_OwnNot" : c.levelAfter >= 10 ? "Common_MaxLevel" : "");
        if (ownedAfter && c.levelAfter < 10) {
            EXPECT_EQ(detail->_heroLevelText->GetText()->text(), "Lv." + std::to_string(c.levelAfter));
        }
        // Closing lets the next case open the popup again and hand over its own hero.
        popups->ClosePopup(OutGameHeroDetailPopup::PopupResourceKey);
        driver->StepSeconds(0.5);
    }
}

TEST_F(HeroScreensTest, ATapRepeatedInOneFramePaysOnce) {
    auto db = H::Load();
    db->Inventory.Characters["Hero_01"].Level = 2;
    // 100 shards cover both upgrades, which take 6 and 8, and 5000 coin covers even a third, so
    // neither can hide a second payment.
    db->Progress.HeroOwnedShardCounts.Set("Hero_01", 100);
    H::SetCoin(5000);
    OutGameHeroDetailPopup* detail = OpenDetail("Hero_01");
    ASSERT_NE(detail, nullptr);
    DRUV_UI::UIButton* button = detail->_upgradeButton.get();
    engine::PointerEventData tap;
    // No time passes between the two calls, so the button's repeat guard must drop the second.
    // Without it the hero would reach level 4 and 700 coin would be gone instead of 300.
    button->OnPointerClick(tap);  // two taps reach the button in one frame
    button->OnPointerClick(tap);
    driver->StepFrames(1);
    EXPECT_EQ(H::GetHeroSoulLevelForList("Hero_01"), 3);
    EXPECT_EQ(H::GetCoin(), 5000 - 300);
    driver->StepSeconds(0.2);  // a later tap is a new upgrade
    button->OnPointerClick(tap);
    EXPECT_EQ(H::GetHeroSoulLevelForList("Hero_01"), 4);
    EXPECT_EQ(H::GetCoin(), 5000 - 300 - 400);
}

TEST_F(HeroScreensTest, DetailShardsCostAndSkillCovers) {
    auto db = H::Load();
    db->Inventory.Characters["Hero_02"].Level = 4;
    db->Progress.HeroOwnedShardCounts.Set("Hero_02", 3);
    H::SetCoin(0);
    OutGameHeroDetailPopup* detail = OpenDetail("Hero_02");
    ASSERT_NE(detail, nullptr);
    // Leaving level 4 needs 10 shards and 500 coin.
    EXPECT_EQ(detail->_nextLevelShardOwnedNeedText->GetText()->text(), "3/10");
    EXPECT_EQ(detail->_nextLevelCostText->GetText()->text(), "500");
    EXPECT_FLOAT_EQ(detail->_nextLevelShardSlider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(detail->_nextLevelShardSlider->value(), 3.0f);
    // With 0 coin and 3 of 10 shards the upgrade cannot be paid, so the button carries no red dot.
    // It appears below once both amounts suffice.
    EXPECT_FALSE(detail->_upgradeButton->objRedDot->activeSelf());
    EXPECT_FALSE(detail->_skillSlot01->Button()->buttonCover->activeSelf());
    EXPECT_TRUE(detail->_skillSlot02->Button()->buttonCover->activeSelf());  // unlocks at 5
    EXPECT_TRUE(detail->_skillSlot03->Button()->buttonCover->activeSelf());  // unlocks at 10

    H::SetCoin(12500);
    db->Progress.HeroOwnedShardCounts.Set("Hero_02", 10);
    // The coin and shards were changed behind the open popup, so it has to be told to redraw
    // before the red dot is checked.
    detail->RefreshAll();
    EXPECT_TRUE(detail->_upgradeButton->objRedDot->activeSelf());
    // Calls the handler directly, past the button and its repeat guard. The hero reaches level 5,
    // which uncovers the second skill, and the next price becomes the 600 of the level 6 row.
    detail->OnUpgradeClicked();
    driver->StepFrames(1);
    EXPECT_FALSE(detail->_skillSlot02->Button()->buttonCover->activeSelf());
    EXPECT_EQ(detail->_nextLevelCostText->GetText()->text(), "600");

    // Nothing handed over: a warning, the cleared state, and a button that does nothing.
    detail->Close();
    driver->StepSeconds(0.5);
    detail = OpenDetail("");
    EXPECT_EQ(detail->_heroNameText->GetText()->text(), "");
    detail->OnUpgradeClicked();
    // 12000 is what the earlier upgrade left, so the click without a hero has cost nothing.
    EXPECT_EQ(H::GetCoin(), 12500 - 500);
}

TEST_F(HeroScreensTest, RosterAndDetailTextsFitInEveryLanguage) {
    // The file replaces the fixture's own localization data, and the cache is dropped so that it
    // is read. The drop at the end keeps these texts from reaching a later test.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    OutGameHeroMainPopup* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, roster->gameObject());
    roster->Close();
    driver->StepSeconds(0.5);
    // Level 4 puts the detail into its normal upgrade state, with price, shard count and both
    // covered and open skills to measure.
    H::Load()->Inventory.Characters["Hero_02"].Level = 4;
    OutGameHeroDetailPopup* detail = OpenDetail("Hero_02");
    ASSERT_NE(detail, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, detail->gameObject());
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

}  // namespace
