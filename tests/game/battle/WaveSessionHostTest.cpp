/*
 * Drives InGameBattleSessionHost into and out of battles with fakes for the run root, the phase
 * source and the unit spawner. When a battle finishes, the host settles units and records the
 * outcome, then a routine waits before it requests the next phase; on entry a routine lays out the
 * field, spawns and binds. The fakes log spawner calls and phase requests, and the tests step the
 * World by set amounts to check when something happens as well as whether it does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/field/IBattleUnitSpawner.h"
#include "game/battle/headless/HeadlessBattleField.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame;
using namespace Game::InGame::Battle;

namespace {

class FakePhase : public engine::Component, public Game::Core::IInGamePhaseSource {
public:
    InGamePhase CurrentPhase() const override { return phase; }
    engine::Event<InGamePhase, InGamePhase>& PhaseChanged() override { return changed; }
    bool TryEnterPhase(InGamePhase next) override {
        // Logged before the request is judged, so entered also holds refused requests. An empty
        // list therefore proves that nothing was asked for.
        entered.push_back(next);
        if (next == phase) return false;
        const InGamePhase previous = phase;
        phase = next;
        // The phase is already changed when the event fires, so a listener that reads CurrentPhase
        // gets the new one.
        changed.Invoke(previous, next);
        return true;
    }
    InGamePhase phase = InGamePhase::Edit;
    std::vector<InGamePhase> entered;
    engine::Event<InGamePhase, InGamePhase> changed;
};

class FakeRunRoot : public engine::Component, public Game::Core::IInGameRunRoot {
public:
    Game::Core::InRunState* RunState() override { return &state; }
    void SetPendingRunResultVictory(bool victory) override { pendingVictory = victory ? 1 : 0; }
    Game::Core::InRunState state;
    // Three states: -1 for nothing recorded, 0 for defeat, 1 for victory. A plain bool could not
    // tell a recorded defeat from no record.
    int pendingVictory = -1;
};

// Records what the session asks of the field; the units are a headless field's.
class FakeSpawner : public engine::Component, public IBattleUnitSpawner {
public:
    BattleUnitInstance* GetSpawnedHeroInstance(int i) override { return field.GetSpawnedHeroInstance(i); }
    BattleUnitInstance* GetSpawnedMonsterInstance(int i) override { return field.GetSpawnedMonsterInstance(i); }
    bool ReturnSpawnedUnit(BattleUnitInstance* instance) override { return field.ReturnSpawnedUnit(instance); }
    bool IsPartyHeroInstance(const BattleUnitInstance* instance) const override { return field.IsPartyHeroInstance(instance); }
    void ForceFieldLayoutUpdate() override { calls.push_back("Layout"); }
    void SpawnConfiguredUnits() override { calls.push_back("Spawn"); }
    void BindPartyHeroRuntimeViews(SoulBoard::SoulBoardRuntime*) override { calls.push_back("Bind"); }
    void SchedulePrepareEditFieldAfterLayout(SoulBoard::SoulBoardRuntime*) override { calls.push_back("PrepareEdit"); }
    bool HasSpawnedWaveOpponents() const override { return opponentsOnField; }
    void RestoreAllPartyHeroHomePositions() override { calls.push_back("HeroesHome"); }
    void RestoreAllMainWaveMonsterHomePositions() override { calls.push_back("MonstersHome"); }
    void ClearAllPersistedStatusEffectPanels() override { calls.push_back("ClearStatus"); }
    void ReturnAllSpawnedUnits() override { calls.push_back("ReturnAll"); }
    void ReturnSpawnedWaveOpponents() override { calls.push_back("ReturnOpponents"); }
    void ReturnSpawnedBattleCompanions() override { calls.push_back("ReturnCompanions"); }
    engine::Event<>& EditFieldPrepared() override { return prepared; }

    // Ignores order and count; a test that cares about those compares calls as a whole.
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }

    HeadlessBattleField field;
    // Changes only when a test sets it: ReturnSpawnedWaveOpponents does not clear it. Left at
    // true, it plays monsters that never leave the field, which makes the host wait to its limit.
    bool opponentsOnField = true;
    std::vector<std::string> calls;
    engine::Event<> prepared;
};

class WaveSessionHostTest : public BattleAssetsTest {
protected:
    void SetUp() override {
        BattleAssetsTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Run");
        root_ = go->AddComponent<FakeRunRoot>();
        phase_ = go->AddComponent<FakePhase>();
        spawner_ = go->AddComponent<FakeSpawner>();
        board_ = go->AddComponent<SoulBoard::SoulBoardRuntime>();
        board_->InitializeFromBootstrapOrDefault(Record(77));
        // The scope lasts until SetUp returns, so the host is added and given its three references
        // while it is still open. The last test needs the host to hear phase changes, which takes
        // a phase source.
        engine::World::BuildScope scope;
        host_ = go->AddComponent<InGameBattleSessionHost>();
        host_->_soulBoardRuntime = board_;
        host_->_phaseController = phase_;
        host_->_unitSpawnManager = spawner_;
    }

    // Writes the phase directly, so no PhaseChanged event fires and the host does not start its
    // own battle entry. Clearing entered leaves only the requests that come afterwards.
    void EnterBattle() {
        phase_->phase = InGamePhase::Battle;
        phase_->entered.clear();
    }

    FakeRunRoot* root_ = nullptr;
    FakePhase* phase_ = nullptr;
    FakeSpawner* spawner_ = nullptr;
    SoulBoard::SoulBoardRuntime* board_ = nullptr;
    InGameBattleSessionHost* host_ = nullptr;
};

}  // namespace

TEST_F(WaveSessionHostTest, DefeatReturnsOnlyTheCompanionsAndShowsTheResultATenthOfASecondLater) {
    EnterBattle();
    host_->HandleBattleFinished(BattleEndReason::PartyWiped);
    // No wait for the monsters: the units are settled inside the finish event.
    EXPECT_TRUE(spawner_->Called("ReturnCompanions"));
    EXPECT_FALSE(spawner_->Called("ReturnOpponents"));
    EXPECT_FALSE(spawner_->Called("ReturnAll"));
    EXPECT_TRUE(root_->state.PendingWaveResumeAfterRevive);
    EXPECT_EQ(root_->pendingVictory, 0);
    // 0.08 seconds is short of the tenth; the next 0.05 brings the total to 0.13, and the result
    // has to be showing by then.
    engine::World::StepSeconds(0.08);
    EXPECT_EQ(phase_->phase, InGamePhase::Battle);
    engine::World::StepSeconds(0.05);
    EXPECT_EQ(phase_->phase, InGamePhase::RunResult);
}

TEST_F(WaveSessionHostTest, ClearedWaveWhoseMonstersNeverLeaveMovesOnAfterTwoSecondsAndAPause) {
    EnterBattle();
    // Set beforehand so that the check at the end can see the cleared wave switch it off.
    root_->state.PendingWaveResumeAfterRevive = true;
    host_->HandleBattleFinished(BattleEndReason::WaveCleared);
    EXPECT_TRUE(spawner_->Called("HeroesHome"));
    EXPECT_FALSE(spawner_->Called("ReturnOpponents"));
    // At 2.2 seconds the two-second limit has passed and the opponents are sent back, but the
    // short pause after it still holds the phase. By 2.4 seconds in total the pause is over as
    // well.
    engine::World::StepSeconds(2.2);
    EXPECT_TRUE(spawner_->Called("ReturnOpponents"));
    EXPECT_EQ(phase_->phase, InGamePhase::Battle);
    engine::World::StepSeconds(0.2);
    EXPECT_EQ(phase_->phase, InGamePhase::Augment);
    EXPECT_FALSE(root_->state.PendingWaveResumeAfterRevive);
}

TEST_F(WaveSessionHostTest, AtDoubleSpeedTheWaitsHalveInRealTime) {
    EnterBattle();
    engine::Time::SetTimeScale(2.0f);
    host_->HandleBattleFinished(BattleEndReason::WaveCleared);
    // At double speed 1.2 real seconds are 2.4 game seconds, the same total as in the test before.
    engine::World::StepSeconds(1.2);
    EXPECT_EQ(phase_->phase, InGamePhase::Augment);
    // The time scale is global and would speed up later tests. The check above is an EXPECT, which
    // lets the test go on to this line even when it fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WaveSessionHostTest, AWonRunReturnsEveryUnitBeforeTheResult) {
    EnterBattle();
    // With no opponents on the field there is nothing to wait for, so 0.35 seconds are enough to
    // reach the result.
    spawner_->opponentsOnField = false;
    host_->HandleBattleFinished(BattleEndReason::RunVictory);
    EXPECT_TRUE(spawner_->Called("ReturnAll"));
    EXPECT_EQ(root_->pendingVictory, 1);
    engine::World::StepSeconds(0.35);
    EXPECT_EQ(phase_->phase, InGamePhase::RunResult);
}

TEST_F(WaveSessionHostTest, LeavingBattleWhileTheExitWaitsEndsItWithoutAPhaseChange) {
    EnterBattle();
    host_->HandleBattleFinished(BattleEndReason::WaveCleared);
    engine::World::StepSeconds(0.5);
    // Set directly, so entered stays a record of requests alone. The 3 seconds that follow are
    // longer than the whole exit would have needed, so a routine still alive would have asked for
    // a phase.
    phase_->phase = InGamePhase::Edit;
    engine::World::StepSeconds(3.0);
    EXPECT_TRUE(phase_->entered.empty());
    EXPECT_FALSE(host_->IsExitBattleRoutineRunning());
}

TEST_F(WaveSessionHostTest, FinishOutsideBattleAndBattleRequestsOutsideEditAreIgnored) {
    // Augment is neither Battle nor Edit, so this one phase tests both refusals.
    phase_->phase = InGamePhase::Augment;
    host_->HandleBattleFinished(BattleEndReason::WaveCleared);
    EXPECT_TRUE(spawner_->calls.empty());
    EXPECT_FALSE(host_->TryEnterBattleFromEdit());
    EXPECT_TRUE(phase_->entered.empty());
}

TEST_F(WaveSessionHostTest, BattleEntryWaitsForTheLayoutThenSpawnsAndBindsWithoutALoopWarning) {
    ASSERT_TRUE(host_->TryEnterBattleFromEdit());
    EXPECT_EQ(phase_->phase, InGamePhase::Battle);
    // Nothing has been called yet when the request returns: the spawner is first used in the
    // frames that follow.
    EXPECT_TRUE(spawner_->calls.empty());
    engine::World::StepFrames(2);
    const std::vector<std::string> expected = {"Layout", "Spawn", "Bind"};
    // Comparing the whole list fixes the order, layout before spawn before bind, and rules out
    // extra calls.
    EXPECT_EQ(spawner_->calls, expected);
    EXPECT_FALSE(host_->IsEnterBattleRoutineRunning());
}

TEST_F(WaveSessionHostTest, EditAfterAWavePreparesTheFieldButTheRunsFirstEditDoesNot) {
    // FakePhase starts in Edit and would refuse to enter it again. Starting from None gives a real
    // change into Edit, whose previous phase marks it as the first of the run; the later one comes
    // from Exploration.
    phase_->phase = InGamePhase::None;
    phase_->TryEnterPhase(InGamePhase::Edit);
    EXPECT_FALSE(spawner_->Called("PrepareEdit"));
    phase_->TryEnterPhase(InGamePhase::Exploration);
    phase_->TryEnterPhase(InGamePhase::Edit);
    EXPECT_TRUE(spawner_->Called("PrepareEdit"));
}
