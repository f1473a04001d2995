/*
 * Checks how an ability's number becomes the text put into its description. The value comes from
 * the stat bonus or from the field that the value source names, is scaled by the link multiplier
 * and then rounded to a whole number. Stat buffs and special effects take different paths to that
 * value, and a path without a value reports failure and empties the text. The last test pins the
 * multipliers that the tables above use as input.
 */
#include <gtest/gtest.h>

#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityDefinition.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/data/catalogs/soulboard/LinkTransferPolicy.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionFormatResolver.h"

using namespace Game::Catalogs;
using Game::Catalogs::SoulLink::LinkEffectDescriptionFormatResolver;
using Game::Catalogs::SoulLink::LinkEffectDescriptionValueSource;
using Game::Core::EffectChannel;

namespace {

// Joins the two steps a caller takes, finding the hero's ability and asking it for its text. The
// checks do not end the function, because a fatal Google Test assertion cannot be used where a
// value is returned.
std::string HeroArg(const char* hero, float multiplier) {
    Hero::HeroClassAbilityDefinition d;
    EXPECT_TRUE(Hero::HeroClassAbilityCatalog::TryGetDefinition(hero, d)) << hero;
    std::string arg = "unset";
    EXPECT_TRUE(d.TryGetDescriptionFormatArg(multiplier, arg)) << hero;
    return arg;
}

TEST(LinkEffectTextTest, ClassAbilityDescriptionValuesScaleAndRoundHalfToEven) {
    // The value is scaled first and rounded afterwards. Hero_07 has half a second: at 1.0 it would
    // round to the even 0 and is lifted to 1, at 1.4 it is 0.7 and rounds to 1, and at 3.0 it is
    // 1.5 and gives 2. Hero_06 has a ratio of 0.05, which at 1.4 becomes 7 percent.
    const struct {
        const char* hero;
        float multiplier;
        const char* expected;
    } cases[] = {
        {"Hero_01", 1.0f, "5"}, {"Hero_01", 1.2f, "6"}, {"Hero_01", 1.4f, "7"},  // crit chance points
        {"Hero_07", 1.0f, "1"}, {"Hero_07", 1.2f, "1"}, {"Hero_07", 1.4f, "1"},  // 0.5 s, at least 1
        {"Hero_07", 3.0f, "2"},                                                  // 1.5 -> 2
        {"Hero_06", 1.0f, "5"}, {"Hero_06", 1.4f, "7"},                          // ratio 0.05 as percent
        {"Hero_03", 1.0f, "1"},                                                  // ratio 0.01 as percent
        {"Hero_11", 1.6f, "16"},                                                 // primary percent points
        {"Hero_04", 1.0f, "15"}, {"Hero_09", 1.2f, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(HeroArg(c.hero, c.multiplier), c.expected) << c.hero << " x" << c.multiplier;
}

TEST(LinkEffectTextTest, StatBonusPicksTheFirstNonZeroFieldInItsOrder) {
    using Hero::HeroLinkStatBonus;
    // Only one field is shown even if several are set, so the order decides the text. The
    // initialisers go by position: attack, health, crit chance, crit damage, damage reduction,
    // cooldown seconds, cooldown points, healing received. A negative cooldown still counts as
    // set, so -0.2 is chosen and then raised to 1.
    const struct {
        HeroLinkStatBonus bonus;
        float multiplier;
        bool found;
        const char* expected;
    } cases[] = {
        {{0, 0, 2.5f, 0, 0, 0, 0, 0}, 1.0f, true, "2"},    // ties to even
        {{0, 0, 3.5f, 0, 0, 0, 0, 0}, 1.0f, true, "4"},
        {{7, 0, 0, 9, 0, 0, 0, 0}, 1.0f, true, "9"},       // crit damage comes before attack
        {{7, 8, 0, 0, 0, 0, 0, 0}, 1.0f, true, "7"},       // attack before health
        {{0, 0, 0, 0, 0, 0, 0, 11}, 1.0f, true, "11"},     // healing received
        {{0, 0, 0, 0, 0, 2.0f, 30, 0}, 1.0f, true, "2"},   // seconds before cooldown points
        {{0, 0, 0, 0, 0, 0, 30, 0}, 1.2f, true, "36"},     // cooldown points last
        {{0, 0, 0, 0, 0, -0.2f, 0, 0}, 1.0f, true, "1"},   // cooldown seconds never show below 1
        {{}, 1.0f, false, ""},
    };
    for (const auto& c : cases) {
        std::string arg = "unset";
        EXPECT_EQ(LinkEffectDescriptionFormatResolver::TryGetFromStatBonus(c.bonus, c.multiplier, arg), c.found);
        EXPECT_EQ(arg, c.expected);
    }
}

TEST(LinkEffectTextTest, ValueSourcesOfSpecialEffects) {
    using S = LinkEffectDescriptionValueSource;
    // The bonus, the primary value, the chance and the threshold all differ, so the text shows
    // which input was read.
    const Hero::HeroLinkStatBonus bonus{0, 0, 0, 0, 4, 0, 0, 0};
    const struct {
        S source;
        bool found;
        const char* expected;
    } cases[] = {
        {S::FromStatBonus, true, "4"},
        {S::PrimaryPercentPoints, true, "12"},        // 12 points
        {S::PrimaryRatioAsPercent, true, "1200"},     // 12 read as a ratio
        {S::ProcChanceAsPercent, true, "25"},         // 0.25
        {S::ThresholdRatioAsPercent, true, "50"},     // 0.5
        {S::None, false, ""},
        {static_cast<S>(42), false, ""},
    };
    for (const auto& c : cases) {
        std::string arg = "unset";
        EXPECT_EQ(LinkEffectDescriptionFormatResolver::TryGetFromValueSource(c.source, 12.0f, 0.25f, 0.5f, bonus, 1.0f,
                                                                             arg),
                  c.found);
        EXPECT_EQ(arg, c.expected);
    }
}

TEST(LinkEffectTextTest, SoulAbilityUsesItsChannel) {
    AbilitySoul::AbilitySoulAbilityDefinition special;
    special.Channel = EffectChannel::SpecialEffect;
    special.PrimaryValue = 0.05f;
    special.DescriptionValueSource = LinkEffectDescriptionValueSource::PrimaryRatioAsPercent;
    std::string arg;
    ASSERT_TRUE(special.TryGetDescriptionFormatArg(1.0f, arg));
    EXPECT_EQ(arg, "5");
    ASSERT_TRUE(special.TryGetDescriptionFormatArg(1.4f, arg));
    EXPECT_EQ(arg, "7");

    // The argument still holds 7 from the call before, so the empty text below shows that a
    // failure clears it.
    special.DescriptionValueSource = LinkEffectDescriptionValueSource::None;
    EXPECT_FALSE(special.TryGetDescriptionFormatArg(1.0f, arg));
    EXPECT_EQ(arg, "");

    // A stat buff ignores its value source.
    AbilitySoul::AbilitySoulAbilityDefinition statBuff;
    // The channel is left at its default, which has to be the stat buff for this case to work.
    statBuff.StatBonus.HealthPercentPoints = 8.0f;
    // This source would read the chance field. Getting 8 shows that the health bonus was used
    // instead.
    statBuff.DescriptionValueSource = LinkEffectDescriptionValueSource::ProcChanceAsPercent;
    ASSERT_TRUE(statBuff.TryGetDescriptionFormatArg(1.0f, arg));
    EXPECT_EQ(arg, "8");
}

TEST(LinkEffectTextTest, BaseTransferMultiplierGrowsAFifthPerStep) {
    using SoulBoard::LinkTransferPolicy;
    // Steps below zero count as zero, so the multiplier does not fall under 1.
    EXPECT_EQ(LinkTransferPolicy::GetBaseTransferMultiplier(-2), 1.0f);
    EXPECT_EQ(LinkTransferPolicy::GetBaseTransferMultiplier(0), 1.0f);
    EXPECT_EQ(LinkTransferPolicy::GetBaseTransferMultiplier(1), 1.2f);
    EXPECT_EQ(LinkTransferPolicy::GetBaseTransferMultiplier(2), 1.4f);
    // Three steps add 0.2 each to 1. The comparison is exact, so a different way of computing the
    // sum may fail here through rounding alone.
    EXPECT_EQ(LinkTransferPolicy::GetBaseTransferMultiplier(3), 1.6f);
}

}  // namespace
