/*
 * Runs the player data facade over the packaged tables and checks what a new player has: the
 * party, the first stages, the free shop currency and the first soul level step. The fixture sets
 * the resource root before it creates the data manager. Prices are read through the facade and
 * paid back exactly, so the test doesn't depend on the amounts in the tables.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"

using namespace player_test;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

// A new player on the packaged tables: the facade's rules meet the shipped rows.
class ShippedTablesTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        // The growth cache is static and outlives a test, so it is cleared here and again in
        // TearDown; otherwise rows from other tables could answer.
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
    }
    void TearDown() override {
        Game::Catalogs::Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        PlayerTest::TearDown();
    }
};

TEST_F(ShippedTablesTest, NewPlayerStartsWithTheStarterPartyAndTheFirstStage) {
    auto db = H::Load();
    ASSERT_NE(db, nullptr);
    for (int slot = 0; slot < 3; ++slot) {
        const std::string id = H::GetOutGamePartyHeroStringId(slot);
        EXPECT_TRUE(H::IsHeroUnlocked(id)) << slot;
        EXPECT_EQ(H::GetHeroUnlockCoinCostForHeroStringId(id), 0) << id;
    }
    const auto first = H::CollectMainStagesSortedById();
    ASSERT_GE(first.size(), 2u);
    EXPECT_TRUE(H::IsMainStageUnlocked(first[0]->StringId));
    EXPECT_FALSE(H::IsMainStageUnlocked(first[1]->StringId));
    EXPECT_TRUE(H::HasClaimableShopFreeCurrency());

    // The first soul level step of a starter is priced by the growth table.
    const std::string hero = H::GetOutGamePartyHeroStringId(0);
    const int32_t coin = H::GetHeroCoinCostToAdvanceFromLevel(1);
    const int32_t shards = H::GetHeroShardCostToAdvanceFromLevel(1);
    ASSERT_GT(coin + shards, 0);
    // Exactly the price is added. The coin count of 0 at the end therefore shows two things: the
    // player started with none, and the step took the whole price.
    H::AddCoin(coin);
    H::AddHeroOwnedShards(hero, shards);
    EXPECT_EQ(H::TryAdvanceHeroSoulLevel(hero), H::HeroSoulLevelAdvanceResult::Success);
    EXPECT_EQ(H::GetHeroSoulLevelForList(hero), 2);
    EXPECT_EQ(H::GetOutGamePartyHeroLevel(0), 2);
    EXPECT_EQ(H::GetCoin(), 0);
}

}  // namespace
