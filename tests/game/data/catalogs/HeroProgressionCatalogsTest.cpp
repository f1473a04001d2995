/*
 * Checks hero growth by level, the starter heroes and the crit damage baseline. The growth tests
 * read one process-wide cache, so the fixtures drop it before the world is set up and again before
 * it is torn down. One fixture has gaps between levels, another repeats a level, and a third
 * starts with no tables at all to show the built-in fallback. The order of queries matters in that
 * last case, because the first one decides what the cache holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/data/HeroData.h"
#include "game/data/HeroGrowthData.h"
#include "game/data/catalogs/hero/HeroCombatBaselines.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/catalogs/hero/HeroSoulLevelUpgradeCatalog.h"
#include "game/data/catalogs/hero/HeroUnlockCatalog.h"

using namespace Game::Catalogs::Hero;

namespace {

// The growth cache is process-wide; every test starts and ends with it forgotten.
class GrowthTest : public TableFixtureTest {
protected:
    // The fixture name goes on to the base class, which sets the resource root while the test
    // object is built, before SetUp creates the manager.
    explicit GrowthTest(const char* fixture) : TableFixtureTest(fixture) {}
    void SetUp() override {
        // Dropping the cache comes first so that rows kept from an earlier test cannot answer for
        // this fixture.
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::SetUp();
    }
    void TearDown() override {
        // Dropped again so that the next test in this process does not see this fixture's rows.
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::TearDown();
    }
};

// Levels 1, 2, 5 and 10 have rows here. A further row for level 11 lies outside the range the
// catalog accepts.
class SparseGrowthTest : public GrowthTest {
protected:
    SparseGrowthTest() : GrowthTest("growth_sparse") {}
};

// Levels 1 to 10 all have rows, and level 3 has two of them.
class FlatGrowthTest : public GrowthTest {
protected:
    FlatGrowthTest() : GrowthTest("growth_flat") {}
};

TEST(HeroGrowthPercentTest, PercentPointsRoundInSinglePrecisionHalfToEven) {
    // 0.125 gives exactly 12.5, which goes to the even 12. 0.025f is slightly above 0.025, but its
    // product with 100 rounds to 2.5 in single precision and so gives 2. In double precision it
    // would stay just above 2.5 and give 3.
    const struct {
        float fraction;
        int points;
    } cases[] = {{0.025f, 2}, {0.125f, 12}, {0.135f, 14}, {0.0f, 0}, {0.05f, 5}, {0.5f, 50}, {-0.125f, -12}};
    for (const auto& c : cases) EXPECT_EQ(HeroLevelGrowthCatalog::ToPercentPoints(c.fraction), c.points) << c.fraction;
}

TEST_F(SparseGrowthTest, MilestonesRowsAndDescriptions) {
    EXPECT_EQ(HeroLevelGrowthCatalog::MilestoneLevels(), (std::vector<int>{1, 2, 5, 10}));
    EXPECT_EQ(HeroLevelGrowthCatalog::GetRow(11), nullptr);  // ignored entirely
    EXPECT_EQ(HeroLevelGrowthCatalog::GetRow(0), nullptr);
    // A gap gives null, not the row of the nearest lower level.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetRow(3), nullptr);
    // The next line dereferences the row, so a missing one has to end the test here.
    ASSERT_NE(HeroLevelGrowthCatalog::GetRow(5), nullptr);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetRow(5)->StringId, "Growth_05");

    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescKey(1), "Growth_Desc_01");
    // Level 10 has a row but no text key, while level 3 has no row. Callers get an empty key in
    // both cases.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescKey(10), "");
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescKey(3), "");
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescPercentValue(1), 5);    // Atk first
    // A row can carry several bonuses but shows one number, the first that is set in a fixed
    // order. Here 2.5 points round to the even 2.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescPercentValue(5), 2);    // Crit 0.025 before CritDmg
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescPercentValue(10), 14);  // CritDmg 0.135
    EXPECT_EQ(HeroLevelGrowthCatalog::GetGrowthDescPercentValue(3), 0);
}

TEST_F(SparseGrowthTest, CumulativeBonusesSkipMissingLevels) {
    // The sum runs over the rows up to the given level: 5 from level 1 plus 10 from level 2.
    // Levels 3 and 4 add nothing.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(4), 15);  // levels 1 and 2
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(1), 5);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(0), 0);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(99), 15);  // level 11 never counts
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeHealthBonusPercentPoints(10), 10);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCritChanceBonusPercentPoints(4), 0);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCritChanceBonusPercentPoints(5), 2);
    // The exact total is 43.5 points, reported as 44.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCritDamageBonusPercentPoints(10), 44);  // 0.3 + 0.135
}

TEST_F(SparseGrowthTest, CostsAndSkillSlots) {
    // The price of a step is stored on the row of the level being reached, so advancing from 1
    // reads the level-2 row and advancing from 9 reads the level-10 row.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(1), 100);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetShardCostToAdvanceFromLevel(1), 5);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(2), 0);  // no row for level 3
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(9), 900);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetShardCostToAdvanceFromLevel(9), 0);  // negative read as 0
    // Level 10 is the top, so the ignored level-11 row cannot put a price on a further step.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(10), 0);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(0), 0);
    // The soul level catalog must give the same prices as the growth catalog.
    EXPECT_EQ(HeroSoulLevelUpgradeCatalog::GetCoinCostToAdvanceFromLevel(9), 900);
    EXPECT_EQ(HeroSoulLevelUpgradeCatalog::GetShardCostToAdvanceFromLevel(1), 5);

    // Slot 2 opens at level 5 here (the level-11 row with UnlockSkill 2 is ignored), slot 3 at 10.
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 4));
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 5));
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(3, true, 9));
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(3, true, 10));
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(1, true, 1));
    // With the flag false even the first slot at the top level stays closed, so the level alone
    // does not open a slot.
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(1, false, 10));
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(1, true, 0));
    // There is no fourth slot, whatever the level.
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(4, true, 10));
}

TEST_F(FlatGrowthTest, SumsToLevelTenAndLaterRowsReplaceEarlier) {
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(10), 45);
    // A level above 10 is read as 10, so the sum stops growing.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(12), 45);
    // Both level-3 rows carry a price, and the later one wins.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(2), 333);
    // A repeated level is listed again.
    EXPECT_EQ(HeroLevelGrowthCatalog::MilestoneLevels(), (std::vector<int>{1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The table decides the level for slot 2, which is 4 here against 5 when no tables exist.
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 4));
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 3));
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(3, true, 10));  // default level 10
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(3, true, 9));
}

// Starts without a GameDataManager, so the first growth query finds no tables.
class GrowthWithoutTablesTest : public WorldTest {
protected:
    void SetUp() override {
        HeroLevelGrowthCatalog::ResetCacheForTests();
        WorldTest::SetUp();
    }
    void TearDown() override {
        HeroLevelGrowthCatalog::ResetCacheForTests();
        WorldTest::TearDown();
    }
};

TEST_F(GrowthWithoutTablesTest, FallbackStaysWhenTablesArriveLater) {
    // This query must come before the manager exists, because it fixes the cache on the fallback
    // levels.
    EXPECT_EQ(HeroLevelGrowthCatalog::MilestoneLevels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(10), 0);

    // The root is set before the manager is created, the same order as in the table fixtures.
    ScopedResourceRoot root(FixtureDir("growth_sparse"));
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    ASSERT_NE(Game::GameDataManager::Instance(), nullptr);
    // Ten levels mean the fallback is still in use, as the sparse fixture would list four.
    EXPECT_EQ(HeroLevelGrowthCatalog::MilestoneLevels().size(), 10u);
    // The fallback lists levels but has no rows behind them, so even level 1 gives null and its
    // step costs nothing.
    EXPECT_EQ(HeroLevelGrowthCatalog::GetRow(1), nullptr);
    EXPECT_EQ(HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(1), 0);
    EXPECT_TRUE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 5));
    EXPECT_FALSE(HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, true, 4));
}

TEST(HeroUnlockCatalogTest, FallbackStarters) {
    // The existing entry shows that the starters are appended and the list is not replaced.
    std::vector<std::string> sink{"Hero_09"};
    HeroUnlockCatalog::AddFallbackStarterHeroStringIds(&sink);
    EXPECT_EQ(sink, (std::vector<std::string>{"Hero_09", "Hero_01", "Hero_02", "Hero_03"}));
    // A null list must be accepted, and the test passes if the call returns.
    HeroUnlockCatalog::AddFallbackStarterHeroStringIds(nullptr);
}

TEST(HeroCombatBaselinesTest, CritDamageMultiplier) {
    // Zero, negative and non-finite multipliers all become 1, which leaves crit damage neutral
    // instead of shrinking or spoiling a hit.
    const struct {
        float criMulti;
        float expected;
    } cases[] = {{1.5f, 1.5f},
                 {0.0f, 1.0f},
                 {-2.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        DRUV_table::Data::HeroData row;
        row.CriMulti = c.criMulti;
        EXPECT_EQ(HeroCombatBaselines::GetCritDamageMultiplierForHero(&row), c.expected) << c.criMulti;
    }
    EXPECT_EQ(HeroCombatBaselines::GetCritDamageMultiplierForHero(nullptr), 1.0f);
}

}  // namespace
