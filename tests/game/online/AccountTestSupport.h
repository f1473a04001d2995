#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "game/online/LoginManager.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/SaveSystem.h"

namespace account_test {

namespace fs = std::filesystem;
using DRUV_Login::Runtime::Core::LoginManager;
using DRUV_Login::Runtime::Data::LoginProvider;

// Each test has its own app data folder and embedded cloud (kept across a simulated restart),
// and a resource folder of its own: `assets` copies the shipped texts when a test needs them.
class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
        root_ = fs::temp_directory_path() /
                ("varnholt-account-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "assets");
        previousResources_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_ / "assets");
        engine::AppPaths::SetDataDir(root_ / "data");
        engine::Prefs::Reload();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        OpenCloud();
    }

    void TearDown() override {
        engine::World::Reset();
        CloseCloud();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        engine::Prefs::Reload();
        engine::AppPaths::ResetDataDir();
        engine::Resources::SetRoot(previousResources_);
        fs::remove_all(root_);
        engine::Log::SetConsoleEnabled(true);
    }

    void OpenCloud() {
        engine::cloud::EmbeddedCloudOptions o;
        o.folder = root_ / "cloud";
        o.seedJson = std::string("{}");
        o.passwordHashCost = engine::cloud::PasswordHashCost::Minimum;
        cloud_ = engine::cloud::EmbeddedCloud::Open(o);
        ASSERT_NE(cloud_, nullptr);
        engine::cloud::CloudServices::UseEmbedded(cloud_);
        admin_ = cloud_->OperatorDatabase();
        DRUV_SaveSystem::Runtime::Core::CloudSaveService::ResetAvailabilityCheck();
        LoginManager::ResetServices();
    }
    void CloseCloud() {
        LoginManager::ResetServices();
        engine::cloud::CloudServices::Shutdown();
        admin_.reset();
        if (cloud_) cloud_->WaitIdle();
        cloud_.reset();
        DRUV_SaveSystem::Runtime::Core::CloudSaveService::ResetAvailabilityCheck();
    }

    void WriteAsset(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "assets" / (name + ".json")) << text;
    }
    void UseShippedTexts() {
        fs::copy_file(fs::path(VARNHOLT_TEST_ASSETS) / "LocalizationData.json", root_ / "assets" / "LocalizationData.json",
                      fs::copy_options::overwrite_existing);
    }

    // A new manager, as the start-up hook creates it. `beforeStart` meets the manager before its
    // Awake starts the automatic sign-in (which may finish at once), to subscribe to its events.
    LoginManager* StartManager(const std::function<void(LoginManager&)>& beforeStart = {}) {
        {
            engine::World::BuildScope scope;  // Awake waits for the end of the scope
            DRUV_Login::Runtime::Core::LoginBootstrap::Initialize();
            if (auto* m = engine::World::FindFirstObjectByType<LoginManager>(true); m && beforeStart) beforeStart(*m);
        }
        return LoginManager::Instance();
    }
    // The process ends and starts again: objects, services and the cloud client go; the cloud
    // file, the preferences and the save file stay.
    LoginManager* Restart() {
        engine::World::Reset();
        CloseCloud();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        engine::Prefs::Reload();
        OpenCloud();
        return StartManager();
    }

    // Steps frames until `done` holds (false after `seconds` of real time).
    bool Pump(const std::function<bool()>& done, double seconds = 30.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            engine::World::Step(1.0 / 60.0);
        }
        engine::World::Step(0.0);
        return true;
    }
    bool Idle() {
        return Pump([] { return LoginManager::Instance() && !LoginManager::Instance()->IsBusy(); });
    }
    template <class T>
    T Ok(const engine::Task<T>& task) {
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    bool DocExists(const std::string& uid) { return Ok(admin_->Get("users", uid)).Exists(); }
    std::string AuthUid() const { return cloud_->Auth()->CurrentUid(); }

    fs::path root_;
    fs::path previousResources_;
    std::shared_ptr<engine::cloud::EmbeddedCloud> cloud_;
    std::shared_ptr<engine::cloud::ICloudDatabase> admin_;
};

}  // namespace account_test
