/*
 * Fights headless waves with recording hooks registered on the board's run rules, and checks which
 * combat moments reach them, in what order, and how their changes come back in the result. Most
 * tests go through one helper that registers the hooks, fills a request and runs the wave to its
 * end; the recorder's counters are then compared with the kills, coins and trace hash of the
 * result. The last test only begins a session and asks the loop controller for a damage factor by
 * hand. Hooks must be registered before the wave begins, since the battle start is one of the
 * moments counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/core/BattleLifeCycleObserverBase.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using Game::Core::BattleHitKind;
using Game::Core::BattleLifeCycleObserverBase;
using Game::Core::IRuntimeBattleContext;
using Game::Core::IRuntimeHeroView;
using Game::Core::IRuntimeMonsterView;
using Game::InGame::Battle::BattleEndReason;
using Game::InGame::Battle::HeadlessWaveRequest;
using Game::InGame::Battle::HeadlessWaveResult;
using Game::InGame::Battle::HeadlessWaveRunner;
using Game::InGame::Battle::HeadlessWaveSession;
using Game::InGame::SoulBoard::SoulBoardRuntime;

namespace {

// A run hook that counts the combat moments it is told of and may change what it is asked.
class CombatRecorder final : public BattleLifeCycleObserverBase {
public:
    int BattleStarts = 0;
    int Outgoing = 0;
    // The multiplier as it arrived, before this recorder changes it, with one entry for each count
    // in Outgoing. This shows what earlier hooks left behind.
    std::vector<float> OutgoingSeen;
    int MonsterHits = 0;
    int SkillHits = 0;
    int Kills = 0;
    int CoinAsks = 0;
    int HeroHits = 0;
    float SetOutgoingTo = -1.0f;  // < 0: leaves the multiplier
    float OutgoingFactor = 1.0f;
    float CoinShare = 0.0f;
    // Not owned. Null means that the recorder stays registered for the whole wave.
    Game::Core::RunRuleAggregator* LeaveOnFirstKill = nullptr;

    void OnBattleStart(IRuntimeBattleContext* context) override {
        EXPECT_NE(context, nullptr);
        ++BattleStarts;
    }
    // The order matters: the incoming value is recorded first, then replaced if SetOutgoingTo is 0
    // or more, then scaled. With the defaults of -1 and 1 the multiplier passes through unchanged.
    void OnHeroOutgoingDamage(IRuntimeHeroView* attacker, IRuntimeMonsterView* target, float& multiplier, IRuntimeBattleContext*) override {
        EXPECT_NE(attacker, nullptr);
        EXPECT_NE(target, nullptr);
        ++Outgoing;
        OutgoingSeen.push_back(multiplier);
        if (SetOutgoingTo >= 0.0f) multiplier = SetOutgoingTo;
        multiplier *= OutgoingFactor;
    }
    void OnMonsterDamaged(IRuntimeHeroView*, IRuntimeMonsterView* target, float, BattleHitKind kind, IRuntimeBattleContext*) override {
        EXPECT_NE(target, nullptr);
        ++MonsterHits;
        if (kind == BattleHitKind::Skill) ++SkillHits;
    }
    void OnMonsterKilled(IRuntimeHeroView*, IRuntimeMonsterView* target, float killingDamage, IRuntimeBattleContext*) override {
        EXPECT_NE(target, nullptr);
        EXPECT_GT(killingDamage, 0.0f);
        ++Kills;
        if (LeaveOnFirstKill) {
            // The field is emptied before leaving, so a later call could not unregister a second
            // time. The test's own shared pointer keeps this object alive while it is still inside
            // its own method.
            Game::Core::RunRuleAggregator* rules = LeaveOnFirstKill;
            LeaveOnFirstKill = nullptr;
            rules->Unregister(this);  // while the battle walks its hooks
        }
    }
    void OnKillCoinBonus(IRuntimeHeroView*, float& bonusPercentPoints, IRuntimeBattleContext*) override {
        ++CoinAsks;
        // Added and not assigned, so the shares from several calls for one kill add up.
        bonusPercentPoints += CoinShare;
    }
    void OnHeroHitByMonster(IRuntimeHeroView* hero, IRuntimeMonsterView* attacker, float damageTaken, IRuntimeBattleContext*) override {
        EXPECT_NE(hero, nullptr);
        EXPECT_NE(attacker, nullptr);
        EXPECT_GT(damageTaken, 0.0f);
        ++HeroHits;
    }
};

class CombatHooksTest : public BattleAssetsTest {
protected:
    SoulBoardRuntime* MakeBoard() {
        auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoardRuntime>();
        board->InitializeFromBootstrapOrDefault(Record(4242));
        return board;
    }

    // A wave the plain party wins, fought with the given run hooks registered in order.
    HeadlessWaveResult Fight(const std::vector<std::shared_ptr<BattleLifeCycleObserverBase>>& hooks, SoulBoardRuntime* board = nullptr) {
        // A test that needs the rules before the fight passes its own board; otherwise each fight
        // gets a new one, so hooks from an earlier fight in the same test are not carried over.
        if (!board) board = MakeBoard();
        for (const auto& hook : hooks) board->Rules()->Register(hook);
        HeadlessWaveRequest request;
        // The same seed as the board's in every fight, so two results differ only through their
        // hooks.
        request.Bootstrap = Record(4242);
        request.WaveIndex1Based = 9;
        request.MonsterStringIds = {"Mon_01", "Mon_03", "Mon_04", "Mon_05"};
        request.Board = board;
        // An upper bound on simulated time, for a wave that neither side can end.
        request.MaxSimulatedSeconds = 300.0;
        return HeadlessWaveRunner::Run(request);
    }

    static int KillCoinOf(const std::string& id) {
        auto row = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
        // An id without a row counts as 0 coins, which is why the caller checks that its sum is
        // above 0.
        return row ? row->KillCoin : 0;
    }
};

}  // namespace

TEST_F(CombatHooksTest, ARunHookIsToldOfEveryCombatMomentOfAWave) {
    const auto recorder = std::make_shared<CombatRecorder>();
    const HeadlessWaveResult result = Fight({recorder});
    ASSERT_TRUE(result.Finished);
    ASSERT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(recorder->BattleStarts, 1);
    EXPECT_EQ(recorder->Kills, result.Kills);
    EXPECT_EQ(recorder->CoinAsks, 3 * result.Kills);  // every party hero, for every kill
    // A monster needs at least one hit to die, and it may take more.
    EXPECT_GE(recorder->MonsterHits, result.Kills);
    EXPECT_GT(recorder->SkillHits, 0);
    // Some hits must be of a kind other than Skill, so the kind passed to the hook really varies.
    EXPECT_GT(recorder->MonsterHits, recorder->SkillHits);
    EXPECT_GE(recorder->Outgoing, recorder->MonsterHits);  // a factor for every hit that landed
    EXPECT_GT(recorder->HeroHits, 0);
    // A board without souls: the battle's own hooks leave the factor at 1 for the run's hook.
    for (const float seen : recorder->OutgoingSeen) EXPECT_EQ(seen, 1.0f);
}

TEST_F(CombatHooksTest, RunHooksChangeOutgoingDamageAndKillCoinsInRegistrationOrder) {
    // The reference run without hooks, for the trace hash and the kill count below.
    const HeadlessWaveResult plain = Fight({});
    ASSERT_EQ(plain.EndReason, BattleEndReason::WaveCleared);

    // No damage from the party: nothing dies, the party falls.
    const auto blunt = std::make_shared<CombatRecorder>();
    // 0 is a real value here; only a negative one leaves the multiplier alone.
    blunt->SetOutgoingTo = 0.0f;
    const HeadlessWaveResult blunted = Fight({blunt});
    EXPECT_EQ(blunted.Kills, 0);
    EXPECT_NE(blunted.EndReason, BattleEndReason::WaveCleared);

    // Chained in registration order: the second sees what the first left.
    const auto first = std::make_shared<CombatRecorder>();
    const auto second = std::make_shared<CombatRecorder>();
    first->OutgoingFactor = 2.0f;
    const HeadlessWaveResult doubled = Fight({first, second});
    ASSERT_FALSE(second->OutgoingSeen.empty());
    for (const float seen : first->OutgoingSeen) EXPECT_EQ(seen, 1.0f);
    for (const float seen : second->OutgoingSeen) EXPECT_EQ(seen, 2.0f);
    // A different trace shows that the doubled factor reached the fight itself and was not just
    // passed along between the hooks.
    EXPECT_NE(doubled.TraceHash, plain.TraceHash);

    // 100 extra points from each of the three heroes: four times the kill coins.
    const auto greedy = std::make_shared<CombatRecorder>();
    greedy->CoinShare = 100.0f;
    const HeadlessWaveResult rich = Fight({greedy});
    ASSERT_EQ(rich.EndReason, BattleEndReason::WaveCleared);
    int coins = 0;
    // The wave was cleared, so each listed monster paid out. For example, a monster worth 5 coins
    // pays 5 + 5 x 300 / 100 = 20.
    for (const std::string& id : rich.MonsterStringIds) coins += 4 * KillCoinOf(id);
    // Without this, missing monster rows would make the comparison below pass as 0 = 0.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(rich.Coins, coins);
    // The bonus changes the payout only, not the course of the fight.
    EXPECT_EQ(rich.Kills, plain.Kills);
}

TEST_F(CombatHooksTest, AHookMayLeaveTheRulesDuringACombatHook) {
    SoulBoardRuntime* board = MakeBoard();
    const auto leaving = std::make_shared<CombatRecorder>();
    const auto staying = std::make_shared<CombatRecorder>();
    // The recorder needs the rules of the very board it will fight on, so the board is made first
    // and handed to the fight.
    leaving->LeaveOnFirstKill = board->Rules();
    const HeadlessWaveResult result = Fight({leaving, staying}, board);
    ASSERT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(leaving->Kills, 1);
    // Only the staying hook is left. If the wave has 10 kills, the leaving hook counts 1 and the
    // staying one 9.
    EXPECT_EQ(board->Rules()->LifeObservers().size(), 1u);
    // The hook after it moved into its place during that walk and missed only that kill.
    EXPECT_EQ(staying->Kills, result.Kills - 1);
}

TEST_F(CombatHooksTest, TheBattlesClassAndSoulHooksActBeforeTheRunsHooks) {
    SoulBoardRuntime* board = MakeBoard();
    const auto recorder = std::make_shared<CombatRecorder>();
    board->Rules()->Register(recorder);
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Record(4242);
    request.WaveIndex1Based = 9;
    request.MonsterStringIds = {"Mon_01", "Mon_03"};
    request.Board = board;
    // Beginning the session starts the battle and fires its start hook, but the test does not run
    // the wave on, so heroes and monsters can be probed in a known state.
    session.Begin(request);
    auto& loop = session.Controller();
    ASSERT_EQ(recorder->BattleStarts, 1);
    // The magic hero (Hero_02) reached by the mana soul (B = 20): x1.2 on its hits.
    auto* mage = loop.Heroes()[1];
    ASSERT_EQ(mage->Runtime->HeroStringId(), "Hero_02");
    Game::InGame::Hero::RuntimeHeroAppliedEffect mana;
    mana.EffectId = "AbilitySoul.Mana.MagicDamage";
    mana.SourceStringId = "Soul_03";
    mana.Channel = Game::Core::EffectChannel::SpecialEffect;
    // The whole value of the soul passes over: 1 + 20 / 100 x 1 = 1.2.
    mana.TransferMultiplier = 1.0f;
    const std::vector<Game::InGame::Hero::RuntimeHeroAppliedEffect> effects{mana};
    // The hero's own stats are handed back in, so the effect list is the only thing that changes.
    mage->Runtime->ApplyCombatData(mage->Runtime->BaseStats(), mage->Runtime->FinalStats(), &effects);
    // Drops whatever was recorded before this point, so the sizes below count only the two direct
    // calls.
    recorder->OutgoingSeen.clear();
    const float factor = loop.GetHeroBasicAttackDamageMultiplier(mage, loop.Monsters().front());
    EXPECT_FLOAT_EQ(factor, 1.2f);
    ASSERT_EQ(recorder->OutgoingSeen.size(), 1u);
    // The recorder leaves the factor alone, so what it saw must equal what the caller got back.
    EXPECT_EQ(recorder->OutgoingSeen.front(), factor);  // the soul's factor was there before the run's hook
    // A hero no soul reached: the run's hook sees 1.
    loop.GetHeroBasicAttackDamageMultiplier(loop.Heroes()[0], loop.Monsters().front());
    ASSERT_EQ(recorder->OutgoingSeen.size(), 2u);
    EXPECT_EQ(recorder->OutgoingSeen.back(), 1.0f);
}
