/*
 * Drives the developer tools of a battle run end to end: a tester component turns its fields into
 * a session record and a monster override, and both travel to the run scene through static relays.
 * A test takes the pending record, hands it to the scene builder and steps frames before it looks
 * at the result. Since the relays, the asset root and the world outlive a single test, the fixture
 * resets them around each one. Smaller tests cover the coin top-up, the command buffer's length,
 * the lifecycle logger and the popup buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InRunState.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameManager.h"
#include "game/run/dev/InGameDevBattleTools.h"
#include "game/run/dev/InGamePopupDevTester.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiTemplateKit.h"
#include "tests/engine/core/TestWorld.h"

using Game::Core::InGameDevBattleMonsterSpawnRelay;
using Game::Core::InGameSessionBootstrapRelay;
using Game::InGame::Popups::InGamePopupDevTester;
using namespace Game::InGame::Battle;

namespace {

class DevToolsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The asset root is global, so the old value is kept here for TearDown to put back.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        engine::AudioSystem::UseNullBackend();
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        InGameSessionBootstrapRelay::SetPending(nullptr);
    }
    void TearDown() override {
        // A test may end early on a failed ASSERT, or leave a record unconsumed, so both relays
        // are emptied here and not in the test bodies.
        InGameSessionBootstrapRelay::SetPending(nullptr);
        InGameDevBattleMonsterSpawnRelay::Clear();
        // The driver goes before the world it steps, the reverse of the order in SetUp.
        driver_.reset();
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }
    // A tester set up before it wakes, as a scene sets its fields.
    InGamePopupDevTester* PlaceTester(const std::vector<std::string>& heroes, const std::vector<std::string>& monsters) {
        // Waking is held back until this scope closes, which happens on return. The fields are
        // therefore filled in when the tester wakes, and the caller gets one that has already run
        // its startup.
        engine::World::BuildScope scope;
        auto* tester = engine::GameObject::Create("DevTester")->AddComponent<InGamePopupDevTester>();
        tester->_devHeroPartyStringIds = heroes;
        tester->_devBattleMonsterStringIds = monsters;
        return tester;
    }

    std::unique_ptr<engine::TestDriver> driver_;
    std::filesystem::path previousRoot_;
};

}  // namespace

TEST_F(DevToolsTest, TheTesterStartsTheRunSceneFromAMadeUpRecordWithTheForcedMonstersAndGrants) {
    InGamePopupDevTester* tester = nullptr;
    {
        engine::World::BuildScope scope;
        tester = engine::GameObject::Create("DevTester")->AddComponent<InGamePopupDevTester>();
        tester->_devHeroPartyStringIds = {"Hero_01", " Hero_02 ", "Hero_03"};
        // One level for three heroes: the slots without an entry fall back to 1, giving {3, 1, 1}.
        tester->_devHeroPartySoulLevels = {3};
        tester->_devRunSeed = 77;
        // The blank id is dropped, which is why the board ends up with one equipped item and not
        // two.
        tester->_devEquippedItemStringIds = {"Item_01", " "};
        // Empty monster ids are skipped and the rest trimmed, so three entries become the two
        // waves' ids expected below, in the same order.
        tester->_devBattleMonsterStringIds = {"Mon_Dummy", "", " Mon_01 "};
    }
    ASSERT_TRUE(InGameSessionBootstrapRelay::HasPending());
    EXPECT_TRUE(tester->AppliedDevMonsterSpawnOverride());
    auto record = InGameSessionBootstrapRelay::ConsumePending();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->HeroStringIds, (std::vector<std::string>{"Hero_01", "Hero_02", "Hero_03"}));
    EXPECT_EQ(record->HeroSoulLevels, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(record->RunSeed, 77);
    EXPECT_EQ(record->StageStringId, "Stage_01");

    engine::DontDestroyOnLoad(tester->gameObject());  // the developer's scene keeps it
    auto parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(record);
    driver_->StepFrames(4);
    EXPECT_EQ(parts.spawner->RolledMonsterStringIds(), (std::vector<std::string>{"Mon_Dummy", "Mon_01"}));
    Game::InGame::SoulBoard::SoulBoardRuntime* board = parts.board.runtime.get();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->EquippedItems(), nullptr);
    EXPECT_EQ(board->EquippedItems()->Count(), 1);

    // The tester takes its override with it.
    engine::Destroy(tester->gameObject());
    // Destruction is only checked after a frame has passed, giving the tester's cleanup its chance
    // to run.
    driver_->StepFrames(1);
    EXPECT_FALSE(InGameDevBattleMonsterSpawnRelay::HasOverride());
}

// Hero slots keep their position, unlike monster ids: a blank first slot stays blank, and the
// missing third is padded to make a party of three. One usable hero is enough for a record; with
// none the result is null.
TEST_F(DevToolsTest, DevRecordsBuildFromAnyHeroAndNeverFromNone) {
    InGamePopupDevTester* secondOnly = PlaceTester({"", "Hero_02"}, {"Mon_Dummy"});
    // Set after the tester woke, so only the explicit build below sees these levels. Zero and
    // negative values are raised to 1, while 7 passes unchanged.
    secondOnly->_devHeroPartySoulLevels = {0, -4, 7};
    auto record = secondOnly->BuildDevSessionBootstrap();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->HeroStringIds, (std::vector<std::string>{"", "Hero_02", ""}));
    EXPECT_EQ(record->HeroSoulLevels, (std::vector<int>{1, 1, 7}));

    // The first tester left its own record pending on waking. Without this reset the HasPending
    // check below would see that one.
    InGameSessionBootstrapRelay::SetPending(nullptr);
    // Capture starts before the second tester is placed, so warnings logged while it wakes are
    // counted too.
    engine::LogCapture log;
    InGamePopupDevTester* none = PlaceTester({" ", "", ""}, {});
    EXPECT_EQ(none->BuildDevSessionBootstrap(), nullptr);
    EXPECT_FALSE(InGameSessionBootstrapRelay::HasPending());
    // An empty monster list leaves the waves to their roll, with a warning.
    EXPECT_FALSE(none->AppliedDevMonsterSpawnOverride());
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(DevToolsTest, TheRunShopButtonGuaranteesItsCoinsOnlyWhenShort) {
    auto* manager = engine::GameObject::Create("InGameManager")->AddComponent<Game::InGame::InGameManager>();
    ASSERT_NE(manager->RunState(), nullptr);
    InGamePopupDevTester* tester = PlaceTester({}, {});
    std::vector<int> notified;
    // The callback writes to a local vector by reference, so it must be removed before this test
    // returns. An ASSERT added between here and the Remove could return early and leave it
    // dangling.
    const auto token = Game::Core::InGameRunCoinBridge::OnRunCoinChanged.Add([&](int total) { notified.push_back(total); });
    struct Case {
        int before, after;
        bool notifies;
    };
    // The coins are raised to a floor, not added: 20 becomes 150 rather than 170, and listeners
    // receive the new total. With 200 nothing changes and nobody is notified.
    for (const Case& c : {Case{200, 200, false}, Case{20, 150, true}}) {
        notified.clear();
        manager->RunState()->RunCoin = c.before;
        tester->EnsureDevRunCoinForShop();
        EXPECT_EQ(manager->RunState()->RunCoin, c.after);
        EXPECT_EQ(notified, c.notifies ? std::vector<int>{150} : std::vector<int>{});
    }
    Game::Core::InGameRunCoinBridge::OnRunCoinChanged.Remove(token);
}

TEST_F(DevToolsTest, TheWaveRunnerClampsItsNoOpCountAndTheLifecycleLoggerChangesNothing) {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<InGameDevMonsterWaveRunner>();
    // The length is held between 1 and 64: 0 gives 1, 100 gives 64, and 2 is kept. A new count
    // shows in the buffer after the rebuild.
    for (const auto& [count, length] : std::vector<std::pair<int, size_t>>{{0, 1}, {100, 64}, {2, 2}}) {
        runner->_devNoOpCommandCount = count;
        runner->RebuildCommandBuffer();
        EXPECT_EQ(runner->CommandBuffer().size(), length) << count;
    }
    runner->RunDevMonsterWave();  // no session host: nothing

    engine::LogCapture log;
    DevBattleLifeCycleLogObserver observer(true);
    // Held in variables so that the checks after the calls can tell whether the observer altered
    // them. 12.5 is exact in binary, so plain equality is fine.
    float damage = 12.5f;
    bool preventDeath = false;
    observer.OnHeroTakeDamage(nullptr, damage, nullptr);
    observer.OnHeroFatalDamage(nullptr, preventDeath, nullptr);
    EXPECT_EQ(damage, 12.5f);
    EXPECT_FALSE(preventDeath);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
    DevBattleLifeCycleLogObserver quiet(false);
    quiet.OnWaveStart(nullptr);
    // The capture is still running and its count is cumulative, so staying at 2 means the disabled
    // observer logged nothing at Info level.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
}

TEST_F(DevToolsTest, TheRestAndEventButtonsOpenTheirNodePopupsUntilTheTesterIsGone) {
    InGamePopupDevTester* tester = PlaceTester({"Hero_01", "Hero_02", "Hero_03"}, {"Mon_Dummy"});
    engine::DontDestroyOnLoad(tester->gameObject());  // the developer's scene keeps it
    auto parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(InGameSessionBootstrapRelay::ConsumePending());
    // Borrowing the battle button's parent puts the new buttons on the run scene's own canvas,
    // where the driver can click them.
    engine::Transform* canvas = parts.battleButton->transform()->parent();
    auto* rest = DRUV_UI::UiTemplateKit::MakeAppButton("DevRest", canvas, {200, 100}, {-300, 600}, engine::Color::White(), engine::Color::White(), "", 30);
    auto* event = DRUV_UI::UiTemplateKit::MakeAppButton("DevEvent", canvas, {200, 100}, {300, 600}, engine::Color::White(), engine::Color::White(), "", 30);
    // The buttons are assigned after the tester woke, so its link to them has to be made later
    // than waking; the frames stepped next leave room for that.
    tester->_openRestNodeButton = rest;
    tester->_openEventNodeButton = event;
    driver_->StepFrames(4);
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    ASSERT_NE(popups, nullptr);

    ASSERT_TRUE(driver_->Click(rest->gameObject()));
    driver_->StepFrames(2);
    EXPECT_TRUE(popups->IsPopupOpen(Game::InGame::Ingame_RestNodePopup::PopupResourceKey));
    popups->CloseAllPopups();
    // Lets the closed popup finish going away before the next click, so that it can't cover the
    // other button.
    driver_->StepFrames(30);
    ASSERT_TRUE(driver_->Click(event->gameObject()));
    driver_->StepFrames(2);
    EXPECT_TRUE(popups->IsPopupOpen(Game::InGame::Ingame_EventNodePopup::PopupResourceKey));
    popups->CloseAllPopups();
    driver_->StepFrames(30);

    // Without the tester the buttons do nothing.
    engine::Destroy(tester->gameObject());
    driver_->StepFrames(1);
    // The click's result is deliberately not asserted: what counts is that no popup opens.
    driver_->Click(rest->gameObject());
    driver_->StepFrames(2);
    EXPECT_FALSE(popups->IsPopupOpen(Game::InGame::Ingame_RestNodePopup::PopupResourceKey));
}
