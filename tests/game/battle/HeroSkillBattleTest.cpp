#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/skill/BattleSkillResolver.h"
#include "game/battle/skill/HeroSkillRuntimeFactory.h"
#include "engine/core/GameObject.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Hero::Skill::HeroSkillStatusInstance;
using Game::InGame::Hero::Skill::HeroSkillStatusUnitKey;
using Controller = InGameBattleLoopController;

namespace {

std::shared_ptr<Game::Core::InGameSessionBootstrap> PartyAtLevel(int seed, std::vector<std::string> heroes, int level,
                                                                 std::string stage = "Stage_02") {
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = std::move(heroes);
    record->HeroSoulLevels = std::vector<int>(record->HeroStringIds.size(), level);
    record->RunSeed = seed;
    record->StageStringId = std::move(stage);
    return record;
}

// A wave of three monsters (213 HP, 10 percent defence) against a level-10 party, held right
// after its first frame: nobody has acted yet. A strong skill may kill one, and a killed monster
// leaves the list: read health by battle slot.
class SkillWave {
public:
    explicit SkillWave(std::vector<std::string> heroes, int seed = 11, std::vector<std::string> items = {}) {
        HeadlessWaveRequest request;
        request.Bootstrap = PartyAtLevel(seed, std::move(heroes), 10);
        request.MonsterStringIds = {"Mon_13", "Mon_13", "Mon_13"};
        if (!items.empty()) {
            auto* board = engine::GameObject::Create("Board")->AddComponent<Game::InGame::SoulBoard::SoulBoardRuntime>();
            board->InitializeFromBootstrapOrDefault(request.Bootstrap);
            for (const std::string& item : items) EXPECT_TRUE(board->TryEquipItem(item)) << item;
            request.Board = board;
        }
        session.Begin(request);
    }
    Controller& C() { return session.Controller(); }
    Controller::HeroBattleState* Hero(int i) { return C().Heroes()[static_cast<size_t>(i)]; }
    Controller::MonsterBattleState* Monster(int i) { return C().Monsters().at(static_cast<size_t>(i)); }
    // Health of the wave's three monsters by battle slot; a monster no longer in the battle has 0.
    std::array<float, 3> HealthBySlot() {
        std::array<float, 3> health{};
        for (auto* m : C().Monsters()) {
            const int slot = m->Runtime->BattleSlotIndex();
            if (slot >= 0 && slot < 3) health[static_cast<size_t>(slot)] = std::max(0.0f, m->Runtime->CurrentHp());
        }
        return health;
    }
    // Casts the slot of hero 0 now (its cooldown made ready first).
    bool Cast(int slot, int hero = 0) {
        C().GetHeroSkillLoadout(Hero(hero))->CooldownTracker().ResetSlot(slot);
        return C().ExecuteHeroSkillRoutine(Hero(hero), slot, nullptr, nullptr);
    }
    int StatusesOn(HeroSkillStatusUnitKey key) { return C().SkillStatusTracker().CountActive(key); }
    HeadlessWaveSession session;
};

struct KindCase {
    const char* heroId;
    int slot;
    int enemiesHit;       // monsters whose HP fell
    bool casterStatus;    // the skill's status on the caster
    int allyStatuses;     // heroes carrying the skill's status
    int enemyStatuses;    // monsters carrying the skill's status
    int summonDelta;      // summons after the cast minus before
};

}  // namespace

// One row per shipped hero skill: what one cast on the fixed wave reaches.
TEST_F(BattleAssetsTest, EveryShippedSkillKindHasItsEffectOnAFixedWave) {
    const KindCase cases[] = {
        {"Hero_01", 1, 1, false, 0, 0, 0}, {"Hero_01", 2, 0, true, 1, 0, 0},  {"Hero_01", 3, 3, false, 0, 0, 0},
        {"Hero_02", 1, 1, false, 0, 0, 0}, {"Hero_02", 2, 3, false, 0, 3, 0}, {"Hero_02", 3, 1, false, 0, 1, 0},
        {"Hero_03", 1, 0, true, 3, 0, 0},  {"Hero_03", 2, 0, false, 0, 0, 0}, {"Hero_03", 3, 0, true, 1, 0, 0}, {"Hero_04", 1, 1, false, 0, 0, 0},
        {"Hero_04", 3, 0, true, 1, 0, 0},  {"Hero_05", 1, 0, true, 3, 0, 0},  {"Hero_05", 2, 1, false, 0, 0, 0},
        {"Hero_05", 3, 0, true, 1, 0, 0},  {"Hero_06", 1, 1, false, 0, 0, 0}, {"Hero_06", 2, 0, true, 3, 0, 0},
        {"Hero_06", 3, 1, false, 0, 0, 0}, {"Hero_07", 2, 0, true, 3, 3, 0},  {"Hero_07", 3, 0, true, 3, 0, 0},
        {"Hero_08", 1, 0, false, 0, 0, 1}, {"Hero_08", 2, 0, true, 1, 0, 0},  {"Hero_09", 1, 1, false, 0, 0, 0},
        {"Hero_09", 2, 0, true, 3, 0, 0},  {"Hero_09", 3, 0, true, 1, 0, 0}, {"Hero_10", 1, 1, false, 0, 1, 0},
        {"Hero_10", 2, 1, false, 0, 1, 0}, {"Hero_10", 3, 3, false, 0, 3, 0}, {"Hero_11", 3, 1, false, 0, 0, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.heroId) + " slot " + std::to_string(c.slot));
        SkillWave wave({c.heroId, "Hero_01", "Hero_02"});
        ASSERT_EQ(wave.C().Heroes().size(), 3u);
        ASSERT_EQ(wave.C().Monsters().size(), 3u);
        const std::array<float, 3> before = wave.HealthBySlot();
        const int summonsBefore = wave.C().CountAliveSummonedAllies();
        ASSERT_TRUE(wave.Cast(c.slot));
        const std::array<float, 3> after = wave.HealthBySlot();
        int hit = 0;
        for (size_t i = 0; i < before.size(); ++i) hit += after[i] < before[i] ? 1 : 0;
        EXPECT_EQ(hit, c.enemiesHit);
        EXPECT_EQ(wave.StatusesOn(HeroSkillStatusUnitKey::ForHero(0)) > 0, c.casterStatus);
        int allies = 0;
        for (int h = 0; h < 3; ++h) allies += wave.StatusesOn(HeroSkillStatusUnitKey::ForHero(h)) > 0 ? 1 : 0;
        EXPECT_EQ(allies, c.allyStatuses);
        int enemies = 0;
        for (int m = 0; m < 3; ++m) enemies += wave.StatusesOn(HeroSkillStatusUnitKey::ForMonster(m)) > 0 ? 1 : 0;
        EXPECT_EQ(enemies, c.enemyStatuses);
        EXPECT_EQ(wave.C().CountAliveSummonedAllies() - summonsBefore, c.summonDelta);
        // The cast restarted the slot's cooldown and the hero's attack cooldown.
        EXPECT_FALSE(wave.C().GetHeroSkillLoadout(wave.Hero(0))->CooldownTracker().IsReady(c.slot));
        EXPECT_FLOAT_EQ(wave.Hero(0)->CooldownRemaining, wave.Hero(0)->CooldownDuration);
    }
}

// Skills whose shipped rows did nothing or turned against the party: what each cast now does.
TEST_F(BattleAssetsTest, ShippedSkillsDoWhatTheirDescriptionsSay) {
    {  // Hero_03_02 "Greatly heals one ally": the ally aimed at heals the row's add value, no one else.
        SkillWave wave({"Hero_03", "Hero_01", "Hero_02"});
        for (int h = 0; h < 3; ++h) wave.Hero(h)->Runtime->SetCurrentHp(wave.Hero(h)->Runtime->FinalStats().MaxHp - 100.0f);
        std::array<float, 3> before{};
        for (int h = 0; h < 3; ++h) before[static_cast<size_t>(h)] = wave.Hero(h)->Runtime->CurrentHp();
        wave.C().GetHeroSkillLoadout(wave.Hero(0))->CooldownTracker().ResetSlot(2);
        ASSERT_TRUE(wave.C().ExecuteHeroSkillRoutine(wave.Hero(0), 2, nullptr, wave.Hero(1)));
        EXPECT_FLOAT_EQ(wave.Hero(1)->Runtime->CurrentHp(), before[1] + 45.0f);
        EXPECT_FLOAT_EQ(wave.Hero(0)->Runtime->CurrentHp(), before[0]);
        EXPECT_FLOAT_EQ(wave.Hero(2)->Runtime->CurrentHp(), before[2]);
    }
    {  // Hero_07_02 "Speeds up allies and slows enemies": allies' cooldowns run 1.3 times as fast,
       // the enemies' at 1 / 1.5.
        SkillWave wave({"Hero_07", "Hero_01", "Hero_02"});
        ASSERT_TRUE(wave.Cast(2));
        for (int h = 0; h < 3; ++h) {
            const auto flags = wave.C().GetHeroCombatFlags(wave.Hero(h));
            EXPECT_FLOAT_EQ(flags.ActionCooldownTickScale, 1.3f) << h;
            EXPECT_FLOAT_EQ(flags.SkillCooldownTickScale, 1.3f) << h;
        }
        for (int m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(wave.C().GetMonsterCombatFlags(wave.Monster(m)).ActionCooldownTickScale, 1.0f / 1.5f) << m;
    }
    {  // Hero_02_02's meteors slow every enemy they hit (30 percent) for 3 s.
        SkillWave wave({"Hero_02", "Hero_01", "Hero_03"});
        ASSERT_TRUE(wave.Cast(2));
        for (auto* m : wave.C().Monsters()) {
            EXPECT_FLOAT_EQ(wave.C().GetMonsterCombatFlags(m).ActionCooldownTickScale, 1.0f / 1.3f);
            HeroSkillStatusInstance status;
            ASSERT_TRUE(wave.C().SkillStatusTracker().TryGetFirstActive(HeroSkillStatusUnitKey::ForMonster(m->Runtime->BattleSlotIndex()), status));
            EXPECT_EQ(status.TotalSeconds, 3.0f);
            EXPECT_EQ(status.ResourcePathKey, "D_Slow");
        }
    }
    {  // Hero_02_03's burst stuns the enemy it hits for 2 s.
        SkillWave wave({"Hero_02", "Hero_01", "Hero_03"});
        ASSERT_TRUE(wave.Cast(3));
        int stunned = 0;
        for (auto* m : wave.C().Monsters()) stunned += wave.C().GetMonsterCombatFlags(m).IsActionBlocked ? 1 : 0;
        EXPECT_EQ(stunned, 1);
    }
}

TEST_F(BattleAssetsTest, SkillRulesThatChangeNumbersLandAsTheirTablesSay) {
    {  // Ignore defence: the whole attack + add value, not 90 percent of it.
        SkillWave wave({"Hero_01", "Hero_02", "Hero_03"});
        const float attack = wave.Hero(0)->Runtime->FinalStats().Attack;
        const std::array<float, 3> before = wave.HealthBySlot();
        wave.Cast(1);
        const std::array<float, 3> after = wave.HealthBySlot();
        float lost = 0.0f;
        for (size_t i = 0; i < before.size(); ++i) lost += before[i] - after[i];
        EXPECT_FLOAT_EQ(lost, std::nearbyint(attack + 20.0f));
    }
    {  // Sacrifice: the caster gives 30 percent of its current HP and deals twice that.
        SkillWave wave({"Hero_05", "Hero_02", "Hero_03"});
        RuntimeHero* caster = wave.Hero(0)->Runtime;
        const float hp = caster->CurrentHp();
        wave.Cast(2);
        EXPECT_FLOAT_EQ(caster->CurrentHp(), hp - hp * 0.3f);
    }
    {  // Max-health raise: +20 percent of the maximum for every living ally, then a heal.
        SkillWave wave({"Hero_09", "Hero_02", "Hero_03"});
        std::vector<float> maxBefore;
        for (auto* h : wave.C().Heroes()) maxBefore.push_back(h->Runtime->FinalStats().MaxHp);
        wave.Cast(2);
        for (size_t i = 0; i < maxBefore.size(); ++i) {
            EXPECT_NEAR(wave.Hero(static_cast<int>(i))->Runtime->FinalStats().MaxHp, maxBefore[i] * 1.2f, 0.01f);
            EXPECT_NEAR(wave.Hero(static_cast<int>(i))->Runtime->CurrentHp(), maxBefore[i] * 1.2f, 0.01f);
        }
        // It lasts the battle: a board refresh rebuilds the stats and keeps the raise.
        wave.C().RefreshPartyCombatFromBoardTopologyChange();
        EXPECT_NEAR(wave.Hero(1)->Runtime->FinalStats().MaxHp, maxBefore[1] * 1.2f, 0.01f);
        EXPECT_NEAR(wave.Hero(1)->Runtime->CurrentHp(), maxBefore[1] * 1.2f, 0.01f);
    }
    {  // Reset of an ally's cooldowns: the lowest-health ally gets all three slots ready.
        SkillWave wave({"Hero_07", "Hero_02", "Hero_03"});
        wave.Hero(2)->Runtime->SetCurrentHp(1.0f);
        wave.Cast(1);
        const auto& tracker = wave.C().GetHeroSkillLoadout(wave.Hero(2))->CooldownTracker();
        for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(tracker.IsReady(slot)) << slot;
        EXPECT_FALSE(wave.C().GetHeroSkillLoadout(wave.Hero(1))->CooldownTracker().IsReady(1));
    }
    {  // Revive: the dead hero of the lowest party slot returns with 30 percent.
        SkillWave wave({"Hero_11", "Hero_02", "Hero_03"});
        wave.Hero(2)->Runtime->SetCurrentHp(0.0f);
        wave.Hero(1)->Runtime->SetCurrentHp(0.0f);
        wave.Cast(2);
        EXPECT_NEAR(wave.Hero(1)->Runtime->CurrentHp(), 0.3f * wave.Hero(1)->Runtime->FinalStats().MaxHp, 0.01f);
        EXPECT_FALSE(wave.Hero(2)->Runtime->IsAlive());
    }
    {  // Heal of the add value for every living ally.
        SkillWave wave({"Hero_03", "Hero_02", "Hero_01"});
        for (auto* h : wave.C().Heroes()) h->Runtime->SetCurrentHp(50.0f);
        wave.Cast(1);
        for (auto* h : wave.C().Heroes()) EXPECT_FLOAT_EQ(h->Runtime->CurrentHp(), 75.0f);
    }
}

// Every permanent in-battle change, made while a timed status lifts the ally's damage reduction:
// the change lands on the status baseline, the status keeps acting on top of it while it lasts,
// and once it ends the stat is the baseline again, with the change kept.
TEST_F(BattleAssetsTest, PermanentChangesUnderATimedStatusOutlastItAndLeaveItOutOfTheBaseline) {
    using Stats = Game::InGame::Hero::HeroCombatStats;
    const struct {
        const char* name;
        std::vector<std::string> items;
        void (*change)(SkillWave&);
        Stats (*expected)(const Stats& before);
    } cases[] = {
        {"Earth Vigor raises every ally's maximum health", {},
         [](SkillWave& w) { ASSERT_TRUE(w.Cast(2)); },
         [](const Stats& b) {
             Stats s = b;
             s.MaxHp *= 1.2f;
             return s;
         }},
        {"Earth Vigor's raise kept through a battle-time board rebuild", {},
         [](SkillWave& w) {
             ASSERT_TRUE(w.Cast(2));
             w.C().RefreshPartyCombatFromBoardTopologyChange();
         },
         [](const Stats& b) {
             Stats s = b;
             s.MaxHp *= 1.2f;
             return s;
         }},
        {"an item's wave-start bonus from its life observer", {"Item_04"},
         [](SkillWave& w) {
             Game::InGame::Battle::RuntimeBattleContext context(w.session.Board()->Grid(), w.session.Board());
             w.session.Board()->Rules()->NotifyBattleWaveStarted(&context);
         },
         [](const Stats& b) {
             Stats s = b;
             s.Attack *= 1.15f;
             return s;
         }},
        {"the items' bonuses applied again by a battle-time board rebuild", {"Item_04", "Item_10"},
         [](SkillWave& w) { w.C().RefreshPartyCombatFromBoardTopologyChange(); },
         [](const Stats& b) { return b; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWave wave({"Hero_09", "Hero_01", "Hero_02"}, 11, c.items);
        RuntimeHero* ally = wave.Hero(1)->Runtime;
        const Stats before = ally->StatusBaselineStats();
        ASSERT_EQ(ally->FinalStats(), before);
        // Stone Skin: +0.80 damage reduction on the ally for 3 s.
        wave.C().GetHeroSkillLoadout(wave.Hero(0))->CooldownTracker().ResetSlot(3);
        ASSERT_TRUE(wave.C().ExecuteHeroSkillRoutine(wave.Hero(0), 3, nullptr, wave.Hero(1)));
        const float shielded = std::min(before.DamageReductionRatio + 0.8f, 0.95f);
        ASSERT_FLOAT_EQ(ally->FinalStats().DamageReductionRatio, shielded);

        c.change(wave);
        const Stats expected = c.expected(before);
        EXPECT_EQ(ally->StatusBaselineStats(), expected);
        wave.C().TickRealtimeStatusEffects(0.5f);
        EXPECT_FLOAT_EQ(ally->FinalStats().DamageReductionRatio, shielded);
        EXPECT_FLOAT_EQ(ally->FinalStats().MaxHp, expected.MaxHp);
        EXPECT_FLOAT_EQ(ally->FinalStats().Attack, expected.Attack);

        wave.C().TickRealtimeStatusEffects(5.0f);
        ASSERT_EQ(wave.StatusesOn(HeroSkillStatusUnitKey::ForHero(1)), 0);
        EXPECT_EQ(ally->FinalStats(), expected);
        EXPECT_FLOAT_EQ(ally->FinalStats().DamageReductionRatio, before.DamageReductionRatio);
    }
}

// A battle's end clears its statuses and returns the units' stats to their baselines: monsters
// kept for the battle after a revive start it without the statuses of the lost one (their
// permanent attack bonus stays), and the heroes' shields are gone.
TEST_F(BattleAssetsTest, ABattlesEndReturnsStatsToTheBaselineWithoutItsStatuses) {
    SkillWave wave({"Hero_09", "Hero_01", "Hero_02"});
    auto* monster = wave.Monster(0);
    const auto monsterBaseline = monster->Runtime->StatusBaselineStats();
    monster->AttackBonusPercentPoints = 50;
    wave.C().SkillStatusTracker().ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(monster->Runtime->BattleSlotIndex()), "Mon_18_01",
                                                        Game::Catalogs::Hero::Skill::HeroSkillEffectKind::None, 10.0f, 1, "");
    wave.C().GetHeroSkillLoadout(wave.Hero(0))->CooldownTracker().ResetSlot(3);
    ASSERT_TRUE(wave.C().ExecuteHeroSkillRoutine(wave.Hero(0), 3, nullptr, wave.Hero(1)));
    RuntimeHero* ally = wave.Hero(1)->Runtime;
    const auto heroBaseline = ally->StatusBaselineStats();
    ASSERT_GT(ally->FinalStats().DamageReductionRatio, heroBaseline.DamageReductionRatio);
    ASSERT_GT(monster->Runtime->FinalStats().DamageReductionRatio, monsterBaseline.DamageReductionRatio);

    wave.C().FinishBattle(BattleEndReason::PartyWiped);
    ASSERT_TRUE(wave.C().IsBattleFinished());
    EXPECT_EQ(ally->FinalStats(), heroBaseline);
    EXPECT_FLOAT_EQ(monster->Runtime->FinalStats().DamageReductionRatio, monsterBaseline.DamageReductionRatio);
    EXPECT_FLOAT_EQ(monster->Runtime->FinalStats().Attack, monsterBaseline.Attack * 1.5f);
    EXPECT_FLOAT_EQ(monster->Runtime->FinalStats().MaxHp, monsterBaseline.MaxHp);
}

TEST_F(BattleAssetsTest, ASacrificeOfAllHealthGoesThroughTheDeathPath) {
    SkillWave wave({"Hero_05", "Hero_02", "Hero_03"});
    // With 1 HP left the 30 percent cost still leaves the hero alive: 0.7 HP.
    wave.Hero(0)->Runtime->SetCurrentHp(1.0f);
    wave.Cast(2);
    EXPECT_TRUE(wave.Hero(0)->Runtime->IsAlive());
    // The other heroes down: a sacrifice that empties the last hero ends the battle.
    wave.Hero(1)->Runtime->SetCurrentHp(0.0f);
    wave.Hero(2)->Runtime->SetCurrentHp(0.0f);
    Game::InGame::Hero::Skill::HeroSkillCastContext& context = wave.C().BuildSkillCastContext(wave.Hero(0), wave.Monster(0), wave.Hero(0));
    ASSERT_TRUE(context.ApplyFatalSelfDamageToHero);
    context.ApplyFatalSelfDamageToHero(wave.Hero(0)->Runtime, 5.0f);
    EXPECT_FALSE(wave.Hero(0)->Runtime->IsAlive());
    EXPECT_TRUE(wave.C().IsBattleFinished());
}

TEST_F(BattleAssetsTest, SkillSlotChoiceTakesTheHighestReadySlot) {
    SkillWave wave({"Hero_01", "Hero_02", "Hero_03"});
    auto& tracker = wave.C().GetHeroSkillLoadout(wave.Hero(0))->CooldownTracker();
    EXPECT_EQ(wave.C().TrySelectAutoSkillSlot(wave.Hero(0)), 0);  // every skill starts the wave on its cooldown
    tracker.ResetSlot(1);
    tracker.ResetSlot(2);
    EXPECT_EQ(wave.C().TrySelectAutoSkillSlot(wave.Hero(0)), 2);
    tracker.ResetSlot(3);
    EXPECT_EQ(wave.C().TrySelectAutoSkillSlot(wave.Hero(0)), 3);
}

TEST_F(BattleAssetsTest, SkillSlotsUnlockWithSoulLevel) {
    struct Case {
        int level;
        int slots;
    };
    for (const Case c : {Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3}}) {
        RuntimeHero hero;
        hero.ConfigureIdentity("Hero_02", 0, c.level);
        const auto loadout = Game::InGame::Hero::Skill::HeroSkillLoadoutFactory::CreateForHero(&hero);
        EXPECT_EQ(loadout.ActiveSkillSlotCount(), c.slots) << c.level;
    }
}

TEST(HeroSkillCooldown, EffectiveCooldownFollowsFlatThenPercentReductionWithAOneSecondFloor) {
    using Game::InGame::Hero::Skill::HeroSkillRuntimeFactory;
    struct Case {
        float table;
        float flat;
        float percent;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 0.0f, 10.0f}, {10.0f, 2.0f, 0.0f, 8.0f}, {10.0f, 0.0f, 90.0f, 1.0f},  {20.0f, 0.0f, 90.0f, 2.0f},
        {20.0f, 0.0f, 99.0f, 1.0f}, {40.0f, 0.0f, 99.0f, 2.0f}, {3.0f, 5.0f, 0.0f, 1.0f},   {0.0f, 5.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 50.0f, 0.0f},  {12.0f, 2.0f, 50.0f, 5.0f}, {12.0f, 0.0f, -20.0f, 12.0f},
    };
    for (const Case& c : cases) {
        RuntimeHero hero;
        hero.ConfigureIdentity("Hero_01", 0, 1);
        Game::InGame::Hero::HeroCombatStats stats;
        stats.MaxHp = 100.0f;
        stats.SkillCooldownReductionSeconds = c.flat;
        stats.CooldownReductionPercentPoints = c.percent;
        hero.ApplyCombatData(stats, stats, nullptr);
        EXPECT_NEAR(HeroSkillRuntimeFactory::ResolveEffectiveCooldownSeconds(c.table, &hero), c.expected, 1e-5f)
            << c.table << " " << c.flat << " " << c.percent;
    }
    EXPECT_FLOAT_EQ(HeroSkillRuntimeFactory::ResolveEffectiveCooldownSeconds(7.0f, nullptr), 7.0f);
}

TEST(HeroSkillCooldown, TrackerTicksReadiesAndFillsItsBars) {
    Game::InGame::Hero::Skill::HeroSkillCooldownTracker tracker;
    tracker.ConfigureSlot(1, 4.0f);
    tracker.ConfigureSlot(2, 0.0f);
    tracker.ConfigureSlot(7, 3.0f);  // ignored
    tracker.StartAllOnCooldown();
    EXPECT_FALSE(tracker.IsReady(1));
    EXPECT_TRUE(tracker.IsReady(2));  // no cooldown: always ready
    EXPECT_FALSE(tracker.IsReady(0));
    tracker.TickDelta(1.0f);
    EXPECT_FLOAT_EQ(tracker.GetUiCooldownFill01(1), 0.25f);
    EXPECT_FLOAT_EQ(tracker.GetUiCooldownFill01(2), 1.0f);
    EXPECT_FLOAT_EQ(tracker.GetUiCooldownFill01(4), 0.0f);
    tracker.TickDelta(-5.0f);
    EXPECT_FLOAT_EQ(tracker.GetRemainingSeconds(1), 3.0f);
    tracker.TickDelta(10.0f);
    EXPECT_TRUE(tracker.IsReady(1));
    EXPECT_FLOAT_EQ(tracker.GetRemainingSeconds(1), 0.0f);
    tracker.StartCooldown(1);
    tracker.ConfigureSlot(1, 2.0f);  // a shorter total caps what remains
    EXPECT_FLOAT_EQ(tracker.GetRemainingSeconds(1), 2.0f);
}

TEST_F(BattleAssetsTest, ASkillIdWithoutARowIsSkippedAndReportedOnce) {
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Warning && entry.message.find("Hero_77_01") != std::string::npos) warnings.push_back(entry.message);
    });
    Game::InGame::Hero::Skill::HeroSkillRuntimeDefinition definition;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Game::InGame::Hero::Skill::HeroSkillRuntimeFactory::TryCreate("  Hero_77_01 ", 1, nullptr, definition));
        EXPECT_FALSE(definition.IsDefined());
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(Game::InGame::Hero::Skill::HeroSkillRuntimeFactory::TryCreate("   ", 1, nullptr, definition));
    // A shipped row with its rule: the Sacrifice skill keeps its table target and values.
    ASSERT_TRUE(Game::InGame::Hero::Skill::HeroSkillRuntimeFactory::TryCreate("Hero_05_02", 2, nullptr, definition));
    EXPECT_EQ(definition.Target(), Game::Catalogs::Hero::Skill::HeroSkillTarget::SingleEnemy);
    EXPECT_EQ(definition.Effect().EffectKind, Game::Catalogs::Hero::Skill::HeroSkillEffectKind::SacrificeCurrentHpForDamage);
    EXPECT_FLOAT_EQ(definition.EffectiveCooldownSeconds(), 9.0f);
    EXPECT_EQ(definition.ResourcePathKey(), "");  // "None" is no icon
}

TEST(BattleSkillResolverRules, CoinScalingHitCountsAndCurseExecuteDefaults) {
    using Game::Catalogs::Hero::Skill::HeroSkillEffectDefinition;
    using Game::Catalogs::Hero::Skill::HeroSkillEffectKind;
    using Game::InGame::Hero::Skill::BattleSkillResolver;
    const HeroSkillEffectDefinition coin("S", HeroSkillEffectKind::CoinScaledSkillDamage, false, 0, 0.01f, 0.0f, 100);
    EXPECT_NEAR(BattleSkillResolver::ApplyCoinScaledDamage(100.0f, coin, 250), 102.5f, 1e-4f);
    EXPECT_NEAR(BattleSkillResolver::ApplyCoinScaledDamage(100.0f, coin, 10000), 150.0f, 1e-4f);  // capped at 0.5
    EXPECT_FLOAT_EQ(BattleSkillResolver::ApplyCoinScaledDamage(100.0f, coin, 0), 100.0f);
    EXPECT_FLOAT_EQ(BattleSkillResolver::ApplyCoinScaledDamage(0.0f, coin, 500), 0.0f);
    struct Hits {
        int h;
        int expected;
    };
    for (const Hits c : {Hits{0, 3}, Hits{1, 3}, Hits{2, 2}, Hits{5, 5}, Hits{8, 8}, Hits{12, 8}}) {
        EXPECT_EQ(BattleSkillResolver::ResolveRandomMultiHitCount(HeroSkillEffectDefinition("M", HeroSkillEffectKind::RandomMultiHit, false, c.h, 0, 0, 0)),
                  c.expected)
            << c.h;
    }
    const HeroSkillEffectDefinition execute("E", HeroSkillEffectKind::CurseExecuteThreshold, false, 0, 5.9f, 0.0f, 0);
    EXPECT_EQ(Controller::ResolveCurseExecuteStackThreshold(execute), 5);
    EXPECT_FLOAT_EQ(Controller::ResolveCurseExecuteBossHpRatio(execute), 0.5f);
    EXPECT_EQ(Controller::ResolveCurseExecuteStackThreshold(HeroSkillEffectDefinition()), 5);
}
