/*
 * Gives audio tests a base fixture that points global services at private data before a test and
 * puts them back afterwards. Derived fixtures run this SetUp before their own steps and read the
 * recorded calls through the backend pointer.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/core/TestWorld.h"

// An empty world, the recording audio backend and a preferences file of the test's own.
class AudioWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("varnholt-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, so no old preferences are read.
        std::filesystem::remove_all(dataDir_);
        engine::AppPaths::SetDataDir(dataDir_);
        // Must follow the directory change, or values loaded from the former place would stay in
        // memory.
        engine::Prefs::Reload();
        backend = &engine::AudioSystem::UseNullBackend();
    }
    void TearDown() override {
        // The world goes first, while its components still have an audio system.
        WorldTest::TearDown();
        engine::Time::SetTimeScale(1.0f);
        engine::AudioSystem::Shutdown();
        engine::AppPaths::ResetDataDir();
        engine::Prefs::Reload();
        std::filesystem::remove_all(dataDir_);
    }

    // One-shot plays of a clip so far.
    int OneShotsOf(std::string_view clip) const {
        int n = 0;
        for (const auto& call : backend->CallsOf("Play"))
            if (call.oneShot && call.clip == clip) ++n;
        return n;
    }

    engine::NullAudioBackend* backend = nullptr;
    std::filesystem::path dataDir_;
};
