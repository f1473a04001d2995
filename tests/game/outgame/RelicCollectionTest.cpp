/*
 * Tests the relic collection popup from its list of cards to the detail panel, where a relic is
 * bought and then upgraded tier by tier. The fixture opens the popup before each test, either on a
 * small table written for the edge cases or on the shipped relics and texts. Tests click cards and
 * buttons, let simulated time pass, then compare the panel and the cards with the player data.
 * Texts are cached globally, so a test that swaps them drops the cache before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/RelicData.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/OutGameRelicDetailPanelView.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/outgame/OutGameRelicTableSlotContainer.h"
#include "game/outgame/OutGameRelicTableSlotView.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::OutGame::Popups::OutGameRelicDetailPanelView;
using Game::OutGame::Popups::OutGameRelicMainPopup;
using Game::OutGame::Popups::OutGameRelicTableSlotContainer;
using Game::OutGame::Popups::OutGameRelicTableSlotView;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// Relic_01 has tiers 1 to 3 (tier t: 5 t shards, 100 t coin), listed out of order with a second
// tier-1 row of a higher Id; Relic_02 has no name key; a row without an id is dropped.
const char* kRelics = R"([
    {"Id":12,"StringId":"Relic_01","Level":2,"FragmentCost":10,"UpgradeCost":200,"Relic_Name":"Relic_01_Name"},
    {"Id":11,"StringId":"Relic_01","Level":1,"FragmentCost":5,"UpgradeCost":100,"Relic_Name":"Relic_01_Name"},
    {"Id":19,"StringId":" Relic_01 ","Level":1,"FragmentCost":1,"UpgradeCost":1,"Relic_Name":"Other"},
    {"Id":13,"StringId":"Relic_01","Level":3,"FragmentCost":15,"UpgradeCost":300,"Relic_Name":"Relic_01_Name"},
    {"Id":5,"StringId":"Relic_02","Level":1,"FragmentCost":2,"UpgradeCost":0},
    {"Id":7,"StringId":"","Level":1}])";

class RelicCollectionTest : public PlayerTest {
protected:
    // The shippedRelics flag is read here, so it has to be set before SetUp runs. The tables are
    // written before the player data is loaded and the popup is opened, since the cards are built
    // from them.
    void SetUp() override {
        PlayerTest::SetUp();
        if (shippedRelics) {
            UseTables({{"RelicData", ReadText(previousResources_ / "TableDatas" / "RelicData.json")}});
            WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
            DRUV_table::Locale::DLocalization::InvalidateCache();
        } else {
            UseTables({{"RelicData", kRelics}});
        }
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        ASSERT_NE(H::Load(), nullptr);
        popup = popups->OpenPopup<OutGameRelicMainPopup>(
            OutGameRelicMainPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(Game::OutGame::Popups::OutGameHeroDetailPopup::PopupPathPattern,
                                            OutGameRelicMainPopup::PopupResourceKey));
        driver->StepSeconds(0.5);
        // Stops before the panel is taken from a popup that failed to open.
        ASSERT_NE(popup, nullptr);
        panel = popup->_relicDetailPanel.get();
    }
    void TearDown() override {
        driver.reset();
        PlayerTest::TearDown();
        // The shipped texts would otherwise stay in the cache for the next test, which may expect
        // the small set.
        if (shippedRelics) DRUV_table::Locale::DLocalization::InvalidateCache();
    }
    // Finds the card of a relic by its trimmed id, because table ids may carry spaces, as "
    // Relic_01 " does above. The result is null when no card matches, and ClickRow uses it
    // unchecked, so it must be given an id that is in the list.
    OutGameRelicTableSlotView* Row(const std::string& id) const {
        for (const auto& row : popup->_relicTableSlotContainer->SpawnedRows())
            if (row && row->BoundRelic() && engine::StringUtil::Trim(row->BoundRelic()->StringId) == id) return row.get();
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The pause lets the
    // panel react before it is read.
    void ClickRow(const std::string& id) {
        ASSERT_TRUE(driver->Click(Row(id)->gameObject()));
        driver->StepSeconds(0.3);
    }
    // The click must reach the button, but the button need not act on it: the last click of the
    // upgrade test lands on a disabled button and still passes this ASSERT.
    void ClickUpgrade() {
        ASSERT_TRUE(driver->Click(panel->_upgradeButton->gameObject()));
        driver->StepSeconds(0.2);
    }
    // Gives an empty string when there is no text component, so a comparison with "" accepts a
    // missing component as well as an empty text.
    static std::string Shown(DRUV_table::Localization::BaseTextFont* text) { return text->GetText() ? text->GetText()->text() : ""; }
    // Reads the one shared toast, and gives an empty string if none has been created.
    std::string Toast() const {
        DRUV_UI::ToastMessage* toast = DRUV_UI::ToastMessage::Instance();
        return toast ? Shown(toast->messageText.get()) : "";
    }
    std::string DetailState() const { return popup->_relicDetailAnimator->GetCurrentStateInfo().name; }

    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
    OutGameRelicMainPopup* popup = nullptr;
    OutGameRelicDetailPanelView* panel = nullptr;
    bool shippedRelics = false;  // the shipped relic table and texts instead of the small one above
};

class ShippedRelicCollectionTest : public RelicCollectionTest {
protected:
    // The constructor runs before SetUp, so the flag is already set when the fixture chooses its
    // tables.
    ShippedRelicCollectionTest() { shippedRelics = true; }
};

TEST_F(RelicCollectionTest, OneRowPerRelicFromItsLowestTierInIdOrder) {
    const auto& rows = popup->_relicTableSlotContainer->SpawnedRows();
    // Six table rows give two cards: the four Relic_01 rows, the padded one included, merge into
    // one, Relic_02 gives the other, and the row without an id is dropped.
    ASSERT_EQ(rows.size(), 2u);
    // Cards are ordered by the numeric Id, not by the name: 5 puts Relic_02 ahead of Relic_01 with
    // 11.
    EXPECT_EQ(rows[0]->BoundRelic()->Id, 5);
    EXPECT_EQ(rows[1]->BoundRelic()->Id, 11);  // tier 1, the lower of the two tier-1 ids
    // A relic not owned shows level 0, a "not owned" label in place of its name, and a cover over
    // the card. Buying it takes the cover off.
    EXPECT_EQ(rows[1]->_relicLevelText->GetText()->text(), "0");
    EXPECT_EQ(rows[1]->_relicNameText->GetTranslationKey(), "Common_OwnNot");
    EXPECT_TRUE(rows[1]->RowButton()->buttonCover->activeSelf());
}

TEST_F(RelicCollectionTest, BuyThenUpgradeToTheTopThroughThePanel) {
    ClickRow("Relic_01");
    EXPECT_TRUE(popup->DetailPanelOpen());
    EXPECT_EQ(panel->_relicLevelText->GetTranslationKey(), "Common_OwnNot");
    EXPECT_EQ(panel->_upgradeButton->textButton->GetTranslationKey(), "Shop_Purchase_shot");
    // The price of the first tier comes from the row with Id 11: 100 coins and 5 shards.
    EXPECT_EQ(Shown(panel->_nextMilestoneCoinText.get()), "100");
    EXPECT_EQ(Shown(panel->_shardOwnedNeedText.get()), "0/5");
    EXPECT_EQ(Shown(panel->_currentEffectText.get()), "");

    // Too few shards and coins at once: the shard toast (shards are checked first) with the shards
    // owned and needed; nothing paid.
    H::SetCoin(50);
    ClickUpgrade();
    EXPECT_EQ(Toast(), DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Toast_NotItemt_Fragment") + " (0/5)");
    EXPECT_FALSE(H::HasRelic("Relic_01"));

    // 30 shards are exactly the sum for all three tiers, 5 + 10 + 15, while 1000 coins leave 400
    // after 100 + 200 + 300.
    H::AddRelicOwnedShards("Relic_01", 30);
    H::SetCoin(1000);
    ClickUpgrade();
    ASSERT_TRUE(H::HasRelic("Relic_01"));
    EXPECT_EQ(H::GetCoin(), 900);
    EXPECT_EQ(Shown(Row("Relic_01")->_relicLevelText.get()), "1");
    EXPECT_FALSE(Row("Relic_01")->RowButton()->buttonCover->activeSelf());
    EXPECT_EQ(Shown(panel->_relicLevelText.get()), "Lv.1");
    EXPECT_EQ(Shown(panel->_nextMilestoneCoinText.get()), "200");
    // Buying used up 5 of the 30 shards, and the need shown is now that of tier 2.
    EXPECT_EQ(Shown(panel->_shardOwnedNeedText.get()), "25/10");
    EXPECT_EQ(panel->_upgradeButton->textButton->GetTranslationKey(), "Common_Upgrade");
    // The dot is lit because the next tier can be paid: 25 shards against 10, and 900 coins
    // against 200.
    EXPECT_TRUE(panel->_upgradeButton->objRedDot->activeSelf());

    // The first click pays 10 shards and 200 coins for tier 2, the second 15 shards and 300 coins
    // for tier 3, the last one.
    ClickUpgrade();
    ClickUpgrade();
    EXPECT_EQ(H::GetRelicInventoryLevel("Relic_01"), 3);
    EXPECT_EQ(H::GetCoin(), 900 - 200 - 300);
    EXPECT_EQ(panel->_relicLevelText->GetTranslationKey(), "Common_MaxLevel");
    EXPECT_EQ(panel->_nextUpgradeEffectText->GetTranslationKey(), "Common_MaxLevel");
    EXPECT_EQ(panel->_upgradeButton->textButton->GetTranslationKey(), "Common_MaxLevel");
    EXPECT_FALSE(panel->_upgradeButton->interactable);
    // No shards are left at this point, so the full bar comes from the top tier and not from the
    // shards owned.
    EXPECT_FLOAT_EQ(panel->_nextMilestoneShardSlider->value(), panel->_nextMilestoneShardSlider->maxValue());
    EXPECT_EQ(Shown(panel->_shardOwnedNeedText.get()), "");
    EXPECT_EQ(Shown(panel->_nextMilestoneCoinText.get()), "");
    ClickUpgrade();  // disabled at the top: nothing paid
    EXPECT_EQ(H::GetCoin(), 400);
}

TEST_F(RelicCollectionTest, PanelSelectStatesAndTheNameFallback) {
    ClickRow("Relic_02");
    EXPECT_EQ(DetailState(), "Select");
    // Two shards are the whole price of this relic, as its coin cost is 0.
    H::AddRelicOwnedShards("Relic_02", 2);
    ClickUpgrade();
    EXPECT_EQ(Shown(panel->_relicNameText.get()), "Relic_02");  // no name key: the id
    ClickRow("Relic_01");
    // Choosing another relic while the panel is open plays a different state from opening it.
    EXPECT_EQ(DetailState(), "SelectOther");
    ClickRow("Relic_01");
    // A second click on the relic already shown plays "Select" again and does not close the panel.
    EXPECT_EQ(DetailState(), "Select");
    ASSERT_TRUE(driver->Click(popup->_detailPanelCloseButton->gameObject()));
    driver->StepSeconds(0.3);
    EXPECT_EQ(DetailState(), "SelectHide");
    EXPECT_FALSE(popup->DetailPanelOpen());
    EXPECT_FALSE(panel->_upgradeButton->gameObject()->activeSelf());
    // Relic_01 was shown last, yet Relic_02 now gets "Select" and not "SelectOther": the closed
    // panel counts as a fresh start.
    ClickRow("Relic_02");
    EXPECT_EQ(DetailState(), "Select");
}

// Every shipped relic name fits its collection card, wrapping to at most its two lines, and the
// popup with its detail panel fits its texts.
TEST_F(RelicCollectionTest, ShippedRelicNamesAndThePopupFitInEveryLanguage) {
    // This test keeps the small relic table and swaps only the texts. The popup is already open,
    // so the cache has to be dropped for the new texts to be read.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    // One card serves as the measure for all names: each is put into its name text in turn, so the
    // relics themselves need not be in the table.
    OutGameRelicTableSlotView* row = Row("Relic_01");
    ASSERT_NE(row, nullptr);
    DRUV_table::Localization::BaseTextFont* name = row->_relicNameText.get();
    engine::Text* text = name->GetText();
    ASSERT_NE(text, nullptr);
    const engine::Vector2 box = text->rectTransform()->size();
    for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver->StepFrames(1);
        // The keys run from Relic_01_Name to Relic_13_Name, with a leading zero below 10.
        for (int i = 1; i <= 13; ++i) {
            const std::string key = (i < 10 ? "Relic_0" : "Relic_") + std::to_string(i) + "_Name";
            const std::string shown = DRUV_table::Locale::DLocalization::GetLanguageString(key, language);
            // An empty text or the key itself counts as a missing translation; measuring it would
            // prove nothing about the real name.
            ASSERT_FALSE(shown.empty() || shown == key) << language << " " << key;
            name->SetDisplayText(shown);
            driver->StepFrames(1);
            // The height is checked for each name, with one unit of slack. A wrapped name that
            // needs too many lines shows up here.
            EXPECT_LE(text->preferredHeight(), box.y + 1.0f) << language << " \"" << shown << "\" is too tall for " << box.y;
            // The width matters only if the text may run past its box. With wrapping, a long name
            // grows in height instead, which is checked above.
            if (text->horizontalOverflow() == engine::HorizontalWrapMode::Overflow) {
                EXPECT_LE(text->preferredWidth(), box.x + 1.0f) << language << " \"" << shown << "\" is too wide for " << box.x;
            }
        }
    }
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    // The whole popup with the owned relic's detail panel open.
    H::AddRelicOwnedShards("Relic_01", 5);
    H::SetCoin(100);
    // Buys straight through the player data, not the panel; the click on the card afterwards shows
    // the relic as owned.
    ASSERT_EQ(H::TryPurchaseRelicFirstTier("Relic_01"), H::TryRelicPurchaseOrUpgradeResult::Success);
    ClickRow("Relic_01");
    ExpectTextsFitInEveryLanguage(*driver, popup->gameObject());
    // The flag is false in this fixture, so TearDown leaves the cache alone and the test has to
    // drop the shipped texts itself.
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

// The "Current effect" caption is shown exactly when it has a value: never for a relic not owned,
// and for every shipped relic at every tier it is owned at, with the tier's number filled in.
TEST_F(ShippedRelicCollectionTest, TheCurrentEffectCaptionComesWithTheOwnedTiersValue) {
    // The caption is found by its object name, so renaming it in the popup's template fails this
    // test.
    engine::Transform* caption = panel->transform()->Find("Text_CurrentCaption");
    ASSERT_NE(caption, nullptr);
    // The list is held by reference while relics are bought inside the loop, so this relies on an
    // upgrade refreshing the cards without rebuilding the list.
    const auto& rows = popup->_relicTableSlotContainer->SpawnedRows();
    ASSERT_EQ(rows.size(), 13u);
    // Set once for all 13 relics and all their tiers, so it must cover the total. Shards are added
    // for each relic in the loop.
    H::SetCoin(1000000);
    for (const auto& row : rows) {
        const std::string id = engine::StringUtil::Trim(row->BoundRelic()->StringId);
        SCOPED_TRACE(id);
        H::AddRelicOwnedShards(id, 10000);
        // The fourth row of cards lies below the table's view: scrolled to when reached.
        if (!driver->Click(Row(id)->gameObject())) {
            // The true also finds a scroll view on an inactive parent.
            auto* scroll = popup->_relicTableSlotContainer->GetComponentInParent<engine::ScrollRect>(true);
            ASSERT_NE(scroll, nullptr);
            // Zero is the bottom end of the scroll range, where the last cards are; the card is
            // clicked again after two frames.
            scroll->SetVerticalNormalizedPosition(0.0f);
            driver->StepFrames(2);
            ASSERT_TRUE(driver->Click(Row(id)->gameObject()));
        }
        driver->StepSeconds(0.3);
        // The relic has shards but is not owned yet, so neither the caption nor a value may be
        // shown.
        EXPECT_FALSE(caption->gameObject()->activeInHierarchy());
        EXPECT_EQ(Shown(panel->_currentEffectText.get()), "");
        const int maxTier = H::GetRelicMaxTableTierLevel(id);
        ASSERT_GE(maxTier, 1);
        std::string previous;
        for (int tier = 1; tier <= maxTier; ++tier) {
            // The first click buys the relic and each later one raises it by a tier, so the level
            // owned equals the loop counter after every click.
            ClickUpgrade();
            ASSERT_EQ(H::GetRelicInventoryLevel(id), tier);
            EXPECT_TRUE(caption->gameObject()->activeInHierarchy()) << tier;
            ASSERT_TRUE(panel->_currentEffectText->gameObject()->activeInHierarchy()) << tier;
            const std::string shown = Shown(panel->_currentEffectText.get());
            EXPECT_FALSE(shown.empty()) << tier;
            // A remaining "{0}" would mean that the tier's number was not put into the text.
            EXPECT_EQ(shown.find("{0}"), std::string::npos) << tier << " " << shown;
            EXPECT_NE(shown, previous) << tier;  // each tier says its own number
            previous = shown;
        }
    }
}

}  // namespace
