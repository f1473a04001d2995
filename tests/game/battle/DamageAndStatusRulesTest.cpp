/*
 * Pins the arithmetic of battle damage, timed statuses and stat changes with small worked cases,
 * without running a battle. Two helpers build a hero and a monster with chosen stats. The damage
 * tests pass these straight to the resolver, while the status tests put statuses into a tracker,
 * copy them through an eight-entry buffer and flush them onto a unit, which yields final stats and
 * a set of combat flags. A flush starts from a stored baseline and not from the last final stats,
 * so effects vanish with their status. The last tests cover the stat factory and the rules for
 * health and identity.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/services/BattleDamageResolver.h"
#include "game/battle/status/HeroSkillStatusCombatStateTracker.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/battle/status/HeroSkillStatusStatResolver.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

using namespace Game::InGame;
using Battle::BattleDamageResolver;
using Hero::HeroCombatStatFactory;
using Hero::HeroCombatStats;
using Hero::RuntimeHero;
using Hero::Skill::HeroSkillEffectKind;
using Hero::Skill::HeroSkillStatusCombatFlags;
using Hero::Skill::HeroSkillStatusEffectTracker;
using Hero::Skill::HeroSkillStatusInstance;
using Hero::Skill::HeroSkillStatusStatResolver;
using Hero::Skill::HeroSkillStatusUnitKey;
using Monster::MonsterCombatStats;
using Monster::RuntimeMonster;

namespace {

// The identity is set first because configuring it resets combat data. Base and final stats are
// the same, so a test sees only the changes it makes itself.
RuntimeHero MakeHero(float attack, float critChance, float critMultiplier, float reduction, float maxHp = 100.0f) {
    RuntimeHero hero;
    hero.ConfigureIdentity("Hero_T", 0, 1);
    HeroCombatStats s;
    s.MaxHp = maxHp;
    s.Attack = attack;
    s.AttackCooldown = 1.0f;
    s.CritChance = critChance;
    s.CritDamageMultiplier = critMultiplier;
    s.DamageReductionRatio = reduction;
    hero.ApplyCombatData(s, s, nullptr);
    return hero;
}

// The unit sits in battle slot 0, which matches the status key below, and starts with current
// health equal to maxHp.
RuntimeMonster MakeMonster(std::string id, float attack, float reduction, float maxHp = 100.0f) {
    RuntimeMonster monster;
    monster.ConfigureIdentity(id, 0);
    const MonsterCombatStats s{maxHp, attack, 2.0f, reduction};
    monster.ApplyCombatData(s, s);
    return monster;
}

const HeroSkillStatusUnitKey kMonster0 = HeroSkillStatusUnitKey::ForMonster(0);

}  // namespace

TEST(BattleDamageResolver, RoundsHalfToEvenAndNeverBelowZero) {
    // Exact halves go to the even neighbour, so 7.5 gives 8 but 6.5 gives 6. These halves have an
    // exact float form, so they are true ties. A negative amount ends at 0 instead of healing the
    // target.
    const struct {
        float in;
        float out;
    } cases[] = {{7.5f, 8.0f}, {6.5f, 6.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, 0.0f}, {0.5f, 0.0f}, {0.51f, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(BattleDamageResolver::RoundDamage(c.in), c.out) << c.in;
}

TEST(BattleDamageResolver, HeroAttackTable) {
    // The expected value is attack x scale x critical multiplier x (1 - reduction), rounded at the
    // end. The roll is an argument, so no case depends on chance: a hit is critical when the roll
    // is below the chance, which is why 0.5 against 0.5 misses and 0.999 against 1 lands.
    const struct {
        float attack, critChance, critMultiplier, scale, roll;
        const char* monster;
        float monsterReduction;
        float expected;
        bool critical;
    } cases[] = {
        {10, 0.0f, 2.0f, 1.0f, 0.0f, "Mon_01", 0.0f, 10, false},    // no crit chance: never critical
        {10, 1.0f, 2.0f, 1.0f, 0.999f, "Mon_01", 0.0f, 20, true},   // chance 1: every roll below 1
        {10, 0.5f, 1.5f, 1.0f, 0.5f, "Mon_01", 0.0f, 10, false},    // roll equal to the chance misses
        {10, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_01", 0.25f, 8, false},    // 7.5 rounds to 8
        {13, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_01", 0.5f, 6, false},     // 6.5 rounds to 6
        {1, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_01", 0.5f, 0, false},      // 0.5 rounds to 0
        // In single precision 10 x (1 - 0.95f) is 0.50000012, just above the tie: 1.
        {10, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_01", 0.95f, 1, false},
        {10, 0.0f, 1.0f, 0.0f, 0.0f, "Mon_01", 0.0f, 10, false},    // scale 0 reads as 1
        {10, 0.0f, 1.0f, 1.5f, 0.0f, "Mon_01", 0.0f, 15, false},    // next-attack scale
        {100, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_18", 0.9f, 5, false},    // 0.9 + passive 0.3 clamps to 0.95
        {100, 0.0f, 1.0f, 1.0f, 0.0f, "Mon_18", 0.0f, 70, false},   // passive 0.3 alone
    };
    for (const auto& c : cases) {
        const RuntimeHero hero = MakeHero(c.attack, c.critChance, c.critMultiplier, 0.0f);
        const RuntimeMonster monster = MakeMonster(c.monster, 1.0f, c.monsterReduction);
        // Starts as the opposite of the expected answer, so a resolver that never wrote the output
        // would fail the check.
        bool critical = !c.critical;
        EXPECT_EQ(BattleDamageResolver::CalculateHeroAttackDamage(&hero, &monster, c.scale, c.roll, critical), c.expected)
            << c.attack << " " << c.monster << " " << c.monsterReduction;
        EXPECT_EQ(critical, c.critical) << c.attack << " " << c.critChance << " " << c.roll;
    }
    // Without units the damage is 0, and the output must still be written: it goes in as true and
    // has to come back false.
    bool critical = true;
    EXPECT_EQ(BattleDamageResolver::CalculateHeroAttackDamage(nullptr, nullptr, 1.0f, 0.0f, critical), 0.0f);
    EXPECT_FALSE(critical);
}

TEST(BattleDamageResolver, MonsterCompanionAndSkillTables) {
    const RuntimeMonster monster = MakeMonster("Mon_01", 20.0f, 0.5f);
    const RuntimeHero armoured = MakeHero(10, 1.0f, 3.0f, 0.25f);
    // 20 x (1 - 0.25) = 15. With the scale of 1.5 on the next line it is 30 x 0.75 = 22.5, a tie
    // that goes to the even 22.
    EXPECT_EQ(BattleDamageResolver::CalculateMonsterAttackDamage(&monster, &armoured, 1.0f), 15.0f);
    EXPECT_EQ(BattleDamageResolver::CalculateMonsterAttackDamage(&monster, &armoured, 1.5f), 22.0f);  // 22.5 -> 22
    EXPECT_EQ(BattleDamageResolver::CalculateMonsterAttackDamage(&monster, nullptr, 1.0f), 0.0f);
    // A summon never crits, even with a critical chance of 1.
    EXPECT_EQ(BattleDamageResolver::CalculateHeroAllyCompanionAttackDamage(&armoured, &monster, 1.0f), 5.0f);
    // The last argument decides whether the monster's reduction is skipped: 30 x 0.5 = 15 with
    // false, the full 30 with true.
    EXPECT_EQ(BattleDamageResolver::CalculateHeroSkillDamageToMonster(&monster, 30.0f, false), 15.0f);
    EXPECT_EQ(BattleDamageResolver::CalculateHeroSkillDamageToMonster(&monster, 30.0f, true), 30.0f);
    EXPECT_EQ(BattleDamageResolver::CalculateHeroSkillDamageToMonster(&monster, 0.0f, true), 0.0f);
    EXPECT_EQ(BattleDamageResolver::ApplyDamageReduction(10.0f, 0.0f), 10.0f);
    // A negative amount comes back as it was, neither reduced nor raised to 0. The floor at 0
    // belongs to RoundDamage.
    EXPECT_EQ(BattleDamageResolver::ApplyDamageReduction(-4.0f, 0.5f), -4.0f);
}

TEST(HeroSkillStatusEffectTracker, CursesJoinAndOtherStatusesStartOver) {
    HeroSkillStatusEffectTracker tracker;
    // Two different curse skills share one entry under a common id: the stacks add up, 3 + 2 = 5,
    // and the entry ends with the 6 s of the second, longer curse.
    tracker.ApplyRawStatusSeconds(kMonster0, "Hero_07_01", HeroSkillEffectKind::CurseOnHit, 4.0f, 3, "");
    tracker.ApplyRawStatusSeconds(kMonster0, "Hero_07_02", HeroSkillEffectKind::CurseSpreadAll, 6.0f, 2, "");
    tracker.ApplyRawStatusSeconds(kMonster0, "Hero_02_02", HeroSkillEffectKind::None, 1.0f, 1, "Icon");
    // The same id again replaces the entry: 3 s and 4 stacks, not 1 + 4 = 5.
    tracker.ApplyRawStatusSeconds(kMonster0, "Hero_02_02", HeroSkillEffectKind::None, 3.0f, 4, "Icon");
    std::array<HeroSkillStatusInstance, 8> buffer;
    // Four calls leave two entries, copied in the order in which they were first applied.
    ASSERT_EQ(tracker.CopyActiveStatuses(kMonster0, buffer), 2);
    EXPECT_EQ(buffer[0].SkillStringId, "Curse.Debuff");
    EXPECT_EQ(buffer[0].ResourcePathKey, "D_Curse");
    EXPECT_EQ(buffer[0].StackCount, 5);
    EXPECT_FLOAT_EQ(buffer[0].RemainingSeconds, 6.0f);
    EXPECT_EQ(buffer[1].SkillStringId, "Hero_02_02");
    EXPECT_FLOAT_EQ(buffer[1].RemainingSeconds, 3.0f);
    EXPECT_EQ(buffer[1].StackCount, 4);
    // Blank ids and durations of 0 are ignored.
    tracker.ApplyRawStatusSeconds(kMonster0, " ", HeroSkillEffectKind::None, 3.0f, 1, "");
    tracker.ApplyRawStatusSeconds(kMonster0, "X", HeroSkillEffectKind::None, 0.0f, 1, "");
    EXPECT_EQ(tracker.CountActive(kMonster0), 2);
    using Game::Catalogs::Hero::Skill::HeroSkillEffectDefinition;
    // Only a curse takes its stack count from the definition's last argument, with a minimum of 1.
    // The poison below starts at 1 although its definition says 7.
    EXPECT_EQ(HeroSkillStatusEffectTracker::ResolveInitialStackCount(HeroSkillEffectDefinition("C", HeroSkillEffectKind::CurseOnHit, false, 0, 0, 0, 3)), 3);
    EXPECT_EQ(HeroSkillStatusEffectTracker::ResolveInitialStackCount(HeroSkillEffectDefinition("C", HeroSkillEffectKind::CurseOnHit, false, 0, 0, 0, 0)), 1);
    EXPECT_EQ(HeroSkillStatusEffectTracker::ResolveInitialStackCount(HeroSkillEffectDefinition("P", HeroSkillEffectKind::PoisonOnHit, false, 0, 0, 0, 7)), 1);
}

TEST(HeroSkillStatusEffectTracker, TickScalesAndTheActiveThreshold) {
    HeroSkillStatusEffectTracker tracker;
    const auto hero0 = HeroSkillStatusUnitKey::ForHero(0);
    tracker.ApplyRawStatusSeconds(kMonster0, "Slowed", HeroSkillEffectKind::None, 4.0f, 1, "");
    tracker.ApplyRawStatusSeconds(hero0, "Normal", HeroSkillEffectKind::None, 4.0f, 1, "");
    // The scale is asked for per unit, so one tick can run at a different speed for each of them.
    const auto scale = [](const void*, HeroSkillStatusUnitKey key) { return key.IsHero ? 0.0f : 0.5f; };  // 0 reads as 1
    // The hero loses 4 x 1 = 4 s and its status ends. The monster loses 4 x 0.5 = 2 s.
    tracker.TickDelta(4.0f, scale, nullptr);
    EXPECT_EQ(tracker.CountActive(hero0), 0);
    EXPECT_EQ(tracker.CountActive(kMonster0), 1);  // slowed to half speed: 2 s left
    // 2 - 3.9 x 0.5 = 0.05 s, little but still active.
    tracker.TickDelta(3.9f, scale, nullptr);
    HeroSkillStatusInstance left;
    ASSERT_TRUE(tracker.TryGetFirstActive(kMonster0, left));
    EXPECT_NEAR(left.RemainingSeconds, 0.05f, 1e-4f);
    // The total keeps the applied length while the remaining time runs down, so the two can still
    // be compared late in a status.
    EXPECT_FLOAT_EQ(left.TotalSeconds, 4.0f);
    // 0.0005 s left: not active, not copied, removed by the next tick.
    tracker.Clear();
    tracker.ApplyRawStatusSeconds(hero0, "Fading", HeroSkillEffectKind::None, 0.0005f, 1, "");
    std::array<HeroSkillStatusInstance, 8> buffer;
    EXPECT_EQ(tracker.CountActive(hero0), 0);
    EXPECT_EQ(tracker.CopyActiveStatuses(hero0, buffer), 0);
    // The entry is stored although it does not count as active, so the size of the list and the
    // active count may differ until the next tick.
    EXPECT_EQ(tracker.Entries().size(), 1u);
    // About 0.0004 s would still be left, which is above 0. The entry goes all the same, so
    // removal follows the active threshold and not zero.
    tracker.TickDelta(0.0001f);
    EXPECT_TRUE(tracker.Entries().empty());
}

TEST(HeroSkillStatusStatResolver, OnlyTheFirstEightStatusesFoldAndStatsReturnToTheBaseline) {
    HeroSkillStatusEffectTracker tracker;
    RuntimeMonster monster = MakeMonster("Mon_01", 100.0f, 0.0f);
    std::array<HeroSkillStatusInstance, 8> buffer;
    // Ten poisons of growing strength, in application order: the strongest folded is the 8th.
    for (int i = 1; i <= 10; ++i) {
        // The stack count sets the strength, so the poison numbered i is worth i damage per tick.
        tracker.ApplyRawStatusSeconds(kMonster0, "Poison_" + std::to_string(i), HeroSkillEffectKind::PoisonOnHit, 5.0f, i, "");
    }
    HeroSkillStatusCombatFlags flags = HeroSkillStatusStatResolver::FlushMonster(&monster, &tracker, kMonster0, buffer, 0);
    // The strongest of the first eight counts. Adding them up would give 36, and looking past the
    // buffer would give 10.
    EXPECT_FLOAT_EQ(flags.PoisonDotPerTick, 8.0f);
    // The permanent attack stack of monster skills scales the baseline copy.
    flags = HeroSkillStatusStatResolver::FlushMonster(&monster, &tracker, kMonster0, buffer, 50);
    // 100 x (1 + 50 / 100) = 150. The bonus is passed in with each flush and is not kept by the
    // monster.
    EXPECT_FLOAT_EQ(monster.FinalStats().Attack, 150.0f);
    tracker.Clear();
    // The same call with no statuses and a bonus of 0 must undo everything, which works only
    // because a flush starts from the baseline. Building on the 150 from before would make
    // repeated flushes pile up.
    flags = HeroSkillStatusStatResolver::FlushMonster(&monster, &tracker, kMonster0, buffer, 0);
    EXPECT_EQ(monster.FinalStats(), monster.StatusBaselineStats());
    EXPECT_EQ(flags, HeroSkillStatusCombatFlags::Default());
}

TEST(HeroSkillStatusStatResolver, MonsterStatusesByIdTable) {
    // Most rows have no effect kind, so the id alone selects the effect; the last row has a
    // made-up id and works through its kind. Each row moves one kind of result and expects the
    // others at their neutral values: 0 for reduction, reflection and curse, 1 for the tick
    // scales, and an attack of 100. A 30 percent slow divides the speed, 1 / 1.3 or about 0.77,
    // and does not subtract to 0.7.
    const struct {
        const char* id;
        HeroSkillEffectKind kind;
        int stacks;
        float reduction;
        float reflect;
        float actionScale;
        bool blocked;
        int curse;
        float attack;
    } cases[] = {
        {"Mon_18_01", HeroSkillEffectKind::None, 1, 0.3f, 0.0f, 1.0f, false, 0, 100.0f},
        {"Boss_03_02", HeroSkillEffectKind::None, 1, 0.0f, 0.5f, 1.0f, false, 0, 100.0f},
        {"Hero_02_03", HeroSkillEffectKind::None, 1, 0.0f, 0.0f, 1.0f, true, 0, 100.0f},
        {"Hero_02_02", HeroSkillEffectKind::None, 1, 0.0f, 0.0f, 1.0f / 1.3f, false, 0, 100.0f},
        // A hero skill's status never hastens the enemy it is left on (its primary value is 20).
        {"Hero_09_01", HeroSkillEffectKind::None, 1, 0.0f, 0.0f, 1.0f, false, 0, 100.0f},
        {"Curse_Any", HeroSkillEffectKind::CurseExecuteThreshold, 3, 0.0f, 0.0f, 1.0f, false, 3, 100.0f},
    };
    for (const auto& c : cases) {
        // A new tracker and monster for each row, so that no status or changed stat carries over.
        HeroSkillStatusEffectTracker tracker;
        RuntimeMonster monster = MakeMonster("Mon_01", 100.0f, 0.0f);
        tracker.ApplyRawStatusSeconds(kMonster0, c.id, c.kind, 5.0f, c.stacks, "");
        std::array<HeroSkillStatusInstance, 8> buffer;
        const HeroSkillStatusCombatFlags flags = HeroSkillStatusStatResolver::FlushMonster(&monster, &tracker, kMonster0, buffer, 0);
        EXPECT_FLOAT_EQ(monster.FinalStats().DamageReductionRatio, c.reduction) << c.id;
        EXPECT_FLOAT_EQ(flags.ReflectDamageTakenRatio, c.reflect) << c.id;
        EXPECT_FLOAT_EQ(flags.ActionCooldownTickScale, c.actionScale) << c.id;
        EXPECT_EQ(flags.IsActionBlocked, c.blocked) << c.id;
        EXPECT_EQ(flags.CurseStacks, c.curse) << c.id;
        // Attacks and skills are slowed alike, so the same column serves for both scales.
        EXPECT_FLOAT_EQ(flags.SkillCooldownTickScale, c.actionScale) << c.id;
        EXPECT_FLOAT_EQ(monster.FinalStats().Attack, c.attack) << c.id;
    }
}

// The hero skill definitions a status resolves to are the catalog's, however often and in
// whatever order the same ids are asked for (listed, padded, unlisted).
TEST(HeroSkillStatusStatResolver, StatusDefinitionsAreTheCatalogsOnEveryAsk) {
    // Ids come back later in the list and again in the second round, so an answer that changed
    // after the first ask would show, for unlisted ids as well as listed ones.
    const char* ids[] = {"hero0102", " hero0102 ", "Hero_07_02", "hero0702", "NotASkill", "hero0102", "NotASkill", ""};
    for (int round = 0; round < 2; ++round) {
        for (const char* id : ids) {
            SCOPED_TRACE(testing::Message() << "round " << round << " id '" << id << "'");
            Game::Catalogs::Hero::Skill::HeroSkillEffectDefinition expected;
            // The expected values are read from the catalog itself, so a change in its numbers
            // does not break this test.
            const bool listed = Game::Catalogs::Hero::Skill::HeroSkillEffectCatalog::TryGetDefinition(id, expected);
            const HeroSkillStatusInstance status(id, "", 5.0f, 5.0f, HeroSkillEffectKind::None, 1);
            const auto got = HeroSkillStatusStatResolver::ResolveStatusEffectDefinition(status);
            EXPECT_EQ(HeroSkillStatusStatResolver::IsPartySkillStatus(id), listed);
            if (listed) {
                EXPECT_EQ(got.SkillStringId, expected.SkillStringId);
                EXPECT_EQ(got.EffectKind, expected.EffectKind);
                EXPECT_EQ(got.PrimaryValue, expected.PrimaryValue);
                EXPECT_EQ(got.SecondaryValue, expected.SecondaryValue);
                EXPECT_EQ(got.IntValue, expected.IntValue);
            } else {
                // An unlisted id still gives a usable definition: it keeps the id exactly as asked
                // for and has no strength.
                EXPECT_EQ(got.SkillStringId, id);
                EXPECT_EQ(got.PrimaryValue, 0.0f);
            }
        }
    }
}

TEST(HeroSkillStatusStatResolver, DamageAmountsAndEvasion) {
    HeroSkillStatusCombatFlags flags;
    flags.CurseStacks = 3;
    // 2 damage per stack, so 3 stacks give 6.
    EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::GetCurseDotDamage(flags), 6.0f);
    flags.CurseStacks = 5;
    // At 5 stacks the threshold of 5 is reached. When the second argument is true only the given
    // share of the health is dealt, 1000 x 0.5 = 500; when it is false, all of it.
    EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::GetCurseExecuteDamage(1000.0f, true, flags, 5, 0.5f), 500.0f);
    EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::GetCurseExecuteDamage(1000.0f, false, flags, 5, 0.5f), 1000.0f);
    flags.CurseStacks = 4;
    // One stack short of the threshold means no damage at all, not a smaller share.
    EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::GetCurseExecuteDamage(1000.0f, false, flags, 5, 0.5f), 0.0f);
    // The first argument is a ratio and the second is in percent: 0.3 + 80 / 100 = 1.1, capped at
    // 1.
    EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::CombineEvasionChance(0.3f, 80.0f), 1.0f);
    HeroSkillStatusCombatFlags evasive;
    evasive.EvasionChance = 1.0f;
    // The roll must lie below the chance, so a chance of 1 evades even at 0.9999, while the
    // default flags do not evade even at a roll of 0.
    EXPECT_TRUE(evasive.TryRollEvasion(0.9999f));
    EXPECT_FALSE(HeroSkillStatusCombatFlags::Default().TryRollEvasion(0.0f));
}

TEST(HeroSkillStatusStatResolver, HeroFlushLowersHealthWithMaxHpButNeverRaisesIt) {
    RuntimeHero hero = MakeHero(10, 0.0f, 1.0f, 0.0f, 100.0f);
    hero.SetCurrentHp(40.0f);
    HeroSkillStatusEffectTracker tracker;
    std::array<HeroSkillStatusInstance, 8> buffer;
    // With no statuses the flush changes nothing, and the hero is not filled up to its maximum of
    // 100.
    HeroSkillStatusStatResolver::FlushHero(&hero, &tracker, HeroSkillStatusUnitKey::ForHero(0), buffer);
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 40.0f);
    HeroCombatStats lower = hero.FinalStats();
    lower.MaxHp = 30.0f;
    hero.ApplyStatusDerivedFinalStats(lower);
    // Current health may not exceed the maximum, so the drop from 100 to 30 pulls 40 down to 30.
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 30.0f);
    HeroSkillStatusStatResolver::FlushHero(&hero, &tracker, HeroSkillStatusUnitKey::ForHero(0), buffer);
    EXPECT_FLOAT_EQ(hero.FinalStats().MaxHp, 100.0f);
    // The flush brings the maximum back from the baseline but not the 10 health lost on the way.
    // Only healing can return those.
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 30.0f);
}

TEST(HeroSkillStatusCombatStateTracker, IgnoresKeysWithoutASlot) {
    Hero::Skill::HeroSkillStatusCombatStateTracker tracker;
    HeroSkillStatusCombatFlags taunt;
    taunt.HasTaunt = true;
    // A negative slot belongs to no unit, so the write is dropped and a read with such a key gives
    // the defaults.
    tracker.Set(HeroSkillStatusUnitKey::ForHero(-4), taunt);
    EXPECT_EQ(tracker.Get(HeroSkillStatusUnitKey::ForHero(-1)), HeroSkillStatusCombatFlags::Default());
    tracker.Set(HeroSkillStatusUnitKey::ForHero(1), taunt);
    EXPECT_TRUE(tracker.Get(HeroSkillStatusUnitKey::ForHero(1)).HasTaunt);
    // Hero and monster slots with the same number are separate entries.
    EXPECT_FALSE(tracker.Get(HeroSkillStatusUnitKey::ForMonster(1)).HasTaunt);
    EXPECT_EQ(HeroSkillStatusUnitKey::ForMonster(3).HashCode(), 3);
    // The constant keeps hero keys apart from monster keys of the same slot: 397 ^ 3 = 398,
    // against 3 for the monster.
    EXPECT_EQ(HeroSkillStatusUnitKey::ForHero(3).HashCode(), 397 ^ 3);
}

TEST(HeroCombatStatFactory, AdjustmentsDoNothingForZero) {
    HeroCombatStats s;
    s.MaxHp = 100;
    s.Attack = 10;
    s.AttackCooldown = 2.0f;
    s.CritChance = 0.1f;
    // Taken before any call, so the comparison covers every field and not just those the calls are
    // about.
    const HeroCombatStats before = s;
    HeroCombatStatFactory::ApplyDamageReductionPercentPoints(s, 0);
    HeroCombatStatFactory::ApplyHealingReceivedPercentBonus(s, 0);
    HeroCombatStatFactory::ApplyCooldownReductionSeconds(s, 0);
    HeroCombatStatFactory::ApplyAllPrimaryStatPercentBonus(s, 0);
    EXPECT_EQ(s, before);
    // One call has two effects: the attack cooldown falls from 2 to 1.5 s, and the same 0.5 s is
    // noted for skills.
    HeroCombatStatFactory::ApplyCooldownReductionSeconds(s, 0.5f);
    EXPECT_FLOAT_EQ(s.AttackCooldown, 1.5f);
    EXPECT_FLOAT_EQ(s.SkillCooldownReductionSeconds, 0.5f);
    HeroCombatStatFactory::ApplyAllPrimaryStatPercentBonus(s, 10);
    EXPECT_FLOAT_EQ(s.MaxHp, 110.0f);
    // The multiplier was left at its default of 1, so 10 percent makes it 1.1.
    EXPECT_FLOAT_EQ(s.CritDamageMultiplier, 1.1f);
    HeroCombatStatFactory::ApplyHealingReceivedPercentBonus(s, 50);
    // Exactly 1.5, so the bonus on all primary stats above did not touch the healing multiplier.
    EXPECT_FLOAT_EQ(s.HealingReceivedMultiplier, 1.5f);
}

// The percent operations, each on the same stats: what one call with p changes, and that a
// value it ignores (0, and for the cooldown cuts anything not above 0) changes nothing.
TEST(HeroCombatStatFactory, PercentOperationsTable) {
    HeroCombatStats base;
    base.MaxHp = 200.0f;
    base.Attack = 40.0f;
    base.AttackCooldown = 2.0f;
    base.CritChance = 0.2f;
    base.CritDamageMultiplier = 1.5f;
    base.CooldownReductionPercentPoints = 10.0f;
    using Op = void (*)(HeroCombatStats&, float);
    // Builds an expected result by changing a copy of the base. Comparing whole structs then also
    // proves that an operation leaves the other fields alone.
    auto with = [&](auto edit) {
        HeroCombatStats s = base;
        edit(s);
        return s;
    };
    // Percent bonuses multiply, as in 40 x 1.25 = 50, while percentage points add up, as in 10 +
    // 30 = 40 for the skill cooldown. The attack cooldown is scaled by what remains, 2 x 0.75 =
    // 1.5 s, and a cut of 99 stops at 5 percent, 2 x 0.05 = 0.1 s. The expected values are written
    // out as float arithmetic because the comparison below is exact.
    const struct {
        const char* name;
        Op op;
        float p;
        HeroCombatStats expected;
    } cases[] = {
        {"attack +25", &HeroCombatStatFactory::ApplyAttackPercentBonus, 25.0f, with([](HeroCombatStats& s) { s.Attack = 40.0f * 1.25f; })},
        {"attack -50", &HeroCombatStatFactory::ApplyAttackPercentBonus, -50.0f, with([](HeroCombatStats& s) { s.Attack = 20.0f; })},
        {"attack 0", &HeroCombatStatFactory::ApplyAttackPercentBonus, 0.0f, base},
        {"health +50", &HeroCombatStatFactory::ApplyHealthPercentBonus, 50.0f, with([](HeroCombatStats& s) { s.MaxHp = 300.0f; })},
        {"crit chance +15", &HeroCombatStatFactory::ApplyCritChancePercentPoints, 15.0f,
         with([](HeroCombatStats& s) { s.CritChance = 0.2f + 15.0f / 100.0f; })},
        {"crit chance -30 (no clamp here)", &HeroCombatStatFactory::ApplyCritChancePercentPoints, -30.0f,
         with([](HeroCombatStats& s) { s.CritChance = 0.2f - 30.0f / 100.0f; })},
        {"crit chance 0", &HeroCombatStatFactory::ApplyCritChancePercentPoints, 0.0f, base},
        {"crit damage +40", &HeroCombatStatFactory::ApplyCritDamagePercentBonus, 40.0f,
         with([](HeroCombatStats& s) { s.CritDamageMultiplier = 1.5f * 1.4f; })},
        {"crit damage 0", &HeroCombatStatFactory::ApplyCritDamagePercentBonus, 0.0f, base},
        {"skill cooldown 30", &HeroCombatStatFactory::ApplySkillCooldownReductionPercentPoints, 30.0f,
         with([](HeroCombatStats& s) { s.CooldownReductionPercentPoints = 40.0f; })},
        {"skill cooldown -30", &HeroCombatStatFactory::ApplySkillCooldownReductionPercentPoints, -30.0f, base},
        {"attack cooldown 25", &HeroCombatStatFactory::ApplyAttackCooldownReductionPercentPoints, 25.0f,
         with([](HeroCombatStats& s) { s.AttackCooldown = 2.0f * 0.75f; })},
        {"attack cooldown 99 (5 % floor)", &HeroCombatStatFactory::ApplyAttackCooldownReductionPercentPoints, 99.0f,
         with([](HeroCombatStats& s) { s.AttackCooldown = 2.0f * 0.05f; })},
        {"attack cooldown -25", &HeroCombatStatFactory::ApplyAttackCooldownReductionPercentPoints, -25.0f, base},
        {"both cooldowns 20", &HeroCombatStatFactory::ApplyCooldownReductionPercentPoints, 20.0f, with([](HeroCombatStats& s) {
             s.CooldownReductionPercentPoints = 30.0f;
             s.AttackCooldown = 2.0f * 0.8f;
         })},
        {"both cooldowns 0", &HeroCombatStatFactory::ApplyCooldownReductionPercentPoints, 0.0f, base},
        {"both cooldowns -20", &HeroCombatStatFactory::ApplyCooldownReductionPercentPoints, -20.0f, base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each operation edits its argument in place, so each row works on a copy and the results
        // do not build up.
        HeroCombatStats s = base;
        c.op(s, c.p);
        EXPECT_EQ(s, c.expected);
    }
    // Without an attack cooldown only the skill cut lands.
    HeroCombatStats idle = base;
    idle.AttackCooldown = 0.0f;
    HeroCombatStatFactory::ApplyCooldownReductionPercentPoints(idle, 20.0f);
    EXPECT_EQ(idle.AttackCooldown, 0.0f);
    EXPECT_EQ(idle.CooldownReductionPercentPoints, 30.0f);
}

TEST(RuntimeHero, HealMutateAndCompanionIdentity) {
    RuntimeHero hero = MakeHero(10, 0.0f, 1.0f, 0.0f, 100.0f);
    hero.SetCurrentHp(50.0f);
    // 50 + 80 = 130 is cut to the maximum of 100.
    hero.Heal(80.0f);
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 100.0f);
    hero.SetCurrentHp(0.0f);
    hero.Heal(10.0f);  // the dead stay dead
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 0.0f);
    hero.MutateFinalCombatStats([](HeroCombatStats& s) {
        s.MaxHp += 50.0f;
        s.AttackCooldown = 0.0f;  // clamped to the 0.1 s floor
    });
    EXPECT_FLOAT_EQ(hero.FinalStats().MaxHp, 150.0f);
    EXPECT_FLOAT_EQ(hero.FinalStats().AttackCooldown, 0.1f);
    // The change goes into the baseline as well. A later status flush rebuilds the final stats
    // from there and would otherwise lose it.
    EXPECT_EQ(hero.StatusBaselineStats(), hero.FinalStats());

    RuntimeHero summon;
    summon.ConfigureCompanionIdentity(" Hero_08_Summon ", 100);
    EXPECT_EQ(summon.HeroStringId(), "Hero_08_Summon");
    EXPECT_TRUE(summon.IsHeroAllyCompanion());
    // A summon has no place in the party, so its party slot stays at -1 although it was given a
    // slot of its own.
    EXPECT_EQ(summon.PartySlotIndex(), -1);
    EXPECT_EQ(summon.SoulLevel(), 1);
    // A blank id is not simply ignored: it takes the companion identity away from a hero that
    // already had one.
    summon.ConfigureCompanionIdentity("  ", 100);
    EXPECT_FALSE(summon.IsHeroAllyCompanion());
}

TEST(RuntimeMonster, IdentityHealthAndStatusDerivedStats) {
    RuntimeMonster monster;
    EXPECT_EQ(monster.BattleSlotIndex(), -1);
    // A blank id leaves the monster without a slot, whatever slot is passed.
    monster.ConfigureIdentity("  ", 2);
    EXPECT_EQ(monster.BattleSlotIndex(), -1);
    monster = MakeMonster("Mon_01", 10.0f, 0.0f, 80.0f);
    EXPECT_FLOAT_EQ(monster.CurrentHp(), 80.0f);
    monster.SetCurrentHp(500.0f);
    EXPECT_FLOAT_EQ(monster.CurrentHp(), 80.0f);
    // Values out of range on purpose: the attack of -3 rises to 0 and the reduction of 2 falls to
    // 0.95. The lower maximum also pulls the current health down from 80 to 40.
    MonsterCombatStats weaker{40.0f, -3.0f, 2.0f, 2.0f};
    monster.ApplyStatusDerivedFinalStats(weaker);
    EXPECT_FLOAT_EQ(monster.CurrentHp(), 40.0f);
    EXPECT_FLOAT_EQ(monster.FinalStats().Attack, 0.0f);
    EXPECT_FLOAT_EQ(monster.FinalStats().DamageReductionRatio, 0.95f);
    monster.ClearIdentity();
    // Captured after clearing, the baseline holds default stats, so nothing of the old monster can
    // return through a later flush.
    monster.CaptureStatusCombatBaseline();
    EXPECT_EQ(monster.StatusBaselineStats(), MonsterCombatStats::Default());
}
