#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "tools/autoplay/AutoPlayer.h"

using Game::InGame::InGamePhase;
using tools::autoplay::AutoPlayer;
using tools::autoplay::RunRequest;

namespace {

// Whole runs of the shipped content through the run scene, played by the auto-player.
class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    }
    void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

    std::filesystem::path previousRoot_;
};

// The node types of every wave of a map, wave by wave.
std::vector<int> MapLayout(const Game::Core::ExplorationPathMap& map) {
    std::vector<int> out;
    for (int wave = 1; wave <= map.MaxWaveCount; ++wave) {
        const auto offer = map.GetWave(wave);
        out.push_back(offer ? offer->SlotCount : -1);
        for (int s = 0; offer && s < offer->SlotCount; ++s) out.push_back(static_cast<int>(offer->Slots[static_cast<size_t>(s)]->NodeType));
    }
    return out;
}

}  // namespace

TEST_F(RunFlowTest, AWonRunGoesFromTheRecordThroughEveryWaveToTheLobbyAndReplaysTheSame) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 1;
    const auto first = player.Play(request);
    ASSERT_TRUE(first.Finished);
    EXPECT_TRUE(first.Victory);
    EXPECT_EQ(first.WavesCleared, 10);
    EXPECT_GT(first.Kills, 0);
    EXPECT_GT(first.Coins, 0);
    const auto again = player.Play(request);
    EXPECT_EQ(again.Line(), first.Line());
    request.Seed = 2;
    EXPECT_NE(player.Play(request).TraceHash, first.TraceHash);
}

TEST_F(RunFlowTest, ADefeatIsRevivedOnceAndWithoutTheReviveTheRunEndsThere) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 2;
    const auto revived = player.Play(request);
    ASSERT_TRUE(revived.Finished);
    EXPECT_TRUE(revived.Revived);
    request.AllowRevive = false;
    const auto lost = player.Play(request);
    ASSERT_TRUE(lost.Finished);
    EXPECT_FALSE(lost.Victory);
    EXPECT_FALSE(lost.Revived);
    EXPECT_LT(lost.WavesCleared, 10);
    EXPECT_LE(lost.Kills, revived.Kills);
}

TEST_F(RunFlowTest, RestartLoadsTheRunSceneAgainWithTheSameSeedAndMap) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 7;
    Game::InGame::InGameBattleScreenBuilder::Parts parts;
    engine::SceneManager::RegisterScene("InGame", [&parts] {
        parts = Game::InGame::InGameBattleScreenBuilder::BuildRun(Game::Core::InGameSessionBootstrapRelay::ConsumePending());
    });
    {
        engine::TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        Game::Core::InGameSessionBootstrapRelay::SetPending(AutoPlayer::RecordFor(request));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("InGame"));
        driver.StepFrames(2);
        ASSERT_NE(parts.runRoot.get(), nullptr);
        const std::vector<int> before = MapLayout(*parts.runRoot->RunState()->PathMap);
        EXPECT_EQ(parts.runRoot->RunState()->RunSeed, 7);
        EXPECT_EQ(parts.board.phaseController->CurrentPhase(), InGamePhase::Edit);
        EXPECT_EQ(parts.runRoot->RunState()->RemainingAugmentRerollCount, 3);
        parts.runRoot->RequestRestartGame();
        driver.StepFrames(3);
        ASSERT_NE(parts.runRoot.get(), nullptr);
        EXPECT_EQ(parts.runRoot->RunState()->RunSeed, 7);
        EXPECT_EQ(MapLayout(*parts.runRoot->RunState()->PathMap), before);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    engine::World::Reset();
}
