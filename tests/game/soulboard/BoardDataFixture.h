#pragma once
#include <filesystem>

#include "engine/assets/Resources.h"
#include "game/data/GameDataManager.h"
#include "tests/engine/core/TestWorld.h"

// A world with a table owner over the board's fixture tables (heroes Hero_01..03, ability souls
// Soul_01..07 of several rarities and Soul_15 with Base_Value 50).
class BoardDataTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override {
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

private:
    std::filesystem::path previousRoot_;
};
