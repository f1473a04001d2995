#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace cloud_test {

namespace fs = std::filesystem;
using namespace engine::cloud;

// A seed small enough to read in a test.
inline const char* kTestSeed = R"({
  "mails": {"welcome": {"mailId": "welcome", "type": "reward", "active": true,
                        "createdAt": {"$timestamp": "now"}, "rewards": [{"type": "coin", "amount": 100}]}},
  "app_config": {"versions": {"latest_android": "1.0.0", "store_url_android": ""},
                 "blocked_uids": {"uids": []}}
})";

// Waits (real time) for the worker to answer the task; frames are stepped meanwhile so that
// continuations run. False when it did not complete within `seconds`.
template <class T>
bool Await(const engine::Task<T>& task, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        engine::World::Step(0.0);  // answers posted to the main thread (no game time passes)
    }
    engine::World::Step(1.0 / 60.0);
    return true;
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets an empty folder and its own embedded cloud in it (installed as the default
// services), with the cheap password hash.
class CloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
        dir_ = fs::temp_directory_path() / ("varnholt-cloud-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Restart();
    }

    void TearDown() override {
        CloudServices::Shutdown();
        cloud_.reset();
        engine::World::Reset();
        engine::MainThreadDispatcher::Clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::Log::SetConsoleEnabled(true);
    }

    EmbeddedCloudOptions Options() const {
        EmbeddedCloudOptions o;
        o.folder = dir_;
        o.seedJson = std::string(kTestSeed);
        o.passwordHashCost = PasswordHashCost::Minimum;
        return o;
    }

    // Closes the cloud and opens it again on the same file, as a restarted program does.
    void Restart() {
        CloudServices::Shutdown();
        db_.reset();
        admin_.reset();
        auth_.reset();
        cloud_.reset();
        cloud_ = EmbeddedCloud::Open(Options());
        ASSERT_NE(cloud_, nullptr);
        CloudServices::UseEmbedded(cloud_);
        db_ = cloud_->Database();
        admin_ = cloud_->OperatorDatabase();
        auth_ = cloud_->Auth();
    }

    template <class T>
    T Ok(const engine::Task<T>& task) {
        EXPECT_TRUE(Await(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        if (!task.IsCompletedSuccessfully()) return T{};
        return task.Result();
    }

    CloudUser SignInNew() { return Ok(auth_->SignInAnonymously()); }

    fs::path dir_;
    std::shared_ptr<EmbeddedCloud> cloud_;
    std::shared_ptr<ICloudDatabase> db_;
    std::shared_ptr<ICloudDatabase> admin_;
    std::shared_ptr<ICloudAuth> auth_;
};

}  // namespace cloud_test
