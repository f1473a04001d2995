/*
 * Runs the shop and the stamina popup on small tables written here, with a controlled clock and
 * scripted draws in place of chance. A purchase goes from a click, or a direct handler call where
 * the button is hidden or covered, through the popup to the player data; the tests then read
 * balances, counters, labels, covers and toasts. Balances and daily counters are shared through
 * the player helper, so tests set a balance by adding the difference. Daily limits depend on the
 * clock, which starts four hours before the reset. Tap closes the reward popup a grant opens, so
 * tests that inspect the reward click through the driver instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/outgame/OutGameMainPopupFlow.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/StaminaPurchasePopup.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/outgame/shop/ShopSlot.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ReadableTextColor.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using DRUV_table::Locale::DLocalization;
using Game::OutGame::ShopSlot;
using Game::OutGame::StaminaPurchasePopup;
using Game::OutGame::Popups::OutGameShopMainPopup;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// Coin: free once a day, an ad offer three times a day, and gem-priced rows listed out of Id
// order. Gem: free and ad offers, and coin-priced rows. Pulls: an ad pull (3 a day), a single pull (30 gems) and a ten
// pull of 10 draws; the relic ad pull has no limit left at all; the relic single pull counts 0
// draws (one pull).
const char* kPurchases = R"([
    {"Id":1,"StringId":"Coin_01","CostType":"Free","Cost":0,"RewardItemId":"Coin","RewardItemValue":500,"AdChance":1,"LocalizationKey":"Shop_Coin_Free_Name","IconPath":"Coin_Small","SpriteAtlas":"UI_Atlas"},
    {"Id":2,"StringId":"Coin_02","CostType":"Ads","Cost":0,"RewardItemId":"Coin","RewardItemValue":1000,"AdChance":3,"LocalizationKey":"none","IconPath":"Coin_Small","SpriteAtlas":"UI_Atlas"},
    {"Id":7,"StringId":"Coin_07","CostType":"Gem","Cost":300,"RewardItemId":"Coin","RewardItemValue":9000,"LocalizationKey":"","IconPath":"none","SpriteAtlas":""},
    {"Id":3,"StringId":"Coin_03","CostType":"Gem","Cost":100,"RewardItemId":"Coin","RewardItemValue":3000,"LocalizationKey":"Shop_Coin_Pack_Small","IconPath":"Coin_Pouch","SpriteAtlas":"UI_Atlas"},
    {"Id":5,"StringId":"Coin_05","CostType":"Gem","Cost":200,"RewardItemId":"Coin","RewardItemValue":6000,"LocalizationKey":"Shop_Coin_Pack_Large","IconPath":"Coin_Chest","SpriteAtlas":"UI_Atlas"},
    {"Id":8,"StringId":"Gem_01","CostType":"Free","Cost":0,"RewardItemId":"Gem","RewardItemValue":10,"AdChance":0,"LocalizationKey":"Shop_Gem_Free_Name","IconPath":"Gem_Small","SpriteAtlas":"UI_Atlas"},
    {"Id":9,"StringId":"Gem_02","CostType":"Ads","Cost":0,"RewardItemId":"Gem","RewardItemValue":20,"AdChance":2,"LocalizationKey":"Shop_Gem_Ad_Name","IconPath":"Gem_Small","SpriteAtlas":"UI_Atlas"},
    {"Id":18,"StringId":"Gem_04","CostType":"Coin","Cost":15000,"RewardItemId":"Gem","RewardItemValue":160,"LocalizationKey":"none","IconPath":"Gem_Chest","SpriteAtlas":"UI_Atlas"},
    {"Id":15,"StringId":"Gem_03","CostType":"Coin","Cost":5000,"RewardItemId":"Gem","RewardItemValue":50,"LocalizationKey":"none","IconPath":"Gem_Pouch","SpriteAtlas":"UI_Atlas"},
    {"Id":10,"StringId":"Hero_01","CostType":"Ads","RewardItemId":"HeroShard","RewardItemValue":1,"AdChance":3},
    {"Id":11,"StringId":"Hero_02","CostType":"Gem","Cost":30,"RewardItemId":"HeroShard","RewardItemValue":1},
    {"Id":12,"StringId":"Hero_03","CostType":"Gem","Cost":270,"RewardItemId":"HeroShard","RewardItemValue":10},
    {"Id":13,"StringId":"Relic_01","CostType":"Ads","RewardItemId":"RelicShard","RewardItemValue":1,"AdChance":0},
    {"Id":14,"StringId":"Relic_02","CostType":"Gem","Cost":30,"RewardItemId":"RelicShard","RewardItemValue":0},
    {"Id":16,"StringId":"Stamina_01","CostType":"Ads","RewardItemId":"Stamina","RewardItemValue":10,"AdChance":1,"IconPath":"G_06_Stamina","SpriteAtlas":"UI_Atlas"},
    {"Id":17,"StringId":"Stamina_02","CostType":"Gem","Cost":20,"RewardItemId":"Stamina","RewardItemValue":10,"IconPath":"G_06_Stamina","SpriteAtlas":"UI_Atlas"}])";

// Each row tests a rule of the hero pool. The id with blanks around it enters the pool trimmed as
// Hero_03, and its empty icon keeps it out of the reward popup. The last row has a blank id and is
// left out, so the pool has four entries, with indices 0 to 3.
const char* kShopHeroes = R"([
    {"Id":1,"StringId":"Hero_01","IconPath":"Hero_01_Icon","SpriteAtlas":"Hero_Atlas"},
    {"Id":2,"StringId":"Hero_02","IconPath":"Hero_02_Icon","SpriteAtlas":"Hero_Atlas"},
    {"Id":3,"StringId":" Hero_03 ","IconPath":"","SpriteAtlas":"Hero_Atlas"},
    {"Id":4,"StringId":"Hero_04","IconPath":"Hero_04_Icon","SpriteAtlas":"Hero_Atlas"},
    {"Id":5,"StringId":"  "}])";

// Relic_01 has tiers 1 to 3, Relic_02 only tiers 2 and up (never drawn), Relic_03 tier 1.
const char* kShopRelics = R"([
    {"Id":1,"StringId":"Relic_01","Level":1,"IconPath":"R1","SpriteAtlas":"Relic_Atlas"},
    {"Id":2,"StringId":"Relic_01","Level":2},
    {"Id":3,"StringId":"Relic_01","Level":3},
    {"Id":4,"StringId":"Relic_02","Level":2},
    {"Id":5,"StringId":"Relic_03","Level":1,"IconPath":"R3","SpriteAtlas":"Relic_Atlas"}])";

// The Ads row has an empty icon, which hides the cost icon of ad offers. Stamina has no row here,
// which the stamina test relies on.
const char* kShopResources = R"([
    {"Id":1,"StringId":"Coin","IconPath":"G_01_Coin","SpriteAtlas":"UI_Atlas"},
    {"Id":2,"StringId":"Gem","IconPath":"G_02_Gem","SpriteAtlas":"UI_Atlas"},
    {"Id":3,"StringId":"Ads","IconPath":"","SpriteAtlas":"UI_Atlas"}])";

constexpr int64_t kDay = 86400;

// Holds the player data, the driver and the popup manager for shop tests. The shop pointer stays
// null until OpenShop has run, so the Coin and Gem helpers must not be used before it.
class ShopTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The tables must be in place before the player data is loaded and a popup binds its slots
        // to them.
        UseTables({{"PurchaseTable", kPurchases}, {"HeroData", kShopHeroes}, {"RelicData", kShopRelics}, {"ResourcePathTable", kShopResources}});
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        // 2026-01-01 20:00:00 UTC: four hours to the next reset.
        driver->clock().AdvanceSeconds(20 * 3600);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        // Loaded up front, because the tests read and change balances through the helper even
        // before the shop opens.
        ASSERT_NE(H::Load(), nullptr);
    }
    void TearDown() override {
        driver.reset();
        PlayerTest::TearDown();
    }
    // Opens the shop and replaces its chance with the draws list. The hook is set before any pull
    // is made, so no pull in these tests is random.
    void OpenShop() {
        shop = popups->OpenPopup<OutGameShopMainPopup>(
            OutGameShopMainPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(Game::OutGame::OutGameMainPopupFlow::PathOutGamePopup, OutGameShopMainPopup::PopupResourceKey));
        ASSERT_NE(shop, nullptr);
        // With no scripted draws left the index is 0, the first entry of the pool. Unscripted hero
        // pulls therefore give Hero_01.
        shop->SetRandomIndexSource([this](int32_t size) { return draws.empty() ? 0 : TakeDraw(size); });
        driver->StepSeconds(0.5);
    }
    // Takes the next scripted index from the front; the list must not be empty. An index outside
    // the pool fails the test here, where the cause is plain.
    int32_t TakeDraw(int32_t size) {
        const int32_t value = draws.front();
        draws.erase(draws.begin());
        EXPECT_LT(value, size);
        return value;
    }
    // Clicks through the event system, then closes the reward popup that a grant opens.
    void Tap(DRUV_UI::UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->Click(button->gameObject()));
        // Time for the purchase to go through and for its reward popup to open.
        driver->StepSeconds(0.6);
        // Also called after a refused purchase, when no reward popup was opened. The step after it
        // lets the close finish before the next click.
        popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
        driver->StepSeconds(0.6);
    }
    // Slot 0 is the free offer, slot 1 the ad offer, and priced rows follow from slot 2. The index
    // is not checked.
    ShopSlot* Coin(size_t i) const { return shop->_coinPurchaseSlots[i].get(); }
    ShopSlot* Gem(size_t i) const { return shop->_gemPurchaseSlots[i].get(); }
    // Gives "" for a missing text, so a comparison fails and nothing crashes.
    static std::string Shown(DRUV_table::Localization::BaseTextFont* text) { return text && text->GetText() ? text->GetText()->text() : ""; }
    static std::string Label(DRUV_UI::UIButton* button) { return Shown(button->textButton.get()); }
    static engine::Color LabelColor(DRUV_UI::UIButton* button) { return button->textButton->GetText()->color; }
    static bool Cover(DRUV_UI::UIButton* button) { return button->buttonCover->activeSelf(); }
    static bool RedDot(DRUV_UI::UIButton* button) { return button->objRedDot->activeSelf(); }
    // Gives "" unless a toast is on screen right now, so a test can also check that no message was
    // shown.
    std::string Toast() const {
        DRUV_UI::ToastMessage* toast = DRUV_UI::ToastMessage::Instance();
        return toast && toast->gameObject()->activeInHierarchy() ? Shown(toast->messageText.get()) : "";
    }
    void ClearToast() {
        // Long enough for a toast to disappear, so that the next check cannot pass on the previous
        // message.
        driver->StepSeconds(2.0);
    }
    void CrossMidnight() {
        // From 20:00:00, adding 4 h and 1 s gives 00:00:01 of the next day. Time already stepped
        // in the test only moves it further past midnight.
        driver->clock().AdvanceSeconds(4 * 3600 + 1);
        // A little over one second, so that the popup's once-a-second refresh runs at least once
        // after the change of day.
        driver->StepSeconds(1.1);
    }
    static std::string Text(const char* key) { return DLocalization::GetCurrentLanguageString(key); }

    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
    OutGameShopMainPopup* shop = nullptr;
    // Pool indices for the coming pulls, used from front to back.
    std::vector<int32_t> draws;
};

const engine::Color kShort = DRUV_Data::CommonPreset::HexToColor(ShopSlot::ColorShort);
// Labels that can be paid are compared with this colour exactly; the short colour is checked by
// hue, as its shade varies.
const engine::Color kNormal = DRUV_Data::CommonPreset::HexToColor(ShopSlot::ColorNormal);

// The label shows the short-of-money colour: its hue, in a shade readable on the button's face.
::testing::AssertionResult ShowsShort(DRUV_UI::UIButton* button) {
    using DRUV_UI::ReadableTextColor;
    const engine::Color label = button->textButton->GetText()->color;
    // Hues are compared and not whole colours, because the label may be lighter or darker than the
    // configured colour.
    const float hue = ReadableTextColor::HueOf(label), wanted = ReadableTextColor::HueOf(kShort);
    const float contrast = ReadableTextColor::ContrastRatio(label, ReadableTextColor::FaceOf(button, engine::Color::Black()));
    // A difference of up to 4 in hue still counts as the same colour.
    if (std::fabs(hue - wanted) > 4.0f) return ::testing::AssertionFailure() << "hue " << hue << ", not " << wanted;
    // The right hue is not enough: a label too close to the button's face in brightness fails as
    // well.
    if (contrast < ReadableTextColor::MinContrast) return ::testing::AssertionFailure() << "contrast " << contrast << ":1";
    return ::testing::AssertionSuccess();
}

TEST_F(ShopTest, SlotsAreBoundToTheFixedRowsThenTheFurtherRowsInIdOrder) {
    OpenShop();
    ASSERT_TRUE(shop->IsInitialized());
    // Five coin rows meet four slots. Two slots go to the free and ad rows, and the priced rows 7,
    // 3, 5 sort to 3, 5, 7, so row 7 gets no slot.
    ASSERT_EQ(shop->_coinPurchaseSlots.size(), 4u);
    EXPECT_EQ(Coin(0)->PurchaseData()->StringId, "Coin_01");
    EXPECT_EQ(Coin(1)->PurchaseData()->StringId, "Coin_02");
    EXPECT_EQ(Coin(2)->PurchaseData()->Id, 3);
    EXPECT_EQ(Coin(3)->PurchaseData()->Id, 5);
    // The name: a key follows the language, "none" shows the string id.
    EXPECT_EQ(Coin(0)->_itemNameText->GetTranslationKey(), "Shop_Coin_Free_Name");
    // The row's key is the word "none", so the string id stands in for a translated name.
    EXPECT_EQ(Shown(Coin(1)->_itemNameText.get()), "Coin_02");
    // The plain reward value, without separators.
    EXPECT_EQ(Shown(Coin(2)->_rewardCountText.get()), "3000");
    EXPECT_EQ(Coin(0)->_purchaseButton->textButton->GetTranslationKey(), "Shop_Free");
    // An ad offer shows the uses left and the day's limit; nothing has been used yet.
    EXPECT_EQ(Label(Coin(1)->_purchaseButton.get()), "3/3");
    // The ad cost icon row has no icon: its root is hidden; the gem one is shown.
    EXPECT_FALSE(Coin(1)->_costIconRoot->activeSelf());
    EXPECT_TRUE(Coin(2)->_costIconRoot->activeSelf());
    // Free coin left today: slot 0 shown in place of the ad offer. A free gem row of limit 0
    // gives its place to the ad offer from the start.
    EXPECT_TRUE(Coin(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Coin(1)->gameObject()->activeSelf());
    // A limit of 0 counts as used up from the start, so the free gem slot is hidden and the ad
    // slot is visible.
    EXPECT_FALSE(Gem(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Gem(1)->gameObject()->activeSelf());
    EXPECT_TRUE(RedDot(Coin(0)->_purchaseButton.get()));
    // In table order, with the blanks around Hero_03 trimmed and the row with a blank id dropped.
    EXPECT_EQ(shop->HeroGachaPool(), (std::vector<std::string>{"Hero_01", "Hero_02", "Hero_03", "Hero_04"}));
    // A relic enters the pool once, through its level 1 row. Relic_01 has three rows and appears
    // once; Relic_02 has no level 1 and is missing.
    EXPECT_EQ(shop->RelicGachaPool(), (std::vector<std::string>{"Relic_01", "Relic_03"}));
}

TEST_F(ShopTest, FreeCoinsOnceADayThenTheAdOfferTakesItsPlaceUntilMidnight) {
    OpenShop();
    // Later checks count from this balance, so the starting amount does not matter.
    const int32_t coins = H::GetCoin();
    Tap(Coin(0)->_purchaseButton.get());
    EXPECT_EQ(H::GetCoin(), coins + 500);
    // The use is counted in the player data, and the slots swap as soon as the limit of 1 is
    // reached.
    EXPECT_EQ(H::Load()->Progress.DailyCoinFreeCount, 1);
    EXPECT_FALSE(Coin(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Coin(1)->gameObject()->activeSelf());
    // A second free use the same day is refused.
    shop->OnCoinPurchaseClick(Coin(0), Coin(0)->PurchaseData());
    // The slot is hidden now, so the handler was called directly: it checks the limit itself and
    // does not rely on the button being gone.
    EXPECT_EQ(Toast(), Text("Toast_Warning_DailyChance"));
    EXPECT_EQ(H::GetCoin(), coins + 500);
    ClearToast();

    // Three ad uses, then the countdown to midnight with the cover on and the red dot off.
    DRUV_UI::UIButton* ad = Coin(1)->_purchaseButton.get();
    Tap(ad);
    // One of three uses is gone.
    EXPECT_EQ(Label(ad), "2/3");
    Tap(ad);
    Tap(ad);
    // The free 500 plus three ad rewards of 1000.
    EXPECT_EQ(H::GetCoin(), coins + 500 + 3000);
    EXPECT_TRUE(Cover(ad));
    EXPECT_FALSE(RedDot(ad));
    const std::string countdown = Label(ad);
    // Eight characters, as in hours, minutes and seconds with two digits and colons between them.
    EXPECT_EQ(countdown.size(), 8u);
    // A few seconds have been stepped since 20:00, so just under four hours remain and the hours
    // read 03.
    EXPECT_EQ(countdown.substr(0, 3), "03:");
    driver->StepSeconds(1.0);
    EXPECT_NE(Label(ad), countdown);  // the 1-second refresh moves it
    // Once more past the button, which is covered: the handler itself must refuse a fourth use.
    shop->OnCoinPurchaseClick(Coin(1), Coin(1)->PurchaseData());
    EXPECT_EQ(Toast(), Text("Toast_Warning_DailyChance"));
    EXPECT_EQ(H::GetCoin(), coins + 3500);

    // After UTC midnight the next tick resets both counters.
    CrossMidnight();
    // The free offer is back in its place, and the ad offer is hidden again with its full count.
    EXPECT_TRUE(Coin(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Coin(1)->gameObject()->activeSelf());
    EXPECT_EQ(Label(ad), "3/3");
    EXPECT_FALSE(Cover(ad));
    EXPECT_EQ(H::Load()->Progress.DailyCoinGachaAdCount, 0);
    // The refresh that met the reset saved it.
    const auto saved = DRUV_SaveSystem::Runtime::Core::SaveSystem::Load().db;
    // Read back from the save file, not from the data in memory. Without a saved record there is
    // nothing to compare.
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Progress.DailyCoinFreeCount, 0);
    EXPECT_EQ(saved->Progress.DailyCoinGachaAdCount, 0);
    // The time of the reset is saved along with the cleared counters, so file and memory agree on
    // the day.
    EXPECT_EQ(saved->Progress.LastCoinGachaResetTime, H::Load()->Progress.LastCoinGachaResetTime);
    // Refreshes that reset nothing write nothing.
    const auto& path = DRUV_SaveSystem::Runtime::Core::SaveSystem::SavePath();
    // With the file removed, any write would create it again. Three seconds cover several
    // refreshes.
    std::filesystem::remove(path);
    driver->StepSeconds(3.0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ShopTest, GemPricedCoinsNeedEnoughGemsAndADoubleTapPaysOnce) {
    // Adding the difference sets the balance to exactly 99, one gem below the price of 100. It is
    // done before opening, so the first colouring already sees it.
    H::AddGem(99 - H::GetGem());
    OpenShop();
    DRUV_UI::UIButton* buy = Coin(2)->_purchaseButton.get();
    EXPECT_EQ(Label(buy), "100");
    EXPECT_TRUE(ShowsShort(buy));
    const int32_t coins = H::GetCoin();
    Tap(buy);
    EXPECT_EQ(Toast(), Text("Toast_NotItemt_Gem"));
    // A refusal leaves both balances alone.
    EXPECT_EQ(H::GetGem(), 99);
    EXPECT_EQ(H::GetCoin(), coins);
    ClearToast();

    H::AddGem(301 - 99);  // enough for one row of 300, not for a second
    // The gems were added through the helper and not by the shop, so the test asks for the new
    // colours itself.
    shop->UpdateAllSlotsCostColor();
    EXPECT_EQ(LabelColor(buy), kNormal);
    // Two clicks in the same moment reach the button: one purchase.
    engine::PointerEventData press;
    // No frame is stepped between the two clicks, so the second arrives before the purchase could
    // have changed the screen.
    buy->OnPointerClick(press);
    buy->OnPointerClick(press);
    driver->StepSeconds(0.6);
    // 301 less one payment of 100. Paying twice would have left 101.
    EXPECT_EQ(H::GetGem(), 201);
    EXPECT_EQ(H::GetCoin(), coins + 3000);
    popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
    driver->StepSeconds(0.6);
    Tap(Coin(3)->_purchaseButton.get());
    // 201 less the 200 of the next row.
    EXPECT_EQ(H::GetGem(), 1);
    // 3000 from the first row and 6000 from the second.
    EXPECT_EQ(H::GetCoin(), coins + 9000);
    // Every gem-priced label above the balance turns the short colour, pulls included.
    EXPECT_TRUE(ShowsShort(buy));
    // One gem is left against a pull price of 30. The test did not ask for new colours this time:
    // the purchase updates the labels itself.
    EXPECT_TRUE(ShowsShort(shop->_heroGachaSingleButton.get()));
}

// A coin-priced gem row takes its coins and grants its gems, once per tap even when two clicks
// reach the button at once; short of coins it says so and changes nothing.
TEST_F(ShopTest, CoinPricedGemsTakeTheirCoinsOnce) {
    OpenShop();
    ASSERT_GE(shop->_gemPurchaseSlots.size(), 4u);
    // The table lists Gem_04, with Id 18, before Gem_03, with Id 15; the slots follow the Id.
    EXPECT_EQ(Gem(2)->PurchaseData()->StringId, "Gem_03");
    EXPECT_EQ(Gem(3)->PurchaseData()->StringId, "Gem_04");
    // Each row sets a balance against a price of 5000 in slot 2 or 15000 in slot 3. 4999 and 14999
    // are one coin short, and 5000 is just enough and leaves 0. 12000 would cover two payments, so
    // a double charge would show as 2000 left where 7000 is expected.
    const struct {
        size_t slot;
        int32_t coins;
        bool paid;
    } rows[] = {{2, 4999, false}, {2, 5000, true}, {2, 12000, true}, {3, 14999, false}, {3, 20000, true}};
    for (const auto& row : rows) {
        const auto& offer = Gem(row.slot)->PurchaseData();
        // Sets the exact balance of the row, whatever the previous row left.
        H::AddCoin(row.coins - H::GetCoin());
        shop->UpdateAllSlotsCostColor();
        DRUV_UI::UIButton* buy = Gem(row.slot)->_purchaseButton.get();
        // The price stays on the label even when it cannot be paid; the colour alone tells the
        // difference.
        EXPECT_EQ(Label(buy), std::to_string(offer->Cost)) << offer->StringId;
        if (row.paid) EXPECT_EQ(LabelColor(buy), kNormal) << offer->StringId;
        else EXPECT_TRUE(ShowsShort(buy)) << offer->StringId;
        const int32_t gems = H::GetGem();
        engine::PointerEventData press;
        // Two clicks without a frame between them, for refused rows as well, where neither may
        // change a balance.
        buy->OnPointerClick(press);
        buy->OnPointerClick(press);
        driver->StepSeconds(0.6);
        EXPECT_EQ(H::GetCoin(), row.paid ? row.coins - offer->Cost : row.coins) << offer->StringId << " " << row.coins;
        EXPECT_EQ(H::GetGem(), row.paid ? gems + offer->RewardItemValue : gems) << offer->StringId << " " << row.coins;
        // The reward popup opens for a paid row and stays away for a refused one.
        EXPECT_EQ(popups->IsPopupOpen(DRUV_UI::Reward_Popup::PopupName), row.paid) << offer->StringId;
        // A paid purchase shows no message at all.
        EXPECT_EQ(Toast(), row.paid ? "" : Text("Toast_NotItemt_Coin")) << offer->StringId;
        if (row.paid) popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
        // The two seconds also let the reward popup finish closing, so the next row starts with
        // none open.
        ClearToast();
    }
}

TEST_F(ShopTest, GemAdOfferCountsItsOwnLimit) {
    OpenShop();
    const int32_t gems = H::GetGem();
    DRUV_UI::UIButton* ad = Gem(1)->_purchaseButton.get();
    // The gem row's own limit of 2, not the 3 of the coin offer.
    EXPECT_EQ(Label(ad), "2/2");
    Tap(ad);
    Tap(ad);
    // Two ad rewards of 20.
    EXPECT_EQ(H::GetGem(), gems + 40);
    EXPECT_TRUE(Cover(ad));
    // The covered button still takes the click, but a third use grants nothing.
    Tap(ad);
    EXPECT_EQ(H::GetGem(), gems + 40);
    EXPECT_EQ(H::Load()->Progress.DailyGemAdCount, 2);
}

TEST_F(ShopTest, TenPullGrantsTenShardsTalliedInFirstDrawnOrder) {
    // The ten pull costs 270, so 300 gems leave 30.
    H::AddGem(300 - H::GetGem());
    OpenShop();
    // Ten indices into the pool: 3 comes four times, 1 three times, 0 twice and 2 once. That makes
    // 4 shards of Hero_04, 3 of Hero_02, 2 of Hero_01 and 1 of Hero_03.
    draws = {3, 1, 3, 0, 1, 3, 2, 3, 1, 0};
    // Clicked through the driver and not with Tap, which would close the reward popup before it
    // can be read.
    ASSERT_TRUE(driver->Click(shop->_heroGachaTenButton->gameObject()));
    auto* reward = dynamic_cast<DRUV_UI::Reward_Popup*>(popups->FindRegistered(DRUV_UI::Reward_Popup::PopupName));
    ASSERT_NE(reward, nullptr);
    // Hero_03 has no icon: granted but left out of the popup.
    const auto& shown = reward->PendingRewards();
    ASSERT_EQ(shown.size(), 3u);
    // Index 3 was drawn first, so Hero_04 leads, then Hero_02 and Hero_01. The order follows the
    // first draw of each hero, not the Id or the count.
    EXPECT_EQ(shown[0].SpriteName, "Hero_04_Icon");
    EXPECT_EQ(shown[0].Count, 4);
    EXPECT_EQ(shown[1].SpriteName, "Hero_02_Icon");
    EXPECT_EQ(shown[1].Count, 3);
    EXPECT_EQ(shown[2].SpriteName, "Hero_01_Icon");
    EXPECT_EQ(shown[2].Count, 2);
    EXPECT_EQ(H::GetGem(), 30);
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_01"), 2);
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_02"), 3);
    // The shard missing from the popup is still in the player's data, so the four counts add up to
    // ten.
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_03"), 1);
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_04"), 4);
    // All ten scripted indices were used. An eleventh draw would have fallen back to index 0 and
    // shown as a third shard of Hero_01.
    EXPECT_TRUE(draws.empty());
}

TEST_F(ShopTest, PullCountsAndLimits) {
    // One gem below the price of a single pull.
    H::AddGem(29 - H::GetGem());
    OpenShop();
    // 29 gems for a pull of 30: short colour, toast, no draw.
    EXPECT_TRUE(ShowsShort(shop->_heroGachaSingleButton.get()));
    Tap(shop->_heroGachaSingleButton.get());
    EXPECT_EQ(Toast(), Text("Toast_NotItemt_Gem"));
    EXPECT_EQ(H::GetGem(), 29);
    ClearToast();

    // A relic row of 0 draws pulls once.
    H::AddGem(1);
    // Index 1 of the relic pool is Relic_03.
    draws = {1};
    Tap(shop->_relicGachaSingleButton.get());
    EXPECT_EQ(H::GetRelicOwnedShardCount("Relic_03"), 1);
    EXPECT_EQ(H::GetRelicOwnedShardCount("Relic_01"), 0);
    // One pull of 30 was paid from exactly 30 gems.
    EXPECT_EQ(H::GetGem(), 0);
    // The relic ad pull of limit 0 is covered and refused.
    EXPECT_TRUE(Cover(shop->_relicGachaAdButton.get()));
    // Called directly, so the refusal comes from the handler's own check of the limit and not from
    // the cover.
    shop->OnClickRelicGachaAd();
    EXPECT_EQ(Toast(), Text("Toast_Warning_DailyChance"));
    ClearToast();

    // Hero ad pulls: 3 a day, then the countdown and a toast; after midnight 3/3 again.
    DRUV_UI::UIButton* ad = shop->_heroGachaAdButton.get();
    EXPECT_EQ(Label(ad), "3/3");
    // No draws are scripted here, so each pull takes index 0 and gives a shard of Hero_01.
    for (int i = 0; i < 3; ++i) Tap(ad);
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_01"), 3);
    EXPECT_TRUE(Cover(ad));
    // The label has to be refreshed every second only while it shows the countdown; with the uses
    // restored the need ends.
    EXPECT_TRUE(shop->NeedsHeroGachaTimerUpdate());
    EXPECT_EQ(Label(ad).size(), 8u);
    shop->OnClickHeroGachaAd();
    EXPECT_EQ(Toast(), Text("Toast_Warning_DailyChance"));
    // The refused fourth pull granted nothing.
    EXPECT_EQ(H::GetHeroOwnedShardCount("Hero_01"), 3);
    CrossMidnight();
    EXPECT_EQ(Label(ad), "3/3");
    EXPECT_FALSE(Cover(ad));
    EXPECT_FALSE(shop->NeedsHeroGachaTimerUpdate());
}

TEST_F(ShopTest, HoldingTheTooltipButtonShowsTheDescriptionAbove) {
    OpenShop();
    ASSERT_FALSE(shop->_tooltipPanel->activeSelf());
    // The events are sent straight to the trigger component, so pressing, leaving and releasing
    // can be tested one at a time.
    auto* trigger = shop->_heroGachaTooltipButton->gameObject()->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    engine::PointerEventData data;
    trigger->OnPointerDown(data);
    EXPECT_TRUE(shop->_tooltipPanel->activeSelf());
    EXPECT_EQ(shop->_tooltipText->GetTranslationKey(), "Shop_Hero_Desc");
    // Leaving the button hides the panel even though the press has not been released.
    trigger->OnPointerExit(data);
    EXPECT_FALSE(shop->_tooltipPanel->activeSelf());
    trigger->OnPointerDown(data);
    // Releasing on the button hides it too, without a pointer exit.
    trigger->OnPointerUp(data);
    EXPECT_FALSE(shop->_tooltipPanel->activeSelf());
}

// ---- stamina offers ----

class StaminaOffersTest : public ShopTest {
protected:
    // Opens the popup and lets it settle. Closing destroys this popup, so the returned pointer is
    // valid only until then.
    StaminaPurchasePopup* OpenStamina() {
        auto* popup = popups->OpenPopup<StaminaPurchasePopup>(
            StaminaPurchasePopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, StaminaPurchasePopup::PopupKey));
        driver->StepSeconds(0.5);
        return popup;
    }
};

TEST_F(ShopTest, TextsFitInEveryLanguage) {
    // Swaps in the full text file before the shop is opened. The cache is dropped with it, so that
    // the labels are built from the new texts.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    OpenShop();
    ExpectTextsFitInEveryLanguage(*driver, shop->gameObject());
    // The cached texts belong to this test's asset folder and must not reach the next test.
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

TEST_F(StaminaOffersTest, TextsFitInEveryLanguage) {
    // The stamina popup is measured with the full texts as well; file and cache are replaced
    // before it is opened.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    StaminaPurchasePopup* popup = OpenStamina();
    ASSERT_NE(popup, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, popup->gameObject());
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

TEST_F(StaminaOffersTest, GemOfferIsNotCappedAndTheAdOfferCountsDown) {
    StaminaPurchasePopup* popup = OpenStamina();
    ASSERT_NE(popup, nullptr);
    const int32_t stamina = H::GetStamina();
    EXPECT_EQ(Label(popup->_gemPurchaseButton.get()), "20");
    EXPECT_EQ(Label(popup->_adPurchaseButton.get()), "1/1");
    // The reward text is a translation key with the amount filled in, so the number is checked
    // apart from the wording.
    EXPECT_EQ(popup->_adRewardText->GetTranslationKey(), "ItemName_Energy_rate");
    EXPECT_EQ(popup->_adRewardText->GetDynamicValue(), "10");

    // Exactly the price of one gem offer, so the second tap below finds an empty balance.
    H::AddGem(20 - H::GetGem());
    Tap(popup->_gemPurchaseButton.get());
    EXPECT_EQ(H::GetStamina(), stamina + 10);
    EXPECT_EQ(H::GetGem(), 0);
    Tap(popup->_gemPurchaseButton.get());
    // The second tap was turned down for want of gems, and not because of a daily limit.
    EXPECT_EQ(Toast(), Text("Toast_NotItemt_Gem"));
    EXPECT_EQ(H::GetStamina(), stamina + 10);
    ClearToast();

    // Not Tap, since the reward popup has to stay open for the checks that follow.
    ASSERT_TRUE(driver->Click(popup->_adPurchaseButton->gameObject()));
    auto* reward = dynamic_cast<DRUV_UI::Reward_Popup*>(popups->FindRegistered(DRUV_UI::Reward_Popup::PopupName));
    ASSERT_NE(reward, nullptr);
    // Fatal, because the entry is indexed below.
    ASSERT_EQ(reward->PendingRewards().size(), 1u);
    // No "Stamina" row in the resource table: the built-in icon.
    EXPECT_EQ(reward->PendingRewards()[0].AtlasName, "UI_Atlas");
    EXPECT_EQ(reward->PendingRewards()[0].SpriteName, "G_06_Stamina");
    EXPECT_EQ(reward->PendingRewards()[0].Count, 10);
    // The same wait, close and wait that Tap does, written out because the popup was needed in
    // between.
    driver->StepSeconds(0.6);
    popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
    driver->StepSeconds(0.6);
    // 10 from the gem offer and 10 from the ad offer.
    EXPECT_EQ(H::GetStamina(), stamina + 20);
    // The single ad use is spent, so the label counts down to the reset and needs refreshing.
    EXPECT_TRUE(popup->NeedsTimerUpdate());
    const std::string countdown = Label(popup->_adPurchaseButton.get());
    EXPECT_EQ(countdown.size(), 8u);
    // The covered button still answers a click, with the daily-limit message and no stamina.
    Tap(popup->_adPurchaseButton.get());
    EXPECT_EQ(Toast(), Text("Toast_Warning_DailyChance"));
    EXPECT_EQ(H::GetStamina(), stamina + 20);
    CrossMidnight();
    // The popup stayed open over midnight and its own refresh restored the offer.
    EXPECT_EQ(Label(popup->_adPurchaseButton.get()), "1/1");
}

TEST_F(StaminaOffersTest, ClosingDestroysThePopupAndTheNextOpeningBuildsANewOne) {
    StaminaPurchasePopup* first = OpenStamina();
    ASSERT_NE(first, nullptr);
    // A Ref turns false once its object is destroyed. The raw pointer would not show that and must
    // not be used after the close.
    const engine::Ref<StaminaPurchasePopup> ref(first);
    popups->ClosePopup(StaminaPurchasePopup::PopupKey);
    // Time for the close and the destruction that follows it.
    driver->StepSeconds(1.0);
    EXPECT_FALSE(ref);
    // No other instance is left in the world either, so the next opening cannot find an old one.
    EXPECT_EQ(engine::World::FindFirstObjectByType<StaminaPurchasePopup>(), nullptr);
    StaminaPurchasePopup* second = OpenStamina();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Label(second->_adPurchaseButton.get()), "1/1");
}

// Every lobby toast is asked for by its key and shown in the current language, translated once:
// no lookup of an already translated text (which would log a missing key, or show another
// text where a translation equals a key).
TEST_F(StaminaOffersTest, LobbyToastsAreShownFromTheirKeys) {
    // Real texts are needed, since the test depends on keys and translations being different.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DLocalization::InvalidateCache();
    // Brings the balance to 0, so both gem offers are refused and show their toast.
    H::AddGem(-H::GetGem());
    // Filled in by the open functions and used by the show functions of the table below. The
    // lambdas capture them by reference, because all three are still null when the table is built.
    StaminaPurchasePopup* stamina = nullptr;
    DRUV_UI::UI_ReviewPopup* review = nullptr;
    Game::OutGame::Setting_DefaultPopup* settings = nullptr;
    // Opening and showing are separate functions, so that the log can be captured for the toast
    // alone.
    const struct {
        const char* caller;
        const char* key;
        std::function<void()> open, show;
    } rows[] = {
        {"shop", "Toast_NotItemt_Gem", [this] { OpenShop(); },
         [this] { shop->OnCoinPurchaseClick(Coin(2), Coin(2)->PurchaseData()); }},
        {"stamina", "Toast_NotItemt_Gem", [&] { stamina = OpenStamina(); }, [&] { stamina->OnGemPurchaseClick(); }},
        {"review", "Toast_Review_Desc",
         [&] {
             review = popups->OpenPopup<DRUV_UI::UI_ReviewPopup>(
                 DRUV_UI::UI_ReviewPopup::PopupKey,
                 DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::UI_ReviewPopup::PopupKey));
         },
         [&] { review->OnSubmit(); }},  // no star chosen yet
        {"settings", "Toast_Setting_UID_Copy",
         [&] {
             settings = dynamic_cast<Game::OutGame::Setting_DefaultPopup*>(popups->OpenPopup<DRUV_UI::UIPopupBase>(
                 Game::OutGame::Setting_DefaultPopup::PopupKey,
                 DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Game::OutGame::Setting_DefaultPopup::PopupKey)));
         },
         [&] { settings->OnUIDCopy(); }},
    };
    for (const auto& row : rows) {
        const std::string expected = Text(row.key);
        // A text equal to its key would let an untranslated toast pass the comparison below.
        ASSERT_NE(expected, row.key) << row.caller;
        row.open();
        driver->StepSeconds(0.5);
        // Starts after the popup has opened and settled, so lookups made while building it are not
        // counted.
        engine::LogCapture log;
        row.show();
        // One frame is enough for the toast to be on screen, and it is read before it fades.
        driver->StepFrames(1);
        EXPECT_EQ(Toast(), expected) << row.caller;
        // The shown text may be right and still have been looked up twice; the second lookup would
        // leave a line in the log.
        EXPECT_EQ(log.CountContaining("[DLocalization]"), 0) << row.caller;
        popups->CloseAllPopups();
        // The first two rows expect the same text, so a toast left from the shop would satisfy the
        // stamina row by itself.
        ClearToast();
    }
    // The full texts loaded here are dropped again for the tests that follow.
    DLocalization::InvalidateCache();
}

}  // namespace
