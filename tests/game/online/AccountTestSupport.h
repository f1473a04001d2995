#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/LocalizationData.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/LoginManager.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"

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

// The account popups on a lobby-like scene (a camera, a canvas and the popup manager; "Title" is
// the same scene, counted in `titleLoads_`), driven with the shipped texts by a test driver.
class AccountPopupSceneTest : public AccountTest {
protected:
    static void BuildPopupScene() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        engine::UiFactory::CreateEventSystem();
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
        auto* popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = canvas->gameObject();
    }
    void SetUp() override {
        AccountTest::SetUp();
        UseShippedTexts();
        DRUV_table::Localization::LocalizationData::SetInstance(nullptr);
        driver_ = std::make_unique<engine::TestDriver>();
        DRUV_UI::RegisterUiKitTemplates();
        Game::Account::AccountPopupTemplates::Register();
        engine::SceneManager::RegisterScene("Title", [this] {
            ++titleLoads_;
            BuildPopupScene();
        });
        engine::SceneManager::RegisterScene("OutGame", BuildPopupScene);
    }
    void TearDown() override {
        driver_.reset();
        engine::SceneManager::ResetState();
        DRUV_table::Localization::LocalizationData::SetInstance(nullptr);
        AccountTest::TearDown();
    }
    // Steps frames (with real time for the cloud) until `done` holds.
    bool Until(const std::function<bool()>& done, double seconds = 30.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            driver_->StepFrames(1);
        }
        driver_->StepFrames(1);
        return true;
    }
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(driver_->Click(field)) << field;
        driver_->TypeText(text);
    }

    std::unique_ptr<engine::TestDriver> driver_;
    int titleLoads_ = 0;
};

}  // namespace account_test
