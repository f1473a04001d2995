/*
 * Checks the services behind the shop, event, rest and augment nodes, and the run coins, mostly
 * against tables from a test data folder. Shop and event rolls are compared with reference rolls
 * written out here, which must draw random numbers in the same order as the services, because one
 * extra draw shifts all later results. Their seeds come from the run seed and the wave, so a visit
 * can be repeated exactly. Where single draws matter, a scripted generator supplies the numbers
 * and records the calls. Coin changes are announced on a static bridge, which CoinAnnouncements
 * listens to for as long as it lives.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemData.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/run/EventNodeFindItemService.h"
#include "game/run/InGameManager.h"
#include "game/run/RestNodeHealService.h"
#include "game/run/RunShopOfferService.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulSelectOfferService.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "tests/engine/core/TestWorld.h"
#include "tests/game/data/catalogs/RecordingRandom.h"

using namespace Game::InGame::Services;
using Game::Core::InGameRunCoinBridge;
using Game::Core::InGameSessionBootstrap;
using Game::Core::InRunState;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Hero::RuntimeHeroAppliedEffect;
using Game::InGame::SoulBoard::SoulBoardRuntime;
using Strings = std::vector<std::string>;

namespace {

// The fixture's ability souls by rarity (table order) and all of them; Soul_09's rarity is
// unknown, so it is only among all souls; the row without id is in none.
const Strings kSoulsByRarity[5] = {{"Soul_01", "Soul_02", "Soul_03"}, {"Soul_04", "Soul_05"}, {"Soul_06"}, {"Soul_07", "Soul_08"}, {}};
const Strings kAllSouls = {"Soul_01", "Soul_02", "Soul_03", "Soul_04", "Soul_05", "Soul_06", "Soul_07", "Soul_08", "Soul_09"};
// The order inside each list counts, because a draw picks by position. The last rarity has no
// items, so a roll of 9950 or more finds nothing to pick from.
const Strings kItemsByRarity[5] = {{"Item_01", "Item_02"}, {"Item_04", "Item_05"}, {"Item_06", "Item_10"}, {"Item_14"}, {}};
const Strings kAllItems = {"Item_01", "Item_02", "Item_04", "Item_05", "Item_06", "Item_10", "Item_14"};

// Cumulative limits out of 10000: 70%, 20%, 7%, 2.5% and 0.5%. Each limit belongs to the next
// rarity, so 8999 still gives 1 while 9000 gives 2.
int RarityOfRoll(int roll) { return roll < 7000 ? 0 : roll < 9000 ? 1 : roll < 9700 ? 2 : roll < 9950 ? 3 : 4; }

bool Contains(const Strings& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Multiplies as unsigned, so large or negative run seeds wrap around instead of overflowing a
// signed integer. The salt keeps the shop and the event of one wave on different sequences; with
// run seed and wave both 0 the seed is the salt itself.
int32_t NodeSeed(int32_t runSeed, int32_t wave, uint32_t salt) {
    return static_cast<int32_t>((static_cast<uint32_t>(runSeed) * 486187739u) ^ (static_cast<uint32_t>(wave) * 7919u) ^ salt);
}

// The documented shop roll, written out on a plain generator over the fixture lists.
void ReferenceShop(int32_t seed, const Strings& equipped, Strings& souls, Strings& items) {
    engine::Random rng(seed);
    souls.clear();
    items.clear();
    for (int i = 0; i < 5; ++i) {
        // The rarity is drawn first and the row second. An empty rarity uses the list of all
        // souls, which also changes the bound of the second draw.
        const Strings& byRarity = kSoulsByRarity[RarityOfRoll(rng.Next(10000))];
        const Strings& pool = byRarity.empty() ? kAllSouls : byRarity;
        const std::string& row = pool[static_cast<size_t>(rng.Next(static_cast<int>(pool.size())))];
        if (!Contains(souls, row)) {
            souls.push_back(row);
            continue;
        }
        // A duplicate costs a third draw, this time over the souls not yet offered and without
        // regard to rarity. Drawing the rarity again instead would use up a different number of
        // draws.
        Strings remaining;
        for (const auto& id : kAllSouls)
            if (!Contains(souls, id)) remaining.push_back(id);
        if (remaining.empty()) break;
        souls.push_back(remaining[static_cast<size_t>(rng.Next(static_cast<int>(remaining.size())))]);
    }
    Strings candidates;
    for (const auto& id : kAllItems)
        if (!Contains(equipped, id)) candidates.push_back(id);
    // Items ignore rarity and are drawn without replacement. Each draw adds one, so with these
    // lists the loop ends after five items or when the candidates run out, well before the draw
    // limit.
    for (int draws = 0; items.size() < 5 && !candidates.empty() && draws < 160; ++draws) {
        const int index = rng.Next(static_cast<int>(candidates.size()));
        items.push_back(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }
}

// The documented event roll on a plain generator.
std::string ReferenceEventItem(int32_t seed, const Strings& equipped) {
    engine::Random rng(seed);
    Strings eligible;
    for (const auto& id : kAllItems)
        if (!Contains(equipped, id)) eligible.push_back(id);
    if (eligible.empty()) return {};
    // A rarity whose items are all equipped costs one draw and is rolled again, up to 32 times;
    // after that one draw over everything eligible decides.
    for (int attempt = 0; attempt < 32; ++attempt) {
        Strings pool;
        for (const auto& id : kItemsByRarity[RarityOfRoll(rng.Next(10000))])
            if (!Contains(equipped, id)) pool.push_back(id);
        if (!pool.empty()) return pool[static_cast<size_t>(rng.Next(static_cast<int>(pool.size())))];
    }
    return eligible[static_cast<size_t>(rng.Next(static_cast<int>(eligible.size())))];
}

// Skips empty offer slots, so a short roll gives a shorter list instead of blank ids.
Strings Ids(const RunShopOfferService::Offers& offers) {
    Strings ids;
    for (const auto& offer : offers) {
        if (offer) ids.push_back(offer->StringId);
    }
    return ids;
}

// Records every announced run coin total.
class CoinAnnouncements {
public:
    // The callback writes into totals, which is declared before handle_ and so exists by the time
    // the handler is registered.
    CoinAnnouncements() : handle_(InGameRunCoinBridge::OnRunCoinChanged.Add([this](int total) { totals.push_back(total); })) {}
    // The handler holds a pointer to this object, so it has to leave the static event before the
    // object goes away.
    ~CoinAnnouncements() { InGameRunCoinBridge::OnRunCoinChanged.Remove(handle_); }
    std::vector<int> totals;

private:
    engine::Event<int>::Token handle_;
};

class NodeOfferTest : public WorldTest {
protected:
    // The resource root must point at the test data before the data manager exists, so that
    // whatever it loads comes from there.
    void SetUp() override {
        WorldTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(VARNHOLT_TEST_FIXTURES) / "run");
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    }
    // The world is torn down first, while the test root still applies; the old root is restored
    // last so that later tests find it unchanged.
    void TearDown() override {
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Creates a board with three heroes and the given run seed. The world owns the board, so the
    // returned pointer is good only until the world is reset or torn down.
    SoulBoardRuntime* MakeBoard(int runSeed) {
        auto record = std::make_shared<InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->RunSeed = runSeed;
        auto* board = engine::GameObject::Create("SoulBoard")->AddComponent<SoulBoardRuntime>();
        // Runs one frame between adding the component and initialising it.
        engine::World::Step(1.0 / 60.0);
        board->InitializeFromBootstrapOrDefault(record);
        return board;
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(NodeOfferTest, ShopOffersAreReproducedFromTheRunSeedAndWave) {
    const struct {
        int32_t runSeed;
        int wave;
        Strings equipped;
    } cases[] = {{1, 3, {}}, {987654321, 5, {" Item_04 ", ""}}, {-42, 9, {"Item_01", "Item_02", "Item_14"}}, {7, 3, {}}};
    RunShopOfferService service;
    for (const auto& c : cases) {
        InRunState state;
        state.RunSeed = c.runSeed;
        state.CurrentWaveIndex = c.wave;
        state.EquippedItemStringIds = c.equipped;
        RunShopOfferService::Offers souls;
        RunShopOfferService::Offers items;
        service.RollOffers(&state, souls, items);
        Strings expectedSouls;
        Strings expectedItems;
        Strings trimmed;
        for (const auto& id : c.equipped) {
            // Builds the list the reference needs: " Item_04 " becomes "Item_04" and a blank entry
            // is dropped. The service gets the untrimmed ids and has to reach the same result.
            if (id.find_first_not_of(' ') != std::string::npos) trimmed.push_back(id.substr(id.find_first_not_of(' '), id.find_last_not_of(' ') - id.find_first_not_of(' ') + 1));
        }
        ReferenceShop(NodeSeed(c.runSeed, c.wave, 1381322323u), trimmed, expectedSouls, expectedItems);
        EXPECT_EQ(Ids(souls), expectedSouls) << c.runSeed;
        EXPECT_EQ(Ids(items), expectedItems) << c.runSeed;
        for (const auto& id : Ids(items)) EXPECT_FALSE(Contains(trimmed, id)) << id;

        // A second visit of the same run and wave shows the same offers.
        RunShopOfferService::Offers again;
        RunShopOfferService::Offers againItems;
        // Uses a fresh service, so the repetition can only come from the state's seed and wave,
        // not from anything remembered by the first instance.
        RunShopOfferService().RollOffers(&state, again, againItems);
        EXPECT_EQ(Ids(again), Ids(souls));
        EXPECT_EQ(Ids(againItems), Ids(items));
    }
    // Another wave of the same run is rolled from another seed.
    EXPECT_NE(RunShopOfferService::ResolveSeed(nullptr), 0);
    // Both states differ in the wave alone, so unequal seeds show that the wave takes part.
    InRunState a;
    a.RunSeed = 1;
    a.CurrentWaveIndex = 3;
    InRunState b = a;
    b.CurrentWaveIndex = 4;
    EXPECT_NE(RunShopOfferService::ResolveSeed(&a), RunShopOfferService::ResolveSeed(&b));
    EXPECT_EQ(RunShopOfferService::ResolveSeed(nullptr), 1381322323);
}

TEST_F(NodeOfferTest, ShopOfferEntriesCarryTheirRows) {
    RunShopOfferService service;
    // Nineteen zeros: 2 draws for the first soul, 3 for each of the other four, which all hit
    // Soul_01 again, and 5 for the items, so 2 + 12 + 5.
    RecordingRandom rng(std::deque<int32_t>(19, 0), {});
    RunShopOfferService::Offers souls;
    RunShopOfferService::Offers items;
    service.RollOffersWith(nullptr, rng, souls, items);
    // Always the first common soul, then the first of the rest; items in table order.
    EXPECT_EQ(Ids(souls), (Strings{"Soul_01", "Soul_02", "Soul_03", "Soul_04", "Soul_05"}));
    // The bounds tell the story: Next(3) is the common list, Next(8) down to Next(5) are the souls
    // not yet offered, and the final Next(7) down to Next(3) are the shrinking item candidates.
    // With no state given, nothing counts as equipped.
    EXPECT_EQ(rng.calls, (Strings{"Next(10000)", "Next(3)", "Next(10000)", "Next(3)", "Next(8)", "Next(10000)", "Next(3)",
                                  "Next(7)", "Next(10000)", "Next(3)", "Next(6)", "Next(10000)", "Next(3)", "Next(5)",
                                  "Next(7)", "Next(6)", "Next(5)", "Next(4)", "Next(3)"}));
    EXPECT_TRUE(rng.ScriptUsedUp());
    EXPECT_EQ(Ids(items), (Strings{"Item_01", "Item_02", "Item_04", "Item_05", "Item_06"}));
    ASSERT_TRUE(souls[0] && items[0]);
    EXPECT_EQ(souls[0]->Kind, SoulSelectOfferKind::AbilitySoul);
    EXPECT_EQ(souls[0]->Cost, 30);
    EXPECT_EQ(souls[0]->NameKey, "Soul_01_Name");
    EXPECT_EQ(souls[0]->DescKey, "Soul_01_Desc");
    EXPECT_EQ(souls[0]->SpriteAtlas, "Soul_Atlas");
    EXPECT_EQ(souls[0]->IconPath, "Soul_01");
    EXPECT_EQ(souls[0]->Rarity, "Common");
    EXPECT_FALSE(souls[0]->TypeLabelKey.empty());
    EXPECT_EQ(souls[4]->Cost, 0);  // a negative cost reads as 0
    EXPECT_EQ(items[0]->Kind, SoulSelectOfferKind::Item);
    EXPECT_EQ(items[0]->Cost, 40);
    EXPECT_EQ(items[0]->TypeLabelKey, "ItemType_Equipment");
    EXPECT_EQ(items[0]->NameKey, "Item_01_Name");
}

TEST_F(NodeOfferTest, PurchasesSpendRunCoinsOrExplainWhyNot) {
    SoulBoardRuntime* board = MakeBoard(3);
    InRunState state;
    RunShopOfferService service;
    std::string toast = "stale";

    RunShopOfferEntry soul;
    soul.Kind = SoulSelectOfferKind::AbilitySoul;
    soul.StringId = "Soul_04";
    soul.Cost = 50;
    // One coin short. The refusal must replace the stale toast and leave the balance alone.
    state.RunCoin = 49;
    EXPECT_FALSE(service.TryPurchase(&soul, &state, board, toast));
    EXPECT_EQ(toast, "Ingame_Shop_Btn_NoSoul");
    EXPECT_EQ(state.RunCoin, 49);

    // Exactly the price: the last coin may be spent.
    state.RunCoin = 50;
    const size_t ownedBefore = board->OwnedAbilitySoulStringIds()->size();
    {
        CoinAnnouncements announced;
        EXPECT_TRUE(service.TryPurchase(&soul, &state, board, toast));
        EXPECT_EQ(announced.totals, std::vector<int>{0});
    }
    EXPECT_TRUE(toast.empty());
    EXPECT_EQ(state.RunCoin, 0);
    EXPECT_TRUE(soul.IsPurchased);
    EXPECT_EQ(board->OwnedAbilitySoulStringIds()->size(), ownedBefore + 1);
    EXPECT_FALSE(service.TryPurchase(&soul, &state, board, toast));  // bought already
    // The run has 0 coins at this point, yet the toast is the general one and not the one for
    // missing coins, so the check for an already bought offer comes before the one for the price.
    EXPECT_EQ(toast, "Toast_Warning_Default");

    RunShopOfferEntry freeItem;
    freeItem.Kind = SoulSelectOfferKind::Item;
    freeItem.StringId = "Item_05";
    {
        CoinAnnouncements announced;
        EXPECT_TRUE(service.TryPurchase(&freeItem, &state, board, toast));
        EXPECT_TRUE(announced.totals.empty());  // cost 0: nothing spent
    }
    EXPECT_EQ(board->EquippedItemStringIds(), Strings{"Item_05"});

    // Not granted (an id the item rules do not know): the coins come back.
    RunShopOfferEntry unknown;
    unknown.Kind = SoulSelectOfferKind::Item;
    unknown.StringId = "Item_99";
    unknown.Cost = 20;
    state.RunCoin = 30;
    {
        CoinAnnouncements announced;
        EXPECT_FALSE(service.TryPurchase(&unknown, &state, board, toast));
        // The price is taken first, 30 - 20 = 10, and returned when the item is not granted. Both
        // steps are announced, so a listener briefly sees the lower total.
        EXPECT_EQ(announced.totals, (std::vector<int>{10, 30}));
    }
    EXPECT_EQ(toast, "Toast_Warning_Default");
    EXPECT_EQ(state.RunCoin, 30);

    // Together with Item_05 these fill the three item slots; their cost is left at its default, so
    // the 30 coins stay.
    for (const char* id : {"Item_01", "Item_02"}) {
        RunShopOfferEntry item;
        item.Kind = SoulSelectOfferKind::Item;
        item.StringId = id;
        ASSERT_TRUE(service.TryPurchase(&item, &state, board, toast)) << id;
    }
    RunShopOfferEntry fourth;
    fourth.Kind = SoulSelectOfferKind::Item;
    fourth.StringId = "Item_04";
    // Affordable with 30 coins, so the refusal is due to the full slots and no coins move.
    fourth.Cost = 5;
    EXPECT_FALSE(service.TryPurchase(&fourth, &state, board, toast));
    EXPECT_EQ(toast, "Ingame_Shop_Warn_SlotFull");
    EXPECT_EQ(state.RunCoin, 30);

    EXPECT_FALSE(service.TryPurchase(nullptr, &state, board, toast));
    EXPECT_EQ(toast, "Toast_Warning_Default");
    EXPECT_FALSE(service.TryPurchase(&fourth, &state, nullptr, toast));
    EXPECT_FALSE(service.TryPurchase(&fourth, nullptr, board, toast));
}

TEST_F(NodeOfferTest, OwnedSoulsSellBackForTheirSellCost) {
    SoulBoardRuntime* board = MakeBoard(5);
    ASSERT_TRUE(board->TryAddOwnedAbilitySoul("Soul_04"));
    ASSERT_TRUE(board->TryAddOwnedAbilitySoul("Soul_04"));
    ASSERT_TRUE(board->TryAddOwnedAbilitySoul("Soul_03"));
    RunShopOfferService service;
    // Starts with one leftover entry, which filling has to replace rather than append to.
    std::vector<std::shared_ptr<RunShopOfferEntry>> sales{std::make_shared<RunShopOfferEntry>()};
    service.FillOwnedSoulOffers(board, sales);
    // A reference to the board's own list, so the counts taken below follow each sale.
    const Strings& owned = *board->OwnedAbilitySoulStringIds();
    // The offers keep the order in which the souls are owned and repeat duplicates. Owned ids that
    // are not in the soul table get no offer.
    Strings expected;
    for (const auto& id : owned)
        if (Contains(kAllSouls, id)) expected.push_back(id);
    Strings saleIds;
    for (const auto& sale : sales) saleIds.push_back(sale->StringId);
    EXPECT_EQ(saleIds, expected);

    InRunState state;
    const auto findSale = [&](const char* id) {
        for (const auto& sale : sales)
            if (sale->StringId == id) return sale;
        return std::shared_ptr<RunShopOfferEntry>();
    };
    const auto soul04 = findSale("Soul_04");
    ASSERT_TRUE(soul04);
    EXPECT_EQ(soul04->Cost, 25);
    const auto countOwned = [&](const char* id) { return std::count(owned.begin(), owned.end(), std::string(id)); };
    // Compared as a difference, because the board may own copies beyond the two added here.
    const auto before = countOwned("Soul_04");
    {
        CoinAnnouncements announced;
        EXPECT_TRUE(service.TrySellOwnedAbilitySoul(soul04.get(), &state, board));
        EXPECT_EQ(announced.totals, std::vector<int>{25});
    }
    EXPECT_EQ(countOwned("Soul_04"), before - 1);
    const auto soul03 = findSale("Soul_03");
    ASSERT_TRUE(soul03);
    EXPECT_EQ(soul03->Cost, 0);  // a negative sell cost reads as 0
    // A soul worth 0 can still be sold: the call succeeds and the copy is gone, but the balance
    // stays at 25. The same entry can be used again for as long as copies are left.
    EXPECT_TRUE(service.TrySellOwnedAbilitySoul(soul03.get(), &state, board));
    EXPECT_EQ(state.RunCoin, 25);
    while (countOwned("Soul_03") > 0) ASSERT_TRUE(service.TrySellOwnedAbilitySoul(soul03.get(), &state, board));
    EXPECT_FALSE(service.TrySellOwnedAbilitySoul(soul03.get(), &state, board));  // none left

    RunShopOfferEntry item;
    item.Kind = SoulSelectOfferKind::Item;
    // A copy of Soul_04 is still owned, so this refusal comes from the entry's kind and not from
    // the missing soul.
    item.StringId = "Soul_04";
    EXPECT_FALSE(service.TrySellOwnedAbilitySoul(&item, &state, board));
    RunShopOfferEntry notOwned;
    notOwned.StringId = "Soul_07";
    EXPECT_FALSE(service.TrySellOwnedAbilitySoul(&notOwned, &state, board));
    EXPECT_EQ(state.RunCoin, 25);
    service.FillOwnedSoulOffers(nullptr, sales);
    EXPECT_TRUE(sales.empty());
}

TEST_F(NodeOfferTest, EventItemIsReproducedFromTheRunSeedAndSkipsEquippedItems) {
    SoulBoardRuntime* board = MakeBoard(11);
    // Equipped on the board but not listed in the state, so the roll has to respect both sources.
    // It is the only item of its rarity, so rolls of 9700 or more always have to be repeated.
    ASSERT_TRUE(board->TryEquipItem("Item_14"));
    const struct {
        int32_t runSeed;
        int wave;
        Strings stateEquipped;
    } cases[] = {{1, 4, {}}, {31337, 6, {"Item_06"}}, {-5, 2, {" Item_01", "Item_02 "}}, {2024, 8, {}}};
    EventNodeFindItemService service;
    for (const auto& c : cases) {
        InRunState state;
        state.RunSeed = c.runSeed;
        state.CurrentWaveIndex = c.wave;
        state.EquippedItemStringIds = c.stateEquipped;
        // Joins the board's item with the trimmed ids from the state. None of the ids in the cases
        // is blank, so a first non-space character always exists.
        Strings equipped{"Item_14"};
        for (const auto& id : c.stateEquipped) {
            const auto first = id.find_first_not_of(' ');
            equipped.push_back(id.substr(first, id.find_last_not_of(' ') - first + 1));
        }
        EventNodeFindItemService::ItemRow item;
        ASSERT_TRUE(service.TryRoll(&state, board, item)) << c.runSeed;
        EXPECT_EQ(item->StringId, ReferenceEventItem(NodeSeed(c.runSeed, c.wave, 1163284052u), equipped)) << c.runSeed;
        EXPECT_FALSE(Contains(equipped, item->StringId));
        EventNodeFindItemService::ItemRow again;
        // A new service with the same state and board must find the same item again.
        ASSERT_TRUE(EventNodeFindItemService().TryRoll(&state, board, again));
        EXPECT_EQ(again->StringId, item->StringId);
    }
    EXPECT_EQ(EventNodeFindItemService::ResolveSeed(nullptr), 1163284052);

    InRunState all;
    // With every item equipped there is nothing to offer: the roll fails and leaves the result
    // null.
    all.EquippedItemStringIds = kAllItems;
    EventNodeFindItemService::ItemRow none;
    EXPECT_FALSE(service.TryRoll(&all, nullptr, none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(NodeOfferTest, EventItemEquipsWhileASlotIsFreeOrSellsForHalfItsCost) {
    const struct {
        // Half the cost, with exact halves rounded to the even number: 5 gives 2.5 and so 2, 7
        // gives 3.5 and so 4, 1 gives 0.5 and so 0. Negative costs give 0.
        int cost, price;
    } prices[] = {{5, 2}, {7, 4}, {40, 20}, {0, 0}, {-3, 0}, {1, 0}, {3, 2}};
    for (const auto& p : prices) {
        DRUV_table::Data::ItemData item;
        item.StringId = "Item_02";
        item.Cost = p.cost;
        EXPECT_EQ(EventNodeFindItemService::ResolveSellPrice(&item), p.price) << p.cost;
    }
    EXPECT_EQ(EventNodeFindItemService::ResolveSellPrice(nullptr), 0);

    EventNodeFindItemService service;
    InRunState state;
    DRUV_table::Data::ItemData cheap;
    cheap.StringId = "Item_02";
    cheap.Cost = 5;
    {
        CoinAnnouncements announced;
        EXPECT_TRUE(service.TrySell(&cheap, &state));
        EXPECT_EQ(announced.totals, std::vector<int>{2});
    }
    cheap.Cost = 1;
    EXPECT_FALSE(service.TrySell(&cheap, &state));  // worth 0 coins
    EXPECT_FALSE(service.TrySell(&cheap, nullptr));
    EXPECT_EQ(state.RunCoin, 2);

    SoulBoardRuntime* board = MakeBoard(2);
    // Coins replace the item when it cannot be equipped: with no board at all, or once the three
    // slots are taken.
    EXPECT_TRUE(EventNodeFindItemService::ShouldGrantCoinFallback(nullptr));
    EXPECT_FALSE(EventNodeFindItemService::ShouldGrantCoinFallback(board));
    DRUV_table::Data::ItemData item;
    for (const char* id : {"Item_01", "Item_02", "Item_04"}) {
        item.StringId = id;
        EXPECT_TRUE(service.TryEquip(&item, board)) << id;
    }
    EXPECT_TRUE(EventNodeFindItemService::ShouldGrantCoinFallback(board));
    item.StringId = "Item_05";
    EXPECT_FALSE(service.TryEquip(&item, board));  // every slot taken
    item.StringId = "  ";
    // A fresh board has free slots, so the blank id alone is the reason for the refusal.
    EXPECT_FALSE(service.TryEquip(&item, MakeBoard(4)));
    EXPECT_FALSE(service.TryEquip(nullptr, board));
}

TEST_F(NodeOfferTest, AugmentOffersUseThePendingTierBonusOnce) {
    auto* manager = engine::GameObject::Create("InGame")->AddComponent<Game::InGame::InGameManager>();
    manager->RunState()->PendingAugmentTierBonus = 2;
    // Read in pairs of rarity roll and position. The first six numbers feed the roll with the
    // bonus, the last six the roll without it.
    auto recording = std::make_unique<RecordingRandom>(std::deque<int32_t>{5000, 0, 9990, 0, 0, 0, 5000, 1, 8999, 0, 9699, 0}, std::deque<double>{});
    // The service owns the generator; this pointer is kept for looking at the calls and is valid
    // while the service lives.
    RecordingRandom* rng = recording.get();
    SoulSelectOfferService service(std::move(recording));
    std::array<SoulSelectOfferEntry, 3> offers;
    service.RollThreeSlots(offers);
    // Common + 2 = Epic; Mythic stays Mythic and, having no souls, falls back to all souls.
    EXPECT_EQ(offers[0].StringId, "Soul_06");
    EXPECT_EQ(offers[1].StringId, "Soul_01");
    EXPECT_EQ(offers[2].StringId, "Soul_06");
    EXPECT_EQ(offers[0].Rarity, "Epic");
    EXPECT_EQ(offers[0].Kind, SoulSelectOfferKind::AbilitySoul);
    EXPECT_EQ(rng->calls, (Strings{"Next(10000)", "Next(1)", "Next(10000)", "Next(9)", "Next(10000)", "Next(1)"}));
    // The bonus applied to all three slots and was used up once, after the whole roll rather than
    // after the first slot.
    EXPECT_EQ(manager->RunState()->PendingAugmentTierBonus, 0);

    rng->calls.clear();
    service.RollThreeSlots(offers);  // no bonus left: common, rare, epic
    // Without the bonus, 5000 with position 1 is the second common soul, while 8999 and 9699 are
    // the last rolls that still count as rare and epic.
    EXPECT_EQ(offers[0].StringId, "Soul_02");
    EXPECT_EQ(offers[1].StringId, "Soul_04");
    EXPECT_EQ(offers[2].StringId, "Soul_06");
    EXPECT_EQ(rng->calls, (Strings{"Next(10000)", "Next(3)", "Next(10000)", "Next(2)", "Next(10000)", "Next(1)"}));
    EXPECT_TRUE(rng->ScriptUsedUp());
}

TEST_F(NodeOfferTest, AugmentGeneratorIsSeededFromTheEngineClock) {
    engine::ScopedVirtualClock clock(1767225600123);
    // The clock's milliseconds are cut to their low 32 bits: 1767225600123 leaves 1994041467.
    EXPECT_EQ(SoulSelectOfferService::ClockSeed(), static_cast<int32_t>(static_cast<uint32_t>(1767225600123LL)));
    SoulSelectOfferService fromClock;
    SoulSelectOfferService seeded(SoulSelectOfferService::ClockSeed());
    // A null generator must not be used as it is; the service falls back to one seeded from the
    // clock, like the default constructor.
    SoulSelectOfferService nullSource(std::unique_ptr<engine::Random>{});
    std::array<SoulSelectOfferEntry, 3> a;
    std::array<SoulSelectOfferEntry, 3> b;
    std::array<SoulSelectOfferEntry, 3> c;
    // Four rounds compare twelve souls per service, so the sequences have to agree well past the
    // first draw.
    for (int roll = 0; roll < 4; ++roll) {
        fromClock.RollThreeSlots(a);
        seeded.RollThreeSlots(b);
        nullSource.RollThreeSlots(c);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FALSE(a[i].IsEmpty());
            EXPECT_EQ(a[i].StringId, b[i].StringId);
            EXPECT_EQ(a[i].StringId, c[i].StringId);
        }
    }
}

TEST_F(NodeOfferTest, AugmentOffersWithoutTablesAreEmpty) {
    engine::World::Reset();  // no table owner, no scene root
    SoulSelectOfferService service(std::make_unique<RecordingRandom>(std::deque<int32_t>{1, 2, 3}, std::deque<double>{}));
    std::array<SoulSelectOfferEntry, 3> offers;
    // A leftover entry, to show that a roll without tables clears the slots instead of leaving
    // them as they were.
    offers[1].StringId = "stale";
    service.RollThreeSlots(offers);
    for (const auto& offer : offers) EXPECT_TRUE(offer.IsEmpty());
}

TEST_F(NodeOfferTest, RunCoinsChangeOnlyByValidAmountsAndAnnounceEachChange) {
    InRunState state;
    CoinAnnouncements announced;
    // The return value is the amount actually moved, so 0 stands for a refused change.
    EXPECT_EQ(InGameRunCoinService::TryAddToRun(&state, 30), 30);
    EXPECT_EQ(InGameRunCoinService::TryAddToRun(&state, 0), 0);
    EXPECT_EQ(InGameRunCoinService::TryAddToRun(&state, -5), 0);
    EXPECT_EQ(InGameRunCoinService::TryAddToRun(nullptr, 5), 0);
    // There is no partial payment: asking for 31 with 30 in hand spends nothing.
    EXPECT_EQ(InGameRunCoinService::TrySpendFromRun(&state, 31), 0);
    EXPECT_EQ(InGameRunCoinService::TrySpendFromRun(&state, 30), 30);  // all of it
    EXPECT_EQ(InGameRunCoinService::TrySpendFromRun(&state, 0), 0);
    EXPECT_EQ(InGameRunCoinService::TrySpendFromRun(nullptr, 1), 0);
    EXPECT_EQ(state.RunCoin, 0);
    // Nine of the calls above are refusals or misses apart from two real changes, and those two
    // alone are announced.
    EXPECT_EQ(announced.totals, (std::vector<int>{30, 0}));
}

TEST_F(NodeOfferTest, KillCoinsWithThePartysBonus) {
    const auto heroWith = [](std::vector<RuntimeHeroAppliedEffect> effects, const char* id = "Hero_01") {
        auto hero = std::make_unique<RuntimeHero>();
        hero->ConfigureIdentity(id, 0, 1);
        Game::InGame::Hero::HeroCombatStats stats;
        stats.MaxHp = 100.0f;
        hero->ApplyCombatData(stats, stats, &effects);
        return hero;
    };
    const auto special = [](const char* source, float multiplier) {
        RuntimeHeroAppliedEffect effect;
        effect.SourceStringId = source;
        effect.Channel = Game::Core::EffectChannel::SpecialEffect;
        effect.TransferMultiplier = multiplier;
        return effect;
    };
    // Hero_11's class gives 10 points of bonus coins per copy (times the transfer multiplier).
    const auto quarter = heroWith({special("Hero_11", 2.5f)});
    // 10 points times 90 gives 900, above the limit of 500. The bonus is in percent, so 500 points
    // on a base of 10 add 50 coins.
    const auto huge = heroWith({special("Hero_11", 90.0f)});
    const auto statOnly = heroWith({[] {
        RuntimeHeroAppliedEffect e;
        e.SourceStringId = "Hero_11";
        e.Channel = Game::Core::EffectChannel::StatBuff;
        return e;
    }()});
    // Soul_08 (the greed soul) gives its Base_Value of 20 points.
    const auto greedy = heroWith({special("Soul_08", 1.0f), special("Soul_08", 0.5f)}, "Hero_02");
    // Three edge cases in one hero: a padded id is trimmed and still counts, while a blank id and
    // an unknown one add nothing even with a multiplier of 5.
    const auto zeroMultiplier = heroWith({special(" Hero_11 ", 0.0f), special("", 5.0f), special("Unknown_01", 5.0f)});
    const struct {
        const char* monster;
        std::vector<const RuntimeHero*> party;
        int coins;
    } cases[] = {
        {"Mon_01", {}, 10},
        {" Mon_01 ", {quarter.get()}, 12},                     // 12.5 rounds to even
        {"Mon_01", {huge.get()}, 60},                          // 900 points count as 500
        {"Mon_01", {statOnly.get(), nullptr}, 10},             // stat buffs do not count
        {"Mon_01", {zeroMultiplier.get()}, 11},                // multiplier 0 reads as 1: 10 points
        {"Mon_01", {quarter.get(), zeroMultiplier.get()}, 14}, // 35 points: 13.5 rounds to 14
        {"Mon_01", {greedy.get()}, 13},                        // 30 points
        {"Mon_01", {greedy.get(), quarter.get(), huge.get()}, 60},
        {"Boss_01", {quarter.get()}, 9},                       // 8.75
        {"Mon_02", {quarter.get()}, 0},                        // negative KillCoin
        {"Mon_03", {quarter.get()}, 0},
        {"Mon_99", {}, 0},
        {"", {}, 0},
    };
    // The limit applies to the party's sum: 30 + 25 + 900 points count as 500 and give 60 coins.
    // Limiting each hero alone would leave 555 points and a higher reward.
    for (const auto& c : cases) {
        EXPECT_EQ(InGameRunCoinService::ComputeMonsterKillCoinReward(c.monster, c.party), c.coins) << c.monster;
    }
}

TEST_F(NodeOfferTest, StageClearCoinsWithTheCoinRelic) {
    const auto record = [](int level) {
        auto bootstrap = std::make_shared<InGameSessionBootstrap>();
        bootstrap->RelicSnapshots.push_back(std::make_shared<Game::Core::InGameRelicSnapshot>("Relic_07", level));
        return bootstrap;
    };
    const auto level3 = record(3);  // 50 points
    const auto level1 = record(1);  // 20 points
    const auto none = std::make_shared<InGameSessionBootstrap>();
    const struct {
        // The bonus is rounded on its own, halves to even, and then added: 5 at 50 points gives
        // 2.5, so 2 and 7 in all; 7 gives 3.5, so 4 and 11 in all. Rounding the full 7.5 would
        // give 8. A base of 0 or less pays nothing.
        int base;
        const InGameSessionBootstrap* bootstrap;
        int coins;
    } cases[] = {{5, level3.get(), 7},  {7, level3.get(), 11}, {100, level1.get(), 120}, {13, level1.get(), 16},
                 {100, none.get(), 100}, {0, level3.get(), 0}, {-4, level3.get(), 0},   {50, nullptr, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(InGameRunCoinService::GetStageClearCoinRewardWithRelicBonus(c.base, c.bootstrap), c.coins) << c.base;
    }
    EXPECT_FLOAT_EQ(InGameRunCoinService::GetStageClearRelicCoinBonusPercentPoints(level3.get()), 50.0f);

    // Without a record given, the scene root's hand-over record (through its board) counts.
    SoulBoardRuntime* board = MakeBoard(9);
    // Created only now, because the null record in the cases above has to find no scene root and
    // so no bonus.
    auto* manager = engine::GameObject::Create("InGame")->AddComponent<Game::InGame::InGameManager>();
    manager->SetSoulBoardRuntime(board);
    ASSERT_TRUE(board->SessionBootstrap());
    // Added to the record that the board hands out, so the lookup from manager to board to record
    // finds the level 3 relic: 5 + 2 = 7.
    board->SessionBootstrap()->RelicSnapshots.push_back(std::make_shared<Game::Core::InGameRelicSnapshot>("Relic_07", 3));
    EXPECT_EQ(InGameRunCoinService::GetStageClearCoinRewardWithRelicBonus(5, nullptr), 7);
}

// A board host that only hands out party heroes.
class PartyHost final : public Game::Core::ISoulBoardRunHost {
public:
    Game::InGame::SoulBoard::SoulBoardGrid* Grid() const override { return nullptr; }
    Game::Core::RunRuleAggregator* Rules() const override { return nullptr; }
    std::shared_ptr<InGameSessionBootstrap> SessionBootstrap() const override { return nullptr; }
    std::vector<std::string> EquippedItemStringIds() const override { return {}; }
    // Indexes outside 0 to 2 give null, as does an empty place. The host keeps ownership of the
    // heroes it returns.
    RuntimeHero* GetPartyRuntimeHero(int index) const override {
        return index >= 0 && index < 3 ? heroes[static_cast<size_t>(index)].get() : nullptr;
    }
    bool TryUnequipItem(std::string_view) override { return false; }

    std::array<std::unique_ptr<RuntimeHero>, 3> heroes;
};

TEST(RestNodeHealServiceTest, HealsLivingHeroesUpToTheirMaximum) {
    PartyHost host;
    // One hero near the maximum, one dead and one well below it, each out of 100.
    const float currentHp[] = {95.0f, 0.0f, 40.0f};
    for (int i = 0; i < 3; ++i) {
        auto hero = std::make_unique<RuntimeHero>();
        hero->ConfigureIdentity(i == 2 ? "Hero_03" : (i == 0 ? "Hero_01" : "Hero_02"), i, 1);
        Game::InGame::Hero::HeroCombatStats stats;
        stats.MaxHp = 100.0f;
        hero->ApplyCombatData(stats, stats, nullptr);
        hero->SetCurrentHp(currentHp[i]);
        host.heroes[static_cast<size_t>(i)] = std::move(hero);
    }
    std::array<RestNodeHealService::HealTarget, 3> targets;
    // Collecting works out the target values and applying writes them to the heroes. The paid heal
    // gives 30 of 100: 40 becomes 70, while 95 would reach 125 and stops at 100.
    RestNodeHealService::CollectHealTargets(&host, RestNodeHealService::PaidHealMaxHpRatio, targets);
    EXPECT_TRUE(targets[0].HasHeal);
    EXPECT_FLOAT_EQ(targets[0].TargetHp, 100.0f);
    EXPECT_FALSE(targets[1].HasHeal);  // dead heroes are not healed
    EXPECT_FLOAT_EQ(targets[1].TargetHp, 0.0f);
    EXPECT_FLOAT_EQ(targets[2].TargetHp, 70.0f);
    EXPECT_FLOAT_EQ(targets[2].MaxHp, 100.0f);
    RestNodeHealService::ApplyHealTargets(targets);
    EXPECT_FLOAT_EQ(host.heroes[0]->CurrentHp(), 100.0f);
    EXPECT_FLOAT_EQ(host.heroes[1]->CurrentHp(), 0.0f);
    EXPECT_FLOAT_EQ(host.heroes[2]->CurrentHp(), 70.0f);

    // The targets are collected again from the healed heroes, so the free heal of 10 starts at 70
    // and ends at 80.
    RestNodeHealService::CollectHealTargets(&host, RestNodeHealService::FreeHealMaxHpRatio, targets);
    EXPECT_FALSE(targets[0].HasHeal);  // already full
    EXPECT_FLOAT_EQ(targets[2].TargetHp, 80.0f);
    // A ratio of 0 marks no target for healing, not even the hero who is below the maximum.
    RestNodeHealService::CollectHealTargets(&host, 0.0f, targets);
    for (const auto& t : targets) EXPECT_FALSE(t.HasHeal);

    host.heroes[1]->ClearIdentity();
    RestNodeHealService::CollectHealTargets(&host, 0.3f, targets);
    EXPECT_EQ(targets[1].Hero, nullptr);  // an empty slot stays cleared
    std::array<RestNodeHealService::HealTarget, 2> tooFew;
    // A marker value: it survives only if the call returns before writing to any target.
    tooFew[0].StartHp = 7.0f;
    RestNodeHealService::CollectHealTargets(&host, 0.3f, tooFew);
    EXPECT_FLOAT_EQ(tooFew[0].StartHp, 7.0f);  // fewer than three targets: untouched
    // The array still points at heroes from the earlier collection, so a null host has to clear
    // each entry; otherwise applying the targets later could reach them.
    RestNodeHealService::CollectHealTargets(nullptr, 0.3f, targets);
    for (const auto& t : targets) EXPECT_EQ(t.Hero, nullptr);
}

}  // namespace
