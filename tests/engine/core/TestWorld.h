#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

// Gives each test an empty world and a quiet console.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
};
