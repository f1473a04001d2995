#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../DataTestSupport.h"
#include "game/data/GameDataManager.h"
#include "tests/engine/core/TestWorld.h"

// A world with a table owner that loads the fixture tables of tests/fixtures/data/<name>.
class TableFixtureTest : public WorldTest {
protected:
    explicit TableFixtureTest(const char* fixtureName) : root_(FixtureDir(fixtureName)) {}

    void SetUp() override;

private:
    ScopedResourceRoot root_;
};
