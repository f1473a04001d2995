/*
 * Compares the hero and monster skill catalogs with literal expected records, and checks the
 * parsers that turn target words into enum values. Skill ids are looked up by a normalised key
 * that ignores case, outer blanks and separators, while target words are only trimmed and compared
 * without case. Every failed lookup or parse must also reset its out parameter, so the tests fill
 * that parameter with other values first.
 */
#include <gtest/gtest.h>

#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillTargetParser.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectCatalog.h"
#include "game/data/catalogs/monster/skill/MonsterSkillTargetParser.h"

using namespace Game::Catalogs::Hero::Skill;
using namespace Game::Catalogs::Monster::Skill;

namespace {

// The value fields have no common unit, so each must be read together with its kind. Hero_06_02
// holds 50 for an evasion effect, while Hero_05_02 holds 0.3 for a share of current health.
TEST(HeroSkillEffectCatalogTest, EntriesCarryTheirValues) {
    using K = HeroSkillEffectKind;
    const struct {
        const char* id;
        K kind;
        bool ignoreDefense;
        // Zero means that the entry sets no hit count of its own, not that the skill misses; only
        // Hero_04_02 sets one here, namely 3.
        int hits;
        float primary, secondary;
        int intValue;
    } cases[] = {
        {"Hero_01_01", K::IgnoreDefense, true, 0, 0, 0, 0},
        {"Hero_01_02", K::SelfAttackUpDefenseDown, false, 0, 50, 20, 0},
        {"Hero_01_03", K::None, false, 0, 0, 20, 0},
        {"Hero_03_01", K::AllyHealAndPartyDamageReduction, false, 0, 30, 0, 0},
        {"Hero_04_02", K::RandomMultiHit, false, 3, 3, 0, 0},
        {"Hero_04_03", K::NextAttackAndEvasionBuff, false, 0, 200, 50, 0},
        {"Hero_05_02", K::SacrificeCurrentHpForDamage, false, 0, 0.3f, 2, 0},
        {"Hero_06_02", K::PartyEvasion, false, 0, 50, 0, 0},
        {"Hero_07_01", K::ResetAllySkillCooldown, false, 0, 0, 0, 0},
        {"Hero_07_02", K::MixedPartyCooldownModify, false, 0, 50, 30, 0},
        {"Hero_08_01", K::SummonCompanion, false, 0, 0, 0, 1},
        {"Hero_08_02", K::SummonOnBasicAttack, false, 0, 0, 4, 1},
        {"Hero_08_03", K::SacrificeAllSummonsForDamage, false, 0, 0, 0, 0},
        {"Hero_09_02", K::AllyMaxHpAndHeal, false, 0, 0.2f, 0, 0},
        {"Hero_10_02", K::CurseExecuteThreshold, false, 0, 10, 0.5f, 2},
        {"Hero_10_03", K::CurseSpreadAll, false, 0, 8, 0.5f, 2},
        {"Hero_11_02", K::ReviveDeadAlly, false, 0, 0.3f, 0, 0},
        {" HERO-11-03 ", K::CoinScaledSkillDamage, false, 0, 0.01f, 0.5f, 100},
    };
    for (const auto& c : cases) {
        HeroSkillEffectDefinition d;
        ASSERT_TRUE(HeroSkillEffectCatalog::TryGetDefinition(c.id, d)) << c.id;
        // Has to hold for kind None as well, so IsDefined cannot depend on the effect kind.
        EXPECT_TRUE(d.IsDefined());
        EXPECT_EQ(d.EffectKind, c.kind) << c.id;
        EXPECT_EQ(d.IgnoreTargetDefense, c.ignoreDefense) << c.id;
        EXPECT_EQ(d.HitCount, c.hits) << c.id;
        EXPECT_EQ(d.PrimaryValue, c.primary) << c.id;
        EXPECT_EQ(d.SecondaryValue, c.secondary) << c.id;
        EXPECT_EQ(d.IntValue, c.intValue) << c.id;
    }
}

// The returned id is the caller's text after trimming, not the spelling in the catalog. Code that
// compares SkillStringId with a table id must allow for differences in case and separators.
TEST(HeroSkillEffectCatalogTest, FoundEntriesKeepTheTrimmedIdAndMissesAreZero) {
    HeroSkillEffectDefinition d;
    ASSERT_TRUE(HeroSkillEffectCatalog::TryGetDefinition(" HERO-11-03 ", d));
    EXPECT_EQ(d.SkillStringId, "HERO-11-03");
    // With separators ignored, "hero0201" reaches the same entry as "Hero_02_01". The return
    // value, not the kind, tells whether a skill is known.
    ASSERT_TRUE(HeroSkillEffectCatalog::TryGetDefinition("hero0201", d));  // found, though without an effect
    EXPECT_EQ(d.EffectKind, HeroSkillEffectKind::None);
    EXPECT_TRUE(d.IsDefined());

    // The misses cover a fourth skill of a known hero, an unknown hero, empty and blank text, and
    // a monster skill id, which the hero catalog must not answer.
    for (const char* id : {"Hero_01_04", "Hero_12_01", "", "  ", "Mon_02_01"}) {
        // Filled again on each pass, since the previous miss has already cleared the record.
        d = HeroSkillEffectDefinition("x", HeroSkillEffectKind::CurseOnHit, true, 2, 1, 1, 1);
        EXPECT_FALSE(HeroSkillEffectCatalog::TryGetDefinition(id, d)) << id;
        EXPECT_FALSE(d.IsDefined());
        EXPECT_EQ(d.EffectKind, HeroSkillEffectKind::None);
        EXPECT_FALSE(d.IgnoreTargetDefense);
        EXPECT_EQ(d.HitCount, 0);
        EXPECT_EQ(d.IntValue, 0);
    }
    // A negative hit count is raised to 0 in the constructor, so a loop over the hits never sees
    // -4.
    EXPECT_EQ(HeroSkillEffectDefinition("a", HeroSkillEffectKind::None, false, -4, 0, 0, 0).HitCount, 0);
    // The lookup key is trimmed, lowered and stripped of its underscores, which is why such
    // different spellings meet in one entry.
    EXPECT_EQ(HeroSkillEffectCatalog::NormalizeLookupKey(" Hero_08_02 "), "hero0802");
}

// Target words are stricter than skill ids: "ALL ENEMY" with a space is refused where "ALL_ENEMY"
// is accepted. There is no short form either, so "SELF" fails and "target_self" works.
TEST(HeroSkillEffectCatalogTest, TargetWords) {
    const struct {
        const char* raw;
        bool parsed;
        HeroSkillTarget target;
    } cases[] = {
        {" single_enemy ", true, HeroSkillTarget::SingleEnemy}, {"ALL_ENEMY", true, HeroSkillTarget::AllEnemy},
        {"random_enemy", true, HeroSkillTarget::RandomEnemy},   {"Single_Ally", true, HeroSkillTarget::SingleAlly},
        {"ALL_ALLY", true, HeroSkillTarget::AllAlly},           {"target_self", true, HeroSkillTarget::TargetSelf},
        {"ALL_ALLY_AND_ENEMY", true, HeroSkillTarget::AllAllyAndEnemy},
        {"special", true, HeroSkillTarget::Special},            {"ALL ENEMY", false, HeroSkillTarget::None},
        {"", false, HeroSkillTarget::None},                     {"SELF", false, HeroSkillTarget::None},
    };
    for (const auto& c : cases) {
        // Starts at a real target so that a failed parse is seen to set None. Otherwise a skill
        // with a bad word could keep the target of the skill parsed before it.
        HeroSkillTarget target = HeroSkillTarget::AllAlly;
        EXPECT_EQ(HeroSkillTargetParser::TryParse(c.raw, target), c.parsed) << c.raw;
        EXPECT_EQ(target, c.target) << c.raw;
    }
}

// Monster entries carry two kinds: what the skill does, and the hero-side status kind that goes
// with it. Only Boss_02_02, Boss_03_01 and Mon_14_01 in this list have a status; the others must
// report None.
TEST(MonsterSkillEffectCatalogTest, EntriesCarryTheirValues) {
    using K = MonsterSkillEffectKind;
    using Status = Game::Catalogs::Hero::Skill::HeroSkillEffectKind;
    const struct {
        const char* id;
        K kind;
        Status status;
        // The secondary value is used by one row only: Mon_16_01 pairs 10 with 50.
        float primary, secondary;
    } cases[] = {
        {"Boss_01_01", K::AttackPercentAoEDamage, Status::None, 30, 0},
        {"Boss_01_02", K::DisableAllSoulOutgoingLinks, Status::None, 0, 0},
        {"Boss_02_01", K::SilenceRandomHeroSkill, Status::None, 0, 0},
        {"Boss_02_02", K::MaxIncreaseAllHeroSkillCooldowns, Status::EnemySkillCooldownSlow, 100, 0},
        {"Boss_03_01", K::MarkHighestHpHero, Status::EnemyFocusDot, 5, 0},
        {"Boss_03_02", K::ReflectReceivedDamage, Status::None, 50, 0},
        {"Mon_02_01", K::AttackPercentAoEDamage, Status::None, 50, 0},
        {"Mon_06_01", K::DestroyRandomOutgoingLink, Status::None, 0, 0},
        {"Mon_07_01", K::StealRandomHeroOutgoingLink, Status::None, 0, 0},
        {"Mon_08_01", K::ReduceChainTransferRate, Status::None, 50, 0},
        {"Mon_09_01", K::DisableRandomAbilitySoulSocket, Status::None, 0, 0},
        {"Mon_10_01", K::ReverseRandomLink, Status::None, 0, 0},
        {"Mon_11_01", K::RandomHeroAttackDown, Status::None, 20, 0},
        {"Mon_12_01", K::SuspendRandomHeroUniqueBuff, Status::None, 0, 0},
        {"Mon_14_01", K::IncreaseAllHeroCooldowns, Status::MixedPartyCooldownModify, 50, 0},
        {"Mon_16_01", K::SelfAttackStackOnCast, Status::None, 10, 50},
        {"Mon_18_01", K::SelfDamageReduction, Status::None, 30, 0},
    };
    for (const auto& c : cases) {
        MonsterSkillEffectDefinition d;
        ASSERT_TRUE(MonsterSkillEffectCatalog::TryGetDefinition(c.id, d)) << c.id;
        // Holds because these ids are written without outer blanks; the record keeps the text that
        // was asked for.
        EXPECT_EQ(d.SkillStringId, c.id);
        EXPECT_EQ(d.EffectKind, c.kind) << c.id;
        EXPECT_EQ(d.StatusEffectKind, c.status) << c.id;
        EXPECT_EQ(d.PrimaryValue, c.primary) << c.id;
        EXPECT_EQ(d.SecondaryValue, c.secondary) << c.id;
        // No monster entry in this list uses the integer field, so it must stay 0.
        EXPECT_EQ(d.IntValue, 0);
    }
}

// As with hero skills, the hyphenated spelling finds the entry and is kept in the record, here
// without its outer blanks.
TEST(MonsterSkillEffectCatalogTest, NormalisedLookupAndMisses) {
    MonsterSkillEffectDefinition d;
    ASSERT_TRUE(MonsterSkillEffectCatalog::TryGetDefinition(" boss-03-02 ", d));
    EXPECT_EQ(d.SkillStringId, "boss-03-02");
    EXPECT_EQ(d.EffectKind, MonsterSkillEffectKind::ReflectReceivedDamage);
    EXPECT_EQ(d.PrimaryValue, 50.0f);
    // Mon_13 has a default behavior, yet Mon_13_01 is no skill; the same goes for Mon_01_01.
    // Callers must therefore expect a miss for valid monsters.
    for (const char* id : {"Mon_01_01", "Mon_02_02", "Mon_13_01", "Boss_04_01", "", " "}) {
        d = MonsterSkillEffectDefinition("x", MonsterSkillEffectKind::ReverseRandomLink,
                                         Game::Catalogs::Hero::Skill::HeroSkillEffectKind::CurseOnHit, 1, 1, 1);
        EXPECT_FALSE(MonsterSkillEffectCatalog::TryGetDefinition(id, d)) << id;
        EXPECT_FALSE(d.IsDefined());
        EXPECT_EQ(d.EffectKind, MonsterSkillEffectKind::None);
        // The status kind has to be cleared together with the effect kind, or a status could
        // outlive the skill it belonged to.
        EXPECT_EQ(d.StatusEffectKind, Game::Catalogs::Hero::Skill::HeroSkillEffectKind::None);
        EXPECT_EQ(d.PrimaryValue, 0.0f);
    }
    // The integer value is clamped in the constructor, so -3 becomes 0.
    EXPECT_EQ(MonsterSkillEffectDefinition("a", MonsterSkillEffectKind::None,
                                           Game::Catalogs::Hero::Skill::HeroSkillEffectKind::None, 0, 0, -3)
                  .IntValue,
              0);
}

// The accepted words differ from the hero list: "all_hero" and "ui" belong here. "SELF" is refused
// in both parsers, which want "target_self".
TEST(MonsterSkillEffectCatalogTest, TargetWords) {
    const struct {
        const char* raw;
        bool parsed;
        MonsterSkillTarget target;
    } cases[] = {
        {" ui ", true, MonsterSkillTarget::Ui},           {"all_hero", true, MonsterSkillTarget::AllHero},
        {"SINGLE_HERO", true, MonsterSkillTarget::SingleHero}, {"Target_Self", true, MonsterSkillTarget::TargetSelf},
        {"SELF", false, MonsterSkillTarget::None},        {"", false, MonsterSkillTarget::None},
    };
    for (const auto& c : cases) {
        // AllHero serves as the old value that a failed parse must replace with None.
        MonsterSkillTarget target = MonsterSkillTarget::AllHero;
        EXPECT_EQ(MonsterSkillTargetParser::TryParse(c.raw, target), c.parsed) << c.raw;
        EXPECT_EQ(target, c.target) << c.raw;
    }
}

}  // namespace
