/*
 * Runs the board runtime with its presenter, input controller and panel as components in a stepped
 * world. The tests follow events from a session's grid up through the runtime, whose own events
 * stay in place while sessions are replaced, to the listeners at the top. Several of them replace
 * or release a session while one of its events is still being raised, which makes the order of
 * subscription and the ownership of the session matter. The last one covers how hero health
 * carries over when the party's combat stats are rebuilt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardInputController.h"
#include "game/soulboard/model/SoulBoardPresenter.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/soulboard/view/SoulBoardPanel.h"

using Game::Core::InGameSessionBootstrap;
using Game::InGame::Hero::PartyHeroBoardCombatRefresher;
using Game::InGame::SoulBoard::SoulBoardGrid;
using Game::InGame::SoulBoard::SoulBoardInputController;
using Game::InGame::SoulBoard::SoulBoardPresenter;
using Game::InGame::SoulBoard::SoulBoardPanel;
using Game::InGame::SoulBoard::SoulBoardRuntime;
using Game::InGame::SoulBoard::SoulBoardSession;

namespace {

// Builds a record that names three heroes and leaves every other setting at its default, so
// sessions started from it differ by seed alone.
std::shared_ptr<InGameSessionBootstrap> Record(int runSeed) {
    auto record = std::make_shared<InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
    record->RunSeed = runSeed;
    return record;
}

// Returns the lowest socket that accepts a soul, or -1 when there is none; callers pass the result
// on without checking it.
int OpenSocket(const SoulBoardGrid& grid) {
    for (int i = 0; i < grid.SocketCount(); ++i) {
        if (grid.CanAcceptSoulPlacement(i)) return i;
    }
    return -1;
}

// Puts the three components on one object and points the presenter and the input controller at the
// same runtime. No session is started here, so each test chooses its record and can add listeners
// first.
class SoulBoardRuntimeTest : public BoardDataTest {
protected:
    void SetUp() override {
        BoardDataTest::SetUp();
        auto* go = engine::GameObject::Create("SoulBoard");
        runtime = go->AddComponent<SoulBoardRuntime>();
        presenter = go->AddComponent<SoulBoardPresenter>();
        presenter->_boardRuntime = runtime;
        input = go->AddComponent<SoulBoardInputController>();
        input->_boardRuntime = runtime;
        // Runs one frame once the references are set, so the components have gone through it
        // before a test body begins.
        engine::World::Step(1.0 / 60.0);
    }
    SoulBoardRuntime* runtime = nullptr;
    SoulBoardPresenter* presenter = nullptr;
    SoulBoardInputController* input = nullptr;
};

}  // namespace

TEST_F(SoulBoardRuntimeTest, NothingBeforeTheFirstSessionAndDefaultsForAnInvalidRecord) {
    // Until a session exists, the accessors return null and the requests return false instead of
    // failing.
    EXPECT_EQ(runtime->Grid(), nullptr);
    EXPECT_EQ(runtime->Rules(), nullptr);
    EXPECT_EQ(runtime->SessionBootstrap(), nullptr);
    EXPECT_FALSE(runtime->ShouldRecallAbilitySoulsOnWaveEnd());
    EXPECT_FALSE(runtime->TryEquipItem("Item_15"));
    EXPECT_EQ(runtime->GetPartyRuntimeHero(0), nullptr);
    EXPECT_FALSE(input->TryRequestOutgoingLink(0, 1));

    auto invalid = Record(3);
    // A chain length of 0 makes the record invalid. The runtime then builds the board from its own
    // defaults, 9 sockets and length 2, and reports no bootstrap.
    invalid->BaseMaxChainLength = 0;
    runtime->_defaultSocketCount = 9;
    runtime->_defaultBaseMaxChainLength = 2;
    runtime->InitializeFromBootstrapOrDefault(invalid);
    ASSERT_NE(runtime->Grid(), nullptr);
    EXPECT_EQ(runtime->Grid()->SocketCount(), 9);
    EXPECT_EQ(runtime->Grid()->BaseMaxChainLength(), 2);
    EXPECT_EQ(runtime->SessionBootstrap(), nullptr);
    EXPECT_TRUE(runtime->ShouldRecallAbilitySoulsOnWaveEnd());
    // Party slots run from 0 to 2, so index 3 gives null even with a session running.
    EXPECT_EQ(runtime->GetPartyRuntimeHero(3), nullptr);
}

TEST_F(SoulBoardRuntimeTest, ListenersFollowEveryNewSessionAndTheLockEventRefreshesOnce) {
    int occupancy = 0;
    int refreshes = 0;
    // Both listeners are added before the first session exists and are never added again; the
    // runtime has to connect each new session to them.
    runtime->OnOccupancyChanged.Add([&] { ++occupancy; });
    presenter->OnBoardVisualRefreshRequested.Add([&] { ++refreshes; });
    runtime->InitializeFromBootstrapOrDefault(Record(1));
    EXPECT_EQ(occupancy, 0);  // events of the initialisation itself are not re-raised
    runtime->InitializeFromBootstrapOrDefault(Record(2));
    const std::string soul = (*runtime->EditDisplaySoulStringIds())[0];
    ASSERT_TRUE(input->TryRequestPlaceSoulFromInventory(OpenSocket(*runtime->Grid()), soul, 0));
    // One placement after two session starts must count once. A second count would mean that a
    // session had been hooked up twice.
    EXPECT_EQ(occupancy, 1);
    EXPECT_EQ(refreshes, 1);

    refreshes = 0;
    // The scan ends at the first locked socket, so it relies on the run start having left at least
    // one locked.
    int locked = 0;
    while (!runtime->Grid()->IsSocketLocked(locked)) ++locked;
    ASSERT_TRUE(runtime->Grid()->TryUnlockSocket(locked));
    EXPECT_EQ(refreshes, 1);

    // A disabled presenter stops listening: the grid raises its lock event on the next line, and
    // the refresh count stays at 1.
    presenter->SetEnabled(false);
    runtime->Grid()->InitializeRandomLockedSockets(2, 9);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SoulBoardRuntimeTest, AListenerThatReplacesTheSessionMidChangeIsSafe) {
    runtime->InitializeFromBootstrapOrDefault(Record(5));
    int restarts = 0;
    runtime->OnOccupancyChanged.Add([&] {
        // The counter restricts the replacement to the first event; later events would only raise
        // the count.
        if (restarts++ == 0) runtime->InitializeFromBootstrapOrDefault(Record(6));
    });
    // A weak pointer, because a strong one would itself keep the old session alive and defeat the
    // expiry check.
    const auto oldSession = std::weak_ptr(runtime->Session());
    // Copied rather than referenced, since the list it comes from belongs to the session that is
    // about to be replaced.
    const std::string soul = (*runtime->EditDisplaySoulStringIds())[0];
    const int socket = OpenSocket(*runtime->Grid());
    // The placement raises the occupancy event, whose listener starts a new session; the old
    // session finishes its placement on its own grid and is released afterwards.
    EXPECT_TRUE(runtime->TryPlaceFromEditDisplay(socket, soul, 0));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(oldSession.expired());
    EXPECT_EQ(runtime->EditDisplaySoulStringIds()->size(), 3u);  // the new session's own roll, untouched
}

// Tokens are counted per event: a panel that unwires takes out only what it added, where it added it.
TEST_F(SoulBoardRuntimeTest, APanelUnwiresOnlyItsOwnListeners) {
    runtime->InitializeFromBootstrapOrDefault(Record(5));
    int foreign = 0;
    runtime->OnOccupancyChanged.Add([&] { ++foreign; });  // takes the token the panel gets on another event
    // The counts are taken with the foreign listener already added, so they are the values each
    // event must return to.
    const size_t topology = runtime->OnTopologyChanged.Count();
    const size_t occupancy = runtime->OnOccupancyChanged.Count();
    const size_t locks = runtime->OnSocketLocksChanged.Count();
    engine::GameObject* go = nullptr;
    {
        // The scope covers both creating the panel and setting its runtime; the counts are read
        // after it closes, when the panel has hooked itself up.
        engine::World::BuildScope scope;
        go = engine::GameObject::Create("Panel");
        go->AddComponent<SoulBoardPanel>()->_boardRuntime = runtime;
    }
    EXPECT_EQ(runtime->OnTopologyChanged.Count(), topology + 1);
    EXPECT_EQ(runtime->OnOccupancyChanged.Count(), occupancy + 1);
    EXPECT_EQ(runtime->OnSocketLocksChanged.Count(), locks + 1);
    go->SetActive(false);
    EXPECT_EQ(runtime->OnTopologyChanged.Count(), topology);
    EXPECT_EQ(runtime->OnOccupancyChanged.Count(), occupancy);
    EXPECT_EQ(runtime->OnSocketLocksChanged.Count(), locks);
    // Matching counts alone would not show which listener was removed. Raising the event proves
    // that the foreign one survived.
    runtime->OnOccupancyChanged.Invoke();
    EXPECT_EQ(foreign, 1);
}

// A call list is a snapshot: a session dropped by an earlier listener is skipped by its own
// forwarder instead of being reached after it was freed (the sanitizer build checks this).
TEST_F(SoulBoardRuntimeTest, ASessionDroppedDuringAnEventIsNotReachedAfterwards) {
    // This is the sole strong reference, so the reset inside the listener below really frees the
    // session.
    auto session = std::make_shared<SoulBoardSession>(12, 3);
    Game::InGame::Items::EquippedItemContainer* items = session->EquippedItems();
    std::weak_ptr<SoulBoardSession> weak = session;
    // Added before the session hooks the container, so it runs first.
    bool drop = false;
    items->OnEquippedItemsChanged.Add([&] {
        if (drop) session.reset();
    });
    session->InitializeFromBootstrap(Record(5));
    int forwarded = 0;
    session->OnEquippedItemsChanged.Add([&] { ++forwarded; });
    // Armed after initialisation, so an item event raised while the session starts cannot release
    // it early.
    drop = true;
    items->OnEquippedItemsChanged.Invoke();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(forwarded, 0);

    // Without a drop the forwarder reaches the session's own event.
    auto kept = std::make_shared<SoulBoardSession>(12, 3);
    kept->InitializeFromBootstrap(Record(5));
    kept->OnEquippedItemsChanged.Add([&] { ++forwarded; });
    kept->EquippedItems()->OnEquippedItemsChanged.Invoke();
    EXPECT_EQ(forwarded, 1);
}

TEST_F(SoulBoardRuntimeTest, PartyRefreshKeepsHealthAcrossWaves) {
    runtime->InitializeFromBootstrapOrDefault(Record(5));
    auto* hero = runtime->GetPartyRuntimeHero(0);
    ASSERT_NE(hero->OccupiedSocket(), nullptr);
    PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(runtime, false);
    EXPECT_FLOAT_EQ(hero->FinalStats().MaxHp, 100.0f);
    // The first refresh finds no earlier health to keep and starts the hero at the maximum of 100.
    EXPECT_FLOAT_EQ(hero->CurrentHp(), 100.0f);  // first build: full
    EXPECT_EQ(hero->StatusBaselineStats(), hero->FinalStats());
    hero->SetCurrentHp(30.0f);
    PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(runtime, false);
    EXPECT_FLOAT_EQ(hero->CurrentHp(), 30.0f);
    // Zero is kept like any other value, so a hero who has fallen is not refilled by the next
    // refresh.
    hero->SetCurrentHp(0.0f);
    PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(runtime, false);
    EXPECT_FLOAT_EQ(hero->CurrentHp(), 0.0f);
    // A null runtime must simply return; reaching the end of the test is the check.
    PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(nullptr, false);
}
