/*
 * Checks the rules that a soul board, its equipped items and its actors keep at their edges,
 * without running a battle. The board tests build a session through one helper, equip items, and
 * read the result back from the grid's link limits or from a rule aggregator's lists. The later
 * tests need no session: they drive a hero, the monster stat clamp and a battle context directly
 * with padded, negative, blank or null input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/model/SoulSocket.h"
#include "game/soulboard/BoardDataFixture.h"

using Game::Core::InGameSessionBootstrap;
using Game::InGame::Hero::HeroCombatStats;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Items::EquippedItemContainer;
using Game::InGame::Monster::MonsterCombatStatFactory;
using Game::InGame::Monster::MonsterCombatStats;
using Game::InGame::SoulBoard::SoulBoardGrid;
using Game::InGame::SoulBoard::SoulBoardSession;

namespace {

class BoardRulesTest : public BoardDataTest {
protected:
    // Each call builds a new session from the same three heroes and the same seed, so tests share
    // no equipped items or placed souls.
    std::shared_ptr<SoulBoardSession> Start() {
        auto record = std::make_shared<InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->RunSeed = 77;
        auto session = std::make_shared<SoulBoardSession>(15, 4);
        session->InitializeFromBootstrap(record);
        return session;
    }
};

}  // namespace

TEST_F(BoardRulesTest, RingsRaiseTheOutgoingLimitOfTheirSockets) {
    auto session = Start();
    SoulBoardGrid& grid = *session->Grid();
    const int hero = session->GetPartyRuntimeHero(0)->OccupiedSocket()->SocketIndex();
    // The board decides which sockets are open, so the test asks the grid instead of fixing an
    // index. The second search starts at 0 again and passes over the socket filled here, because
    // an occupied socket no longer accepts a soul.
    int soul = 0;
    while (!grid.CanAcceptSoulPlacement(soul)) ++soul;
    ASSERT_TRUE(session->TryPlaceFromEditDisplay(soul, session->EditDisplaySoulStringIds()[0], 0));
    int empty = 0;
    while (!grid.CanAcceptSoulPlacement(empty)) ++empty;

    struct Case {
        std::vector<std::string> items;
        int hero;
        int soul;
        int empty;
    };
    // Every socket starts with a limit of 1 and each matching ring adds 1: with both rings the
    // hero socket gets 1 + 1 + 1 = 3, the soul socket 1 + 1 = 2, and the empty one stays at 1.
    const Case cases[] = {
        {{}, 1, 1, 1},
        {{"Item_14"}, 2, 1, 1},             // connection ring: hero sockets
        {{"Item_17"}, 2, 2, 1},             // distortion ring: occupied sockets
        {{"Item_14", "Item_17"}, 3, 2, 1},  // both stack on a hero
    };
    for (const Case& c : cases) {
        for (const std::string& id : c.items) ASSERT_TRUE(session->TryEquipItem(id));
        EXPECT_EQ(grid.GetMaxOutgoingLinksForSocket(hero), c.hero);
        EXPECT_EQ(grid.GetMaxOutgoingLinksForSocket(soul), c.soul);
        EXPECT_EQ(grid.GetMaxOutgoingLinksForSocket(empty), c.empty);
        // Unequipping must take the bonus back, since the next row runs on the same session and
        // expects to start from a limit of 1.
        for (const std::string& id : c.items) ASSERT_TRUE(session->TryUnequipItem(id));
    }
}

TEST_F(BoardRulesTest, ContainerRefusalsAndOrder) {
    auto session = Start();
    Game::Core::RunRuleAggregator rules;
    EquippedItemContainer items;
    int changes = 0;
    items.OnEquippedItemsChanged.Add([&] { ++changes; });
    engine::LogCapture log;
    // Refusals come first, while the container is empty: a blank id, missing rules, a missing
    // session and an unknown id. None of them may raise the change event, which the count of 3
    // further down confirms.
    EXPECT_FALSE(items.TryEquip("  ", &rules, session.get()));
    EXPECT_FALSE(items.TryEquip("Item_15", nullptr, session.get()));
    EXPECT_FALSE(items.TryEquip("Item_15", &rules, nullptr));
    EXPECT_FALSE(items.TryEquip("Item_99", &rules, session.get()));
    EXPECT_TRUE(log.Contains("[EquippedItemContainer] 알 수 없는 아이템: Item_99"));
    // The id is trimmed before it is stored, so the unpadded id on the next line counts as a
    // duplicate.
    ASSERT_TRUE(items.TryEquip(" Item_15 ", &rules, session.get()));
    EXPECT_FALSE(items.TryEquip("Item_15", &rules, session.get()));
    EXPECT_TRUE(log.Contains("[EquippedItemContainer] 이미 장착된 아이템: Item_15"));
    ASSERT_TRUE(items.TryEquip("Item_11", &rules, session.get()));
    ASSERT_TRUE(items.TryEquip("Item_01", &rules, session.get()));
    EXPECT_FALSE(log.Contains("[EquippedItemContainer] 장착됐으나 런타임 규칙 미연결"));
    EXPECT_EQ(rules.LifeObservers().size(), 1u);
    // Emptying the log makes sure that the message found next comes from the fourth equip attempt.
    log.Clear();
    EXPECT_FALSE(items.TryEquip("Item_15", &rules, session.get()));  // full comes before duplicate
    EXPECT_TRUE(log.Contains("[EquippedItemContainer] 장착 슬롯이 가득 찼습니다."));
    EXPECT_EQ(items.EquippedItemStringIds(), (std::vector<std::string>{"Item_15", "Item_11", "Item_01"}));
    EXPECT_EQ(rules.BoardModifiers().size(), 2u);
    EXPECT_EQ(changes, 3);

    EXPECT_TRUE(items.TryUnequip("Item_15", &rules));
    EXPECT_EQ(rules.BoardModifiers().size(), 1u);
    EXPECT_FALSE(items.TryUnequip("Item_15", &rules));
    items.Clear(&rules);
    EXPECT_TRUE(rules.BoardModifiers().empty());
    items.Clear(&rules);  // raised also when already empty
    // Three equips, one successful unequip and two clears give 3 + 1 + 2 = 6; the refused second
    // unequip adds nothing.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(items.RemainingSlots(), 3);
}

TEST(RuntimeHeroIdentity, ConfigureAndClear) {
    struct Case {
        const char* id;
        int slot;
        int level;
        std::string expectedId;
        int expectedSlot;
        int expectedLevel;
    };
    // Ids are trimmed and a level below 1 becomes 1. A blank id overrides the other arguments:
    // slot 2 and level 5 end as -1 and 0.
    const Case cases[] = {
        {" Hero_02 ", 1, 3, "Hero_02", 1, 3},
        {"Hero_01", 0, 0, "Hero_01", 0, 1},
        {"Hero_01", 2, -4, "Hero_01", 2, 1},
        {"   ", 2, 5, "", -1, 0},
    };
    Game::InGame::SoulBoard::SoulSocket socket(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RuntimeHero hero;
        EXPECT_EQ(hero.PartySlotIndex(), -1);
        EXPECT_EQ(hero.FinalStats(), HeroCombatStats::Default());
        // The hero is given a socket and stats before its identity, so the checks below can tell a
        // real reset from values that were never set. Configuring drops the stats, so combat data
        // has to be applied after the identity.
        hero.SetOccupiedSocket(&socket);
        hero.ApplyCombatData(HeroCombatStats{}, HeroCombatStats{50.0f}, nullptr);
        hero.ConfigureIdentity(c.id, c.slot, c.level);
        EXPECT_EQ(hero.HeroStringId(), c.expectedId);
        EXPECT_EQ(hero.PartySlotIndex(), c.expectedSlot);
        EXPECT_EQ(hero.SoulLevel(), c.expectedLevel);
        EXPECT_EQ(hero.CompanionBattleSlotIndex(), -1);
        EXPECT_EQ(hero.CurrentHp(), 0.0f);
        EXPECT_EQ(hero.FinalStats(), HeroCombatStats::Default());
        EXPECT_EQ(hero.OccupiedSocket(), &socket);  // left as it was
        // Unlike configuring, clearing also lets go of the socket.
        hero.ClearIdentity();
        EXPECT_EQ(hero.OccupiedSocket(), nullptr);
        EXPECT_EQ(hero.SoulLevel(), 0);
    }
}

TEST(MonsterCombatStatFactory, ClampTable) {
    struct Case {
        MonsterCombatStats in;
        MonsterCombatStats out;
    };
    // Negative values rise to 0, and the last field, the damage reduction, is capped at 0.95 so
    // that some damage still gets through. Values inside the range come back unchanged.
    const Case cases[] = {
        {{-5.0f, -1.0f, -0.5f, -0.2f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{100.0f, 7.0f, 0.05f, 0.5f}, {100.0f, 7.0f, 0.05f, 0.5f}},
        {{1.0f, 1.0f, 1.0f, 1.2f}, {1.0f, 1.0f, 1.0f, 0.95f}},
    };
    for (const Case& c : cases) {
        MonsterCombatStats s = c.in;
        MonsterCombatStatFactory::ClampStats(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(RuntimeBattleContext, BuiltOverTheGrid) {
    // The grid is required, while the second argument may be null, as the context built below
    // shows.
    EXPECT_THROW(Game::InGame::Battle::RuntimeBattleContext(nullptr, nullptr), std::invalid_argument);
    // Declared before the context, which hands back this same address and so must not outlive the
    // grid.
    SoulBoardGrid grid(3, 4, nullptr);
    Game::InGame::Battle::RuntimeBattleContext context(&grid, nullptr);
    EXPECT_EQ(context.Grid(), &grid);
    EXPECT_EQ(context.SoulBoard(), static_cast<Game::Core::ISoulBoardTopologyHost*>(&grid));
}
