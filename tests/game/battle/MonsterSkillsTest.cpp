/*
 * Checks monster skills from the cooldown bookkeeping of one loadout up to whole headless waves. A
 * string id becomes a runtime definition through a factory, the definition is put in a loadout
 * slot, and the resolver casts it against a context that carries the heroes, the status tracker,
 * the random stream and two callbacks. The cast fixture keeps that context and its records for a
 * whole test, so a test clears hits, draws and statuses before it counts again. The wave tests go
 * through a session and its controller instead, where Begin has to run before the monsters and
 * heroes can be looked up.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/monsterskill/BattleMonsterSkillResolver.h"
#include "game/battle/monsterskill/MonsterSkillFactories.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/battle/status/HeroSkillStatusStatResolver.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Monster::Skill;
using Game::Catalogs::Hero::Skill::HeroSkillEffectKind;
using Game::InGame::Hero::HeroCombatStats;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Hero::Skill::HeroSkillStatusEffectTracker;
using Game::InGame::Hero::Skill::HeroSkillStatusInstance;
using Game::InGame::Hero::Skill::HeroSkillStatusUnitKey;
using Game::InGame::Monster::RuntimeMonster;
using Game::InGame::Monster::MonsterCombatStats;

namespace {

// Three heroes (HP 300, 500, 400), a caster of attack 100 on battle slot 2, a seeded stream
// that counts its draws, and the callbacks recorded.
class MonsterCastFixture : public BattleAssetsTest {
protected:
    // Counting happens in the override and the number itself still comes from the base class, so
    // wrapping the stream does not change which hero gets picked.
    class CountingRandom final : public engine::Random {
    public:
        // The seed is fixed at 7, so random picks repeat from run to run. The counter is borrowed:
        // it has to outlive this object.
        explicit CountingRandom(int* draws) : engine::Random(7), draws_(draws) {}
        int32_t Next(int32_t maxValue) override {
            ++*draws_;
            return engine::Random::Next(maxValue);
        }

    private:
        int* draws_;
    };

    void SetUp() override {
        BattleAssetsTest::SetUp();
        // The highest HP sits in the middle, so a pick by highest HP lands on index 1 and cannot
        // be mistaken for a pick of the first or the last hero.
        const float hp[3] = {300.0f, 500.0f, 400.0f};
        for (int i = 0; i < 3; ++i) {
            // Ids count from 1 and party slots from 0: i = 1 gives Hero_02 on slot 1.
            heroes[i].ConfigureIdentity("Hero_0" + std::to_string(i + 1), i, 1);
            HeroCombatStats s;
            s.MaxHp = hp[i];
            s.Attack = 10.0f;
            s.AttackCooldown = 1.0f;
            // The same stats go in as base and as final and there are no effects, so a hero starts
            // without any bonus.
            heroes[i].ApplyCombatData(s, s, nullptr);
            living.push_back(&heroes[i]);
        }
        caster.ConfigureIdentity("Mon_02", 2);
        // With an attack of 100, a damage number in these tests reads directly as a percentage: a
        // hit of 50 is 50 % of attack.
        caster.ApplyCombatData(MonsterCombatStats{1000.0f, 100.0f, 1.0f, 0.0f}, MonsterCombatStats{1000.0f, 100.0f, 1.0f, 0.0f});
        context.StatusTracker = &tracker;
        context.Random = &random;
        context.LivingHeroes = &living;
        // The hit is written down and reported back as fully dealt, but the hero's HP is left
        // alone. No hero dies from a cast, so a later case in the same loop meets the same party,
        // and the reported amounts are what the resolver can add up to its total.
        context.ApplyDamageToHero = [this](RuntimeHero* hero, float damage, RuntimeMonster*) {
            hits.push_back({hero, damage});
            return damage;
        };
        context.ApplyMonsterAttackStackPercentPoints = [this](RuntimeMonster*, float step, float max) { stacks.push_back({step, max}); };
    }

    struct Hit {
        RuntimeHero* hero;
        float damage;
    };
    // The living list and the recorded hits point into this array, whose elements never move.
    std::array<RuntimeHero, 3> heroes;
    std::vector<RuntimeHero*> living;
    RuntimeMonster caster;
    HeroSkillStatusEffectTracker tracker;
    // Declared ahead of the random stream, which takes its address when the fixture is built.
    int draws = 0;
    CountingRandom random{&draws};
    MonsterSkillCastContext context;
    std::vector<Hit> hits;
    std::vector<std::pair<float, float>> stacks;
};

}  // namespace

// Follows slot 1 from a total of 4 s down to 0, with slot 2 as the slot without a cooldown and
// slots 0 and 3 as numbers the tracker does not keep.
TEST(MonsterSkillCooldownTracker, SlotsTicksAndFill) {
    MonsterSkillCooldownTracker t;
    t.ConfigureSlot(1, 4.0f);
    // A negative total acts as no cooldown at all, so this slot is still ready after everything is
    // started.
    t.ConfigureSlot(2, -3.0f);
    t.ConfigureSlot(3, 9.0f);  // ignored
    EXPECT_TRUE(t.IsReady(1));  // a fresh tracker has nothing remaining
    t.StartAllOnCooldown();
    EXPECT_FALSE(t.IsReady(1));
    EXPECT_TRUE(t.IsReady(2));
    // A slot number the tracker does not keep reads as not ready, so it can never be chosen for a
    // cast.
    EXPECT_FALSE(t.IsReady(3));
    t.TickDelta(1.0f);
    // One of four seconds has passed: 1 - 3/4 = 0.25.
    EXPECT_FLOAT_EQ(t.GetUiCooldownFill01(1), 0.25f);
    // Without a cooldown the fill is full rather than a division by zero.
    EXPECT_EQ(t.GetUiCooldownFill01(2), 1.0f);
    EXPECT_EQ(t.GetUiCooldownFill01(0), 0.0f);
    // A negative delta is ignored: 3 s remain, not 8.
    t.TickDelta(-5.0f);
    EXPECT_FLOAT_EQ(t.GetRemainingSeconds(1), 3.0f);
    t.ConfigureSlot(1, 2.0f);  // lowered to the new total
    EXPECT_FLOAT_EQ(t.GetRemainingSeconds(1), 2.0f);
    // Five seconds against two remaining stops at 0 and does not go below it.
    t.TickDelta(5.0f);
    EXPECT_TRUE(t.IsReady(1));
    EXPECT_EQ(t.GetRemainingSeconds(1), 0.0f);
}

// Reads the setups of real monsters and then feeds the loadout factory a row built by hand, to
// reach cases such as a missing first skill.
TEST_F(BattleAssetsTest, MonsterSetupsFromTheShippedTables) {
    struct Case {
        const char* monster;
        bool pattern;
        int slots;
        const char* skill1;
        const char* skill2;
    };
    // Boss_05 carries ids that begin with Boss_02 and Boss_03. A skill id therefore has to be read
    // from the monster's row and cannot be put together from the monster's own id.
    const Case cases[] = {
        {"Mon_01", false, 0, "", ""},
        {"Mon_02", true, 1, "Mon_02_01", ""},
        {"Boss_01", true, 2, "Boss_01_01", "Boss_01_02"},
        {"Boss_05", true, 2, "Boss_02_02", "Boss_03_02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        MonsterCombatSetupFactory::MonsterCombatSetup setup;
        ASSERT_TRUE(MonsterCombatSetupFactory::TryCreate(c.monster, setup));
        EXPECT_EQ(setup.UsesSkillPattern, c.pattern);
        EXPECT_EQ(setup.SkillLoadout.ActiveSkillSlotCount(), c.slots);
        MonsterSkillRuntimeDefinition d;
        EXPECT_EQ(setup.SkillLoadout.TryGetSkill(1, d), c.slots >= 1);
        EXPECT_EQ(d.SkillStringId, c.skill1);
        // The same variable is used for both lookups, so a failed lookup must also empty it. For
        // Mon_02 it holds Mon_02_01 after the first call and has to be blank after the second.
        EXPECT_EQ(setup.SkillLoadout.TryGetSkill(2, d), c.slots >= 2);
        EXPECT_EQ(d.SkillStringId, c.skill2);
        EXPECT_FALSE(setup.SkillLoadout.HasAnyReadySkill());  // every skill starts on its full cooldown
    }
    MonsterCombatSetupFactory::MonsterCombatSetup setup;
    EXPECT_FALSE(MonsterCombatSetupFactory::TryCreate("Mon_404", setup));
    // An id of spaces is refused just like an unknown one.
    EXPECT_FALSE(MonsterCombatSetupFactory::TryCreate("  ", setup));

    DRUV_table::Data::MonsterData row;
    // Spaces around the word and lower case make no difference: it still means that there is no
    // skill.
    row.Skill_01 = " none ";
    row.Skill_02 = "Mon_02_01";
    MonsterSkillLoadout loadout;
    MonsterSkillLoadoutFactory::CreateFromMonsterData(&row, loadout);
    EXPECT_EQ(loadout.ActiveSkillSlotCount(), 0);  // without a first skill the second is not read
    row.Skill_01 = "Mon_404_01";
    MonsterSkillLoadoutFactory::CreateFromMonsterData(&row, loadout);
    // The count follows the ids named in the row, not the definitions found: slot 1 is counted
    // although it stays empty. Code that walks the slots must still ask whether a skill is
    // defined.
    EXPECT_EQ(loadout.ActiveSkillSlotCount(), 2);
    EXPECT_FALSE(loadout.HasDefinedSkill(1));  // an id without a row leaves its slot empty
    EXPECT_TRUE(loadout.HasDefinedSkill(2));

    MonsterSkillRuntimeDefinition silence;
    ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate("Boss_02_01", silence));
    EXPECT_EQ(silence.ResourcePathKey, "D_Silence");
    MonsterSkillRuntimeDefinition aoe;
    ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate("Mon_02_01", aoe));
    EXPECT_EQ(aoe.ResourcePathKey, "");  // "None" is no key
}

// Casts one skill after another from the tables and compares all it leaves behind: damage calls,
// statuses, stack calls and random draws.
TEST_F(MonsterCastFixture, EveryShippedSkillKindAgainstItsEffect) {
    // Per skill: damage hits, statuses (unit, kind, seconds) and attack-stack calls.
    struct Status {
        HeroSkillStatusUnitKey key;
        HeroSkillEffectKind kind;
        float seconds;
    };
    struct Case {
        const char* skill;
        std::vector<float> hitDamages;  // in party order
        // A count and not a slot, because a random target may be any of the three.
        int statusedHeroes;             // heroes with a status (any one for a single target)
        std::vector<Status> fixedStatuses;
        int stackCalls;
        // Pinned because one extra or missing draw would shift all later picks from the same
        // stream.
        int draws;
    };
    // Party slot 1 is the hero with 500 HP, and battle slot 2 is the fixture's caster.
    const auto hero1 = HeroSkillStatusUnitKey::ForHero(1);
    const auto self = HeroSkillStatusUnitKey::ForMonster(2);
    // The damages follow from the attack of 100: 30 % gives 30 on each of three heroes. Reaching
    // all heroes or picking the highest HP needs no draw, while a random single hero costs one.
    // Mon_11_01 draws twice because its damage and its status each pick a hero, so the two may
    // land on different heroes.
    const std::vector<Case> cases = {
        {"Boss_01_01", {30.0f, 30.0f, 30.0f}, 0, {}, 0, 0},                                        // AoE 30 %
        {"Mon_02_01", {50.0f, 50.0f, 50.0f}, 0, {}, 0, 0},                                         // AoE 50 %
        {"Boss_01_02", {}, 0, {}, 0, 0},                                                           // board skill: cooldown only
        {"Mon_06_01", {}, 0, {}, 0, 0}, {"Mon_07_01", {}, 0, {}, 0, 0}, {"Mon_08_01", {}, 0, {}, 0, 0},
        {"Mon_09_01", {}, 0, {}, 0, 0}, {"Mon_10_01", {}, 0, {}, 0, 0},
        {"Boss_02_01", {}, 1, {}, 0, 1},                                                           // silence one hero
        {"Boss_02_02", {}, 3, {}, 0, 0},                                                           // cooldown slow on all
        {"Mon_14_01", {}, 3, {}, 0, 0},
        {"Boss_03_01", {}, 1, {{hero1, HeroSkillEffectKind::EnemyFocusDot, 5.0f}}, 0, 0},         // mark the highest HP
        {"Boss_03_02", {}, 0, {{self, HeroSkillEffectKind::None, 4.0f}}, 0, 0},                    // reflect on itself
        {"Mon_18_01", {}, 0, {{self, HeroSkillEffectKind::None, 5.0f}}, 0, 0},                     // damage reduction on itself
        {"Mon_11_01", {20.0f}, 1, {}, 0, 2},                                                       // damage, then a second pick
        {"Mon_12_01", {}, 0, {}, 0, 0},                                                            // board skill: cooldown only
        {"Mon_16_01", {}, 0, {}, 1, 0},                                                            // attack stack
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Tracker, records and counter belong to the fixture and would otherwise carry the
        // previous skill's results into this one.
        tracker.Clear();
        hits.clear();
        stacks.clear();
        draws = 0;
        MonsterSkillRuntimeDefinition skill;
        ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate(c.skill, skill));
        MonsterSkillLoadout loadout;
        // A skill set by hand is ready at once, unlike one from the monster setup, which starts on
        // its full cooldown. The cast below depends on that.
        loadout.SetSkill(1, skill);
        BattleMonsterSkillResolver::SkillCastResult result;
        ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
        EXPECT_TRUE(result.Succeeded);
        // The mark does not report its hero here either; it shows up through the status tracker
        // alone.
        EXPECT_EQ(result.FocusHeroPartySlotIndex, -1);
        // A successful cast starts the cooldown, so the slot stays ready only for a skill whose
        // cooldown is 0 or less.
        EXPECT_EQ(loadout.CooldownTracker().IsReady(1), skill.SkillCooldownSeconds <= 0.0f);
        std::vector<float> damages;
        for (const Hit& h : hits) damages.push_back(h.damage);
        EXPECT_EQ(damages, c.hitDamages);
        int statused = 0;
        // Counts heroes and not statuses: a hero with two statuses still adds 1.
        for (int i = 0; i < 3; ++i) statused += tracker.CountActive(HeroSkillStatusUnitKey::ForHero(i)) > 0 ? 1 : 0;
        EXPECT_EQ(statused, c.statusedHeroes);
        for (const Status& s : c.fixedStatuses) {
            HeroSkillStatusInstance instance;
            ASSERT_TRUE(tracker.TryGetFirstActive(s.key, instance));
            EXPECT_EQ(instance.EffectKind, s.kind);
            EXPECT_EQ(instance.TotalSeconds, s.seconds);
            EXPECT_EQ(instance.StackCount, 1);
            // The resource key has to travel from the definition into the status.
            EXPECT_EQ(instance.ResourcePathKey, skill.ResourcePathKey);
        }
        EXPECT_EQ(static_cast<int>(stacks.size()), c.stackCalls);
        EXPECT_EQ(draws, c.draws);
        // Not ready any more (or ready at once without a cooldown): a second cast needs the cooldown.
        if (skill.SkillCooldownSeconds > 0.0f) {
            EXPECT_FALSE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
        }
    }
}

// Follows a table value all the way into the numbers a battle uses: the cast puts a status in the
// tracker, and a flush folds it into the unit's final stats and the returned flags.
TEST_F(MonsterCastFixture, MonsterSkillStatusesFoldTheValuesOfTheirTableRows) {
    // Each skill is cast, then its status folded on a hero of attack 100 (or on the caster).
    struct Case {
        const char* skill;
        float rowValue;  // the shipped row's Value, which the fold uses
        float heroAttack;
        // The speed at which a cooldown runs, 1 being normal. A slow of 50 % gives 1 / (1 + 0.5),
        // about 0.67, and one of 100 % gives 1 / 2 = 0.5, so a slow never stops a cooldown
        // completely.
        float actionTickScale;
        float skillTickScale;
        float focusDotPerSecond;
        float casterReductionGain;
        float casterReflectRatio;
    };
    const Case cases[] = {
        {"Mon_11_01", 20.0f, 80.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},             // attack down 20 %
        {"Mon_14_01", 50.0f, 100.0f, 1.0f / 1.5f, 1.0f / 1.5f, 0.0f, 0.0f, 0.0f},  // both cooldowns slowed
        {"Boss_02_02", 100.0f, 100.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f},          // skill cooldowns at half speed
        {"Boss_03_01", 5.0f, 100.0f, 1.0f, 1.0f, 5.0f, 0.0f, 0.0f},            // 5 damage per second
        {"Mon_18_01", 30.0f, 100.0f, 1.0f, 1.0f, 0.0f, 0.3f, 0.0f},            // the caster takes 30 % less
        {"Boss_03_02", 50.0f, 100.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.5f},           // the caster reflects half
    };
    using Game::InGame::Hero::Skill::HeroSkillStatusStatResolver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const auto row = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::MonsterSkillData>(c.skill);
        ASSERT_TRUE(row);
        // Compared before the cast, so a changed table row is reported as such and not just as a
        // wrong folded number.
        EXPECT_EQ(row->Value, c.rowValue);
        tracker.Clear();
        for (RuntimeHero& hero : heroes) {
            HeroCombatStats s = hero.FinalStats();
            // Set again for each case, which also undoes the attack of 80 that the first case
            // leaves on a hero.
            s.Attack = 100.0f;
            hero.ApplyCombatData(s, s, nullptr);
            // Captured after the new stats and before the cast, so the baseline holds the attack
            // of 100 and nothing of the status.
            hero.CaptureStatusCombatBaseline();
        }
        // The reduction starts at 0.1 and not at 0, which shows that the status adds to it: 0.1 +
        // 0.3 = 0.4.
        const MonsterCombatStats casterStats{1000.0f, 100.0f, 1.0f, 0.1f};
        caster.ApplyCombatData(casterStats, casterStats);
        caster.CaptureStatusCombatBaseline();
        MonsterSkillRuntimeDefinition skill;
        ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate(c.skill, skill));
        MonsterSkillLoadout loadout;
        loadout.SetSkill(1, skill);
        BattleMonsterSkillResolver::SkillCastResult result;
        ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
        // Working space handed to the flushes one after another; the test never reads it.
        std::array<HeroSkillStatusInstance, 8> buffer;
        int statused = 0;
        for (RuntimeHero& hero : heroes) {
            const auto key = HeroSkillStatusUnitKey::ForHero(hero.PartySlotIndex());
            const auto flags = HeroSkillStatusStatResolver::FlushHero(&hero, &tracker, key, buffer);
            // Heroes the skill missed are flushed too and have to keep their attack unchanged.
            if (tracker.CountActive(key) == 0) {
                EXPECT_EQ(hero.FinalStats().Attack, 100.0f);
                continue;
            }
            ++statused;
            EXPECT_FLOAT_EQ(hero.FinalStats().Attack, c.heroAttack);
            EXPECT_FLOAT_EQ(flags.ActionCooldownTickScale, c.actionTickScale);
            EXPECT_FLOAT_EQ(flags.SkillCooldownTickScale, c.skillTickScale);
            EXPECT_FLOAT_EQ(HeroSkillStatusStatResolver::GetFocusDotDamagePerSecond(flags), c.focusDotPerSecond);
        }
        // A skill in this list affects either heroes or its caster, never both.
        const bool onSelf = c.casterReductionGain > 0.0f || c.casterReflectRatio > 0.0f;
        EXPECT_EQ(statused > 0, !onSelf);
        // Runs for the skills aimed at heroes as well, where the reduction has to stay at 0.1 and
        // the reflection at 0.
        const auto casterFlags = HeroSkillStatusStatResolver::FlushMonster(&caster, &tracker, HeroSkillStatusUnitKey::ForMonster(2), buffer, 0);
        EXPECT_FLOAT_EQ(caster.FinalStats().DamageReductionRatio, casterStats.DamageReductionRatio + c.casterReductionGain);
        EXPECT_FLOAT_EQ(casterFlags.ReflectDamageTakenRatio, c.casterReflectRatio);
    }
}

// Takes shipped definitions and changes fields in memory to reach combinations the tables need not
// contain. The parts build on each other: heroes that die early on stay dead for the rest of the
// test.
TEST_F(MonsterCastFixture, TargetAndValueRules) {
    MonsterSkillRuntimeDefinition skill;
    ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate("Mon_11_01", skill));
    MonsterSkillLoadout loadout;
    // Kind None with target ALL_HERO and no value: every living hero takes 100 % of the attack.
    skill.Effect = {};
    skill.Value = 0.0f;
    skill.Target = Game::Catalogs::Monster::Skill::MonsterSkillTarget::AllHero;
    skill.AppliesState = false;
    // Without a cooldown the same loadout can cast again at once.
    skill.SkillCooldownSeconds = 0.0f;
    loadout.SetSkill(1, skill);
    BattleMonsterSkillResolver::SkillCastResult result;
    // The hero stays in the living list, so the skip has to come from a look at the hero's own HP
    // during the cast.
    heroes[1].SetCurrentHp(0.0f);  // a dead hero is skipped
    ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].damage, 100.0f);
    // Two heroes at 100 each; the total is the sum of what the damage callback returned.
    EXPECT_EQ(result.TotalDamageDealt, 200.0f);
    // SingleHero with value 0: no damage, but one draw even with one living hero.
    hits.clear();
    heroes[2].SetCurrentHp(0.0f);
    skill.Target = Game::Catalogs::Monster::Skill::MonsterSkillTarget::SingleHero;
    loadout.SetSkill(1, skill);
    draws = 0;
    ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(draws, 1);  // the hero is picked before the damage finds nothing to deal
    // Silence without the state flag lasts the default 2 s.
    ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate("Boss_02_01", skill));
    skill.AppliesState = false;
    loadout.SetSkill(1, skill);
    // A total of 0 also cuts any remaining time to 0, so the slot is ready although silence has a
    // cooldown of its own.
    loadout.CooldownTracker().ConfigureSlot(1, 0.0f);
    tracker.Clear();
    ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
    HeroSkillStatusInstance instance;
    // Hero 0 is the last one alive, so the random pick can only land there.
    ASSERT_TRUE(tracker.TryGetFirstActive(HeroSkillStatusUnitKey::ForHero(0), instance));
    EXPECT_EQ(instance.TotalSeconds, 2.0f);
    // Mark without the state flag applies nothing.
    ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate("Boss_03_01", skill));
    skill.AppliesState = false;
    skill.SkillCooldownSeconds = 0.0f;
    loadout.SetSkill(1, skill);
    tracker.Clear();
    // The cast itself still succeeds; what is missing is the status.
    ASSERT_TRUE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
    EXPECT_EQ(tracker.CountActive(HeroSkillStatusUnitKey::ForHero(0)), 0);
    // A dead caster casts nothing.
    caster.SetCurrentHp(0.0f);
    EXPECT_FALSE(BattleMonsterSkillResolver::TryCast(&caster, &loadout, 1, skill, &context, result));
}

// Calls the controller directly with chosen steps, so the result does not depend on when the
// monster would cast.
TEST_F(BattleAssetsTest, AttackStackGrowsToItsMaximumWithHalfToEven) {
    using Game::InGame::Battle::HeadlessWaveRequest;
    using Game::InGame::Battle::HeadlessWaveSession;
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Record(5);
    request.MonsterStringIds = {"Mon_16"};
    session.Begin(request);
    auto& controller = session.Controller();
    ASSERT_EQ(controller.Monsters().size(), 1u);
    auto* monster = controller.Monsters()[0];
    struct Step {
        float step;
        float max;
        int expected;
    };
    // Five steps of 10 reach the maximum and the sixth adds nothing. The last entry has a maximum
    // of 0, which neither raises the 50 nor pulls it down.
    const Step steps[] = {{10, 50, 10}, {10, 50, 20}, {10, 50, 30}, {10, 50, 40}, {10, 50, 50}, {10, 50, 50},
                          {7.5f, 0, 50}};
    for (const Step& s : steps) {
        controller.ApplyMonsterAttackStackPercentPoints(monster->Runtime, s.step, s.max);
        EXPECT_EQ(monster->AttackBonusPercentPoints, s.expected);
    }
    monster->AttackBonusPercentPoints = 0;
    controller.ApplyMonsterAttackStackPercentPoints(monster->Runtime, 7.5f, 50.0f);
    // 7.5 lies halfway between 7 and 8 and goes to the even 8.
    EXPECT_EQ(monster->AttackBonusPercentPoints, 8);
    controller.ApplyMonsterAttackStackPercentPoints(monster->Runtime, 7.5f, 50.0f);
    // Continues from the stored whole number: 8 + 7.5 = 15.5, which rounds to 16.
    EXPECT_EQ(monster->AttackBonusPercentPoints, 16);
}

// Checks the choice of slot by hand first and then lets the same wave run to its end.
TEST_F(BattleAssetsTest, MonstersCastTheirSkillsInAWave) {
    using Game::InGame::Battle::HeadlessWaveRequest;
    using Game::InGame::Battle::HeadlessWaveSession;
    // A boss with an AoE and a board skill, and an attack stacker: slot 2 before slot 1 when both are ready.
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Record(321);
    request.WaveIndex1Based = 5;
    request.MonsterStringIds = {"Boss_01", "Mon_16"};
    session.Begin(request);
    auto& controller = session.Controller();
    auto* boss = controller.Monsters()[0];
    ASSERT_NE(controller.GetMonsterSkillLoadout(boss), nullptr);
    auto& loadout = *controller.GetMonsterSkillLoadout(boss);
    // Slots count from 1, so 0 means that nothing is ready; the skills start on cooldown.
    EXPECT_EQ(controller.TrySelectAutoMonsterSkillSlot(boss), 0);
    loadout.CooldownTracker().ConfigureSlot(1, 0.0f);
    loadout.CooldownTracker().ConfigureSlot(2, 0.0f);
    EXPECT_EQ(controller.TrySelectAutoMonsterSkillSlot(boss), 2);
    // Setting the total alone leaves the slot ready. It takes the start call after it to put the
    // 15 s on the clock.
    loadout.CooldownTracker().ConfigureSlot(2, 15.0f);
    loadout.CooldownTracker().StartCooldown(2);
    EXPECT_EQ(controller.TrySelectAutoMonsterSkillSlot(boss), 1);
    loadout.CooldownTracker().ConfigureSlot(1, 8.0f);
    loadout.CooldownTracker().StartCooldown(1);
    // StepFrame returns false once the session has nothing left to play, so the loop needs no
    // body.
    while (session.StepFrame()) {
    }
    EXPECT_GT(session.Trace().MonsterSkillCastCount(), 0);
}

// Covers a battle that is stopped by its own finish handler while an area skill is still going
// through the heroes.
TEST_F(BattleAssetsTest, AnAreaSkillThatWipesThePartyStopsTheBattleMidWalk) {
    using Game::InGame::Battle::HeadlessWaveRequest;
    using Game::InGame::Battle::HeadlessWaveSession;
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Record(8);
    request.WaveIndex1Based = 5;
    request.MonsterStringIds = {"Boss_01"};
    session.Begin(request);
    auto& controller = session.Controller();
    int finishes = 0;
    // The finish stops the battle from inside the damage of the area skill's walk over the heroes.
    controller.OnBattleFinished.Add([&](Game::InGame::Battle::BattleEndReason) {
        // Counted before the stop, so a second finish raised from inside it would show as well.
        ++finishes;
        controller.StopBattle();
    });
    // With 1 HP left, a hero falls to the first hit that lands.
    for (auto* hero : controller.Heroes()) hero->Runtime->SetCurrentHp(1.0f);
    auto* loadout = controller.GetMonsterSkillLoadout(controller.Monsters()[0]);
    ASSERT_NE(loadout, nullptr);
    loadout->CooldownTracker().ConfigureSlot(1, 0.0f);  // the area skill is ready; the board skill is not
    // The limit of 600 frames ends the loop even if the party survives, and the checks below then
    // fail instead of the test hanging.
    for (int i = 0; i < 600 && controller.IsBattleActive(); ++i) session.StepFrame();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(controller.IsBattleActive());
    // The reason has to outlast the stop made inside the handler.
    EXPECT_EQ(session.Result().EndReason, Game::InGame::Battle::BattleEndReason::PartyWiped);
}
