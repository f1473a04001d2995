/*
 * Checks wave composition against the real game tables instead of fixtures. The fixture points the
 * resource root at the test assets, drops the catalog's cached pools and creates the data manager.
 * The test then walks stage, seed, wave and slot in nested loops, and looks up each monster id the
 * catalog returns in the manager's tables. The resource root and the pools are shared by the whole
 * process, so TearDown resets both for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "tests/engine/core/TestWorld.h"

using DRUV_table::Data::MonsterData;
using DRUV_table::Data::StageData;
using Game::GameDataManager;
using Game::Catalogs::InGame::InGameStageBackgroundCatalog;
using Game::Catalogs::Monster::MonsterWaveSpawnCatalog;

namespace {

// The shipped stages run through the wave composition: every battle of every wave gets monsters
// of its own stage, and the last wave its boss.
class StageWavesContentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        // Comes after the root change, so pools are built from these assets and none cached by an
        // earlier test is reused.
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        manager_ = engine::GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
    }
    void TearDown() override {
        // Pools built from these assets must not outlive the root they came from.
        MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        engine::Resources::SetRoot(previousRoot_);
        WorldTest::TearDown();
    }

    // Borrowed: the component hangs on the GameObject made in SetUp, and the fixture never deletes
    // it.
    GameDataManager* manager_ = nullptr;
    std::filesystem::path previousRoot_;
};

TEST_F(StageWavesContentTest, EveryWaveOfEveryMainStageFieldsItsStagesMonsters) {
    // Opened ahead of the loops so the zero counts at the end cover all their catalog and table
    // calls.
    engine::LogCapture log;
    int stagesChecked = 0;
    for (const auto& stage : manager_->GetAllData<StageData>()) {
        if (stage->Type != "Main") continue;
        ++stagesChecked;
        const int maxWave = InGameStageBackgroundCatalog::ResolveMaxWaveFromStringId(stage->StringId);
        const std::string key = InGameStageBackgroundCatalog::ResolveMonsterStageKeyFromStringId(stage->StringId);
        // The catalog derives the wave count from the id string while the table stores it as a
        // number; the two must agree.
        EXPECT_EQ(maxWave, stage->Wave);
        for (int seed : {1, 77, 123456789}) {
            for (int wave = 1; wave <= maxWave; ++wave) {
                for (int slot = 0; slot < 4; ++slot) {
                    std::vector<std::string> ids;
                    MonsterWaveSpawnCatalog::BuildSpawnList(wave, slot, seed, &ids, maxWave, key, 0);
                    // With a maxWave of 5, waves 1 to 4 field two to five normal monsters per slot
                    // and wave 5 a single boss.
                    const bool bossWave = wave >= maxWave;
                    if (bossWave) {
                        ASSERT_EQ(ids.size(), 1u) << stage->StringId << " wave " << wave;
                    } else {
                        ASSERT_GE(ids.size(), 2u) << stage->StringId << " wave " << wave;
                        ASSERT_LE(ids.size(), 5u) << stage->StringId << " wave " << wave;
                    }
                    for (const std::string& id : ids) {
                        const auto row = manager_->GetDataByStringId<MonsterData>(id);
                        ASSERT_NE(row, nullptr) << id;
                        EXPECT_EQ(row->Mon_Rarity, bossWave ? "Boss" : "Normal") << id;
                        if (!bossWave) {
                            EXPECT_EQ(row->Stage, stage->StringId) << id;
                        }
                    }
                }
            }
        }
    }
    // Without this floor, a table with no "Main" rows would skip the loops and pass.
    EXPECT_GE(stagesChecked, 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
