/*
 * Gives battle tests a world with real data and a short way to describe a run. The resource root
 * is process-wide, so it is remembered on set-up and restored on teardown.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "tests/engine/core/TestWorld.h"

// A world with a table owner over the shipped tables, for battles of real heroes and monsters.
class BattleAssetsTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override {
        // The world is torn down before the root is restored, so its objects do not see the folder
        // change under them.
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Builds the session record a battle starts from. Soul levels are given for three party slots;
    // an empty hero ID leaves its slot unfilled, as in {"Hero_03", "", ""} for a party of one.
    static std::shared_ptr<Game::Core::InGameSessionBootstrap> Record(int runSeed, std::vector<std::string> heroes = {"Hero_01", "Hero_02", "Hero_03"},
                                                                      std::string stage = "Stage_01") {
        auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record->HeroStringIds = std::move(heroes);
        record->HeroSoulLevels = {1, 1, 1};
        record->RunSeed = runSeed;
        record->StageStringId = std::move(stage);
        return record;
    }

private:
    std::filesystem::path previousRoot_;
};
