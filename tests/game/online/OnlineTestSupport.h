#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/TestDriver.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/GameDataManager.h"
#include "game/online/LoginManager.h"
#include "game/online/OnlineTemplates.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/support/TempFolder.h"

namespace online_test {

namespace fs = std::filesystem;
using engine::cloud::FieldMap;
using engine::cloud::Value;

struct NoUploads : DRUV_SaveSystem::Runtime::Core::ICloudUploadSink {
    int count = 0;
    void StartUpload(std::shared_ptr<Tavek_Data::GameDatabase>, bool) override { ++count; }
};

// An app data folder of its own, the shipped tables and texts, a popup manager on a canvas, the
// UI templates, a login manager and an embedded cloud (empty unless a test seeds it) whose
// operator side the test writes through.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override;

    void TearDown() override {
        DRUV_Login::Runtime::Core::LoginManager::ResetServices();
        engine::cloud::CloudServices::Shutdown();
        admin_.reset();
        cloud_.reset();
        DRUV_SaveSystem::Runtime::Core::CloudSaveService::ResetAvailabilityCheck();
        driver_.reset();
        DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::ResetInstance();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        Tavek_Data::GameDatabaseHelper::OnCurrencyChanged.Clear();
        engine::World::Reset();
        engine::Prefs::Reload();
        engine::AppPaths::ResetDataDir();
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        // A late answer that asked for the cloud again opened it in the default folder: ended too.
        engine::cloud::CloudServices::Shutdown();
        varnholt_test::RemoveFolder(root_);
        engine::Log::SetConsoleEnabled(true);
    }

    void OpenCloud(const std::string& seed) { OpenCloudAt(root_ / ("cloud" + std::to_string(cloudCount_++)), seed); }
    // The cloud in `folder` (a new one, or the one another process uses too) as the game's.
    void OpenCloudAt(const fs::path& folder, const std::string& seed) {
        engine::cloud::CloudServices::Shutdown();
        admin_.reset();
        cloud_.reset();
        engine::cloud::EmbeddedCloudOptions o;
        o.folder = folder;
        o.seedJson = seed;
        o.passwordHashCost = engine::cloud::PasswordHashCost::Minimum;
        cloud_ = engine::cloud::EmbeddedCloud::Open(o);
        ASSERT_NE(cloud_, nullptr);
        engine::cloud::CloudServices::UseEmbedded(cloud_);
        admin_ = cloud_->OperatorDatabase();
        // The provider services hold the previous cloud's sign-in: a new process's come anew.
        DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    }

    // Steps frames until `done` holds or `realSeconds` of wall time have passed.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            driver_->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Runs frames that take no game time until `done` holds or `realSeconds` of wall time have
    // passed: for answers from the cloud's worker, so that waiting for them uses up nothing of a
    // wait the game measures in game time.
    bool PumpUntil(const std::function<bool()>& done, double realSeconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::World::Step(0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // A cloud call's task, waited for in frames that take no game time (so neither the game
    // clock nor the UTC clock moves while the cloud answers).
    template <class T>
    bool Await(const engine::Task<T>& task, double realSeconds = 10.0) {
        return PumpUntil([&] { return task.IsCompleted(); }, realSeconds);
    }

    // A new anonymous account, signed in on the cloud and in the login manager.
    std::string SignIn() {
        auto t = cloud_->Auth()->SignInAnonymously();
        EXPECT_TRUE(Await(t));
        const std::string uid = t.IsCompletedSuccessfully() ? t.Result().uid : "";
        login_->SetCurrentUid(uid);
        return uid;
    }
    void PutDoc(const std::string& collection, const std::string& id, FieldMap fields) {
        auto t = admin_->Set(collection, id, std::move(fields));
        ASSERT_TRUE(Await(t));
        ASSERT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
    }
    engine::cloud::DocumentSnapshot GetDoc(const std::string& collection, const std::string& id) {
        auto t = admin_->Get(collection, id);
        EXPECT_TRUE(Await(t));
        return t.TryResult().value_or(engine::cloud::DocumentSnapshot{});
    }

    fs::path root_;
    int cloudCount_ = 0;
    std::unique_ptr<engine::TestDriver> driver_;
    std::shared_ptr<NoUploads> uploads_;
    engine::Canvas* canvas_ = nullptr;
    engine::Canvas* front_ = nullptr;
    DRUV_UI::PopupManager* popups_ = nullptr;
    DRUV_Login::Runtime::Core::LoginManager* login_ = nullptr;
    std::shared_ptr<engine::cloud::EmbeddedCloud> cloud_;
    std::shared_ptr<engine::cloud::ICloudDatabase> admin_;
};

}  // namespace online_test
