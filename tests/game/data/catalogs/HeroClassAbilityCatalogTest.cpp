/*
 * Pins the class ability of the eleven heroes and the ways to look one up, by text key or by hero
 * row. A text key is normalised before the search, and a row first has to yield its key. Both
 * routes fill a caller-owned definition and clear it when nothing matches, which the tests show by
 * reusing or pre-filling that object. The link effect catalog is then checked to give a smaller
 * definition that agrees with the ability.
 */
#include <gtest/gtest.h>

#include "game/data/HeroData.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroClassLinkEffectCatalog.h"

using namespace Game::Catalogs::Hero;
using DRUV_table::Data::HeroData;
using Game::Catalogs::SoulLink::LinkEffectDescriptionValueSource;
using Game::Core::EffectChannel;

namespace {

// Describes what a failed lookup must leave behind. The cleared state has StatBuff as its channel
// and 0 as its stack limit, so a cleared definition differs from one with unlimited stacks, which
// holds -1.
bool IsAllZero(const HeroClassAbilityDefinition& d) {
    return d.HeroStringId.empty() && d.BuffNameKey.empty() && d.EffectId.empty() &&
           d.Channel == EffectChannel::StatBuff && d.StatBonus == HeroLinkStatBonus{} && d.MaxStacks == 0 &&
           d.SpecialEffectType == HeroClassSpecialEffectType::None && d.PrimaryValue == 0.0f &&
           d.SecondaryValue == 0.0f && d.DurationSeconds == 0 &&
           d.DescriptionValueSource == LinkEffectDescriptionValueSource::None;
}

TEST(HeroClassAbilityCatalogTest, EveryHeroHasItsAbility) {
    using T = HeroClassSpecialEffectType;
    using S = LinkEffectDescriptionValueSource;
    // The bonus column is filled by position, so a change to the field order of HeroLinkStatBonus
    // moves these numbers to other stats without a compile error. The third place is crit chance,
    // where Hero_01 has its 5. Heroes with a special effect leave the bonus empty and use the
    // primary, secondary and duration columns instead.
    const struct {
        const char* hero;
        const char* effectId;
        EffectChannel channel;
        HeroLinkStatBonus bonus;
        int maxStacks;
        T special;
        float primary;
        float secondary;
        int duration;
        S source;
    } cases[] = {
        {"Hero_01", "HeroClass.Warrior.CritChance", EffectChannel::StatBuff, {0, 0, 5, 0, 0, 0, 0, 0}, -1, T::None, 0, 0, 0, S::None},
        {"Hero_02", "HeroClass.Mage.Attack", EffectChannel::StatBuff, {5, 0, 0, 0, 0, 0, 0, 0}, 3, T::None, 0, 0, 0, S::None},
        {"Hero_03", "HeroClass.Priest.Regeneration", EffectChannel::SpecialEffect, {}, -1, T::HealOnSkillCast, 0.01f, 0, 0, S::PrimaryRatioAsPercent},
        {"Hero_04", "HeroClass.Rogue.CritDamage", EffectChannel::StatBuff, {0, 0, 0, 15, 0, 0, 0, 0}, 2, T::None, 0, 0, 0, S::None},
        {"Hero_05", "HeroClass.Knight.DamageReduction", EffectChannel::StatBuff, {0, 0, 0, 0, 5, 0, 0, 0}, 2, T::None, 0, 0, 0, S::None},
        {"Hero_06", "HeroClass.DarkMage.Lifesteal", EffectChannel::SpecialEffect, {}, -1, T::LifestealOnHit, 0.05f, 0, 0, S::PrimaryRatioAsPercent},
        {"Hero_07", "HeroClass.TimeMage.Cooldown", EffectChannel::StatBuff, {0, 0, 0, 0, 0, 0.5f, 0, 0}, 2, T::None, 0, 0, 0, S::None},
        {"Hero_08", "HeroClass.Summoner.Summon", EffectChannel::SpecialEffect, {}, 2, T::SummonOnSkillUse, 1, 3, 0, S::PrimaryPercentPoints},
        {"Hero_09", "HeroClass.Geomancer.HealingReceived", EffectChannel::StatBuff, {0, 0, 0, 0, 0, 0, 0, 10}, 2, T::None, 0, 0, 0, S::None},
        {"Hero_10", "HeroClass.Hexer.CurseOnSkillHit", EffectChannel::SpecialEffect, {}, 2, T::CurseOnSkillHit, 1, 5, 4, S::PrimaryPercentPoints},
        {"Hero_11", "HeroClass.Alchemist.BonusCoin", EffectChannel::SpecialEffect, {}, 2, T::BonusCoinOnKill, 10, 0, 0, S::PrimaryPercentPoints},
    };
    for (const auto& c : cases) {
        HeroClassAbilityDefinition d;
        // A hero that is not found ends the test here, because the field checks below would only
        // repeat that one failure.
        ASSERT_TRUE(HeroClassAbilityCatalog::TryGetDefinition(c.hero, d)) << c.hero;
        EXPECT_EQ(d.HeroStringId, c.hero);
        // The name key is built from the id as spelled in the table, so Hero_01 gives
        // Hero_01_Buff_Name.
        EXPECT_EQ(d.BuffNameKey, std::string(c.hero) + "_Buff_Name");
        EXPECT_EQ(d.EffectId, c.effectId);
        EXPECT_EQ(d.Channel, c.channel) << c.hero;
        EXPECT_EQ(d.StatBonus, c.bonus) << c.hero;
        EXPECT_EQ(d.MaxStacks, c.maxStacks) << c.hero;
        EXPECT_EQ(d.SpecialEffectType, c.special) << c.hero;
        // Floats are compared exactly, so the catalog has to hold the same single-precision value
        // as the literal, such as 0.05f for Hero_06.
        EXPECT_EQ(d.PrimaryValue, c.primary) << c.hero;
        EXPECT_EQ(d.SecondaryValue, c.secondary) << c.hero;
        EXPECT_EQ(d.DurationSeconds, c.duration) << c.hero;
        // These three fields have no column because they are zero for all the heroes listed.
        EXPECT_EQ(d.ProcChance01, 0.0f);
        EXPECT_EQ(d.ThresholdRatio01, 0.0f);
        EXPECT_EQ(d.MaxTriggerCount, 0);
        EXPECT_EQ(d.DescriptionValueSource, c.source) << c.hero;
    }
}

TEST(HeroClassAbilityCatalogTest, KeysAreNormalised) {
    // The spellings reduce to two keys, hero05 and hero05name, and both must lead to the same
    // hero. For example, " HERO-05 " becomes hero05 and "HERO_05_NAME" becomes hero05name.
    for (const char* key : {"Hero_05", "hero05", " HERO-05 ", "Hero 05", "HERO_05_NAME", "hero-05 name"}) {
        HeroClassAbilityDefinition d;
        ASSERT_TRUE(HeroClassAbilityCatalog::TryGetDefinition(key, d)) << key;
        EXPECT_EQ(d.EffectId, "HeroClass.Knight.DamageReduction") << key;
    }
    // Matching is on the whole key, with no number parsing and no prefix search: hero5 lacks the
    // zero, and Hero_05_Buff_Name reduces to hero05buffname, which is no key.
    for (const char* key : {"", "  ", "Hero_12", "Hero_00", "hero5", "Hero_05_Buff_Name", "Soul_05"}) {
        HeroClassAbilityDefinition d;
        // A leftover value shows that a miss resets the output instead of leaving it untouched.
        d.MaxStacks = 99;
        EXPECT_FALSE(HeroClassAbilityCatalog::TryGetDefinition(key, d)) << key;
        EXPECT_TRUE(IsAllZero(d)) << key;
    }
    EXPECT_EQ(HeroClassAbilityCatalog::NormalizeKeyword("HERO 07 Name"), "hero07name");
}

TEST(HeroClassAbilityCatalogTest, RowsUseTheIdElseTheNameKey) {
    // The id and the name key point to different heroes, so the result reveals which of them was
    // used.
    HeroData byId;
    byId.StringId = "Hero_03";
    byId.Hero_Name = "Hero_08_Name";
    HeroData byName;
    // An id made only of blanks counts as missing, and the lookup moves on to the name key.
    byName.StringId = "  ";
    byName.Hero_Name = "Hero_08_Name";
    HeroData none;

    EXPECT_EQ(HeroClassAbilityCatalog::GetLookupKey(&byId), "Hero_03");
    EXPECT_EQ(HeroClassAbilityCatalog::GetLookupKey(&byName), "Hero_08_Name");
    EXPECT_EQ(HeroClassAbilityCatalog::GetLookupKey(&none), "");
    EXPECT_EQ(HeroClassAbilityCatalog::GetLookupKey(nullptr), "");

    HeroClassAbilityDefinition d;
    ASSERT_TRUE(HeroClassAbilityCatalog::TryGetDefinition(&byId, d));
    EXPECT_EQ(d.EffectId, "HeroClass.Priest.Regeneration");
    // The definition still holds the Priest ability here, so a hit must overwrite it.
    ASSERT_TRUE(HeroClassAbilityCatalog::TryGetDefinition(&byName, d));
    EXPECT_EQ(d.EffectId, "HeroClass.Summoner.Summon");
    EXPECT_FALSE(HeroClassAbilityCatalog::TryGetDefinition(&none, d));
    EXPECT_FALSE(HeroClassAbilityCatalog::TryGetDefinition(static_cast<const HeroData*>(nullptr), d));
    // The last hit left the Summoner ability in the definition, so this shows that failed row
    // lookups clear it too.
    EXPECT_TRUE(IsAllZero(d));
}

TEST(HeroClassAbilityCatalogTest, LinkEffectIsTheReducedAbility) {
    HeroData hexer;
    hexer.StringId = "Hero_10";
    HeroLinkEffectDefinition link;
    ASSERT_TRUE(HeroClassLinkEffectCatalog::TryGetDefinition(&hexer, link));
    EXPECT_EQ(link.EffectId, "HeroClass.Hexer.CurseOnSkillHit");
    EXPECT_EQ(link.Channel, EffectChannel::SpecialEffect);
    EXPECT_EQ(link.StatBonus, HeroLinkStatBonus{});
    EXPECT_EQ(link.MaxStacks, 2);

    HeroData warrior;
    warrior.StringId = "Hero_01";
    ASSERT_TRUE(HeroClassLinkEffectCatalog::TryGetDefinition(&warrior, link));
    EXPECT_EQ(link.StatBonus.CritChancePercentPoints, 5.0f);
    // The ability table has -1 for this hero, and the link effect reports it as the named
    // unlimited value.
    EXPECT_EQ(link.MaxStacks, HeroLinkEffectDefinition::UnlimitedStacks);

    HeroData unknown;
    unknown.StringId = "Hero_99";
    EXPECT_FALSE(HeroClassLinkEffectCatalog::TryGetDefinition(&unknown, link));
    EXPECT_TRUE(link.EffectId.empty());
    // After a miss the stack limit is 0 and not the warrior's unlimited value, which was still in
    // the object before the call.
    EXPECT_EQ(link.MaxStacks, 0);
}

}  // namespace
