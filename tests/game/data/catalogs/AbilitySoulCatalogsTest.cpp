/*
 * Tests the ability soul catalogs: effect definitions, link effects, the transfer multiplier,
 * offer rarities and type words. Rows built in memory show how a base value reaches the fields of
 * a definition without any tables. Lookups by key take that value from the soul table instead, so
 * they are run both without tables and with the "catalogs" fixture. Lookups return a bool and fill
 * an output argument, and several tests reuse that argument to see that a failure clears what was
 * there before.
 */
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulLinkEffectCatalog.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulOfferCatalog.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulRuntimeCatalog.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"

using namespace Game::Catalogs::AbilitySoul;
using DRUV_table::Data::AbilitySoulData;
using Game::Catalogs::Hero::HeroLinkEffectDefinition;
using Game::Catalogs::Hero::HeroLinkStatBonus;
using Game::Catalogs::SoulLink::LinkEffectDescriptionValueSource;
using Game::Core::EffectChannel;

namespace {

// Sets just the id, base value and name key; the other fields keep their defaults, so a test that
// needs one, such as SoulType, fills it in afterwards.
AbilitySoulData Row(const char* id, float baseValue, const char* name = "") {
    AbilitySoulData row;
    row.StringId = id;
    row.Base_Value = baseValue;
    row.Soul_Name = name;
    return row;
}

AbilitySoulAbilityDefinition Ability(const char* id, float baseValue) {
    const AbilitySoulData row = Row(id, baseValue);
    AbilitySoulAbilityDefinition d;
    // EXPECT and not ASSERT, because gtest's fatal assertions work only in functions returning
    // void. After a failure the caller still receives d as the lookup left it.
    EXPECT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition(&row, d)) << id;
    return d;
}

TEST(AbilitySoulAbilityCatalogTest, BaseValueGoesIntoTheFieldEachSoulUses) {
    using T = AbilitySoulSpecialEffectType;
    using S = LinkEffectDescriptionValueSource;
    // B = 20 for every soul: "pts" fields read 20, "ratio" fields 0.2.
    const struct {
        const char* soul;
        const char* effectId;
        T type;  // None for a stat buff
        // Filled by position, so the field order of HeroLinkStatBonus matters: the 20 of Soul_06
        // is second, the health slot, and that of Soul_04 fifth, the damage reduction slot.
        // Special effects leave every slot at zero.
        HeroLinkStatBonus bonus;
        // Where B lands depends on the soul: Soul_16 and Soul_19 use it as the proc chance,
        // Soul_17 as the threshold, and the other special effects as the primary value. The
        // remaining nonzero numbers, such as the 0.5 threshold of Soul_10, are the soul's own
        // constants.
        float primary, secondary, proc, threshold;
        int duration, maxTriggers;
        bool magic;
        // Says which field the description reads and whether to scale it, so it has to point at
        // the field that received B. Soul_17, for example, names the threshold because its primary
        // value is 0. Stat buffs have none.
        S source;
    } cases[] = {
        {"Soul_01", "AbilitySoul.Sharpness.CritChance", T::None, {0, 0, 20, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, false, S::None},
        {"Soul_02", "AbilitySoul.OneStrike.CritDamage", T::None, {0, 0, 0, 20, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, false, S::None},
        {"Soul_03", "AbilitySoul.Mana.MagicDamage", T::MagicDamageBoost, {}, 20, 0, 0, 0, 0, 0, true, S::PrimaryPercentPoints},
        {"Soul_04", "AbilitySoul.Guard.DamageReduction", T::None, {0, 0, 0, 0, 20, 0, 0, 0}, 0, 0, 0, 0, 0, 0, false, S::None},
        {"Soul_05", "AbilitySoul.Regeneration.HealOnBasicAttack", T::HealOnBasicAttack, {}, 0.2f, 0, 0, 0, 0, 0, false, S::PrimaryRatioAsPercent},
        {"Soul_06", "AbilitySoul.Vitality.Health", T::None, {0, 20, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, false, S::None},
        {"Soul_07", "AbilitySoul.Haste.Cooldown", T::None, {0, 0, 0, 0, 0, 0, 20, 0}, 0, 0, 0, 0, 0, 0, false, S::None},
        {"Soul_08", "AbilitySoul.Greed.BonusCoin", T::BonusCoinOnKill, {}, 20, 0, 0, 0, 0, 0, false, S::PrimaryPercentPoints},
        {"Soul_09", "AbilitySoul.Explosion.SplashOnKill", T::SplashDamageOnKill, {}, 0.2f, 0, 0, 0, 0, 0, false, S::PrimaryRatioAsPercent},
        {"Soul_10", "AbilitySoul.Fury.LowHealthAttack", T::AttackBoostBelowHealthThreshold, {}, 20, 0, 0, 0.5f, 0, 0, false, S::PrimaryPercentPoints},
        {"Soul_11", "AbilitySoul.Chain.ExtraSkillHit", T::ExtraChainDamageOnSkillUse, {}, 0.2f, 0, 0, 0, 0, 0, false, S::PrimaryRatioAsPercent},
        {"Soul_12", "AbilitySoul.Bleed.DotOnHit", T::BleedOnHit, {}, 0.2f, 0, 0, 0, 3, 0, false, S::PrimaryRatioAsPercent},
        {"Soul_13", "AbilitySoul.Reflection.ReflectDamage", T::ReflectDamage, {}, 0.2f, 0, 0, 0, 0, 0, false, S::PrimaryRatioAsPercent},
        {"Soul_14", "AbilitySoul.Foresight.MarkStrongestEnemy", T::ForesightMarkedTarget, {}, 20, 0, 0, 0, 0, 1, false, S::PrimaryPercentPoints},
        {"Soul_15", "AbilitySoul.Amplify.TransferRate", T::TransferRateBoost, {}, 20, 0, 0, 0, 0, 0, false, S::PrimaryPercentPoints},
        {"Soul_16", "AbilitySoul.Focus.NoCooldownProc", T::NoCooldownProc, {}, 0, 0, 0.2f, 0, 0, 0, false, S::ProcChanceAsPercent},
        {"Soul_17", "AbilitySoul.Fortress.InvincibleShield", T::InvincibleShieldBelowHealthThreshold, {}, 0, 0, 0, 0.2f, 3, 1, false, S::ThresholdRatioAsPercent},
        {"Soul_18", "AbilitySoul.Time.FirstSkillPartyAttackCooldownReduction", T::ResetAlliedCooldownsOncePerBattle, {}, 20, 0, 0, 0, 0, 1, false, S::PrimaryPercentPoints},
        {"Soul_19", "AbilitySoul.Chaos.RandomSkillScale", T::RandomSkillScale, {}, 2, 0.5f, 0.2f, 0.1f, 0, 0, false, S::ProcChanceAsPercent},
        {"Soul_20", "AbilitySoul.Resurrection.Revive", T::ReviveOnce, {}, 0.2f, 0, 0, 0, 0, 1, false, S::PrimaryRatioAsPercent},
        {"Soul_21", "AbilitySoul.Absorption.LifestealOnHit", T::LifestealOnHit, {}, 0.2f, 0, 0, 0, 0, 0, false, S::PrimaryRatioAsPercent},
    };
    for (const auto& c : cases) {
        const AbilitySoulAbilityDefinition d = Ability(c.soul, 20.0f);
        EXPECT_EQ(d.SoulStringId, c.soul);
        EXPECT_EQ(d.SoulNameKey, std::string(c.soul) + "_Name");
        EXPECT_EQ(d.EffectId, c.effectId);
        // The channel follows from the type: a soul without a special effect carries its value in
        // StatBonus and must be a stat buff.
        EXPECT_EQ(d.Channel, c.type == T::None ? EffectChannel::StatBuff : EffectChannel::SpecialEffect) << c.soul;
        EXPECT_EQ(d.SpecialEffectType, c.type) << c.soul;
        EXPECT_EQ(d.StatBonus, c.bonus) << c.soul;
        // The same -1 for every soul, and distinct from the 0 that a cleared definition holds.
        EXPECT_EQ(d.MaxStacks, -1) << c.soul;
        // Compared exactly: 20.0f / 100.0f rounds to the same float as 0.2f. Computing the ratio
        // in another way could change the last bit and fail here.
        EXPECT_EQ(d.PrimaryValue, c.primary) << c.soul;
        EXPECT_EQ(d.SecondaryValue, c.secondary) << c.soul;
        EXPECT_EQ(d.ProcChance01, c.proc) << c.soul;
        EXPECT_EQ(d.ThresholdRatio01, c.threshold) << c.soul;
        EXPECT_EQ(d.DurationSeconds, c.duration) << c.soul;
        EXPECT_EQ(d.MaxTriggerCount, c.maxTriggers) << c.soul;
        EXPECT_EQ(d.RequiresMagicHero, c.magic) << c.soul;
        EXPECT_EQ(d.DescriptionValueSource, c.source) << c.soul;
    }
}

TEST(AbilitySoulAbilityCatalogTest, NonPositiveBaseValuesGiveZero) {
    EXPECT_EQ(Ability("Soul_04", 12.0f).StatBonus.DamageReductionPercentPoints, 12.0f);
    // A negative base value is raised to 0, so a bad row cannot turn the bonus into a penalty.
    EXPECT_EQ(Ability("Soul_04", -3.0f).StatBonus.DamageReductionPercentPoints, 0.0f);
    EXPECT_EQ(Ability("Soul_05", 10.0f).PrimaryValue, 0.1f);
    EXPECT_EQ(Ability("Soul_05", -10.0f).PrimaryValue, 0.0f);
    // The fixed values of the chaos soul do not depend on B.
    EXPECT_EQ(Ability("Soul_19", 0.0f).PrimaryValue, 2.0f);

    std::string arg;
    // The stored ratio of 0.1 is turned back into percent, and the text has neither decimals nor a
    // percent sign.
    ASSERT_TRUE(Ability("Soul_05", 10.0f).TryGetDescriptionFormatArg(1.0f, arg));
    EXPECT_EQ(arg, "10");
    EXPECT_EQ(AbilitySoulAbilityCatalog::ResolvePercentPoints(-1.0f), 0.0f);
    EXPECT_EQ(AbilitySoulAbilityCatalog::ResolveRatioFromPercent(0.0f), 0.0f);
    EXPECT_EQ(AbilitySoulAbilityCatalog::ResolveRatioFromPercent(35.0f), 35.0f / 100.0f);
}

TEST(AbilitySoulAbilityCatalogTest, RowsUseTheIdElseTheNameKey) {
    // A blank id counts as missing, so the name key decides. It matches whatever its case, and the
    // row's own 6 is still used as the base value.
    const AbilitySoulData byName = Row(" ", 6.0f, "SOUL_06_NAME");
    AbilitySoulAbilityDefinition d;
    ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition(&byName, d));
    EXPECT_EQ(d.EffectId, "AbilitySoul.Vitality.Health");
    EXPECT_EQ(d.StatBonus.HealthPercentPoints, 6.0f);

    const AbilitySoulData unknown = Row("Soul_22", 6.0f);
    // Planted so that the reset shows: after the failed lookup neither this 7 nor the effect id
    // from the lookup above may remain.
    d.MaxStacks = 7;
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryGetDefinition(&unknown, d));
    EXPECT_TRUE(d.EffectId.empty());
    EXPECT_EQ(d.MaxStacks, 0);
    // The cast selects the overload that takes a row, as there is another one for text keys.
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryGetDefinition(static_cast<const AbilitySoulData*>(nullptr), d));

    HeroLinkEffectDefinition link;
    const AbilitySoulData guard = Row("Soul_04", 9.0f);
    // The link effect carries over the id, channel, bonus and stack limit of the ability
    // definition for the same soul.
    ASSERT_TRUE(AbilitySoulLinkEffectCatalog::TryGetDefinition(&guard, link));
    EXPECT_EQ(link.EffectId, "AbilitySoul.Guard.DamageReduction");
    EXPECT_EQ(link.Channel, EffectChannel::StatBuff);
    EXPECT_EQ(link.StatBonus.DamageReductionPercentPoints, 9.0f);
    EXPECT_EQ(link.MaxStacks, -1);
    // Reuses the filled link, so the empty id below shows that this catalog clears its output on
    // failure too.
    EXPECT_FALSE(AbilitySoulLinkEffectCatalog::TryGetDefinition(&unknown, link));
    EXPECT_TRUE(link.EffectId.empty());
}

TEST(AbilitySoulAbilityCatalogTest, SoulIdFromLookupKeys) {
    const struct {
        const char* raw;
        // The same key as the caller has prepared it: lower case, without separators.
        const char* normalized;
        // An empty id means that nothing was resolved. Otherwise a raw key already in the form
        // Soul_NN is kept, and failing that the id is built from the two digits after "soul":
        // "soul07name" gives Soul_07 because the tail is ignored. 00 and 22 fall outside the 21
        // souls.
        const char* id;
    } cases[] = {
        {" soul_03 ", "soul03", "soul_03"},  // the raw key, trimmed, in its own case
        {"SOUL-12", "soul12", "Soul_12"},
        {"x", "soul07name", "Soul_07"},
        {"x", "soul7", ""},                   // too short
        {"x", "soul22", ""},                  // out of range
        {"x", "soul00", ""},
        {"x", "soulab", ""},
        {"x", "hero01", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbilitySoulAbilityCatalog::TryResolveSoulStringId(c.raw, c.normalized), c.id) << c.normalized;
    }
}

// No test on this fixture creates a GameDataManager, so lookups by key find no row to take a base
// value from.
class AbilitySoulNoTablesTest : public WorldTest {};

TEST_F(AbilitySoulNoTablesTest, KeyLookupWithoutTablesUsesZero) {
    AbilitySoulAbilityDefinition d;
    // Still succeeds, because the key alone identifies the soul; only the base value is missing
    // and counts as 0.
    ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition("Soul_04", d));
    EXPECT_EQ(d.StatBonus.DamageReductionPercentPoints, 0.0f);
    // Starts at 5 so that the 0 below must have been written by the failed call.
    float b = 5.0f;
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryResolveBaseValue("Soul_04", "soul04", b));
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryGetDefinition("soul22", d));
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryGetDefinition("", d));
    // With no value to apply, the multiplier stays at 1 and leaves the transfer rate unchanged.
    EXPECT_EQ(AbilitySoulRuntimeCatalog::GetTransferRateAmplifyMultiplier(), 1.0f);
}

class AbilitySoulTableTest : public TableFixtureTest {
protected:
    // The expected base values live in this table set: 7 for Soul_12, 12 for Soul_04 and 25 for
    // the amplify soul. Changing that data means changing the tests below.
    AbilitySoulTableTest() : TableFixtureTest("catalogs") {}
};

TEST_F(AbilitySoulTableTest, KeyLookupTakesTheBaseValueFromTheSoulTable) {
    AbilitySoulAbilityDefinition d;
    ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition("SOUL-12", d));
    EXPECT_EQ(d.SpecialEffectType, AbilitySoulSpecialEffectType::BleedOnHit);
    EXPECT_EQ(d.PrimaryValue, 7.0f / 100.0f);
    ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition("soul04name", d));
    EXPECT_EQ(d.StatBonus.DamageReductionPercentPoints, 12.0f);
    // A row whose value is 0 resolves no value; a soul without a row neither.
    float b = 1.0f;
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryResolveBaseValue("Soul_07", "soul07", b));
    EXPECT_FALSE(AbilitySoulAbilityCatalog::TryResolveBaseValue("Soul_09", "soul09", b));
    // A false from TryResolveBaseValue does not make the soul unknown: the definition is still
    // found, with a base value of 0.
    ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition("Soul_09", d));
    EXPECT_EQ(d.PrimaryValue, 0.0f);
}

TEST_F(AbilitySoulTableTest, AmplifySoulSetsTheTransferMultiplier) {
    // 25 percent points become a factor of 1 + 0.25 = 1.25.
    EXPECT_EQ(AbilitySoulRuntimeCatalog::GetTransferRateAmplifyMultiplier(), 1.0f + 25.0f / 100.0f);
}

TEST(AbilitySoulOfferCatalogTest, RollsMapToRarities) {
    const struct {
        // The cases sit on both sides of each boundary: Rare starts at 7000, Epic at 9000,
        // Legendary at 9700 and Mythic at 9950. Over rolls from 0 to 9999 that is 70, 20, 7, 2.5
        // and 0.5 percent. Rolls outside this range take the nearest end.
        int roll;
        const char* rarity;
    } cases[] = {{-5, "Common"},  {0, "Common"},       {6999, "Common"}, {7000, "Rare"},
                 {8999, "Rare"},  {9000, "Epic"},      {9699, "Epic"},   {9700, "Legendary"},
                 {9949, "Legendary"}, {9950, "Mythic"}, {9999, "Mythic"}, {20000, "Mythic"}};
    for (const auto& c : cases) EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityForRoll(c.roll), c.rarity) << c.roll;
    EXPECT_TRUE(AbilitySoulOfferCatalog::IsAbilitySoulRoll(7999));
    // The limit itself is excluded: 7999 is still an ability soul, 8000 is not.
    EXPECT_FALSE(AbilitySoulOfferCatalog::IsAbilitySoulRoll(8000));
    EXPECT_EQ(AbilitySoulOfferCatalog::RarityCount(), 5);
}

TEST(AbilitySoulOfferCatalogTest, RarityIndexAndShift) {
    EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityIndex("common"), 0);
    EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityIndex("MYTHIC"), 4);
    EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityIndex(""), -1);
    // Case is ignored but spaces are not trimmed, the opposite of how the type words further down
    // are parsed.
    EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityIndex(" Rare"), -1);
    EXPECT_EQ(AbilitySoulOfferCatalog::GetRarityIndex("Uncommon"), -1);

    const struct {
        const char* rarity;
        int steps;
        // The steps are added to the rarity's index and stop at the last one: Legendary is 3, and
        // 3 + 3 ends at Mythic, 4. With no positive step, or an unknown rarity, the input comes
        // back as written, so "rare" keeps its lower case. The largest int must not wrap around.
        const char* shifted;
    } cases[] = {
        {"Legendary", 3, "Mythic"}, {"epic", 1, "Legendary"}, {"Common", 2, "Epic"},
        {"rare", 0, "rare"},        {"rare", -1, "rare"},     {"", 2, ""},
        {"Gold", 1, "Gold"},        {"Common", 2147483647, "Mythic"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbilitySoulOfferCatalog::ShiftRarityUp(c.rarity, c.steps), c.shifted) << c.rarity << c.steps;
    }
}

TEST(AbilitySoulTypeCatalogTest, TypeWordsParseExactlyAfterTrimming) {
    const struct {
        const char* raw;
        bool parsed;
        AbilitySoulType type;
    } cases[] = {
        {"Offensive", true, AbilitySoulType::Offensive}, {" Tempo ", true, AbilitySoulType::Tempo},
        {"Health", true, AbilitySoulType::Health},       {"Special", true, AbilitySoulType::Special},
        {"offensive", false, AbilitySoulType::Unknown},  {"", false, AbilitySoulType::Unknown},
        {"Fire", false, AbilitySoulType::Unknown},
    };
    for (const auto& c : cases) {
        // Starts at a type that no case expects, so a failed parse that left the output alone
        // would be noticed.
        AbilitySoulType type = AbilitySoulType::Defensive;
        EXPECT_EQ(AbilitySoulTypeCatalog::TryParse(c.raw, type), c.parsed) << c.raw;
        EXPECT_EQ(type, c.type) << c.raw;
    }
    AbilitySoulData row = Row("Soul_01", 1.0f);
    row.SoulType = " Utility";
    EXPECT_EQ(AbilitySoulTypeCatalog::GetSoulType(&row), AbilitySoulType::Utility);
    // A missing row gives Unknown, so callers need no null check of their own.
    EXPECT_EQ(AbilitySoulTypeCatalog::GetSoulType(nullptr), AbilitySoulType::Unknown);
}

TEST(AbilitySoulTypeCatalogTest, LocalizationKeysAndColours) {
    std::string key = "unset";
    ASSERT_TRUE(AbilitySoulTypeCatalog::TryGetLocalizationKey(AbilitySoulType::Defensive, key));
    EXPECT_EQ(key, "Defensive");
    EXPECT_FALSE(AbilitySoulTypeCatalog::TryGetLocalizationKey(AbilitySoulType::Unknown, key));
    // The key from the successful call above must not survive the failure.
    EXPECT_EQ(key, "");
    // A number without a matching type is refused like Unknown, so a bad cast yields no key.
    EXPECT_FALSE(AbilitySoulTypeCatalog::TryGetLocalizationKey(static_cast<AbilitySoulType>(9), key));
    ASSERT_TRUE(AbilitySoulTypeCatalog::TryGetLocalizationKeyFromTable(" Tempo", key));
    EXPECT_EQ(key, "Tempo");
    // The table variant follows the parsing rules: the space before "Tempo" is trimmed, but lower
    // case is not accepted.
    EXPECT_FALSE(AbilitySoulTypeCatalog::TryGetLocalizationKeyFromTable("tempo", key));

    EXPECT_EQ(AbilitySoulTypeCatalog::GetThemeColorHex(AbilitySoulType::Offensive), "#9E5C60");
    EXPECT_EQ(AbilitySoulTypeCatalog::GetThemeColorHex(AbilitySoulType::Tempo), "#5D7F8C");
    // Unknown has a colour of its own, so a soul whose type does not parse can still be drawn.
    EXPECT_EQ(AbilitySoulTypeCatalog::GetThemeColorHex(AbilitySoulType::Unknown), "#717171");
}

}  // namespace
