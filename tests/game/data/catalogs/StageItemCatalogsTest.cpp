/*
 * Covers the stage, run and item rules, first with small fixture tables and then with no tables at
 * all. Stage rows supply board layouts, wave limits and monster type counts, and unusable or
 * absent numbers are replaced by defaults or clamped. The layout can also be written into a
 * session bootstrap, where values already set take priority over the row. Item tests separate
 * effect kinds, which come from the id alone, from the consumable flag, which needs a table row.
 */
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/ingame/InGameAugmentRerollCatalog.h"
#include "game/data/catalogs/ingame/InGameRunOutcomeCatalog.h"
#include "game/data/catalogs/ingame/InGameRunResultRewardCatalog.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/catalogs/ingame/InGameStageBoardLayoutCatalog.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"

using namespace Game::Catalogs::InGame;
using namespace Game::Catalogs::Item;
using Game::Core::InGameSessionBootstrap;

namespace {

// Runs with the "catalogs" fixture tables, which contain deliberately bad numbers next to normal
// rows.
class StageTableTest : public TableFixtureTest {
protected:
    StageTableTest() : TableFixtureTest("catalogs") {}
};

// Provides a world without loaded tables, so that the lookups must take their fallback path.
class NoTableTest : public WorldTest {};

TEST_F(StageTableTest, BoardLayoutFromStageRows) {
    const struct {
        const char* stage;
        bool found;
        // A miss reports locks as -1 and not 0, because 0 is a valid choice meaning that no slot
        // is locked.
        int sockets, hexes, locks;
    } cases[] = {
        {"Stage_01", true, 15, 2, 6},
        {" Stage_03 ", true, 1, 1, 1},  // SoulSlots 0, Hex_Count -1, LockSlots 9
        {"Stage_12", true, 12, 3, 0},   // LockSlots -3
        {"stage_01", false, 0, 0, -1},
        {"Stage_99", false, 0, 0, -1},
        {"", false, 0, 0, -1},
    };
    for (const auto& c : cases) {
        // The 7s are used by no row, so they would reveal an output that was left unwritten.
        int sockets = 7, hexes = 7, locks = 7;
        EXPECT_EQ(InGameStageBoardLayoutCatalog::TryResolve(c.stage, sockets, hexes, locks), c.found) << c.stage;
        EXPECT_EQ(sockets, c.sockets) << c.stage;
        EXPECT_EQ(hexes, c.hexes) << c.stage;
        EXPECT_EQ(locks, c.locks) << c.stage;
    }
}

// What counts as unset differs by field: 0 for sockets and hexes, but a negative value for locks.
// A lock count of 0 is a decision and must survive, as the preset case shows.
TEST_F(StageTableTest, ApplyToBootstrapFillsOnlyUnsetFields) {
    InGameSessionBootstrap fresh;
    fresh.StageStringId = "Stage_01";
    InGameStageBoardLayoutCatalog::ApplyToBootstrap(&fresh);
    EXPECT_EQ(fresh.LayoutSocketCount, 15);
    EXPECT_EQ(fresh.LayoutHexConstraintCount, 2);
    EXPECT_EQ(fresh.LayoutLockSlotCount, 6);

    InGameSessionBootstrap preset;
    preset.StageStringId = "Stage_01";
    preset.LayoutSocketCount = 9;
    preset.LayoutLockSlotCount = 0;
    InGameStageBoardLayoutCatalog::ApplyToBootstrap(&preset);
    // The preset 9 sockets win over the row's 15, while the hex count was unset and is filled with
    // 2.
    EXPECT_EQ(preset.LayoutSocketCount, 9);
    EXPECT_EQ(preset.LayoutHexConstraintCount, 2);
    EXPECT_EQ(preset.LayoutLockSlotCount, 0);

    InGameSessionBootstrap unknownStage;
    unknownStage.StageStringId = "Stage_99";
    unknownStage.LayoutSocketCount = 15;
    InGameStageBoardLayoutCatalog::ApplyToBootstrap(&unknownStage);
    EXPECT_EQ(unknownStage.LayoutSocketCount, 15);
    // Without a row there is nothing to fill in for hexes, so 0 remains. The lock count still gets
    // the default of 8, which fits within the 15 sockets.
    EXPECT_EQ(unknownStage.LayoutHexConstraintCount, 0);
    EXPECT_EQ(unknownStage.LayoutLockSlotCount, 8);

    InGameSessionBootstrap noStageLockedNone;
    noStageLockedNone.LayoutLockSlotCount = 0;
    InGameStageBoardLayoutCatalog::ApplyToBootstrap(&noStageLockedNone);
    EXPECT_EQ(noStageLockedNone.LayoutLockSlotCount, 0);
    EXPECT_EQ(noStageLockedNone.LayoutSocketCount, 0);

    // A null bootstrap must be ignored; the test passes if the call returns.
    InGameStageBoardLayoutCatalog::ApplyToBootstrap(nullptr);
}

// The result is the bootstrap's lock count, or 8 when there is no bootstrap or no value in it,
// limited to the socket count passed second. So 8 against 5 sockets gives 5, 2 against 1 gives 1,
// and a negative socket count gives 0.
TEST(StageLayoutTest, LockSlotCount) {
    InGameSessionBootstrap two;
    two.LayoutLockSlotCount = 2;
    InGameSessionBootstrap unset;
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(nullptr, 5), 5);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(nullptr, 20), 8);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(&two, 5), 2);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(&two, 1), 1);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(&unset, 12), 8);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(&two, 0), 0);
    EXPECT_EQ(InGameStageBoardLayoutCatalog::ResolveLockSlotCount(&unset, -3), 0);
}

// A missing row and an unusable number both lead to a default: stage 1, 10 waves and 2 monster
// types. A type count that is too high is capped instead, so 7 becomes 3.
TEST_F(StageTableTest, StageNumbers) {
    using C = InGameStageBackgroundCatalog;
    EXPECT_EQ(C::ResolveStageIndexFromStringId("Stage_03"), 3);
    EXPECT_EQ(C::ResolveStageIndexFromStringId("Stage_Zero"), 1);
    EXPECT_EQ(C::ResolveStageIndexFromStringId("Stage_99"), 1);
    EXPECT_EQ(C::ResolveStageTemplateResourceNameFromStringId("Stage_12"), "Stage_12");
    EXPECT_EQ(C::ResolveStageTemplateResourceNameFromStringId(" Stage_03"), "Stage_03");
    EXPECT_EQ(C::ResolveStageTemplateResourceNameFromStringId(""), "Stage_01");
    EXPECT_EQ(C::ResolveMaxWaveFromStringId("Stage_03"), 7);
    EXPECT_EQ(C::ResolveMaxWaveFromStringId("Stage_12"), 10);    // Wave 0
    EXPECT_EQ(C::ResolveMaxWaveFromStringId("Stage_Zero"), 10);  // Wave -4
    EXPECT_EQ(C::ResolveMaxWaveFromStringId("nope"), 10);
    EXPECT_EQ(C::ResolveMaxMonsterTypeCountFromStringId("Stage_03"), 3);  // 7 capped
    EXPECT_EQ(C::ResolveMaxMonsterTypeCountFromStringId("Stage_12"), 1);
    EXPECT_EQ(C::ResolveMaxMonsterTypeCountFromStringId("Stage_Zero"), 2);
    EXPECT_EQ(C::ResolveMaxMonsterTypeCountFromStringId(""), 2);
    EXPECT_EQ(C::ResolveMonsterStageKeyFromStringId("  Stage_01 "), "Stage_01");
    // An unknown stage keeps its own trimmed id as the key, and its case is not changed. Only a
    // blank id gives an empty key.
    EXPECT_EQ(C::ResolveMonsterStageKeyFromStringId(" stage_77 "), "stage_77");  // no row: the trimmed id
    EXPECT_EQ(C::ResolveMonsterStageKeyFromStringId(" "), "");
}

// The same defaults have to appear when there is no manager data to ask, so that a run can start
// without tables.
TEST_F(NoTableTest, StageNumbersWithoutTables) {
    using C = InGameStageBackgroundCatalog;
    int sockets = 0, hexes = 0, locks = 0;
    EXPECT_FALSE(InGameStageBoardLayoutCatalog::TryResolve("Stage_01", sockets, hexes, locks));
    EXPECT_EQ(C::ResolveStageIndexFromStringId("Stage_01"), 1);
    EXPECT_EQ(C::ResolveMaxWaveFromStringId("Stage_01"), 10);
    EXPECT_EQ(C::ResolveMaxMonsterTypeCountFromStringId("Stage_01"), 2);
    EXPECT_EQ(C::ResolveMonsterStageKeyFromStringId(" Stage_01 "), "Stage_01");
    // A null row is an ordinary result here, and IsConsumable must turn it into false.
    EXPECT_EQ(ItemRuntimeCatalog::ResolveItemData("Item_01"), nullptr);
    EXPECT_FALSE(ItemRuntimeCatalog::IsConsumable("Item_01"));
}

// The number is padded to at least two digits, so 9 gives "Stage_09" but 123 is not cut. Numbers
// below 1 use stage 1. The visible label has no padding: 3 gives "Stage.3".
TEST(StageNamesTest, TemplateNamesAndLabels) {
    using C = InGameStageBackgroundCatalog;
    EXPECT_EQ(C::ResolveStageTemplateResourceName(1), "Stage_01");
    EXPECT_EQ(C::ResolveStageTemplateResourceName(9), "Stage_09");
    EXPECT_EQ(C::ResolveStageTemplateResourceName(123), "Stage_123");
    EXPECT_EQ(C::ResolveStageTemplateResourceName(-4), "Stage_01");
    DRUV_table::Data::StageData row;
    row.Id = 4;
    EXPECT_EQ(C::ResolveStageTemplateResourceName(&row), "Stage_04");
    // The cast selects the overload that takes a row; a null row then falls back to the first
    // stage.
    EXPECT_EQ(C::ResolveStageTemplateResourceName(static_cast<const DRUV_table::Data::StageData*>(nullptr)),
              "Stage_01");
    EXPECT_EQ(InGameRunResultRewardCatalog::FormatStageLabel(0), "Stage.1");
    EXPECT_EQ(InGameRunResultRewardCatalog::FormatStageLabel(3), "Stage.3");
}

// Three rerolls are free and the bonus is added on top, with a negative bonus counted as 0.
TEST(RunRulesTest, RerollsAndVictory) {
    EXPECT_EQ(InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(-1), 3);
    EXPECT_EQ(InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(0), 3);
    EXPECT_EQ(InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(2), 5);
    // Adding 3 to the largest int would overflow, so the sum has to stop at that value.
    EXPECT_EQ(InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(2147483647), 2147483647);
    // With a limit of 0, wave 10 still wins. Otherwise the wave must reach the given limit, and
    // the flag must be true as well: wave 10 of 10 with false is no victory.
    EXPECT_TRUE(InGameRunOutcomeCatalog::IsRunVictory(10, true, 0));
    EXPECT_TRUE(InGameRunOutcomeCatalog::IsRunVictory(7, true, 7));
    EXPECT_FALSE(InGameRunOutcomeCatalog::IsRunVictory(10, false, 10));
    EXPECT_FALSE(InGameRunOutcomeCatalog::IsRunVictory(9, true, 10));
}

TEST(ItemRuntimeCatalogTest, EffectKindsByExactId) {
    // The enum values follow the item numbers, so Item_01 to Item_18 map to 1 to 18. Reordering
    // the enum would break the mapping.
    for (int n = 1; n <= 18; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "Item_%02d", n);
        EXPECT_EQ(ItemRuntimeCatalog::ResolveEffectKind(id), static_cast<InGameItemEffectKind>(n)) << id;
    }
    EXPECT_EQ(ItemRuntimeCatalog::ResolveEffectKind(" Item_07 "), InGameItemEffectKind::ShadowCloak);
    // After trimming, the id must have the exact prefix and two digits. "Item_7" and "Item_007"
    // are refused although both would read as 7, and 00 and 19 lie outside the range.
    for (const char* id : {"item_07", "Item_19", "Item_00", "Item_7", "Item_007", "", "Item_1a", "Item_-1"}) {
        EXPECT_EQ(ItemRuntimeCatalog::ResolveEffectKind(id), InGameItemEffectKind::Unknown) << id;
    }
    // Two kinds in this check are reported as handled elsewhere; Unknown must not be, or an
    // unrecognised item would pass as dealt with.
    EXPECT_TRUE(ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind::ExtraSocket));
    EXPECT_TRUE(
        ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind::EditDisplaySlotExpansion));
    EXPECT_FALSE(ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind::TriangleAmulet));
    EXPECT_FALSE(ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind::Unknown));
}

// The column holds text, and only the word "true" counts, whatever its case or outer blanks.
// "yes", a blank cell and a missing row all mean false. Item_05 has an effect kind but no row in
// these tables.
TEST_F(StageTableTest, ConsumableColumn) {
    EXPECT_TRUE(ItemRuntimeCatalog::IsConsumable("Item_01"));   // " true "
    EXPECT_TRUE(ItemRuntimeCatalog::IsConsumable(" Item_09 "));  // "TRUE"
    EXPECT_FALSE(ItemRuntimeCatalog::IsConsumable("Item_02"));  // "yes"
    EXPECT_FALSE(ItemRuntimeCatalog::IsConsumable("Item_03"));  // blank
    EXPECT_FALSE(ItemRuntimeCatalog::IsConsumable("Item_05"));  // no row
    // Fatal on purpose, because the next check reads through the pointer.
    ASSERT_NE(ItemRuntimeCatalog::ResolveItemData(" Item_02"), nullptr);
    EXPECT_EQ(ItemRuntimeCatalog::ResolveItemData(" Item_02")->Cost, 30);
    EXPECT_EQ(ItemRuntimeCatalog::ResolveItemData(""), nullptr);
}

}  // namespace
