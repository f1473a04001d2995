/*
 * Pins the numbers that relic levels stand for, first through the getters and then through the
 * text arguments used in tooltips. Levels are clamped to the range 0 to 4 before a tier is picked,
 * so the tests probe below, inside and far above it. A tier whose value is 0 yields no tooltip
 * argument, which links the two halves.
 */
#include <gtest/gtest.h>

#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"

using Game::Catalogs::Relic::RelicRuntimeCatalog;

namespace {

// The getters share one signature, so a single loop can run them through function pointers.
TEST(RelicRuntimeCatalogTest, TierValuesByNormalisedLevel) {
    using Getter = int (*)(int);
    const struct {
        const char* name;
        Getter get;
        // Index 0 belongs to level 1. A 0 in a later place means that the level gives nothing; it
        // does not inherit the tier before it.
        int tiers[4];
    } cases[] = {
        {"attack", RelicRuntimeCatalog::GetAttackBonusPercentPoints, {5, 8, 12, 15}},
        {"reduction", RelicRuntimeCatalog::GetDamageReductionPercentPoints, {5, 8, 12, 15}},
        {"health", RelicRuntimeCatalog::GetHealthBonusPercentPoints, {10, 15, 20, 30}},
        {"crit", RelicRuntimeCatalog::GetCritChanceBonusPercentPoints, {3, 5, 7, 0}},
        {"critdmg", RelicRuntimeCatalog::GetCritDamageBonusPercentPoints, {15, 25, 35, 0}},
        {"haste", RelicRuntimeCatalog::GetSkillCooldownReductionPercentPoints, {10, 20, 0, 0}},
        {"coin", RelicRuntimeCatalog::GetCoinRewardBonusPercentPoints, {20, 35, 50, 0}},
        {"sockets", RelicRuntimeCatalog::GetExtraEmptySocketsAtStart, {1, 2, 3, 0}},
        {"rerolls", RelicRuntimeCatalog::GetAugmentRerollCharges, {1, 2, 0, 0}},
        {"synergy", RelicRuntimeCatalog::GetChainSynergyAllStatPercentPoints, {10, 15, 20, 0}},
        {"souls", RelicRuntimeCatalog::GetStartingAbilitySoulCount, {1, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.get(-1), 0) << c.name;
        EXPECT_EQ(c.get(0), 0) << c.name;
        for (int level = 1; level <= 4; ++level) EXPECT_EQ(c.get(level), c.tiers[level - 1]) << c.name << level;
        // Level 7 is treated as level 4 and not as the best tier. For "crit" this gives 0,
        // although level 3 gives 7.
        EXPECT_EQ(c.get(7), c.tiers[3]) << c.name;
        // The largest int must clamp like any other high level, with no overflow on the way.
        EXPECT_EQ(c.get(2147483647), c.tiers[3]) << c.name;
    }
}

TEST(RelicRuntimeCatalogTest, ChainLengthAndRevive) {
    EXPECT_EQ(RelicRuntimeCatalog::GetBaseMaxChainLengthBonus(0), 0);
    EXPECT_EQ(RelicRuntimeCatalog::GetBaseMaxChainLengthBonus(1), 1);
    // The chain bonus does not grow: level 1 and level 9 both give 1.
    EXPECT_EQ(RelicRuntimeCatalog::GetBaseMaxChainLengthBonus(9), 1);
    EXPECT_FALSE(RelicRuntimeCatalog::GetCanMetaRevive(0));
    // Being able to revive and the health restored are separate answers: at level 4 the first is
    // true while the ratio is 0.
    EXPECT_TRUE(RelicRuntimeCatalog::GetCanMetaRevive(4));
    EXPECT_EQ(RelicRuntimeCatalog::GetMetaReviveHealthRatio(1), 0.3f);
    EXPECT_EQ(RelicRuntimeCatalog::GetMetaReviveHealthRatio(2), 0.6f);
    EXPECT_EQ(RelicRuntimeCatalog::GetMetaReviveHealthRatio(3), 1.0f);
    EXPECT_EQ(RelicRuntimeCatalog::GetMetaReviveHealthRatio(4), 0.0f);  // a revive that restores nothing, as listed
    EXPECT_EQ(RelicRuntimeCatalog::GetMetaReviveHealthRatio(0), 0.0f);
    EXPECT_EQ(RelicRuntimeCatalog::NormalizeLevel(-3), 0);
    EXPECT_EQ(RelicRuntimeCatalog::NormalizeLevel(3), 3);
    EXPECT_EQ(RelicRuntimeCatalog::NormalizeLevel(12), 4);
    // The level comes first and the four tier values follow, so level 2 picks 8.
    EXPECT_EQ(RelicRuntimeCatalog::GetTierValue(2, 7, 8, 9, 10), 8);
}

// Ids are trimmed but case-sensitive, so " Relic_03 " is found and "relic_03" is not. Levels clamp
// as in the getters: Relic_01 at level 9 gives "15", its level 4 text.
TEST(RelicRuntimeCatalogTest, TooltipValues) {
    const struct {
        const char* id;
        int level;
        bool found;
        const char* arg;
    } cases[] = {
        {" Relic_03 ", 2, true, "15"}, {"relic_03", 2, false, ""},  {"Relic_06", 3, false, ""},
        {"Relic_01", 9, true, "15"},   {"Relic_11", 1, true, "1"},  {"Relic_12", 1, true, "5"},
        {"Relic_12", 4, true, "5"},    {"Relic_12", 0, false, ""},  {"Relic_13", 1, true, "30"},
        {"Relic_13", 2, true, "60"},   {"Relic_13", 3, true, "100"}, {"Relic_13", 4, false, ""},
        {"Relic_14", 1, false, ""},    {"", 1, false, ""},          {"Relic_01", -1, false, ""},
    };
    for (const auto& c : cases) {
        // The marker text shows that a failed call empties the output instead of leaving it alone.
        std::string arg = "unset";
        EXPECT_EQ(RelicRuntimeCatalog::TryGetEffectFormatArg(c.id, c.level, arg), c.found) << c.id << c.level;
        EXPECT_EQ(arg, c.arg) << c.id << c.level;
    }
    std::string arg;
    EXPECT_TRUE(RelicRuntimeCatalog::TryFormatPositiveInt(42, arg));
    EXPECT_EQ(arg, "42");
    // Zero does not count as positive, so the call fails and also wipes the "42" from before.
    EXPECT_FALSE(RelicRuntimeCatalog::TryFormatPositiveInt(0, arg));
    EXPECT_EQ(arg, "");
}

}  // namespace
