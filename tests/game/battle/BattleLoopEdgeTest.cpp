/*
 * Runs whole battles without a display and checks how they end: by kills, escapes, poison, a wiped
 * party, or a listener that stops the battle from inside its own finish event. A test fills in a
 * request, begins a session and steps it until the session says it has no more frames, then reads
 * the result. Health or status is changed after the start, since the units exist only from then
 * on. The common rule throughout is that a battle finishes exactly once and stays finished.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;
using Game::InGame::Hero::Skill::HeroSkillEffectKind;
using Game::InGame::Hero::Skill::HeroSkillStatusUnitKey;

namespace {

// Looks over all heroes and monsters now on the controller's lists and stops at the first bad
// value, putting the unit's ID and health into the text. The text is left alone when all is well.
bool UnitsAreSound(InGameBattleLoopController& controller, std::string& fault) {
    for (const auto* hero : controller.Heroes()) {
        const float hp = hero->Runtime->CurrentHp();
        // The finite test is needed beside the sign test, because a NaN compares false with "< 0"
        // and would slip through.
        if (!std::isfinite(hp) || hp < 0.0f || !std::isfinite(hero->Runtime->FinalStats().MaxHp) ||
            !std::isfinite(hero->CooldownRemaining)) {
            fault = "hero " + hero->Runtime->HeroStringId() + " hp " + std::to_string(hp);
            return false;
        }
    }
    for (const auto* monster : controller.Monsters()) {
        const float hp = monster->Runtime->CurrentHp();
        if (!std::isfinite(hp) || hp < 0.0f || !std::isfinite(monster->CooldownRemaining)) {
            fault = "monster " + monster->Runtime->MonsterStringId() + " hp " + std::to_string(hp);
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(BattleAssetsTest, SeedSweepKeepsEveryValueSoundAndFinishesExactlyOnce) {
    // The last party has an empty third slot, so the sweep also covers a party that is not full.
    const std::vector<std::vector<std::string>> parties = {
        {"Hero_01", "Hero_02", "Hero_03"}, {"Hero_04", "Hero_05", "Hero_06"}, {"Hero_07", "Hero_08", "Hero_09"}, {"Hero_10", "Hero_11", ""}};
    const char* stages[] = {"Stage_01", "Stage_02", "Stage_03", "Stage_04", "Stage_05"};
    int cleared = 0;
    int wiped = 0;
    for (int seed = 0; seed < 300; ++seed) {
        HeadlessWaveRequest request;
        // The run seed starts below zero, at -1000, then 6919, and so on. Party, stage and wave
        // follow from the remainders: seed 7 takes the fourth party, Stage_03 and wave 8. As stage
        // and wave share a factor of five, Stage_01 meets only waves 1 and 6.
        request.Bootstrap = Record(seed * 7919 - 1000, parties[static_cast<size_t>(seed) % parties.size()], stages[seed % 5]);
        request.WaveIndex1Based = 1 + seed % 10;
        HeadlessWaveSession session;
        int finishEvents = 0;
        // Added before the battle begins, so a finish during the start would be counted too.
        session.Controller().OnBattleFinished.Add([&](BattleEndReason) { ++finishEvents; });
        session.Begin(request);
        std::string fault;
        // The state right after the start is checked first, then the state after every frame, so a
        // fault is reported with the seed that produced it.
        bool sound = UnitsAreSound(session.Controller(), fault);
        while (sound && session.StepFrame()) sound = UnitsAreSound(session.Controller(), fault);
        ASSERT_TRUE(sound) << "seed " << seed << ": " << fault;
        const HeadlessWaveResult result = session.Result();
        ASSERT_TRUE(result.Finished) << "seed " << seed;
        ASSERT_EQ(finishEvents, 1) << "seed " << seed;
        // The trace keeps its own count of finishes, so the event count above is confirmed by a
        // second source.
        ASSERT_EQ(session.Trace().FinishCount(), 1) << "seed " << seed;
        ASSERT_FALSE(session.Trace().SawNonFiniteValue()) << "seed " << seed;
        // Frames after the finish (die animations, late projectiles) never finish it again.
        for (int i = 0; i < 120; ++i) session.Controller().Step(1.0f / 60.0f);
        // Checked again after two more seconds of frames, stepped on the controller directly
        // because the session itself has ended.
        ASSERT_EQ(finishEvents, 1) << "seed " << seed;
        (result.EndReason == BattleEndReason::PartyWiped ? wiped : cleared) += 1;
    }
    // The sweep covers both ends of a battle.
    EXPECT_GT(cleared, 0);
    // Without both counts above zero the sweep could pass while testing only one kind of ending.
    EXPECT_GT(wiped, 0);
}

// OnBattleFinished listeners that stop (or restart) the battle run while the damage call that
// ended it is still on the stack (a monster's hit wipes the party): nothing may be touched after
// it, and each battle finishes exactly once.
TEST_F(BattleAssetsTest, StopOrRestartFromInsideOnBattleFinishedIsSafeAndFinishesOncePerBattle) {
    // The three ways a listener may act on the controller that is calling it: stop it, begin with
    // nothing, which ends up as a stop, or begin again on the same board.
    enum class Reaction { Stop, BeginWithoutBoard, RestartOnTheSameBoard };
    for (const Reaction reaction : {Reaction::Stop, Reaction::BeginWithoutBoard, Reaction::RestartOnTheSameBoard}) {
        HeadlessWaveRequest request;
        // One hero alone faces a boss and two more monsters on wave 10, chosen so that the party
        // loses, which the listener checks.
        request.Bootstrap = Record(99, {"Hero_03", "", ""}, "Stage_05");
        request.WaveIndex1Based = 10;
        request.MonsterStringIds = {"Boss_03", "Mon_18", "Mon_17"};
        HeadlessWaveSession session;
        session.Begin(request);
        InGameBattleLoopController& controller = session.Controller();
        int finishes = 0;
        controller.OnBattleFinished.Add([&](BattleEndReason reason) {
            ++finishes;
            EXPECT_EQ(reason, BattleEndReason::PartyWiped);
            EXPECT_TRUE(controller.IsBattleFinished());
            // Guards against endless recursion: a restart on the dead party finishes again inside
            // this same listener, and that second call must not restart once more.
            if (finishes > 1) return;
            switch (reaction) {
                case Reaction::Stop:
                    controller.StopBattle();
                    break;
                case Reaction::BeginWithoutBoard:
                    controller.BeginBattle(nullptr, nullptr, 0.0f);  // only stops the old battle
                    break;
                case Reaction::RestartOnTheSameBoard:
                    // The party is down: the new battle is lost at its first step, inside this call.
                    controller.BeginBattle(session.Board(), &session.Field(), 1.0f / 60.0f);
                    break;
            }
        });
        // Gives up after 7200 frames, two minutes of battle, so a battle that fails to end shows
        // up as a wrong count instead of a hang.
        for (int frame = 0; frame < 60 * 120 && controller.IsBattleActive() && !controller.IsBattleFinished(); ++frame) {
            controller.Step(1.0f / 60.0f);
        }
        // A restart finishes twice, once for the old battle and once for the new one that is lost
        // inside the first call; the other two reactions finish once.
        const int expected = reaction == Reaction::RestartOnTheSameBoard ? 2 : 1;
        EXPECT_EQ(finishes, expected) << static_cast<int>(reaction);
        // Stopping empties both unit lists and clears the active flag, even though the damage call
        // that led here had not returned yet.
        if (reaction != Reaction::RestartOnTheSameBoard) {
            EXPECT_FALSE(controller.IsBattleActive());
            EXPECT_TRUE(controller.Heroes().empty());
            EXPECT_TRUE(controller.Monsters().empty());
        }
        // A finished or stopped battle stays quiet.
        for (int frame = 0; frame < 120; ++frame) controller.Step(1.0f / 60.0f);
        // The outcome counts as resolved, and a later request to finish with another reason raises
        // no further event.
        EXPECT_TRUE(controller.TryResolveOutcome());
        controller.FinishBattle(BattleEndReason::WaveCleared);
        EXPECT_EQ(finishes, expected) << static_cast<int>(reaction);
    }
}

TEST_F(BattleAssetsTest, AnEscapingLastMonsterClearsTheWaveWithoutReward) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(5, {"Hero_03", "", ""}, "Stage_04");
    request.MonsterStringIds = {"Mon_15"};  // leaves after 15 s, never attacks
    HeadlessWaveSession session;
    session.Begin(request);
    // The session advances in the condition and ends the loop by returning false, so there is
    // nothing left to do in the body.
    while (session.StepFrame()) {
    }
    const HeadlessWaveResult result = session.Result();
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    // An escape ends the wave like a kill, but pays no coins and is not counted as one; the unit
    // still goes back to the field.
    EXPECT_EQ(result.Kills, 0);
    EXPECT_EQ(result.Coins, 0);
    EXPECT_EQ(session.Field().ReturnedUnitCount(), 1);
    // 15 s of ticked time plus the hero's attacks, which do not tick.
    EXPECT_GT(result.SimulatedSeconds, 15.0);
}

TEST_F(BattleAssetsTest, LastMonsterFallingToPoisonEndsTheBattleInThatTickBeforeAnyoneActs) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(5, {"Hero_01", "", ""});
    request.MonsterStringIds = {"Mon_01"};
    HeadlessWaveSession session;
    session.Begin(request);
    InGameBattleLoopController& controller = session.Controller();
    controller._statusDotTickIntervalSeconds = 1.0f;  // before the hero's first attack at 1.4 s
    // Set low enough for the first poison tick to kill, which puts the end of the battle at a
    // known time.
    session.Field().MonsterRuntime(0).SetCurrentHp(4.0f);
    controller.SkillStatusTracker().ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(0), "Test_Poison", HeroSkillEffectKind::PoisonOnHit,
                                                         10.0f, 5, "");
    while (session.StepFrame()) {
        // Checked after each frame that leaves the battle running, so no attack can have begun
        // before the poison ends it.
        ASSERT_FALSE(controller.IsActionPlaying());
    }
    const HeadlessWaveResult result = session.Result();
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(result.Kills, 1);
    // The tick comes after one second; the allowance of 0.05 is three frames of 1/60 s.
    EXPECT_NEAR(result.SimulatedSeconds, 1.0, 0.05);
    EXPECT_EQ(session.Trace().DrawCount(), 0);  // nobody attacked
}

TEST_F(BattleAssetsTest, LastMonsterDyingDuringAHeroAttackFinishesAfterTheWalkBack) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(5, {"Hero_01", "", ""});  // melee
    request.MonsterStringIds = {"Mon_04"};
    HeadlessWaveSession session;
    session.Begin(request);
    InGameBattleLoopController& controller = session.Controller();
    // With 1 health the hero's first hit kills, so the death falls in the middle of the attack and
    // the walk back is still to come.
    session.Field().MonsterRuntime(0).SetCurrentHp(1.0f);
    bool sawDeadMonsterWhileRunning = false;
    while (session.StepFrame()) {
        // Looks for a frame in which the monster is dead but the battle still runs. Were the
        // finish raised at the hit itself, no such frame would exist.
        if (!session.Field().MonsterRuntime(0).IsAlive() && !controller.IsBattleFinished()) sawDeadMonsterWhileRunning = true;
    }
    ASSERT_TRUE(session.Result().Finished);
    EXPECT_TRUE(sawDeadMonsterWhileRunning);
    // The hero walked back home before the finish.
    const auto* hero = session.Field().GetSpawnedHeroInstance(0);
    // The hero stands at its home x again, which would not hold if the battle had been cut off at
    // the enemy's side.
    EXPECT_FLOAT_EQ(hero->Position.x, request.Layout.HeroHomePositions[0].x);
    EXPECT_EQ(session.Result().EndReason, BattleEndReason::WaveCleared);
}

TEST_F(BattleAssetsTest, AWaveWithoutLivingMonstersAtTheStartIsLost) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(5);
    // A blank ID adds no monster. The battle is then lost during the start itself, so one finish
    // event comes with 0 frames stepped.
    request.MonsterStringIds = {" "};
    HeadlessWaveResult result = HeadlessWaveRunner::Run(request);
    EXPECT_TRUE(result.Finished);
    EXPECT_EQ(result.EndReason, BattleEndReason::PartyWiped);
    EXPECT_EQ(result.FinishEventCount, 1);
    EXPECT_EQ(result.Frames, 0);
    // A monster without a row has no health: the start's status flush purges it, and the wave
    // has no monster left to fight.
    request.MonsterStringIds = {"Mon_Unknown"};
    result = HeadlessWaveRunner::Run(request);
    EXPECT_EQ(result.EndReason, BattleEndReason::PartyWiped);
    // A monster purged at the start counts neither as a kill nor as a cleared wave.
    EXPECT_EQ(result.Kills, 0);
    EXPECT_EQ(result.FinishEventCount, 1);
}

// Winning the run needs two things together: the last wave, 10, and a boss battle, which either
// the node or a boss monster can make it. The table takes away one of them at a time, and the
// second row shows that a boss node on wave 9 just clears the wave.
TEST_F(BattleAssetsTest, OnlyABossBattleOnTheLastWaveWinsTheRun) {
    struct Case {
        int wave;
        bool bossNode;
        std::string monster;
        BattleEndReason expected;
    };
    const Case cases[] = {
        {10, true, "Mon_01", BattleEndReason::RunVictory},    // the map's boss node
        {9, true, "Mon_01", BattleEndReason::WaveCleared},    // not the last wave
        {10, false, "Mon_01", BattleEndReason::WaveCleared},  // no boss at all
        {10, false, "Boss_01", BattleEndReason::RunVictory},  // a boss monster makes it a boss battle
    };
    for (const Case& c : cases) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(8);
        request.WaveIndex1Based = c.wave;
        request.IsBossNode = c.bossNode;
        request.MonsterStringIds = {c.monster};
        HeadlessWaveSession session;
        session.Begin(request);
        // The kill is made quick because only the end reason matters here, not the fight.
        session.Field().MonsterRuntime(0).SetCurrentHp(10.0f);  // falls to the first hit
        while (session.StepFrame()) {
        }
        ASSERT_TRUE(session.Result().Finished) << c.monster << " wave " << c.wave;
        EXPECT_EQ(session.Result().EndReason, c.expected) << c.monster << " wave " << c.wave;
    }
}

TEST_F(BattleAssetsTest, KillsRaiseTheRosterEventButEscapesDoNot) {
    // Runs the same check on two pairings: a hero that kills its monster, and one whose monster
    // leaves by itself.
    for (const bool escape : {false, true}) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(8, {escape ? "Hero_03" : "Hero_01", "", ""}, "Stage_04");
        request.MonsterStringIds = {escape ? "Mon_15" : "Mon_04"};
        HeadlessWaveSession session;
        int rosterChanges = 0;
        // Listening starts before the battle does, so the expected 0 for an escape also shows that
        // the monsters' arrival raises nothing.
        session.Controller().OnMonsterBattleRosterChanged.Add([&] { ++rosterChanges; });
        session.Begin(request);
        while (session.StepFrame()) {
        }
        EXPECT_EQ(session.Result().EndReason, BattleEndReason::WaveCleared);
        EXPECT_EQ(rosterChanges, escape ? 0 : 1);
        EXPECT_EQ(session.Result().Kills, escape ? 0 : 1);
    }
}
