/*
 * Runs battle waves through HeadlessWaveRunner::Run and checks the result: how the wave ended,
 * what it paid, which random draws it made and the hash of its trace. Each test fills a
 * HeadlessWaveRequest from a bootstrap record, then may pin the monsters, the wave, the frame
 * length or the random generator. The two generator helpers get their output object as an untyped
 * context pointer, set in the request beside the factory. Other tests replay one request with
 * different stepping and expect the same battle, so they compare runs with each other and not with
 * stored values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/MonsterData.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;
using Controller = InGameBattleLoopController;

namespace {

// An id without a row gives -1, not 0, so a missing row lowers the expected total and cannot pass
// for a monster that pays nothing.
int KillCoinOf(const std::string& id) {
    auto row = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    return row ? row->KillCoin : -1;
}

// A generator that writes down each draw it makes, in order.
class RecordingRandom final : public engine::Random {
public:
    // The log is borrowed, not owned: it must outlive the generator.
    RecordingRandom(int32_t seed, std::vector<std::string>* log) : engine::Random(seed), log_(log) {}
    int32_t Next(int32_t maxValue) override {
        // The bound is logged and the drawn value is not, so the log shows the order and kind of
        // draws whatever the seed.
        log_->push_back("Next(" + std::to_string(maxValue) + ")");
        return engine::Random::Next(maxValue);
    }
    double NextDouble() override {
        log_->push_back("NextDouble");
        return engine::Random::NextDouble();
    }
    // The context must point to a std::vector<std::string>; the cast from void* cannot check it.
    static std::unique_ptr<engine::Random> Make(int32_t seed, void* log) {
        return std::make_unique<RecordingRandom>(seed, static_cast<std::vector<std::string>*>(log));
    }

private:
    std::vector<std::string>* log_;
};

// Keeps the seed a battle hands to its generator factory. It starts at 0, which no expected seed
// below equals, so a factory that is never called fails the check.
struct SeededSeed {
    int32_t seed = 0;
    static std::unique_ptr<engine::Random> Make(int32_t seed, void* out) {
        static_cast<SeededSeed*>(out)->seed = seed;
        // An ordinary generator is returned, so watching the seed does not alter the draws.
        return std::make_unique<engine::Random>(seed);
    }
};

}  // namespace

TEST_F(BattleAssetsTest, WaveOneOfTheFirstStageIsClearedAndPaysEveryKill) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(12345);
    const HeadlessWaveResult result = HeadlessWaveRunner::Run(request);
    ASSERT_TRUE(result.Started);
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(result.FinishEventCount, 1);
    // With an empty list the kill and coin checks below would hold trivially as 0 == 0.
    ASSERT_FALSE(result.MonsterStringIds.empty());
    int coins = 0;
    for (const std::string& id : result.MonsterStringIds) coins += KillCoinOf(id);
    EXPECT_EQ(result.Kills, static_cast<int>(result.MonsterStringIds.size()));
    EXPECT_EQ(result.Coins, coins);
    EXPECT_GT(result.SimulatedSeconds, 1.0);
}

TEST_F(BattleAssetsTest, BattleStreamIsSeededFromTheRunSeedIn32BitArithmetic) {
    struct Case {
        int32_t runSeed;
        // For run seed 1 the product is 397 = 0x18D, and 0x1A2B3C4D ^ 0x18D = 0x1A2B3DC0. For
        // 2147483647 the product wraps to 0x7FFFFE73, which gives 0x65D4C23E. The table multiplies
        // in unsigned because signed overflow is undefined in C++.
        int32_t expected;
    };
    // R x 397 ^ 0x1A2B3C4D with wrap-around.
    const Case cases[] = {{1, 0x1A2B3DC0}, {0, 0x1A2B3C4D}, {12345, static_cast<int32_t>((12345u * 397u) ^ 0x1A2B3C4Du)},
                          {2147483647, static_cast<int32_t>((2147483647u * 397u) ^ 0x1A2B3C4Du)}};
    for (const Case& c : cases) {
        SeededSeed seen;
        HeadlessWaveRequest request;
        request.Bootstrap = Record(c.runSeed);
        request.MonsterStringIds = {"Mon_01"};
        request.RandomFactory = &SeededSeed::Make;
        request.RandomFactoryContext = &seen;
        // Only the seed given to the factory matters here, so the battle is cut short and its
        // result ignored.
        request.MaxSimulatedSeconds = 0.1;
        HeadlessWaveRunner::Run(request);
        EXPECT_EQ(seen.seed, c.expected) << c.runSeed;
        // Every wave of the run starts from the same stream.
        SeededSeed laterWave;
        request.WaveIndex1Based = 5;
        // A fresh object takes the second seed; reusing the first would let its old value pass the
        // check.
        request.RandomFactoryContext = &laterWave;
        HeadlessWaveRunner::Run(request);
        EXPECT_EQ(laterWave.seed, c.expected) << c.runSeed;
    }
}

TEST_F(BattleAssetsTest, DrawsFollowTheActionsTargetThenCriticalThenEvasion) {
    std::vector<std::string> log;
    HeadlessWaveRequest request;
    request.Bootstrap = Record(7, {"Hero_01", "", ""});
    request.MonsterStringIds = {"Mon_02", "Mon_02"};  // projectile monsters: one evasion roll per hit
    request.RandomFactory = &RecordingRandom::Make;
    request.RandomFactoryContext = &log;
    request.MaxSimulatedSeconds = 8.0;
    HeadlessWaveRunner::Run(request);
    // Hero at 1.4 s of ticked time (two living monsters: a target index, then the critical
    // roll), both monsters at 2.2 s (one hero: no target draw, one evasion roll each), the
    // hero again at 2.8 s and 4.2 s.
    const std::vector<std::string> expected = {"Next(2)", "NextDouble", "NextDouble", "NextDouble", "Next(2)",
                                               "NextDouble", "Next(2)", "NextDouble"};
    // Must stay an ASSERT: with a shorter log the iterator range below would run past its end.
    ASSERT_GE(log.size(), expected.size());
    // Only the first eight draws are compared; later ones within the 8 s are free. In pairs they
    // are the hero's at 1.4 s, the two evasion rolls at 2.2 s, then the hero's at 2.8 s and 4.2 s.
    // The bound is still 2 at 4.2 s, so both monsters must live until then.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// A change of any rule, draw or timing shows here; update the hashes only for an intended change.
TEST_F(BattleAssetsTest, GoldenTraceHashesOfFixedSeedsAndBoards) {
    struct Case {
        int32_t seed;
        int wave;
        std::vector<std::string> heroes;
        std::string stage;
        uint64_t expectedHash;
        BattleEndReason reason;
    };
    const std::vector<Case> cases = {
        {12345, 1, {"Hero_01", "Hero_02", "Hero_03"}, "Stage_01", 0x6b948cb86a7a5154ull, BattleEndReason::WaveCleared},
        {777, 4, {"Hero_04", "Hero_05", "Hero_06"}, "Stage_02", 0x199f085d53afae75ull, BattleEndReason::WaveCleared},
        {-5, 10, {"Hero_07", "Hero_08", "Hero_09"}, "Stage_04", 0x2a1613acef451c2bull, BattleEndReason::PartyWiped},
    };
    for (const Case& c : cases) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(c.seed, c.heroes, c.stage);
        request.WaveIndex1Based = c.wave;
        const HeadlessWaveResult result = HeadlessWaveRunner::Run(request);
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_TRUE(result.Finished) << c.seed;
        // The seed is printed before std::hex and stays decimal; the actual hash follows in hex,
        // the form used in the table.
        EXPECT_EQ(result.TraceHash, c.expectedHash) << c.seed << std::hex << " 0x" << result.TraceHash;
        EXPECT_EQ(result.EndReason, c.reason) << c.seed;
    }
}

// A frame of any speed holds as many whole battle steps as its time gives (the rest carried to
// the next frame), so the speed never changes a wave: skills, statuses, board skills, summons
// and projectiles all play out as at normal speed.
TEST_F(BattleAssetsTest, EverySpeedGivesTheWaveOfNormalSpeed) {
    struct Case {
        int32_t seed;
        int wave;
        std::vector<std::string> heroes;
        std::string stage;
        std::vector<std::string> monsters;  // empty: the wave's roll
    };
    const std::vector<Case> cases = {
        {12345, 1, {"Hero_01", "Hero_02", "Hero_03"}, "Stage_01", {}},
        {77, 6, {"Hero_02", "Hero_07", "Hero_08"}, "Stage_02", {"Boss_02", "Mon_11", "Mon_14", "Mon_12", "Mon_07"}},
        {-5, 10, {"Hero_07", "Hero_08", "Hero_09"}, "Stage_04", {}},
    };
    // 1.5 and 0.5 test the carried rest: at 1.5 a frame lasts 0.025 s, one and a half frames of
    // normal speed.
    const float speeds[] = {2.0f, 3.0f, 1.5f, 0.5f, 4.0f};
    for (const Case& c : cases) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(c.seed, c.heroes, c.stage);
        request.WaveIndex1Based = c.wave;
        request.MonsterStringIds = c.monsters;
        // The reference run comes before any speed is set, so it uses the request's own default
        // frame length and stepping.
        const HeadlessWaveResult normal = HeadlessWaveRunner::Run(request);
        ASSERT_TRUE(normal.Finished) << c.seed;
        for (const float speed : speeds) {
            for (const bool throughWorld : {false, true}) {
                SCOPED_TRACE(std::to_string(c.seed) + " x" + std::to_string(speed) + (throughWorld ? " through the world" : ""));
                request.FrameDeltaSeconds = (1.0f / 60.0f) * speed;
                request.StepThroughWorld = throughWorld;
                const HeadlessWaveResult fast = HeadlessWaveRunner::Run(request);
                ASSERT_TRUE(fast.Finished);
                // The frame count is left out of these checks because it depends on the frame
                // length.
                EXPECT_EQ(fast.TraceHash, normal.TraceHash);
                EXPECT_EQ(fast.DrawCount, normal.DrawCount);
                EXPECT_EQ(fast.Kills, normal.Kills);
                EXPECT_EQ(fast.Coins, normal.Coins);
                EXPECT_EQ(fast.EndReason, normal.EndReason);
                // The same game time, within a frame of this speed.
                EXPECT_NEAR(fast.SimulatedSeconds, normal.SimulatedSeconds, request.FrameDeltaSeconds + 1e-6);
            }
        }
        request.FrameDeltaSeconds = 1.0f / 60.0f;
        request.StepThroughWorld = false;
    }
}

TEST_F(BattleAssetsTest, TheWindowDriversFixedStepGivesTheHeadlessTrace) {
    for (const int32_t seed : {3, 4242}) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(seed, {"Hero_02", "Hero_04", "Hero_06"}, "Stage_02");
        request.WaveIndex1Based = 3;
        const HeadlessWaveResult headless = HeadlessWaveRunner::Run(request);
        // Only the stepping path changes between the two runs. The frame length is the same, so
        // here the frame counts must match too.
        request.StepThroughWorld = true;
        const HeadlessWaveResult windowed = HeadlessWaveRunner::Run(request);
        // Both runs must finish, or two waves cut off at the same point could agree and pass.
        ASSERT_TRUE(headless.Finished);
        ASSERT_TRUE(windowed.Finished);
        EXPECT_EQ(windowed.TraceHash, headless.TraceHash) << seed;
        EXPECT_EQ(windowed.Frames, headless.Frames) << seed;
        EXPECT_EQ(windowed.Kills, headless.Kills) << seed;
        EXPECT_EQ(windowed.EndReason, headless.EndReason) << seed;
    }
}
