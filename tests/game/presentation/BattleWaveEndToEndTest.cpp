/*
 * Plays whole waves on the run screen and compares them with the headless runner. The fixture
 * builds the scene from one shared run record and sends battle events and random draws to a trace.
 * A test reads the unit positions, clicks the battle button and steps frames until the phase
 * changes; the runner then gets the same record, monster list and positions, and the trace hash
 * must match. Positions have to be read before the battle, since units move in it. Further tests
 * cover anchors, pooling, summons, projectiles, effects and tooltips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/headless/BattleTraceRecorder.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/presentation/attack/InGameProjectileView.h"
#include "game/presentation/attack/InGameSkillVfxView.h"
#include "game/presentation/field/BattleCompanionSpawnService.h"
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/field/InGameBattleUnitDepthSort.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/presentation/hud/InGameBattleUIManager.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/presentation/tooltip/FieldUnitTooltipPanelFitter.h"
#include "game/presentation/tooltip/FieldUnitTooltipViews.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/uikit/PopupManager.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/run/InGameAugmentFlowHost.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/InGame_CommonUIManager.h"
#include "game/soulboard/view/BattleWorldPositionUtil.h"
#include "game/uikit/UIButton.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame;
using namespace Game::InGame::Battle;
using Spawner = InGameBattleUnitSpawnManager;

namespace {

// The run screen of a fixed seed over the shipped tables, driven through the test driver on a
// 1080 x 1920 screen; every battle event and draw goes to a trace as the headless runner's do.
class BattleScreenTest : public WorldTest {
protected:
    // The seed goes into the record that the screen and the headless runner share. Two different
    // seeds would give two different battles and the trace hashes could not be compared.
    static constexpr int RunSeed = 12345;

    // The order matters. The asset root is set before the data manager exists, the record is
    // filled before the scene is loaded from it, and the trace is attached before a battle can
    // start, so that no event or draw is missed. Derived fixtures do their own preparation before
    // they call this.
    void SetUp() override {
        WorldTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        engine::AudioSystem::UseNullBackend();
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        record_ = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record_->HeroStringIds = PartyHeroes();
        record_->HeroSoulLevels = {1, 1, 1};
        record_->RunSeed = RunSeed;
        record_->StageStringId = "Stage_01";
        parts_ = InGameBattleScreenBuilder::LoadRunScene(record_);
        parts_.presentation->SetForwardObserver(&trace_);
        // The loop makes its random source through this factory, with the trace as its context.
        // That is how the trace can count draws; without it DrawCount could not be compared with
        // the runner's.
        parts_.loop->SetRandomFactory(&BattleTraceRecorder::CreateRandomFor, &trace_);
        // The end of a battle is counted as well as stored, so a test can tell one finish from
        // none or two.
        parts_.loop->OnBattleFinished.Add([this](BattleEndReason reason) {
            ++finishCount_;
            lastReason_ = reason;
        });
        // After these frames the run is in Edit with its units spawned, which the tests take as
        // their starting point.
        driver_->StepFrames(4);
    }

    // Called from SetUp and not from a constructor, so the override of a derived fixture takes
    // effect. The place in the list is the hero's slot, and an empty text leaves that slot without
    // a unit.
    virtual std::vector<std::string> PartyHeroes() const { return {"Hero_01", "Hero_02", "Hero_03"}; }

    // The trace is a member of the fixture, so the presentation lets go of it first. Then the
    // driver and the world go, and the asset root is put back last for the tests that follow.
    void TearDown() override {
        parts_.presentation->SetForwardObserver(nullptr);
        driver_.reset();
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

    InGamePhase Phase() const { return parts_.board.phaseController->CurrentPhase(); }
    Spawner& spawner() { return *parts_.spawner; }

    // Steps until the phase leaves Battle (at most `maxSeconds` of game time).
    void RunWaveToItsEnd(double maxSeconds = 300.0) {
        // Game time is counted as 60 frames a second, so the default of 300 s allows 18,000 steps.
        // A battle that hangs ends the loop without an error; callers have to check the phase or
        // the finish count themselves.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && Phase() == InGamePhase::Battle; ++frame) driver_->StepFrames(1);
    }

    // The positions the window placed the units at, as the headless field's layout.
    BattleFieldLayout LayoutOfTheField() {
        // The default layout fills in for slots without a unit. Call this in Edit: once the battle
        // runs, Position is no longer the place where the unit started.
        BattleFieldLayout layout = BattleFieldLayout::Default();
        for (int i = 0; i < 3; ++i)
            if (BattleUnitInstance* unit = spawner().GetSpawnedHeroInstance(i)) layout.HeroHomePositions[static_cast<size_t>(i)] = unit->Position;
        for (int i = 0; i < 5; ++i)
            if (BattleUnitInstance* unit = spawner().GetSpawnedMonsterInstance(i)) layout.MonsterHomePositions[static_cast<size_t>(i)] = unit->Position;
        return layout;
    }

    HeadlessWaveResult HeadlessRunOfTheSameWave(const BattleFieldLayout& layout, int wave = 1) {
        HeadlessWaveRequest request;
        request.Bootstrap = record_;
        request.WaveIndex1Based = wave;
        // The runner gets the ids that the screen rolled and doesn't have to roll its own. Call
        // this before the next wave is rolled, or the ids belong to another wave than the trace.
        request.MonsterStringIds = spawner().RolledMonsterStringIds();
        request.Layout = layout;
        return HeadlessWaveRunner::Run(request);
    }

    std::unique_ptr<engine::TestDriver> driver_;
    std::shared_ptr<Game::Core::InGameSessionBootstrap> record_;
    InGameBattleScreenBuilder::Parts parts_;
    BattleTraceRecorder trace_;
    int finishCount_ = 0;
    // The starting value is a real end reason, so it proves nothing by itself; finishCount_ shows
    // whether a battle has ended.
    BattleEndReason lastReason_ = BattleEndReason::PartyWiped;

private:
    std::filesystem::path previousRoot_;
};

std::vector<engine::GameObject*> ActiveMonsterUnits() {
    std::vector<engine::GameObject*> out;
    // Without the argument true the search leaves out inactive objects, so monsters parked in the
    // pool are not in the result.
    for (InGameBattleUnit* unit : engine::World::FindObjectsByType<InGameBattleUnit>()) {
        if (unit->UnitSide == InGameBattleUnit::Side::Monster) out.push_back(unit->gameObject());
    }
    return out;
}

}  // namespace

TEST_F(BattleScreenTest, EditFieldStandsTheUnitsAtTheirSlotAnchors) {
    ASSERT_EQ(Phase(), InGamePhase::Edit);
    const BattleFieldLayout& homes = BattleFieldLayout::Default();
    for (int slot = 0; slot < 3; ++slot) {
        BattleUnitInstance* hero = spawner().GetSpawnedHeroInstance(slot);
        ASSERT_NE(hero, nullptr) << slot;
        engine::RectTransform* anchor = nullptr;
        ASSERT_TRUE(parts_.fieldLayout->TryGetHeroAnchor(slot, anchor));
        engine::Vector3 projected;
        // The spawner puts the hero at the projection of its HUD anchor, so x and y have to be
        // equal to the last bit. The comparison with the default homes further down allows 0.001,
        // because those are fixed numbers and not the result of the projection.
        ASSERT_TRUE(BattleWorldPositionUtil::TryRectTransformToBattlePlane(anchor, parts_.camera.get(), projected));
        EXPECT_EQ(hero->Position.x, projected.x);
        EXPECT_EQ(hero->Position.y, projected.y);
        EXPECT_EQ(hero->Position.z, 0.0f);
        // The HUD's anchors sit where the headless field stands its units.
        EXPECT_NEAR(hero->Position.x, homes.HeroHomePositions[static_cast<size_t>(slot)].x, 1e-3f);
        EXPECT_NEAR(hero->Position.y, homes.HeroHomePositions[static_cast<size_t>(slot)].y, 1e-3f);
    }
    const auto& ids = spawner().RolledMonsterStringIds();
    ASSERT_FALSE(ids.empty());
    // The field has five monster slots. With a list of three ids, slots 0 to 2 hold a monster and
    // slots 3 and 4 are empty; ids past the fifth get no unit.
    const int monsters = std::min<int>(5, static_cast<int>(ids.size()));
    for (int slot = 0; slot < 5; ++slot) {
        BattleUnitInstance* monster = spawner().GetSpawnedMonsterInstance(slot);
        ASSERT_EQ(monster != nullptr, slot < monsters) << slot;
        if (!monster) continue;
        EXPECT_NEAR(monster->Position.x, homes.MonsterHomePositions[static_cast<size_t>(slot)].x, 1e-3f);
        EXPECT_NEAR(monster->Position.y, homes.MonsterHomePositions[static_cast<size_t>(slot)].y, 1e-3f);
        // Bound during Edit to a run-time monster of the wave's list, at full health.
        Monster::RuntimeMonster* runtime = monster->MonsterBridge->GetRuntimeMonster();
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(runtime->MonsterStringId(), ids[static_cast<size_t>(slot)]);
        EXPECT_EQ(runtime->CurrentHp(), runtime->FinalStats().MaxHp);
    }
    // Heroes draw on "Unit", monsters on "Monster", lower units in front.
    for (const auto& record : spawner().SpawnedRecords()) {
        // The sorting group sits on the child named Sprite, not on the unit's root. Its order is
        // worked out from the height of the root, so it has to be renewed when a unit moves up or
        // down.
        engine::Transform* sprite = record.Instance->transform()->Find("Sprite");
        ASSERT_NE(sprite, nullptr);
        auto* group = sprite->gameObject()->GetComponent<engine::SortingGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->sortingLayerName(), record.Category == Spawner::PoolCategory::Monster ? "Monster" : "Unit");
        EXPECT_EQ(group->sortingOrder, InGameBattleUnitDepthSort::ComputeSortingOrder(record.Instance->transform()->position().y));
    }
}

// A board skill's projectiles fly to the board's sockets; the battle times their flights from
// the layout's socket positions, which are where the board shows its sockets.
TEST_F(BattleScreenTest, TheBoardsSocketsStandWhereTheLayoutPutsThem) {
    const BattleFieldLayout& layout = BattleFieldLayout::Default();
    for (int socket = 0; socket < static_cast<int>(layout.SoulBoardSocketPositions.size()); ++socket) {
        engine::Vector3 position;
        ASSERT_TRUE(Game::InGame::SoulBoard::SoulBoardViewBridge::TryGetSocketWorldPosition(socket, position)) << socket;
        // The two sides come from different places: the layout holds numbers, while the bridge
        // works from the board in the scene. If the board is moved in the scene, the layout has to
        // follow, or flights in the battle take another time than the ones on screen.
        const engine::Vector3 expected = layout.SoulBoardSocketPositions[static_cast<size_t>(socket)];
        EXPECT_NEAR(position.x, expected.x, 1e-3f) << socket << ": " << position.x << ", " << position.y;
        EXPECT_NEAR(position.y, expected.y, 1e-3f) << socket << ": " << position.x << ", " << position.y;
        EXPECT_EQ(position.z, 0.0f) << socket;
    }
}

TEST_F(BattleScreenTest, BattleButtonFightsTheWaveTheHeadlessRunnerGivesForTheSameSeed) {
    const BattleFieldLayout layout = LayoutOfTheField();
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    EXPECT_EQ(Phase(), InGamePhase::Battle);
    // The phase changes with the click, but the test gives the loop three frames before it asks
    // whether the battle is active.
    driver_->StepFrames(3);
    ASSERT_TRUE(parts_.loop->IsBattleActive());
    RunWaveToItsEnd();

    // The runner fights the wave from its start, after the screen is done. It shares the record
    // with the screen but not its loop or its trace.
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    ASSERT_TRUE(headless.Finished);
    EXPECT_EQ(finishCount_, 1);
    EXPECT_EQ(lastReason_, headless.EndReason);
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
    // The hash compares what happened, the draw count how much randomness was used. Code that
    // takes an extra draw without changing an event shows up here first.
    EXPECT_EQ(trace_.DrawCount(), headless.DrawCount);
    EXPECT_EQ(parts_.runRoot->RunState()->MonstersKilledCount, headless.Kills);
    EXPECT_EQ(parts_.runRoot->RunState()->RunCoin, headless.Coins);

    // The checks below describe a cleared wave. Had the party lost, the run would take another
    // path, so the test stops here in that case.
    ASSERT_EQ(headless.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(Phase(), InGamePhase::Augment);
    // The wave's monsters went back to the pool; the party stays on the field.
    EXPECT_FALSE(spawner().HasSpawnedWaveOpponents());
    EXPECT_TRUE(ActiveMonsterUnits().empty());
    // The heroes keep their slots between waves, so they must not be returned together with the
    // monsters.
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(spawner().GetSpawnedHeroInstance(slot), nullptr);
    EXPECT_FALSE(parts_.runRoot->RunState()->PendingWaveResumeAfterRevive);
}

TEST_F(BattleScreenTest, AtDoubleSpeedTheSameWaveEndsInHalfTheFramesWithTheNormalSpeedTrace) {
    const BattleFieldLayout layout = LayoutOfTheField();
    // The speed is set in Edit, before the battle exists, and must still hold when it starts.
    ASSERT_TRUE(driver_->Click(parts_.speedButton->gameObject()));
    EXPECT_TRUE(parts_.commonUi->IsFastSpeed());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    // Frames are counted up to the finish, not up to the phase change, which may come later. Two
    // steps fit in a frame: a wave of 1001 headless frames should end after (1001 + 1) / 2 = 501
    // frames, give or take two.
    int frames = 0;
    while (finishCount_ == 0 && frames < 60 * 300) {
        driver_->StepFrames(1);
        ++frames;
    }
    // The finish may come before the phase changes, so the remaining frames of Battle are stepped
    // here, outside the count.
    RunWaveToItsEnd();
    // The same wave at normal speed, without a window.
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    ASSERT_TRUE(headless.Finished);
    EXPECT_EQ(lastReason_, headless.EndReason);
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
    EXPECT_EQ(trace_.DrawCount(), headless.DrawCount);
    EXPECT_EQ(parts_.runRoot->RunState()->MonstersKilledCount, headless.Kills);
    EXPECT_EQ(parts_.runRoot->RunState()->RunCoin, headless.Coins);
    // Two battle steps a frame: the finish comes after half the frames (the first step ran
    // when Battle was pressed).
    EXPECT_NEAR(frames, (headless.Frames + 1) / 2, 2);
    // The battle is over: the speed returns to x1.
    EXPECT_EQ(Phase(), InGamePhase::Augment);
    EXPECT_FALSE(parts_.commonUi->IsFastSpeed());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The label has to follow the reset, or the button would show a speed that no longer holds.
    EXPECT_EQ(driver_->ReadText("SpeedButton"), "x1");
}

// Any speed set once the battle runs: the battle takes as many whole steps a frame as the
// speed gives, carrying the rest, and fights the wave of normal speed.
class BattleScreenSpeedTest : public BattleScreenTest, public ::testing::WithParamInterface<float> {};

TEST_P(BattleScreenSpeedTest, TheWaveAtThisSpeedHasTheTraceOfNormalSpeed) {
    const BattleFieldLayout layout = LayoutOfTheField();
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    ASSERT_EQ(Phase(), InGamePhase::Battle);
    ASSERT_NE(InGameManager::Instance(), nullptr);
    // The speed goes through the manager, since the parameters include values like 1.5 which the
    // button test doesn't reach. It is set after the click, so here the change meets a battle that
    // has already begun.
    InGameManager::Instance()->SetTimeScale(GetParam());
    // Checks that the value arrived unchanged. If it were clamped or rounded, the test would pass
    // for another speed than the one it names.
    ASSERT_EQ(engine::Time::timeScale(), GetParam());
    // The frame limit is not scaled by the speed: at 0.5 the 18,000 frames hold about 9,000 battle
    // steps.
    RunWaveToItsEnd();
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    ASSERT_TRUE(headless.Finished);
    EXPECT_EQ(finishCount_, 1);
    EXPECT_EQ(lastReason_, headless.EndReason);
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
    EXPECT_EQ(trace_.DrawCount(), headless.DrawCount);
    EXPECT_EQ(parts_.runRoot->RunState()->MonstersKilledCount, headless.Kills);
    EXPECT_EQ(parts_.runRoot->RunState()->RunCoin, headless.Coins);
}

// Whole and broken speeds take different paths. At 3 a frame holds three steps. At 1.5 the half
// left over is carried, so frames hold one and two steps in turn; at 0.5 a step comes in every
// second frame.
INSTANTIATE_TEST_SUITE_P(Speeds, BattleScreenSpeedTest, ::testing::Values(2.0f, 3.0f, 1.5f, 0.5f));

TEST_F(BattleScreenTest, ThePoolHandsWaveOneBackBeforeWaveTwoSpawnsAndTicks) {
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    RunWaveToItsEnd();
    ASSERT_EQ(Phase(), InGamePhase::Augment);
    // Kept as Ref and not as plain pointers, because the objects may go away before the last loop,
    // which tests each one for null.
    std::vector<engine::Ref<engine::GameObject>> waveOne;
    // The argument true is needed: the monsters are already back in the pool and inactive, and the
    // plain search would find none of them.
    for (InGameBattleUnit* unit : engine::World::FindObjectsByType<InGameBattleUnit>(true)) {
        if (unit->UnitSide == InGameBattleUnit::Side::Monster) waveOne.emplace_back(unit->gameObject());
    }
    ASSERT_FALSE(waveOne.empty());
    for (const auto& go : waveOne) EXPECT_FALSE(go->activeInHierarchy()) << go->name;

    // The next wave: the run moves on through the augment choice and a battle node of wave 2
    // on the map to Edit for wave 2.
    ASSERT_TRUE(parts_.augmentFlow->IsAwaitingCommit());
    auto* augment = engine::World::FindFirstObjectByType<Ingame_SoulSelectPopup>();
    ASSERT_NE(augment, nullptr);
    // Calls the popup's handler directly in place of a click. Any choice would do to move the run
    // on; the first slot is taken.
    augment->HandleSlotSelected(0);
    driver_->StepFrames(2);
    ASSERT_EQ(Phase(), InGamePhase::Exploration);
    // Waves are counted from 1, slots within a wave from 0.
    const auto wave2 = parts_.runRoot->RunState()->PathMap->GetWave(2);
    ASSERT_NE(wave2, nullptr);
    int battleSlot = -1;
    // Takes the first normal battle on the map for wave 2. A shop or event node would move the
    // wave on without going to Edit. The assertion after the loop stops the test if the map of
    // this seed has no such node.
    for (int slot = 0; slot < wave2->SlotCount && battleSlot < 0; ++slot) {
        if (wave2->Slots[static_cast<size_t>(slot)]->NodeType == Game::Core::ExplorationNodeType::NormalBattle) battleSlot = slot;
    }
    ASSERT_GE(battleSlot, 0);
    ASSERT_TRUE(parts_.explorationFlow->TryPickNode(battleSlot));
    ASSERT_EQ(Phase(), InGamePhase::Edit);
    EXPECT_EQ(parts_.runRoot->RunState()->CurrentWaveIndex, 2);
    // Gives the spawner time to return, take and bind the units of the new wave before they are
    // examined.
    driver_->StepFrames(30);
    const auto& ids = spawner().RolledMonsterStringIds();
    ASSERT_FALSE(ids.empty());
    // The set holds addresses for membership tests. A monster reused from wave one is in it as
    // well, which is why the last loop asks for it before expecting an object to be parked.
    std::set<const engine::GameObject*> spawned;
    for (const auto& record : spawner().SpawnedRecords()) {
        if (record.Category == Spawner::PoolCategory::Monster) spawned.insert(record.Instance.get());
    }
    EXPECT_EQ(spawned.size(), std::min<size_t>(5, ids.size()));
    // Every monster on screen is one of wave 2's, freshly bound and standing.
    for (engine::GameObject* go : ActiveMonsterUnits()) {
        EXPECT_TRUE(spawned.count(go)) << go->name;
        InGameBattleUnit* unit = go->GetComponent<InGameBattleUnit>();
        Monster::RuntimeMonster* runtime = unit->MonsterBridge()->GetRuntimeMonster();
        ASSERT_NE(runtime, nullptr);
        EXPECT_TRUE(runtime->IsAlive());
        // A reused instance may have died in wave one. Both the battle's flag and the view's own
        // state have to be reset when it is bound again, or a living monster would be shown as
        // dead.
        EXPECT_FALSE(unit->Instance().ViewShowsDead);
        EXPECT_FALSE(unit->UnitView()->IsDead());
    }
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    driver_->StepFrames(3);
    ASSERT_TRUE(parts_.loop->IsBattleActive());
    EXPECT_EQ(parts_.loop->BattleWaveIndex1Based(), 2);
    // Only wave 2's monsters tick in the loop.
    ASSERT_FALSE(parts_.loop->Monsters().empty());
    for (const auto* state : parts_.loop->Monsters()) {
        // The loop holds the instance record of a unit, not its game object. FromInstance leads
        // back to the component, so the loop's monsters can be compared with the spawned ones.
        InGameBattleUnit* unit = InGameBattleUnit::FromInstance(state->UnitView);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(spawned.count(unit->gameObject()));
        EXPECT_TRUE(unit->gameObject()->activeInHierarchy());
    }
    // Wave-one instances that were not reused stay parked.
    for (const auto& go : waveOne) {
        if (go && !spawned.count(go.get())) {
            EXPECT_FALSE(go->activeInHierarchy()) << go->name;
        }
    }
}

// A party with the summoner: its summons come from the pool on their orbit slots and fight.
class SummonerScreenTest : public BattleScreenTest {
protected:
    // Hero_08 is the hero with summons. It stands in slot 0, so the other two also fight from
    // other slots than in the default party.
    std::vector<std::string> PartyHeroes() const override { return {"Hero_08", "Hero_01", "Hero_03"}; }
};

TEST_F(SummonerScreenTest, SummonsSpawnFromThePoolAndTheTraceStillMatches) {
    const BattleFieldLayout layout = LayoutOfTheField();
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    int summonsSeen = 0;
    // RunWaveToItsEnd can't be used here: summons are gone after the wave, so they have to be
    // looked for after each frame.
    for (int frame = 0; frame < 60 * 300 && Phase() == InGamePhase::Battle; ++frame) {
        driver_->StepFrames(1);
        for (const auto& record : spawner().SpawnedRecords()) {
            if (!Spawner::IsBattleCompanionSlot(record)) continue;
            // Companion slots count up from the base. With a base of 100, slot 102 means that at
            // least three companions have been placed. The maximum is kept because the number on
            // the field can drop again.
            summonsSeen = std::max(summonsSeen, record.SlotIndex - Spawner::CompanionMonsterSlotBase + 1);
            EXPECT_TRUE(record.Instance->activeInHierarchy());
        }
    }
    EXPECT_GT(summonsSeen, 0);
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    EXPECT_EQ(lastReason_, headless.EndReason);
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
    // Summons leave with the wave.
    for (const auto& record : spawner().SpawnedRecords()) EXPECT_FALSE(Spawner::IsBattleCompanionSlot(record));
}

TEST_F(BattleScreenTest, BattleButtonOnlyWorksInEditAndTheWaveTextStartsAtOne) {
    EXPECT_EQ(driver_->ReadText("CurrentWaveText"), "Wave 1");
    EXPECT_TRUE(parts_.battleButton->interactable);
    // Outside Edit the request is refused, as from code.
    ASSERT_TRUE(parts_.board.phaseController->TryEnterPhase(InGamePhase::Exploration));
    driver_->StepFrames(1);
    // The interactable flag stops clicks, but a call from code doesn't pass the button. The
    // manager therefore has to check the phase itself and return false.
    EXPECT_FALSE(parts_.battleUi->TryStartAutoBattle());
    EXPECT_EQ(Phase(), InGamePhase::Exploration);
    EXPECT_FALSE(parts_.battleButton->interactable);
    EXPECT_FALSE(parts_.loop->IsBattleActive());
}

// Shop, event and rest picks move the run's wave without a phase change; the label follows.
TEST_F(BattleScreenTest, TheWaveTextFollowsTheMapThroughNodesThatAreNoBattle) {
    ASSERT_TRUE(parts_.board.phaseController->TryEnterPhase(InGamePhase::Exploration));
    driver_->StepFrames(1);
    // The wave numbers differ from one another and from the starting wave 1, so a label that
    // didn't change would be noticed at each pick.
    const struct {
        Game::Core::ExplorationNodeType node;
        int wave;
    } picks[] = {{Game::Core::ExplorationNodeType::Shop, 5}, {Game::Core::ExplorationNodeType::Event, 6},
                 {Game::Core::ExplorationNodeType::Rest, 7}};
    for (const auto& pick : picks) {
        // The handler is called with a node type and wave of the test's choice, so the map of the
        // seed doesn't have to hold such nodes.
        parts_.explorationFlow->HandleExplorationNodePicked(pick.node, pick.wave, 0);
        driver_->StepFrames(1);
        EXPECT_EQ(Phase(), InGamePhase::Exploration);
        EXPECT_EQ(driver_->ReadText("CurrentWaveText"), "Wave " + std::to_string(pick.wave));
        // A pick may leave a popup open. It is closed and given half a second to go, so that the
        // next pick starts from the bare map.
        DRUV_UI::PopupManager::Instance()->CloseAllPopups();
        driver_->StepSeconds(0.5);
    }
}

TEST(CompanionOrbitTest, OrderIndicesWrapIntoTheAngleTable) {
    const engine::Vector3 origin{1.0f, 2.0f, 0.0f};
    struct Case {
        int order;
        float degrees;
    };
    // The table runs 135, 225, 45, 315 degrees.
    const Case cases[] = {{0, 135.0f}, {1, 225.0f}, {2, 45.0f}, {3, 315.0f}, {-1, 315.0f}, {5, 225.0f}};
    for (const Case& c : cases) {
        // Without a radius argument the distance is 0.5. For order 0 around (1, 2), 135 degrees
        // gives about (0.646, 2.354).
        const engine::Vector3 p = BattleCompanionSpawnPosition::PickOrderedOrbitPosition(origin, c.order);
        const float radians = c.degrees * 3.14159265358979f / 180.0f;
        EXPECT_NEAR(p.x, 1.0f + 0.5f * std::cos(radians), 1e-6f) << c.order;
        EXPECT_NEAR(p.y, 2.0f + 0.5f * std::sin(radians), 1e-6f) << c.order;
    }
    // A negative radius is treated as zero, so the companion stands on the origin itself.
    EXPECT_EQ(BattleCompanionSpawnPosition::PickOrderedOrbitPosition(origin, 2, -1.0f), origin);
}

TEST_F(BattleScreenTest, CompanionBatchesTakeSlotsFromOneHundredAndRespectTheSummonLimit) {
    const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
    // The two splits are the first companions of this battle and take slots 100 and 101.
    const auto splits = BattleCompanionSpawnService::SpawnMon17SplitOnDeath(&spawner(), origin, 200.0f, 20.0f);
    ASSERT_EQ(splits.size(), 2u);
    for (engine::GameObject* split : splits) {
        // Splits are monsters and have their run-time data behind the monster bridge. The summons
        // below are reached through the hero bridge, though they share the range of companion
        // slots.
        Monster::RuntimeMonster* runtime = Spawner::TryGetMonsterRuntimeBridge(split)->GetRuntimeMonster();
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(runtime->MonsterStringId(), "Mon_17_Summon");
        EXPECT_GT(runtime->CurrentHp(), 0.0f);
    }
    // Two summons live: room for one, on the third orbit angle (45 degrees).
    const auto summons = BattleCompanionSpawnService::SpawnHero08SummonsOnSkillUse(&spawner(), origin, 2, 300.0f, 30.0f, 0);
    ASSERT_EQ(summons.size(), 1u);
    const engine::Vector3 at = summons[0]->GetComponent<InGameBattleUnit>()->Instance().Position;
    // With two summons live, the new one takes order index 2, so it doesn't land on the place of
    // the first or second.
    EXPECT_EQ(at, BattleCompanionSpawnPosition::PickOrderedOrbitPosition(origin, 2));
    ASSERT_NE(Spawner::TryGetHeroRuntimeBridge(summons[0])->GetRuntimeHero(), nullptr);
    // The live count is what the caller passes in, not what is on the field: there is one summon
    // here, yet a count of 3 reaches the limit and nothing is spawned.
    EXPECT_TRUE(BattleCompanionSpawnService::SpawnHero08SummonsOnSkillUse(&spawner(), origin, 3, 300.0f, 30.0f, 0).empty());

    std::vector<int> slots;
    for (const auto& record : spawner().SpawnedRecords())
        if (Spawner::IsBattleCompanionSlot(record)) slots.push_back(record.SlotIndex);
    // Splits and summons draw from one counter, so their slots follow each other without a gap and
    // can't collide.
    EXPECT_EQ(slots, (std::vector<int>{100, 101, 102}));
    // Returns companions of both kinds and sets the counter back to 100. If it went on counting,
    // slots would grow from wave to wave.
    spawner().ReturnSpawnedBattleCompanions();
    for (engine::GameObject* go : splits) EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(spawner().NextCompanionMonsterSlot(), 100);
    EXPECT_TRUE(spawner().HasSpawnedWaveOpponents());  // the wave's own monsters stay
}

// A party of two: the third slot's container goes inactive and no unit stands there.
class TwoHeroScreenTest : public BattleScreenTest {
protected:
    // The blank text keeps the list at three entries, so the first two heroes stay in slots 0 and
    // 1.
    std::vector<std::string> PartyHeroes() const override { return {"Hero_04", "Hero_05", ""}; }
};

TEST_F(TwoHeroScreenTest, ABlankThirdHeroLeavesItsSlotEmptyAndTheWaveStillMatches) {
    EXPECT_NE(spawner().GetSpawnedHeroInstance(0), nullptr);
    EXPECT_NE(spawner().GetSpawnedHeroInstance(1), nullptr);
    EXPECT_EQ(spawner().GetSpawnedHeroInstance(2), nullptr);
    EXPECT_TRUE(parts_.fieldLayout->_heroPositionParents[0]->gameObject()->activeSelf());
    EXPECT_FALSE(parts_.fieldLayout->_heroPositionParents[2]->gameObject()->activeSelf());
    // Slot 2 has no unit, so the layout keeps the default home there. The runner reads the same
    // blank id from the shared record and puts no hero on it.
    const BattleFieldLayout layout = LayoutOfTheField();
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    RunWaveToItsEnd();
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    EXPECT_EQ(lastReason_, headless.EndReason);
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
}

TEST(FieldPositionLayoutTest, AContainerWithoutAChildShiftsTheLaterAnchorsUp) {
    // This test has no fixture, so it empties the world itself, before and after.
    engine::World::Reset();
    engine::GameObject* go = engine::GameObject::Create("Layout");
    auto* layout = go->AddComponent<InGameBattleFieldPositionLayout>();
    std::vector<engine::RectTransform*> anchors;
    for (int i = 0; i < 3; ++i) {
        auto* container = static_cast<engine::RectTransform*>(engine::RectTransform::CreateObject("Slot" + std::to_string(i))->transform());
        // The middle container gets no child. The list of expected anchors thus holds two entries:
        // index 0 from Slot0 and index 1 from Slot2.
        if (i != 1) anchors.push_back(static_cast<engine::RectTransform*>(engine::RectTransform::CreateObject("Anchor", container)->transform()));
        layout->_heroPositionParents.emplace_back(container);
    }
    layout->RefreshAnchorsFromParents();
    engine::RectTransform* anchor = nullptr;
    ASSERT_TRUE(layout->TryGetHeroAnchor(1, anchor));
    EXPECT_EQ(anchor, anchors[1]);  // the third container's anchor
    // Two anchors are left, so index 2 is out of range although there are three containers. A
    // caller can't use the index of a container as that of an anchor when one of them is empty.
    EXPECT_FALSE(layout->TryGetHeroAnchor(2, anchor));
    EXPECT_FALSE(layout->TryGetHeroAnchor(-1, anchor));
    // An empty container list leaves the anchors set in the scene alone.
    layout->_monsterPositions.emplace_back(anchors[0]);
    layout->RefreshAnchorsFromParents();
    EXPECT_TRUE(layout->TryGetMonsterAnchor(0, anchor));

    // Containers are matched to the party by their own index, without the shift seen in the
    // anchors. A text of blanks counts as no hero and switches its container off.
    const std::vector<std::string> party = {"Hero_01", " ", "Hero_03"};
    layout->RefreshHeroParentObjects(&party);
    EXPECT_TRUE(layout->_heroPositionParents[0]->gameObject()->activeSelf());
    EXPECT_FALSE(layout->_heroPositionParents[1]->gameObject()->activeSelf());
    EXPECT_TRUE(layout->_heroPositionParents[2]->gameObject()->activeSelf());
    // Without a party no slot is taken, so a container that was on a moment ago goes off.
    layout->RefreshHeroParentObjects(nullptr);
    EXPECT_FALSE(layout->_heroPositionParents[0]->gameObject()->activeSelf());
    engine::World::Reset();
}

TEST_F(BattleScreenTest, ProjectilesAndEffectsShowWhileTheTraceStaysTheHeadlessOne) {
    const BattleFieldLayout layout = LayoutOfTheField();
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    // The peak is kept, because the number in flight goes up and down and is zero again at the
    // end.
    int mostInFlight = 0;
    std::set<std::string> effectNames;
    for (int frame = 0; frame < 300 * 60 && Phase() == InGamePhase::Battle; ++frame) {
        driver_->StepFrames(1);
        mostInFlight = std::max(mostInFlight, parts_.presentation->FlyingProjectileCount());
        // Effects last a short time, so their names are collected frame by frame. A look at the
        // end of the wave would miss them.
        for (auto* effect : engine::World::FindObjectsByType<AttackPresentation::InGameSkillVfxView>()) {
            if (effect->IsPlaying()) effectNames.insert(effect->gameObject()->name);
        }
    }
    EXPECT_GT(mostInFlight, 0);
    // Melee impacts and the projectiles' hits both showed.
    EXPECT_TRUE(effectNames.count("FX_MeleeImpact(Clone)")) << effectNames.size();
    // One of the two hits is enough; which of them shows depends on which hero's projectile
    // arrives in this battle. The ending (Clone) is part of the name of an object made from a
    // template.
    EXPECT_TRUE(effectNames.count("FX_Hit_Proj_Fireball(Clone)") || effectNames.count("FX_Hit_Proj_Light(Clone)"));
    // The end of the wave also ends the flights, so no projectile is left over the next screen.
    EXPECT_EQ(parts_.presentation->FlyingProjectileCount(), 0);
    const HeadlessWaveResult headless = HeadlessRunOfTheSameWave(layout);
    // The presentation may show what the battle does but not change it. A draw taken from the
    // battle's random source for an effect would break this match.
    EXPECT_EQ(trace_.Hash(), headless.TraceHash);
}

namespace {

class MonsterOverrideScreenTest : public BattleScreenTest {
protected:
    void SetUp() override {
        // The override has to be set before the base SetUp, which loads the scene and spawns the
        // monsters. The blanks around two of the ids test the trimming as well.
        Game::Core::InGameDevBattleMonsterSpawnRelay::SetOverride(std::vector<std::string>{"Mon_Dummy", " Mon_01", "Mon_02 "});
        BattleScreenTest::SetUp();
    }
    void TearDown() override {
        BattleScreenTest::TearDown();
        // The relay is static. Left set, it would give its monsters to the tests that follow.
        Game::Core::InGameDevBattleMonsterSpawnRelay::Clear();
    }
};

}  // namespace

namespace {

class BossScreenTest : public BattleScreenTest {
protected:
    void SetUp() override {
        // A list of one id leaves the boss alone on the field, so effects of other monsters don't
        // mix in. As above, it is set before the scene is loaded.
        Game::Core::InGameDevBattleMonsterSpawnRelay::SetOverride(std::vector<std::string>{"Boss_01"});
        BattleScreenTest::SetUp();
    }
    void TearDown() override {
        BattleScreenTest::TearDown();
        Game::Core::InGameDevBattleMonsterSpawnRelay::Clear();
    }
};

}  // namespace

// The boss strikes every hero (its effect on each) and silences the board's ability souls (its
// effect on each ability-soul socket, where the socket is drawn).
TEST_F(BossScreenTest, MonsterSkillEffectsPlayOnTheHeroesAndOnTheBoardsAbilitySouls) {
    Game::InGame::SoulBoard::SoulBoardGrid* grid = parts_.board.runtime->Grid();
    ASSERT_NE(grid, nullptr);
    int soulSocket = -1;
    // Walks the sockets until one takes the soul. Not every socket accepts one, so the index is
    // found and not written down, and the loop stops at the first success.
    for (int socket = 0; socket < grid->SocketCount() && soulSocket < 0; ++socket)
        if (grid->CanAcceptSoulPlacement(socket) && grid->TryPlaceSoul(socket, "Soul_01")) soulSocket = socket;
    ASSERT_GE(soulSocket, 0);
    engine::Vector3 socketPoint;
    ASSERT_TRUE(Game::InGame::SoulBoard::SoulBoardViewBridge::TryGetSocketWorldPosition(soulSocket, socketPoint));
    // The soul is placed before this click, in Edit; the boss's board effect needs an ability soul
    // on the board to show on.
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    // Effects are told apart by where they play. Several strikes on a hero at the same place fall
    // together in the set, so three entries mean three places.
    std::set<std::pair<float, float>> heroEffectPoints;
    bool boardEffect = false;
    // Ends as soon as both effects have been seen, so the test needn't fight the wave to its end.
    // The limit is 120 × 60 = 7,200 frames, and the checks after the loop fail if something was
    // missing by then.
    for (int frame = 0; frame < 120 * 60 && Phase() == InGamePhase::Battle && !(boardEffect && heroEffectPoints.size() >= 3); ++frame) {
        driver_->StepFrames(1);
        for (auto* effect : engine::World::FindObjectsByType<AttackPresentation::InGameSkillVfxView>()) {
            if (!effect->IsPlaying()) continue;
            const engine::Vector3 at = effect->transform()->position();
            if (effect->gameObject()->name == "FX_Boss_01_01(Clone)") heroEffectPoints.insert({at.x, at.y});
            if (effect->gameObject()->name == "FX_Boss_01_02(Clone)") {
                boardEffect = true;
                // The effect is compared with the socket's point as it was before the battle,
                // since the board stays where it is.
                EXPECT_NEAR(at.x, socketPoint.x, 0.01f);
                EXPECT_NEAR(at.y, socketPoint.y, 0.01f);
            }
        }
    }
    EXPECT_EQ(heroEffectPoints.size(), 3u);
    EXPECT_TRUE(boardEffect);
}

TEST_F(MonsterOverrideScreenTest, TheOverrideDecidesTheWavesMonstersAndTheDummyTakesItsStats) {
    const std::vector<std::string> expected{"Mon_Dummy", "Mon_01", "Mon_02"};
    // The order of the override is the order of the slots, and the blanks around the ids are gone.
    // Tests that use this fixture rely on slot 0 being the dummy.
    EXPECT_EQ(spawner().RolledMonsterStringIds(), expected);
    EXPECT_EQ(ActiveMonsterUnits().size(), 3u);
    ASSERT_NE(spawner().GetSpawnedMonsterInstance(0), nullptr);
    auto* unit = InGameBattleUnit::FromInstance(spawner().GetSpawnedMonsterInstance(0));
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->MonsterBridge(), nullptr);
    const Game::InGame::Monster::RuntimeMonster* dummy = unit->MonsterBridge()->GetRuntimeMonster();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->FinalStats().MaxHp, 9999.0f);
    EXPECT_EQ(dummy->FinalStats().Attack, 0.0f);
}

namespace {

// Measures from the screen's centre: on 1080 x 1920 the edges lie at ±540 and ±960. It takes the
// anchored position as the panel's middle, so a panel 400 wide at x = 340 reaches from 140 to 540
// and just fits. A root without a RectTransform counts as outside.
bool PanelInsideScreen(const FieldUnitTooltipViewBase* view) {
    auto* rect = dynamic_cast<engine::RectTransform*>(view->PanelRoot()->transform());
    if (!rect) return false;
    const engine::Vector2 at = rect->anchoredPosition(), half = rect->sizeDelta() * 0.5f;
    return at.x - half.x >= -540.0f && at.x + half.x <= 540.0f && at.y - half.y >= -960.0f && at.y + half.y <= 960.0f;
}

}  // namespace

TEST_F(BattleScreenTest, BoardSocketsProjectOntoTheBattlePlaneUnderTheirSlots) {
    for (int socket : {0, 6, 14}) {
        Game::InGame::SoulBoard::SoulBoardSlotView* view = nullptr;
        ASSERT_TRUE(parts_.board.panel->TryGetSlotView(socket, view)) << socket;
        engine::Vector3 world;
        ASSERT_TRUE(Game::InGame::SoulBoard::SoulBoardViewBridge::TryGetSocketWorldPosition(socket, world)) << socket;
        EXPECT_EQ(world.z, 0.0f);
        // Seen through the battle camera, the point lies where the slot is drawn on screen.
        const engine::Vector3 screen = parts_.camera->WorldToScreenPoint(world);
        // The slot is drawn on the HUD and the point lies in the battle's world, so they can be
        // compared only in screen pixels. One pixel of difference is allowed for the way there and
        // back.
        const engine::Vector2 slot = driver_->ScreenCenterOf(view->gameObject());
        EXPECT_NEAR(screen.x, slot.x, 1.0f) << socket;
        EXPECT_NEAR(screen.y, slot.y, 1.0f) << socket;
    }
}

TEST_F(MonsterOverrideScreenTest, TheTooltipPanelTakesTheHeightOfWhatItShowsAndStaysOnScreen) {
    FieldUnitTooltipOverlayPresenter* tooltips = parts_.fieldTooltips.get();
    ASSERT_NE(tooltips, nullptr);
    auto* view = tooltips->_monsterTooltipView.get();
    auto* panel = dynamic_cast<engine::RectTransform*>(view->PanelRoot()->transform());
    ASSERT_NE(panel, nullptr);
    const auto* fitter = view->PanelRoot()->GetComponent<FieldUnitTooltipPanelFitter>();
    ASSERT_NE(fitter, nullptr);
    // The lowest shown row ends one bottom padding above the panel's bottom edge.
    auto gapBelowLastRow = [&] {
        float lowest = 1e9f;
        for (const auto& row : fitter->Rows) {
            engine::RectTransform* rect = row.Rect.get();
            // Hidden rows keep their old place and would give a wrong lowest edge, so they are
            // left out.
            if (rect && rect->gameObject()->activeSelf()) lowest = std::min(lowest, rect->anchoredPosition().y - rect->sizeDelta().y * 0.5f);
        }
        return lowest - (-panel->sizeDelta().y * 0.5f);
    };
    // Slot 1 is Mon_01 (no skills), slot 2 Mon_02 (one skill).
    float heights[2] = {};
    for (int slot = 1; slot <= 2; ++slot) {
        tooltips->HandleMonsterButtonPressed(slot, tooltips->_monsterSlotButtons[static_cast<size_t>(slot)].get());
        ASSERT_TRUE(view->IsShown()) << slot;
        // Taken while the panel is open. Both slots use the same panel, so the first height has to
        // be stored before the second press resizes it.
        heights[slot - 1] = panel->sizeDelta().y;
        EXPECT_NEAR(gapBelowLastRow(), fitter->PaddingBottom, 0.01f) << slot;
        EXPECT_TRUE(PanelInsideScreen(view)) << slot;
        tooltips->HandleMonsterButtonReleased(slot);
    }
    // The skill row of Mon_02 adds at least its own height of 96 and one spacing. It is a lower
    // bound, since a text may make the row taller.
    EXPECT_GE(heights[1] - heights[0], 96.0f + fitter->Spacing);
}

TEST_F(BattleScreenTest, APressedUnitShowsOneTooltipThatFollowsThePressAndClosesOnRelease) {
    FieldUnitTooltipOverlayPresenter* tooltips = parts_.fieldTooltips.get();
    ASSERT_NE(tooltips, nullptr);
    using Kind = FieldUnitTooltipOverlayPresenter::TooltipTargetKind;
    auto* heroView = tooltips->_heroTooltipView.get();
    auto* monsterView = tooltips->_monsterTooltipView.get();
    ASSERT_EQ(Phase(), InGamePhase::Edit);
    engine::GameObject* heroButton = tooltips->_heroSlotButtons[0]->gameObject();
    engine::GameObject* monsterButton = tooltips->_monsterSlotButtons[0]->gameObject();
    ASSERT_TRUE(heroButton->activeInHierarchy());
    ASSERT_TRUE(monsterButton->activeInHierarchy());
    // Counts clicks on the monster button. A press that opened a tooltip must not also act as a
    // click when it is let go.
    int clicks = 0;
    tooltips->_monsterSlotButtons[0]->onClick.Add([&] { ++clicks; });

    // Press and hold a hero: its panel opens inside the screen.
    driver_->PointerDown(driver_->ScreenCenterOf(heroButton));
    driver_->StepFrames(2);
    EXPECT_EQ(tooltips->PressedTargetKind(), Kind::Hero);
    EXPECT_EQ(tooltips->PressedSlotIndex(), 0);
    EXPECT_TRUE(heroView->IsShown());
    EXPECT_FALSE(monsterView->IsShown());
    EXPECT_TRUE(PanelInsideScreen(heroView));
    // Dragging off the held button closes it.
    driver_->PointerMove(driver_->ScreenCenterOf(monsterButton));
    driver_->StepFrames(1);
    EXPECT_EQ(tooltips->PressedTargetKind(), Kind::None);
    EXPECT_FALSE(heroView->IsShown());
    driver_->PointerUp(driver_->ScreenCenterOf(monsterButton));
    driver_->StepFrames(1);

    // A monster press opens the monster panel alone; the release closes it and never clicks.
    driver_->PointerDown(driver_->ScreenCenterOf(monsterButton));
    driver_->StepFrames(1);
    EXPECT_EQ(tooltips->PressedTargetKind(), Kind::Monster);
    EXPECT_TRUE(monsterView->IsShown());
    EXPECT_FALSE(heroView->IsShown());
    EXPECT_TRUE(PanelInsideScreen(monsterView));
    // A press on a hero while the monster panel is open leaves one panel: the hero's.
    tooltips->HandleHeroButtonPressed(1, tooltips->_heroSlotButtons[1].get());
    // The presenter is called directly, since the one pointer of the driver is still held on the
    // monster button. The later press takes over and the earlier panel closes.
    EXPECT_TRUE(heroView->IsShown());
    EXPECT_FALSE(monsterView->IsShown());
    tooltips->HandleMonsterButtonReleased(0);  // not the pressed one: stays
    EXPECT_TRUE(heroView->IsShown());
    // Makes the monster the pressed target once more, so that the release of the pointer, held
    // since before the hero's press, meets the state it started from.
    tooltips->HandleMonsterButtonPressed(0, tooltips->_monsterSlotButtons[0].get());
    driver_->PointerUp(driver_->ScreenCenterOf(monsterButton));
    driver_->StepFrames(1);
    EXPECT_FALSE(monsterView->IsShown());
    // No press is shown by slot -1, because 0 is a real slot.
    EXPECT_EQ(tooltips->PressedSlotIndex(), -1);
    EXPECT_EQ(clicks, 0);

    // In Battle the hero buttons hide and the monsters' stay.
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    driver_->StepFrames(3);
    // Checked with activeSelf, so the button itself has to be switched off, not just a parent of
    // it.
    EXPECT_FALSE(heroButton->activeSelf());
    EXPECT_TRUE(monsterButton->activeSelf());
}

TEST(FieldTooltipRulesTest, SkillRowsUnlockBySoulLevelAndDamageReductionRoundsHalfToEven) {
    struct Unlock {
        int slot, level;
        bool unlocked;
    };
    // The rows step around each limit: skill 1 opens at soul level 1, skill 2 at 5 and skill 3 at
    // 10. Skill 4 is open at 10 too.
    const Unlock unlocks[] = {{1, 1, true}, {1, 0, false}, {2, 4, false}, {2, 5, true}, {3, 9, false}, {3, 10, true}, {4, 10, true}};
    for (const Unlock& u : unlocks)
        EXPECT_EQ(FieldUnitTooltipOverlayPresenter::IsHeroSkillUnlocked(u.slot, u.level), u.unlocked) << u.slot << " " << u.level;
    struct Percent {
        float ratio;
        const char* text;
    };
    // Halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. These ratios are exact
    // in binary, so the half is a true half. Ratios outside 0 to 1 are held at 0% and 100%.
    const Percent percents[] = {{0.125f, "12%"}, {0.375f, "38%"}, {-0.2f, "0%"}, {1.4f, "100%"}, {0.0f, "0%"}};
    for (const Percent& p : percents) EXPECT_EQ(FieldUnitTooltipViewBase::FormatDamageReductionPercent(p.ratio), p.text) << p.ratio;
    // Stats round by the same rule: 100.5 gives 100 and 101.5 gives 102.
    EXPECT_EQ(FieldUnitTooltipViewBase::FormatStat(100.5f), "100");
    EXPECT_EQ(FieldUnitTooltipViewBase::FormatStat(101.5f), "102");
    EXPECT_TRUE(MonsterTooltipView::IsAtkBoostedVariant("Mon_03_A"));
    EXPECT_TRUE(MonsterTooltipView::IsDefBoostedVariant("Mon_03_D"));
    // The ending has to match in upper case, so _a is not the boosted variant, and an empty id is
    // none either.
    EXPECT_FALSE(MonsterTooltipView::IsAtkBoostedVariant("Mon_03_a"));
    EXPECT_FALSE(MonsterTooltipView::IsDefBoostedVariant(""));
}

namespace {

// A full field: five monsters, or a boss with two of its kind.
class CrowdedFieldScreenTest : public BattleScreenTest, public ::testing::WithParamInterface<std::vector<std::string>> {
protected:
    void SetUp() override {
        // The parameter is the monster list itself. It has to be in the relay before the base
        // SetUp loads the scene, and it is cleared after the scene is gone.
        Game::Core::InGameDevBattleMonsterSpawnRelay::SetOverride(GetParam());
        BattleScreenTest::SetUp();
    }
    void TearDown() override {
        BattleScreenTest::TearDown();
        Game::Core::InGameDevBattleMonsterSpawnRelay::Clear();
    }
};

struct Box {
    float x0, y0, x1, y1;
    // Two boxes meet when they overlap on both axes. The comparisons are strict, so boxes that
    // share just an edge, such as 0 to 10 and 10 to 20, don't meet.
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The screen rectangle of a rectangle on the HUD (screen pixels) or on the field (through the camera).
Box ScreenBoxOf(const engine::RectTransform* rect, const engine::Camera* camera) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Starts inside out, with the low edges very high and the high edges very low, so the first
    // corner sets all four.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& c : corners) {
        // HUD corners are screen pixels already, so callers pass null for them. Bars hang on units
        // in the field and need the camera; with the wrong choice the boxes would be in different
        // units.
        const engine::Vector2 p = camera ? camera->WorldToScreenPoint(c).xy() : c.xy();
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

}  // namespace

// Each unit's press area and health bar stand clear of every other unit's, and a held unit's
// tooltip covers no unit.
TEST_P(CrowdedFieldScreenTest, UnitsBarsAndTheHeldTooltipNeverCoverAnotherUnit) {
    FieldUnitTooltipOverlayPresenter* tooltips = parts_.fieldTooltips.get();
    ASSERT_NE(tooltips, nullptr);
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    // Lets the battle run for 30 frames, so that positions and bars are those of a running fight
    // and not of Edit.
    driver_->StepFrames(30);
    ASSERT_EQ(Phase(), InGamePhase::Battle);

    struct Unit {
        std::string name;
        Box press, bar;
    };
    std::vector<Unit> units;
    // Takes the type of the button list as auto, so one lambda serves heroes and monsters. An
    // ASSERT in a lambda leaves only the lambda, so the test would go on; the check of the unit
    // count below then stops it.
    auto addUnits = [&](const auto& buttons, bool hero) {
        for (size_t slot = 0; slot < buttons.size(); ++slot) {
            BattleUnitInstance* instance = hero ? spawner().GetSpawnedHeroInstance(static_cast<int>(slot))
                                                : spawner().GetSpawnedMonsterInstance(static_cast<int>(slot));
            InGameBattleUnit* unit = InGameBattleUnit::FromInstance(instance);
            // Buttons exist for empty slots too. A slot without a unit has nothing to cover and is
            // passed over.
            if (!unit) continue;
            engine::Slider* bar = nullptr;
            // Searches inactive children as well, since a bar may be hidden at this moment, and
            // picks it by name because a unit may have other sliders.
            for (engine::Slider* slider : unit->gameObject()->GetComponentsInChildren<engine::Slider>(true))
                if (slider->gameObject()->name == "HpBar") bar = slider;
            ASSERT_NE(bar, nullptr);
            units.push_back({(hero ? "hero " : "monster ") + std::to_string(slot),
                             ScreenBoxOf(dynamic_cast<engine::RectTransform*>(buttons[slot]->transform()), nullptr),
                             ScreenBoxOf(dynamic_cast<engine::RectTransform*>(bar->transform()), parts_.camera.get())});
        }
    };
    addUnits(tooltips->_heroSlotButtons, true);
    addUnits(tooltips->_monsterSlotButtons, false);
    // Three heroes and the listed monsters. If a unit were missing, the loops below would pass for
    // want of something to compare.
    ASSERT_EQ(units.size(), 3 + GetParam().size());
    // Both orders of a pair are run. Press against press would need just one, but the bar of a
    // over the press area of b is another question than the bar of b over a. A unit's own bar may
    // overlap its own press area.
    for (size_t a = 0; a < units.size(); ++a)
        for (size_t b = 0; b < units.size(); ++b) {
            if (a == b) continue;
            EXPECT_FALSE(units[a].press.Meets(units[b].press)) << units[a].name << " and " << units[b].name;
            EXPECT_FALSE(units[a].bar.Meets(units[b].bar)) << units[a].name << "'s bar and " << units[b].name << "'s";
            EXPECT_FALSE(units[a].bar.Meets(units[b].press)) << units[a].name << "'s bar over " << units[b].name;
        }

    auto* view = tooltips->_monsterTooltipView.get();
    for (size_t slot = 0; slot < GetParam().size(); ++slot) {
        // The panel is placed for each monster in turn, so its box is read anew after the press
        // and before the release.
        tooltips->HandleMonsterButtonPressed(static_cast<int>(slot), tooltips->_monsterSlotButtons[slot].get());
        ASSERT_TRUE(view->IsShown()) << slot;
        EXPECT_TRUE(PanelInsideScreen(view)) << slot;
        const Box panel = ScreenBoxOf(dynamic_cast<engine::RectTransform*>(view->PanelRoot()->transform()), nullptr);
        // The held unit is in this list too, so the tooltip may not cover the monster it
        // describes.
        for (const Unit& unit : units) EXPECT_FALSE(panel.Meets(unit.press)) << "the tooltip of monster " << slot << " over " << unit.name;
        tooltips->HandleMonsterButtonReleased(static_cast<int>(slot));
    }
}

// The first list fills all five monster slots. The second puts a boss beside two monsters, which
// tests the spacing with a different unit in slot 0.
INSTANTIATE_TEST_SUITE_P(FiveMonstersAndABoss, CrowdedFieldScreenTest,
                         ::testing::Values(std::vector<std::string>{"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_05"},
                                           std::vector<std::string>{"Boss_01", "Mon_02", "Mon_03"}));
