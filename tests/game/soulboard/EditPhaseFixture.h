#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "tests/engine/core/TestWorld.h"

// The board screen in the Edit phase of a run on a fixed seed, started straight from a hand-over
// record over the shipped tables, driven through the engine's test driver on a 1080 × 1920 screen.
class EditPhaseFixture : public WorldTest {
protected:
    static constexpr int RunSeed = 20261226;

    void SetUp() override {
        WorldTest::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->HeroSoulLevels = {1, 1, 1};
        record->RunSeed = RunSeed;
        record->StartingAbilitySoulCount = 3;
        screen_ = Game::InGame::SoulBoard::SoulBoardEditScreenBuilder::BuildEditPhase(record);
        driver_->StepFrames(3);
    }

    void TearDown() override {
        driver_.reset();
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

    engine::TestDriver& driver() { return *driver_; }

    std::unique_ptr<engine::TestDriver> driver_;
    Game::InGame::SoulBoard::SoulBoardEditScreenBuilder::Parts screen_;

private:
    std::filesystem::path previousRoot_;
};
