/*
 * Checks monster skills that act on the soul board: removing, reversing or muting links, weakening
 * chain transfer, and timing what the player sees. Most tests build a linked board from a fixed
 * seed, run a skill through create, plan and apply, then read the plan, the grid and the recorded
 * callbacks together. The grid stores links separately from whether they are active, so a muted
 * link can return when its timer ends. The later tests run whole headless battles on such a board
 * and check that timed effects leave it when the battle stops or finishes. The board must be
 * linked and its heroes refreshed before a cast or battle begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/MonsterChainTransferRateModifier.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monsterskill/MonsterSkillFactories.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkillPresentationTiming.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Monster::Skill;
using Game::InGame::Battle::HeadlessWaveRequest;
using Game::InGame::Battle::HeadlessWaveSession;
using Game::InGame::Battle::MonsterChainTransferRateModifier;
using Game::InGame::Battle::RuntimeBattleContext;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::SoulBoard::SoulBoardGrid;
using Game::InGame::SoulBoard::SoulBoardRuntime;

namespace {

// Hero ids and soul levels are parallel lists, so a hero added to one needs an entry in the other.
// Tests that run a battle pass the same seed here for the board and for the session's bootstrap.
std::shared_ptr<Game::Core::InGameSessionBootstrap> BoardRecord(int seed) {
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_04"};
    record->HeroSoulLevels = {6, 6, 6};
    record->RunSeed = seed;
    record->StageStringId = "Stage_02";
    record->StartingAbilitySoulCount = 4;
    return record;
}

// Requires the hero to be sitting on a socket, since the occupied socket is dereferenced without a
// check.
int HeroSocket(const SoulBoardRuntime& board, int party) { return board.GetPartyRuntimeHero(party)->OccupiedSocket()->SocketIndex(); }

// The edit display's souls placed on free sockets, each linked into a party hero, and hero 0
// linked into hero 1: a fixed board of a fixed seed.
SoulBoardRuntime* MakeLinkedBoard(int seed) {
    auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoardRuntime>();
    board->InitializeFromBootstrapOrDefault(BoardRecord(seed));
    SoulBoardGrid* grid = board->Grid();
    // Taken by value, so the loop walks a stable list and slot numbers even if placing a soul
    // alters the board's own display.
    const std::vector<std::string> display = *board->EditDisplaySoulStringIds();
    int placed = 0;
    for (int slot = 0; slot < static_cast<int>(display.size()); ++slot) {
        // Each soul takes the first socket that accepts it. A refused placement moves on to the
        // next socket, and the break keeps a soul from being placed twice.
        for (int socket = 0; socket < grid->SocketCount(); ++socket) {
            if (!grid->CanAcceptSoulPlacement(socket)) continue;
            if (!board->TryPlaceFromEditDisplay(socket, display[static_cast<size_t>(slot)], slot)) continue;
            // The counter advances only after a successful placement, so placed souls are dealt to
            // the heroes in turn: the first four aim at heroes 0, 1, 2 and 0.
            board->TryToggleOutgoingLink(socket, HeroSocket(*board, placed++ % 3));
            break;
        }
    }
    // The tests rely on this link: it gives hero 0 an outgoing link to mute, and one that they can
    // look up by its two sockets.
    board->TryToggleOutgoingLink(HeroSocket(*board, 0), HeroSocket(*board, 1));
    // Runs last so that the heroes' combat state is worked out from the finished links.
    Game::InGame::Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
    return board;
}

// Counts each link once, at the socket it leaves. Muted links still count because they stay
// stored, and reversing a link leaves the total unchanged.
int StoredLinkCount(const SoulBoardGrid& grid) {
    int n = 0;
    for (int i = 0; i < grid.SocketCount(); ++i) n += grid.GetStoredOutgoingLinkCount(i);
    return n;
}

// A cast context over the board as the battle builds it, with the callbacks recorded.
struct BoardCast {
    // The context keeps pointers to this object's battle, random and heroes, and the callbacks
    // capture this. A BoardCast must therefore stay where it was built; a copy would still point
    // into the first one.
    explicit BoardCast(SoulBoardRuntime* board) : board(board), battle(board->Grid(), board), random(11) {
        for (int i = 0; i < 3; ++i) heroes.push_back(board->GetPartyRuntimeHero(i));
        context.Grid = board->Grid();
        context.Rules = board->Rules();
        context.BattleContext = &battle;
        context.Random = &random;
        context.LivingHeroes = &heroes;
        context.RequestPartyCombatRefreshFromBoard = [this] { ++refreshes; };
        context.RegisterBoardModifier = [this](std::shared_ptr<MonsterChainTransferRateModifier> m) {
            // Registers before the move below, which empties m; in the other order the rules would
            // receive a null modifier. The explicit this->board is needed because plain board
            // names the constructor's parameter, which the lambda does not capture.
            this->board->Rules()->Register(std::static_pointer_cast<Game::Core::ISoulBoardModifier>(m));
            modifiers.push_back(std::move(m));
        };
    }
    // Returns false, without applying anything, when the id has no definition or the planner
    // refuses. True means planned and applied, not that the board changed: a muting skill on a
    // hero without links returns true and asks for no refresh.
    bool Cast(const char* skillId, RuntimeHero* primary) {
        MonsterSkillRuntimeDefinition skill;
        if (!MonsterSkillRuntimeFactory::TryCreate(skillId, skill)) return false;
        if (!MonsterSoulBoardSkillPlanner::TryPlan(skill, &context, primary, &plan)) return false;
        MonsterSoulBoardSkillApplier::ApplyPlan(skill, &plan, &context, primary);
        return true;
    }
    SoulBoardRuntime* board;
    RuntimeBattleContext battle;
    engine::Random random;
    std::vector<RuntimeHero*> heroes;
    MonsterSkillCastContext context;
    // Kept after the cast so that a test can read which sockets and links were chosen.
    MonsterSoulBoardSkillPlan plan;
    // Counts requests only; the callback does not refresh the party. It adds up over every cast
    // made through the same object.
    int refreshes = 0;
    std::vector<std::shared_ptr<MonsterChainTransferRateModifier>> modifiers;
};

}  // namespace

// The plan has room for four impact sockets and four link operations. Adding 3, 5, 3, 7, 9 leaves
// 3, 5, 7, 9: the repeated 3 reports success without using a place. Once full, a new socket such
// as 11 is refused, while 9 still succeeds because it is already there.
TEST(MonsterSoulBoardSkillPlan, Bookkeeping) {
    MonsterSoulBoardSkillPlan plan;
    plan.Clear();
    EXPECT_TRUE(plan.UseProjectilePresentation);
    // -1 stands for no socket chosen, and the same value is refused as an impact socket.
    EXPECT_EQ(plan.ContaminateAbilitySoulSocket, -1);
    EXPECT_FALSE(plan.TryAddImpactSocket(-1));
    for (int s : {3, 5, 3, 7, 9}) EXPECT_TRUE(plan.TryAddImpactSocket(s));
    EXPECT_EQ(plan.ImpactSocketCount, 4);
    EXPECT_FALSE(plan.TryAddImpactSocket(11));
    EXPECT_TRUE(plan.TryAddImpactSocket(9));  // already listed
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(plan.TryAddLinkOp(MonsterSoulBoardLinkOpKind::RemoveOutgoing, i, i + 1));
    EXPECT_FALSE(plan.TryAddLinkOp(MonsterSoulBoardLinkOpKind::ReverseOutgoing, 0, 1));
}

TEST(MonsterChainTransferRateModifier, TwoOverlappingWeakenings) {
    // Two 50-point weakenings of 2 s cast 1 s apart: halved, quartered, halved, then whole.
    MonsterChainTransferRateModifier a(50.0f, 2.0f);
    MonsterChainTransferRateModifier* b = nullptr;
    MonsterChainTransferRateModifier second(50.0f, 2.0f);
    const float expected[] = {0.5f, 0.25f, 0.5f, 1.0f};
    for (int second_ = 0; second_ < 4; ++second_) {
        // The second modifier joins at step 1 and is not ticked before that, so its 2 s start one
        // step after the first one's.
        if (second_ == 1) b = &second;
        // The rate is read before the tick. At step 1 both apply, 1.0 to 0.5 to 0.25. By step 2
        // the first has used its 2 s and passes 1.0 through, leaving 0.5 from the second; at step
        // 3 both have run out.
        float rate = a.ModifyTransferRate(0, 1.0f);
        if (b) rate = b->ModifyTransferRate(0, rate);
        EXPECT_FLOAT_EQ(rate, expected[second_]) << second_;
        bool gone = false;
        a.TickDelta(1.0f, gone);
        if (b) b->TickDelta(1.0f, gone);
    }
    // A weakening above 100 points stops at zero instead of turning the rate negative: 150 points
    // on 0.8 would otherwise give -0.4. A rate that is already negative comes back unchanged.
    MonsterChainTransferRateModifier strong(150.0f, 1.0f);
    EXPECT_EQ(strong.ModifyTransferRate(0, 0.8f), 0.0f);
    EXPECT_EQ(strong.ModifyTransferRate(0, -1.0f), -1.0f);
}

TEST_F(BattleAssetsTest, BoardSkillsAgainstAFixedBoard) {
    struct Case {
        const char* skill;
        const char* what;
    };
    // Each cast on a fresh copy of the same board.
    for (const char* id : {"Mon_06_01", "Mon_10_01", "Mon_07_01", "Mon_09_01", "Boss_01_02", "Mon_08_01"}) {
        SCOPED_TRACE(id);
        SoulBoardRuntime* board = MakeLinkedBoard(4242);
        SoulBoardGrid& grid = *board->Grid();
        BoardCast cast(board);
        const int linksBefore = StoredLinkCount(grid);
        // More than three means at least three links besides hero 0 to hero 1, enough for the
        // removal, reversal and muting checks below to have something to act on.
        ASSERT_GT(linksBefore, 3);
        const int hero0 = HeroSocket(*board, 0);
        const int hero1 = HeroSocket(*board, 1);
        ASSERT_TRUE(grid.HasStoredOutgoingLink(hero0, hero1));
        ASSERT_TRUE(cast.Cast(id, board->GetPartyRuntimeHero(0)));
        EXPECT_TRUE(cast.plan.Succeeded);
        // One cast asks for a single party refresh, however many links it touched.
        EXPECT_EQ(cast.refreshes, 1);
        const std::string skill = id;
        if (skill == "Mon_06_01") {  // one random link removed, aimed at its target
            ASSERT_EQ(cast.plan.LinkOpCount, 1);
            const int from = cast.plan.LinkFromSockets[0], to = cast.plan.LinkToSockets[0];
            EXPECT_FALSE(grid.HasStoredOutgoingLink(from, to));
            EXPECT_EQ(StoredLinkCount(grid), linksBefore - 1);
            EXPECT_EQ(cast.plan.ImpactSockets[0], to);
        } else if (skill == "Mon_10_01") {  // reversed, or left as it was when the rules refuse
            ASSERT_EQ(cast.plan.LinkOpCount, 1);
            const int from = cast.plan.LinkFromSockets[0], to = cast.plan.LinkToSockets[0];
            // Exactly one direction may be stored. This accepts both a successful reversal and a
            // refused one that was put back, but fails if the link is lost or stored both ways.
            EXPECT_NE(grid.HasStoredOutgoingLink(from, to), grid.HasStoredOutgoingLink(to, from));
            EXPECT_EQ(StoredLinkCount(grid), linksBefore);
        } else if (skill == "Mon_07_01") {  // the primary hero's outgoing links go quiet for 2 s
            EXPECT_FALSE(grid.IsOutgoingActive(hero0));
            // An exact comparison works because no time passes between the cast and this check.
            EXPECT_EQ(grid.GetOutgoingLinkSuppressSecondsRemaining(hero0), 2.0f);
            EXPECT_TRUE(grid.HasStoredOutgoingLink(hero0, hero1));  // the link stays stored
            EXPECT_EQ(cast.plan.ImpactSockets[0], hero0);
        } else if (skill == "Mon_09_01") {  // a linked soul: its own links and the links into it, for 5 s
            const int socket = cast.plan.ContaminateAbilitySoulSocket;
            ASSERT_GE(socket, 0);
            EXPECT_FALSE(grid.IsOutgoingActive(socket));
            EXPECT_EQ(grid.GetOutgoingLinkSuppressSecondsRemaining(socket), 5.0f);
        } else if (skill == "Boss_01_02") {  // every linked soul's outgoing links for 4 s; heroes keep theirs
            // Counts sockets with a running timer rather than links, so a soul with several
            // outgoing links counts once.
            int quiet = 0;
            for (int i = 0; i < grid.SocketCount(); ++i) {
                if (grid.GetOutgoingLinkSuppressSecondsRemaining(i) > 0.0f) {
                    EXPECT_EQ(grid.GetOutgoingLinkSuppressSecondsRemaining(i), 4.0f);
                    ++quiet;
                }
            }
            EXPECT_GE(quiet, 3);
            EXPECT_TRUE(grid.IsOutgoingActive(hero0));
        } else {  // chain transfer halved for 5 s
            ASSERT_EQ(cast.modifiers.size(), 1u);
            // Reads the modifier directly: half of 0.6 is 0.3.
            EXPECT_FLOAT_EQ(cast.modifiers[0]->ModifyTransferRate(1, 0.6f), 0.3f);
            EXPECT_EQ(cast.modifiers[0]->SecondsRemaining(), 5.0f);
        }
        // The timers count down and switch the links on again.
        grid.TickOutgoingLinkSuppression(5.0f);
        for (int i = 0; i < grid.SocketCount(); ++i) EXPECT_TRUE(grid.IsOutgoingActive(i)) << i;
    }
}

// The battle waits as long as the skill's own presentation lasts: the socket effect's hold when
// a socket matches, the projectile's flights to each impact socket, nothing when nothing shows.
TEST_F(BattleAssetsTest, BoardSkillPresentationTimeComesFromTheSkillsOwnPlan) {
    using Timing = MonsterSoulBoardSkillPresentationTiming;
    using Kind = Game::InGame::Battle::MonsterSoulBoardSkillPresentationKind;
    const Game::InGame::Battle::BattleFieldLayout& layout = Game::InGame::Battle::BattleFieldLayout::Default();
    const engine::Vector3 caster = layout.MonsterHomePositions[1];
    // A projectile lands once it is within the arrival distance, so that stretch is taken off the
    // path before dividing by speed.
    auto flight = [&](int socket) {
        const engine::Vector3 to = layout.SoulBoardSocketPositions[static_cast<size_t>(socket)];
        return ((to - caster).Magnitude() - layout.ProjectileArrivalDistance) / layout.ProjectileMoveSpeed;
    };
    SoulBoardRuntime* linked = MakeLinkedBoard(4242);
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SoulBoardRuntime>();
    bare->InitializeFromBootstrapOrDefault(BoardRecord(9));  // no links, no souls placed
    // The fallback is also an upper limit on a projectile's flight: the row with 0.1 expects 0.1
    // instead of the full flight to socket 13. Rows with 3.0 leave the real duration visible.
    struct Case {
        const char* name;
        const char* skill;
        Kind kind;
        SoulBoardGrid* grid;
        std::vector<int> impactSockets;
        float fallback;
        float expected;  // < 0: the flights to the impact sockets
    };
    // Flights play one after another, so impact sockets 0 and 14 cost the sum of both flights.
    // Socket 40 has no position in the layout and adds nothing, so the pair 2 and 40 lasts as long
    // as the flight to 2 alone. A kind that finds no matching socket, or a skill with no
    // projectile, takes no time.
    const std::vector<Case> cases = {
        {"souls on the board", "Boss_01_02", Kind::OccupiedAbilitySoulSockets, linked->Grid(), {}, 3.0f, 0.45f},
        {"links on the board", "Mon_08_01", Kind::ActiveLinkEndpointSockets, linked->Grid(), {}, 3.0f, 0.45f},
        {"no soul to show on", "Boss_01_02", Kind::OccupiedAbilitySoulSockets, bare->Grid(), {}, 3.0f, 0.0f},
        {"no link to show on", "Mon_08_01", Kind::ActiveLinkEndpointSockets, bare->Grid(), {}, 3.0f, 0.0f},
        {"one projectile", "Mon_10_01", Kind::ProjectileToSockets, linked->Grid(), {4}, 3.0f, -1.0f},
        {"projectiles one after another", "Mon_06_01", Kind::ProjectileToSockets, linked->Grid(), {0, 14}, 3.0f, -1.0f},
        {"a socket without a position", "Mon_06_01", Kind::ProjectileToSockets, linked->Grid(), {2, 40}, 3.0f, -1.0f},
        {"the fallback ends a flight", "Mon_06_01", Kind::ProjectileToSockets, linked->Grid(), {13}, 0.1f, 0.1f},
        {"no projectile on the row", "Mon_08_01", Kind::ProjectileToSockets, linked->Grid(), {4}, 3.0f, 0.0f},
        {"nothing to show", "Mon_06_01", Kind::None, linked->Grid(), {4}, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterSkillRuntimeDefinition skill;
        ASSERT_TRUE(MonsterSkillRuntimeFactory::TryCreate(c.skill, skill));
        MonsterSoulBoardSkillPlan plan;
        plan.Succeeded = true;
        // Keeps the plan's own flag in step with the kind that is passed separately.
        plan.UseProjectilePresentation = c.kind == Kind::ProjectileToSockets;
        for (const int socket : c.impactSockets) plan.TryAddImpactSocket(socket);
        float expected = c.expected;
        // A negative expectation is a marker: the real value is summed from the layout, so these
        // rows keep working if positions or speeds change.
        if (expected < 0.0f) {
            expected = 0.0f;
            for (const int socket : c.impactSockets)
                if (socket < static_cast<int>(layout.SoulBoardSocketPositions.size())) expected += flight(socket);
        }
        EXPECT_NEAR(Timing::ResolveSeconds(c.kind, skill, plan, c.grid, caster, layout, c.fallback), expected, 1e-5f);
    }
    // What the plan shows: its socket effects first, projectiles only from a caster with a view.
    MonsterSoulBoardSkillPlan plan;
    plan.Succeeded = true;
    plan.TryAddImpactSocket(3);
    // The flags below are added without clearing earlier ones, so each check shows which wins:
    // occupied souls over link endpoints, and both over projectiles. Without a caster view the
    // listed impact socket alone shows nothing.
    EXPECT_EQ(Timing::ResolveKind(plan, true), Kind::ProjectileToSockets);
    EXPECT_EQ(Timing::ResolveKind(plan, false), Kind::None);
    plan.PlaySkillVfxOnActiveLinkEndpointSockets = true;
    EXPECT_EQ(Timing::ResolveKind(plan, true), Kind::ActiveLinkEndpointSockets);
    plan.PlaySkillVfxOnOccupiedAbilitySoulSockets = true;
    EXPECT_EQ(Timing::ResolveKind(plan, true), Kind::OccupiedAbilitySoulSockets);
    // A flight past the projectile's lifetime ends with it.
    EXPECT_FLOAT_EQ(Timing::ResolveFlightSeconds({0, 0, 0}, {100, 0, 0}, layout, 10.0f), layout.ProjectileMaxLifetimeSeconds);
}

// Separates two outcomes: a planner that refuses, so the cast returns false, and a plan that
// succeeds but finds nothing to change. The refresh counter tells the second from a real change,
// and it runs on across the casts, so their order matters.
TEST_F(BattleAssetsTest, BoardSkillsThatFindNothingChangeNothing) {
    auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoardRuntime>();
    board->InitializeFromBootstrapOrDefault(BoardRecord(9));  // no links at all
    Game::InGame::Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
    BoardCast cast(board);
    EXPECT_FALSE(cast.Cast("Mon_06_01", nullptr));  // no link to destroy
    EXPECT_FALSE(cast.Cast("Mon_10_01", nullptr));
    EXPECT_TRUE(cast.Cast("Mon_07_01", board->GetPartyRuntimeHero(2)));  // planned, but the hero has no link
    EXPECT_EQ(cast.refreshes, 0);
    EXPECT_TRUE(cast.Cast("Mon_09_01", nullptr));  // no linked soul: nothing changes
    EXPECT_EQ(cast.plan.ContaminateAbilitySoulSocket, -1);
    EXPECT_EQ(cast.refreshes, 0);
    EXPECT_TRUE(cast.Cast("Boss_01_02", nullptr));  // counts as a change even without souls
    EXPECT_EQ(cast.refreshes, 1);
    // The context's list still holds all three hero pointers, so the refusal depends on their hit
    // points and not on an empty list. This comes last because it leaves no living hero for other
    // casts.
    for (auto* hero : cast.heroes) hero->SetCurrentHp(0.0f);
    EXPECT_FALSE(cast.Cast("Mon_07_01", nullptr));  // no living hero to steal from
}

TEST_F(BattleAssetsTest, TimedBoardEffectsEndWithTheirBattle) {
    SoulBoardRuntime* board = MakeLinkedBoard(4242);
    SoulBoardGrid& grid = *board->Grid();
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = BoardRecord(4242);
    request.Board = board;
    request.MonsterStringIds = {"Mon_01"};
    session.Begin(request);
    auto& controller = session.Controller();
    // Taken after Begin, so the differences below count only what this test registers.
    const size_t rulesBefore = board->Rules()->BoardModifiers().size();
    // Registering through the controller puts the modifier in two places, the controller's own
    // list and the board's rules. Both must shrink together when it runs out, or the board would
    // keep a finished effect.
    controller.RegisterChainTransferModifier(std::make_shared<MonsterChainTransferRateModifier>(50.0f, 0.5f));
    controller.RegisterChainTransferModifier(std::make_shared<MonsterChainTransferRateModifier>(50.0f, 30.0f));
    EXPECT_EQ(board->Rules()->BoardModifiers().size(), rulesBefore + 2);
    const int hero0 = HeroSocket(*board, 0);
    // Lasts 30 s so that it is still running when the battle stops, which must end it early.
    grid.SuppressLinksAtSocketEndpoint(hero0, 30.0f);
    // The condition does the work and the body stays empty. The frames must cover more than the
    // short modifier's 0.5 s and far less than the other's 30 s, or the counts below would not be
    // 1.
    for (int i = 0; i < 40 && session.StepFrame(); ++i) {
    }
    EXPECT_EQ(controller.ChainTransferModifiers().size(), 1u);  // the short one ran out
    EXPECT_EQ(board->Rules()->BoardModifiers().size(), rulesBefore + 1);
    controller.StopBattle();
    // Back to the starting count: stopping removes the long modifier from the rules while leaving
    // the entries that were there before.
    EXPECT_EQ(board->Rules()->BoardModifiers().size(), rulesBefore);
    EXPECT_TRUE(controller.ChainTransferModifiers().empty());
    EXPECT_TRUE(grid.IsOutgoingActive(hero0));
    EXPECT_EQ(grid.GetOutgoingLinkSuppressSecondsRemaining(hero0), 0.0f);
}

// Plays full battles and compares a hash of each trace with a stored value, so a change in
// simulated behaviour that reaches the trace shows up here. The seed, monsters, items, wave and
// board layout are all inputs, and changing one of them can change the hash.
TEST_F(BattleAssetsTest, GoldenTracesWithMonsterSkillsBoardSkillsAndItems) {
    struct Case {
        int32_t seed;
        std::vector<std::string> monsters;
        uint64_t expectedHash;
    };
    const std::vector<Case> cases = {
        {4242, {"Boss_01", "Mon_06", "Mon_07", "Mon_08", "Mon_10"}, 0xde57658febe16ad0ull},
        {77, {"Boss_02", "Mon_09", "Mon_11", "Mon_14", "Mon_16"}, 0xdc3bb934145b1ca1ull},
    };
    for (const Case& c : cases) {
        SoulBoardRuntime* board = MakeLinkedBoard(c.seed);
        // Equipped before Begin so that the items are in place for the whole battle.
        for (const char* item : {"Item_04", "Item_06", "Item_09"}) ASSERT_TRUE(board->TryEquipItem(item));
        HeadlessWaveSession session;
        HeadlessWaveRequest request;
        request.Bootstrap = BoardRecord(c.seed);
        request.Board = board;
        request.WaveIndex1Based = 6;
        request.MonsterStringIds = c.monsters;
        session.Begin(request);
        // There is no frame limit here; the loop ends when StepFrame reports that no frame is left
        // to play.
        while (session.StepFrame()) {
        }
        const auto result = session.Result();
        ASSERT_TRUE(result.Finished) << c.seed;
        // These two checks make sure that skills and board skills were really used, so a matching
        // hash cannot come from a battle without them.
        EXPECT_GT(session.Trace().MonsterSkillCastCount(), 0) << c.seed;
        EXPECT_GT(session.Trace().MonsterBoardSkillCount(), 0) << c.seed;
        // On a mismatch the message prints the new hash in hex, the form used in the table above.
        // The seed is written before std::hex and so stays decimal.
        EXPECT_EQ(result.TraceHash, c.expectedHash) << c.seed << std::hex << " 0x" << result.TraceHash;
        // Nothing of the battle's timed board effects is left on the board.
        for (int i = 0; i < board->Grid()->SocketCount(); ++i) EXPECT_TRUE(board->Grid()->IsOutgoingActive(i)) << i;
    }
}
