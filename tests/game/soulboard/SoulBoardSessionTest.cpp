/*
 * Checks a board session from run start to wave end on a board of 15 sockets, mostly with one
 * fixed run seed. Starting a session draws the locks first, then places the heroes on sockets that
 * stayed open, then rolls the ability souls; each draw derives its seed from the run seed, so the
 * results can be written as literals or replayed with a second generator. Later steps move souls
 * between the edit display and the grid, and the tests check both sides after a success as well as
 * after a refusal. Items and the wave-end reset then change the same grid through the session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/model/SoulBoardWaveEndContextFactory.h"

using Game::Core::InGameSessionBootstrap;
using Game::InGame::SoulBoard::SoulBoardGrid;
using Game::InGame::SoulBoard::SoulBoardSession;
using Game::InGame::SoulBoard::SoulBoardWaveEndContext;

namespace {

// The spaces around Hero_02 and its level of 0 are deliberate input: the session is expected to
// trim the id and raise the level to 1.
std::shared_ptr<InGameSessionBootstrap> SessionRecord(int runSeed) {
    auto record = std::make_shared<InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", " Hero_02 ", "Hero_03"};
    record->HeroSoulLevels = {2, 0, 5};
    record->RunSeed = runSeed;
    return record;
}

// Returns the locked indices in ascending order, which lets two boards be compared with a plain
// equality.
std::vector<int> Locked(const SoulBoardGrid& grid) {
    std::vector<int> out;
    for (int i = 0; i < grid.SocketCount(); ++i) {
        if (grid.IsSocketLocked(i)) out.push_back(i);
    }
    return out;
}

// Entries follow party slots, not socket order, and -1 marks a hero who is not on the board. Each
// of the three hero objects must exist, even when the record names no heroes.
std::vector<int> HeroSockets(const SoulBoardSession& session) {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) {
        const auto* socket = session.GetPartyRuntimeHero(i)->OccupiedSocket();
        out.push_back(socket ? socket->SocketIndex() : -1);
    }
    return out;
}

class SoulBoardSessionTest : public BoardDataTest {
protected:
    // Builds a board of 15 sockets with a base chain length of 4; the expected literals in the
    // tests depend on both numbers.
    std::shared_ptr<SoulBoardSession> Start(std::shared_ptr<InGameSessionBootstrap> record) {
        auto session = std::make_shared<SoulBoardSession>(15, 4);
        session->InitializeFromBootstrap(std::move(record));
        return session;
    }
};

}  // namespace

TEST_F(SoulBoardSessionTest, RunStartDrawsLocksHeroesAndSoulsFromTheRunSeed) {
    auto session = Start(SessionRecord(12345));
    const SoulBoardGrid& grid = *session->Grid();
    ASSERT_EQ(grid.SocketCount(), 15);
    // Locks from S ^ "LOCK", heroes from S over the 7 open sockets, souls from S.
    EXPECT_EQ(Locked(grid), (std::vector<int>{1, 2, 3, 5, 7, 11, 12, 14}));
    EXPECT_EQ(HeroSockets(*session), (std::vector<int>{10, 4, 9}));
    {
        // The candidates are the sockets missing from the lock list above, in ascending order. A
        // different starting order would give other heroes' sockets from the same draws.
        std::vector<int> open = {0, 4, 6, 8, 9, 10, 13};
        engine::Random replay(12345);
        // All seven candidates are shuffled with six draws, and the first three then go to party
        // slots 0, 1 and 2.
        for (int i = 6; i >= 1; --i) std::swap(open[i], open[replay.Next(i + 1)]);
        EXPECT_EQ((std::vector<int>{open[0], open[1], open[2]}), HeroSockets(*session));
    }
    for (int i = 0; i < 3; ++i) {
        const auto* hero = session->GetPartyRuntimeHero(i);
        EXPECT_EQ(grid.GetOccupantSoulStringId(HeroSockets(*session)[i]), hero->HeroStringId());
        EXPECT_FALSE(grid.IsSocketLocked(HeroSockets(*session)[i]));
        EXPECT_EQ(hero->PartySlotIndex(), i);
    }
    EXPECT_EQ(session->GetPartyRuntimeHero(1)->HeroStringId(), "Hero_02");
    EXPECT_EQ(session->GetPartyRuntimeHero(0)->SoulLevel(), 2);
    EXPECT_EQ(session->GetPartyRuntimeHero(1)->SoulLevel(), 1);
    EXPECT_EQ(session->OwnedAbilitySoulStringIds(), (std::vector<std::string>{"Soul_01", "Soul_05", "Soul_03"}));
    // No soul has been placed yet, so everything owned is still on display.
    EXPECT_EQ(session->EditDisplaySoulStringIds(), session->OwnedAbilitySoulStringIds());
    EXPECT_TRUE(grid.LastTopologyResult().HasValidTopology());

    // The same seed rebuilds the same board.
    auto again = Start(SessionRecord(12345));
    EXPECT_EQ(Locked(*again->Grid()), Locked(grid));
    EXPECT_EQ(HeroSockets(*again), HeroSockets(*session));
    EXPECT_EQ(again->OwnedAbilitySoulStringIds(), session->OwnedAbilitySoulStringIds());
}

TEST_F(SoulBoardSessionTest, RecordWithoutHeroesOrRoomPlacesNoHero) {
    auto blank = std::make_shared<InGameSessionBootstrap>();
    // Ids that are empty or blank count as no heroes, which makes the whole record unusable. The
    // session still starts, with the default of 8 locks.
    blank->HeroStringIds = {"", " ", ""};
    auto session = Start(blank);
    EXPECT_EQ(session->SessionBootstrap(), nullptr);
    EXPECT_EQ(session->Grid()->LockedSocketCount(), 8);
    EXPECT_EQ(session->SessionPartyHeroStringIds(), nullptr);
    EXPECT_EQ(HeroSockets(*session), (std::vector<int>{-1, -1, -1}));

    // Opened before the second session starts, because the warning is logged during its
    // initialisation.
    engine::LogCapture log;
    auto crowded = SessionRecord(7);
    // Locking 13 of 15 sockets leaves two open. Placement is all or nothing, so none of the three
    // heroes is placed rather than two of them.
    crowded->LayoutLockSlotCount = 13;
    auto tight = Start(crowded);
    EXPECT_EQ(tight->Grid()->LockedSocketCount(), 13);
    EXPECT_EQ(HeroSockets(*tight), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SoulBoardSession] 배치 가능 슬롯이 3 미만이라 영웅 자동 배치를 건너뜁니다. eligible=2"));
}

namespace {

// First open socket (not locked, empty) at or after `from`.
int OpenSocketFrom(const SoulBoardGrid& grid, int from = 0) {
    for (int i = from; i < grid.SocketCount(); ++i) {
        if (grid.CanAcceptSoulPlacement(i)) return i;
    }
    return -1;
}

}  // namespace

TEST_F(SoulBoardSessionTest, PlacementUsesTheNamedDisplaySlotOrTheFirstMatch) {
    auto session = Start(SessionRecord(12345));
    // Display: Soul_01, Soul_05, Soul_03.
    const int a = OpenSocketFrom(*session->Grid());
    // Starts the search one socket further on, because nothing has been placed yet and the same
    // socket would be found again.
    const int b = OpenSocketFrom(*session->Grid(), a + 1);
    EXPECT_FALSE(session->TryPlaceFromEditDisplay(a, "Soul_01", 2));  // slot 2 holds Soul_03
    EXPECT_FALSE(session->Grid()->IsSocketOccupied(a));
    // The named slot must hold the requested soul once the id is trimmed; slot 2 does, so this
    // succeeds where the call above failed.
    EXPECT_TRUE(session->TryPlaceFromEditDisplay(a, " Soul_03 ", 2));
    // A slot of -1 takes the first match on the display.
    EXPECT_TRUE(session->TryPlaceFromEditDisplay(b, "Soul_01", -1));
    EXPECT_EQ(session->EditDisplaySoulStringIds(), (std::vector<std::string>{"Soul_05"}));
    EXPECT_FALSE(session->TryPlaceFromEditDisplay(b, "Soul_05", 0));  // occupied
    EXPECT_FALSE(session->TryPlaceFromEditDisplay(Locked(*session->Grid())[0], "Soul_05", 0));
    EXPECT_FALSE(session->TryPlaceFromEditDisplay(99, "Soul_05", 0));
    // The three refusals, for an occupied, a locked and a nonexistent socket, must not take the
    // soul off the display.
    EXPECT_EQ(session->EditDisplaySoulStringIds(), (std::vector<std::string>{"Soul_05"}));
}

TEST_F(SoulBoardSessionTest, RecallReturnsAbilitySoulsOnlyAndDropsTheirLinks) {
    auto session = Start(SessionRecord(12345));
    SoulBoardGrid& grid = *session->Grid();
    const int hero = HeroSockets(*session)[0];
    const int soul = OpenSocketFrom(grid);
    ASSERT_TRUE(session->TryPlaceFromEditDisplay(soul, "Soul_05", -1));
    ASSERT_TRUE(session->TryToggleOutgoingLink(soul, hero));
    // Sets up a chain of two links, soul to hero and hero to hero, so that recalling the soul can
    // be shown to cut the first and keep the second.
    ASSERT_TRUE(session->TryToggleOutgoingLink(hero, HeroSockets(*session)[1]));

    EXPECT_FALSE(session->TryRecallAbilitySoulFromSocket(hero));
    EXPECT_FALSE(session->TryRecallAbilitySoulFromSocket(OpenSocketFrom(grid)));
    EXPECT_TRUE(session->TryRecallAbilitySoulFromSocket(soul));
    // A recalled soul goes to the end of the display, not back to the slot it came from.
    EXPECT_EQ(session->EditDisplaySoulStringIds().back(), "Soul_05");
    EXPECT_FALSE(grid.HasIncomingStoredLink(hero));
    EXPECT_TRUE(grid.HasStoredOutgoingLink(hero, HeroSockets(*session)[1]));

    // An occupant that is neither hero nor ability soul stays put, with a warning.
    const int odd = OpenSocketFrom(grid);
    // Placed through the grid directly, which bypasses the session and its display, so the session
    // does not know this occupant.
    ASSERT_TRUE(grid.TryPlaceSoul(odd, "Relic_01"));
    engine::LogCapture log;
    EXPECT_FALSE(session->TryRecallAbilitySoulFromSocket(odd));
    EXPECT_TRUE(log.Contains("[SoulBoardSession] 알 수 없는 점유 소울은 회수하지 않습니다: socket=" + std::to_string(odd) + ", id=Relic_01"));
}

TEST_F(SoulBoardSessionTest, SellingTakesTheDisplayedCopyBeforeThePlacedOne) {
    auto session = Start(SessionRecord(12345));
    // The run already owns one Soul_05. With the added copy the display reads Soul_01, Soul_05,
    // Soul_03, Soul_05; placing by first match takes the earlier copy and leaves the later one for
    // the sale.
    ASSERT_TRUE(session->TryAddOwnedAbilitySoul(" Soul_05 "));
    EXPECT_EQ(session->EditDisplaySoulStringIds().back(), "Soul_05");
    const int socket = OpenSocketFrom(*session->Grid());
    ASSERT_TRUE(session->TryPlaceFromEditDisplay(socket, "Soul_05", -1));
    // One copy is on display and one on the board. The displayed one goes first, so the socket
    // keeps its occupant.
    ASSERT_TRUE(session->TryRemoveOwnedAbilitySoul("Soul_05"));
    EXPECT_EQ(session->Grid()->GetOccupantSoulStringId(socket), "Soul_05");
    EXPECT_EQ(std::count(session->EditDisplaySoulStringIds().begin(), session->EditDisplaySoulStringIds().end(), "Soul_05"), 0);
    // The last copy is only on the board: selling it takes it off.
    ASSERT_TRUE(session->TryRemoveOwnedAbilitySoul("Soul_05"));
    EXPECT_FALSE(session->Grid()->IsSocketOccupied(socket));
    // With no copy left the sale is refused, as is adding an id that is blank once trimmed.
    EXPECT_FALSE(session->TryRemoveOwnedAbilitySoul("Soul_05"));
    EXPECT_FALSE(session->TryAddOwnedAbilitySoul("  "));
}

TEST_F(SoulBoardSessionTest, WaveEndResetRecallsReplacesAndReRollsUnlessLocked) {
    auto session = Start(SessionRecord(12345));
    SoulBoardGrid& grid = *session->Grid();
    const int soul = OpenSocketFrom(grid);
    ASSERT_TRUE(session->TryPlaceFromEditDisplay(soul, "Soul_01", -1));
    ASSERT_TRUE(session->TryToggleOutgoingLink(soul, HeroSockets(*session)[0]));
    const std::vector<int> locksBefore = Locked(grid);
    const std::vector<int> heroesBefore = HeroSockets(*session);

    // While the composition is locked, the wave-end reset must leave the locks, heroes, placed
    // souls and links exactly as they were.
    session->ToggleBoardCompositionLock();
    EXPECT_FALSE(session->ShouldRecallAbilitySoulsOnWaveEnd());
    session->ApplyWaveEndBoardRecallAndShuffle(SoulBoardWaveEndContext(3, 12345));
    EXPECT_EQ(Locked(grid), locksBefore);
    EXPECT_EQ(HeroSockets(*session), heroesBefore);
    EXPECT_TRUE(grid.HasStoredOutgoingLink(soul, heroesBefore[0]));
    // Released again, otherwise the resets below would do nothing for this reason and not for the
    // one being tested.
    session->ToggleBoardCompositionLock();

    session->ApplyWaveEndBoardRecallAndShuffle(SoulBoardWaveEndContext(0, 12345));  // not a wave
    EXPECT_TRUE(grid.IsSocketOccupied(soul));

    // Unlock one socket so that the heroes have a fourth place to go.
    ASSERT_EQ(grid.UnlockRandomLockedSockets(1, 5), 1);
    // The order inside the reset matters. Souls and heroes leave their sockets first, which gives
    // 7 + 1 = 8 open sockets to draw from. The heroes are placed next, and the locks move last so
    // that they can avoid the heroes' new sockets.
    session->ApplyWaveEndBoardRecallAndShuffle(SoulBoardWaveEndContext(3, 12345));
    EXPECT_FALSE(grid.IsSocketOccupied(soul));
    EXPECT_EQ(session->EditDisplaySoulStringIds().back(), "Soul_01");
    // The recall removed the soul together with its link to the hero, so no active link remains.
    EXPECT_EQ(grid.LastTopologyResult().ActiveOutgoingLinkCount(), 0);
    // Heroes from S ^ "HERO" ^ 3 x 397 over the 8 sockets open before the re-roll; then the 7
    // locks move to empty sockets.
    EXPECT_EQ(SoulBoardSession::ComposeWaveEndShuffleSeed(12345, 3, 0x4845524F), 12345 ^ 0x4845524F ^ 1191);
    EXPECT_EQ(HeroSockets(*session), (std::vector<int>{6, 10, 9}));
    // Seven locks rather than eight: the socket opened above stays open through re-rolls and
    // lowers the count for good.
    EXPECT_EQ(Locked(grid), (std::vector<int>{2, 3, 4, 5, 11, 12, 13}));
    for (int h : HeroSockets(*session)) EXPECT_FALSE(grid.IsSocketLocked(h));
}

TEST_F(SoulBoardSessionTest, ItemsEquipWithTheirBoardEffects) {
    auto session = Start(SessionRecord(12345));
    SoulBoardGrid& grid = *session->Grid();
    int equippedEvents = 0;
    session->OnEquippedItemsChanged.Add([&] { ++equippedEvents; });

    // Ids are case-sensitive, although surrounding spaces are trimmed, as the next call shows.
    EXPECT_FALSE(session->TryEquipItem("item_03"));  // unknown kind
    ASSERT_TRUE(session->TryEquipItem(" Item_03 "));
    EXPECT_EQ(grid.LockedSocketCount(), 7);
    // Combines the item id with the run seed, so the same item opens the same socket whenever the
    // run is repeated.
    const int32_t seed = Game::Core::RunRandomSeeds::StringHash("Item_03") ^ (1 * 397) ^ 12345;
    {
        // A bare grid is enough for the replay, because the unlock picks among locked sockets and
        // the heroes never stand on one. It repeats the eight run-start locks first and then the
        // single unlock, in the session's order.
        SoulBoardGrid replay(15, 4, nullptr);
        replay.InitializeRandomLockedSockets(8, 12345 ^ 0x4C4F434B);
        replay.UnlockRandomLockedSockets(1, seed);
        EXPECT_EQ(Locked(replay), Locked(grid));
    }
    ASSERT_TRUE(session->TryEquipItem("Item_15"));
    // The item adds 1 to the base chain length of 4; removing it below brings the value back to 4.
    EXPECT_EQ(grid.GetEffectiveMaxChainLength(), 5);
    ASSERT_TRUE(session->TryEquipItem("Item_12"));  // two bonus copies of owned souls
    EXPECT_EQ(session->OwnedAbilitySoulStringIds(),
              (std::vector<std::string>{"Soul_01", "Soul_05", "Soul_03", "Soul_03", "Soul_01"}));
    {
        // Next(3) over the three owned souls, then Next(4) over the list that holds the first copy.
        engine::Random replay(Game::Core::RunRandomSeeds::StringHash("Item_12") ^ 0x4954454D ^ 12345);
        std::vector<std::string> owned = {"Soul_01", "Soul_05", "Soul_03"};
        // The first copy joins the list before the second draw, so it can be picked again. Here
        // the draws give index 2, Soul_03, and then index 0 of four, Soul_01.
        owned.push_back(owned[replay.Next(3)]);
        owned.push_back(owned[replay.Next(4)]);
        EXPECT_EQ(owned, session->OwnedAbilitySoulStringIds());
    }
    EXPECT_EQ(session->EquippedItemStringIds(), (std::vector<std::string>{"Item_03", "Item_15", "Item_12"}));
    {
        engine::LogCapture log;
        // Three items are equipped already, which fills the container, so a fourth is refused and
        // logged.
        EXPECT_FALSE(session->TryEquipItem("Item_14"));
        EXPECT_TRUE(log.Contains("[EquippedItemContainer] 장착 슬롯이 가득 찼습니다."));
    }
    // One event for each successful equip; the unknown id and the full container raised none.
    EXPECT_EQ(equippedEvents, 3);
    ASSERT_TRUE(session->TryUnequipItem("Item_15"));
    EXPECT_EQ(grid.GetEffectiveMaxChainLength(), 4);
    EXPECT_EQ(grid.LockedSocketCount(), 7);  // unequipping gives nothing back
    EXPECT_FALSE(session->TryUnequipItem("Item_15"));

    // The extra socket needs a locked socket before anything is equipped.
    auto open = SessionRecord(1);
    // With no locked socket the item would have nothing to open. It is refused as a whole and
    // takes up no slot.
    open->LayoutLockSlotCount = 0;
    auto unlocked = Start(open);
    EXPECT_FALSE(unlocked->TryEquipItem("Item_03"));
    EXPECT_TRUE(unlocked->EquippedItemStringIds().empty());
}

TEST_F(SoulBoardSessionTest, RelicExtraSocketsAndTheWaveEndContext) {
    auto record = SessionRecord(12345);
    record->ExtraEmptySocketsAtStart = 2;
    auto session = Start(record);
    const SoulBoardGrid& grid = *session->Grid();
    // The default 8 locks less the 2 extra sockets leave 6. The two opened sockets carry the
    // persistent flag, so later re-rolls keep them open too.
    EXPECT_EQ(grid.LockedSocketCount(), 6);
    int persistent = 0;
    for (int i = 0; i < grid.SocketCount(); ++i) persistent += grid.IsSocketPersistentlyUnlocked(i) ? 1 : 0;
    EXPECT_EQ(persistent, 2);

    // Without a run scene the current wave is 1.
    const auto context = Game::InGame::SoulBoard::SoulBoardWaveEndContextFactory::Create(session.get(), 0);
    EXPECT_EQ(context.WaveIndex1Based, 1);
    EXPECT_EQ(context.RunSeed, 12345);
    // Without a session the given wave is kept and the run seed falls back to 0.
    const auto orphan = Game::InGame::SoulBoard::SoulBoardWaveEndContextFactory::Create(nullptr, 4);
    EXPECT_EQ(orphan.WaveIndex1Based, 4);
    EXPECT_EQ(orphan.RunSeed, 0);

    auto small = std::make_shared<SoulBoardSession>(2, 4);
    engine::LogCapture log;
    // A null record starts the session on defaults, and the default lock count is cut down to the
    // board's two sockets.
    small->InitializeFromBootstrap(nullptr);
    EXPECT_EQ(small->Grid()->LockedSocketCount(), 2);
    std::vector<std::string> ids = {"Hero_01", "Hero_02", "Hero_03"};
    // Both sockets are locked as well, yet the warning names the socket count: that check comes
    // before the count of eligible sockets.
    EXPECT_FALSE(small->TryPlacePartyHeroesOnRandomEligibleSockets(&ids, 1));
    EXPECT_TRUE(log.Contains("[SoulBoardSession] 소켓 수가 3 미만이라 영웅 자동 배치를 건너뜁니다."));
}
