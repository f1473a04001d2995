#include <gtest/gtest.h>

#include <string>

#include "game/battle/headless/HeadlessWaveRunner.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;

namespace {

int KillCoinOf(const std::string& id) {
    auto row = Game::GameDataManager::Instance()->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    return row ? row->KillCoin : -1;
}

}  // namespace

TEST_F(BattleAssetsTest, WaveOneOfTheFirstStageIsClearedAndPaysEveryKill) {
    HeadlessWaveRequest request;
    request.Bootstrap = Record(12345);
    const HeadlessWaveResult result = HeadlessWaveRunner::Run(request);
    ASSERT_TRUE(result.Started);
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.EndReason, BattleEndReason::WaveCleared);
    EXPECT_EQ(result.FinishEventCount, 1);
    ASSERT_FALSE(result.MonsterStringIds.empty());
    int coins = 0;
    for (const std::string& id : result.MonsterStringIds) coins += KillCoinOf(id);
    EXPECT_EQ(result.Kills, static_cast<int>(result.MonsterStringIds.size()));
    EXPECT_EQ(result.Coins, coins);
    EXPECT_GT(result.SimulatedSeconds, 1.0);
    EXPECT_GT(result.DrawCount, 0);
}
