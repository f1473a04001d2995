#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/hero/RuntimeHero.h"
#include "game/battle/items/EquippedItemContainer.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/SoulBoardGrid.h"
#include "game/soulboard/SoulBoardSession.h"

using Game::Core::InGameSessionBootstrap;
using Game::InGame::SoulBoard::SoulBoardGrid;
using Game::InGame::SoulBoard::SoulBoardSession;
using Game::InGame::SoulBoard::SoulBoardWaveEndContext;

namespace {

std::shared_ptr<InGameSessionBootstrap> Record(int runSeed) {
    auto record = std::make_shared<InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", " Hero_02 ", "Hero_03"};
    record->HeroSoulLevels = {2, 0, 5};
    record->RunSeed = runSeed;
    return record;
}

std::vector<int> Locked(const SoulBoardGrid& grid) {
    std::vector<int> out;
    for (int i = 0; i < grid.SocketCount(); ++i) {
        if (grid.IsSocketLocked(i)) out.push_back(i);
    }
    return out;
}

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
    std::shared_ptr<SoulBoardSession> Start(std::shared_ptr<InGameSessionBootstrap> record) {
        auto session = std::make_shared<SoulBoardSession>(15, 4);
        session->InitializeFromBootstrap(std::move(record));
        return session;
    }
};

}  // namespace

TEST_F(SoulBoardSessionTest, RunStartDrawsLocksHeroesAndSoulsFromTheRunSeed) {
    auto session = Start(Record(12345));
    const SoulBoardGrid& grid = *session->Grid();
    ASSERT_EQ(grid.SocketCount(), 15);
    // Locks from S ^ "LOCK", heroes from S over the 7 open sockets, souls from S.
    EXPECT_EQ(Locked(grid), (std::vector<int>{1, 2, 3, 5, 7, 11, 12, 14}));
    EXPECT_EQ(HeroSockets(*session), (std::vector<int>{10, 4, 9}));
    {
        std::vector<int> open = {0, 4, 6, 8, 9, 10, 13};
        engine::Random replay(12345);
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
    EXPECT_EQ(session->EditDisplaySoulStringIds(), session->OwnedAbilitySoulStringIds());
    EXPECT_TRUE(grid.LastTopologyResult().HasValidTopology());

    // The same seed rebuilds the same board.
    auto again = Start(Record(12345));
    EXPECT_EQ(Locked(*again->Grid()), Locked(grid));
    EXPECT_EQ(HeroSockets(*again), HeroSockets(*session));
    EXPECT_EQ(again->OwnedAbilitySoulStringIds(), session->OwnedAbilitySoulStringIds());
}

TEST_F(SoulBoardSessionTest, RecordWithoutHeroesOrRoomPlacesNoHero) {
    auto blank = std::make_shared<InGameSessionBootstrap>();
    blank->HeroStringIds = {"", " ", ""};
    auto session = Start(blank);
    EXPECT_EQ(session->SessionBootstrap(), nullptr);
    EXPECT_EQ(session->Grid()->LockedSocketCount(), 8);
    EXPECT_EQ(session->SessionPartyHeroStringIds(), nullptr);
    EXPECT_EQ(HeroSockets(*session), (std::vector<int>{-1, -1, -1}));

    engine::LogCapture log;
    auto crowded = Record(7);
    crowded->LayoutLockSlotCount = 13;
    auto tight = Start(crowded);
    EXPECT_EQ(tight->Grid()->LockedSocketCount(), 13);
    EXPECT_EQ(HeroSockets(*tight), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SoulBoardSession] 배치 가능 슬롯이 3 미만이라 영웅 자동 배치를 건너뜁니다. eligible=2"));
}
