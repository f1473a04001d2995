/*
 * Builds the world the online tests share: a private data folder, the save system, the popup
 * canvases, an empty cloud and a login manager. The order matters, since storage must point at the
 * new folder before anything loads from it, and the cloud must be open before the login manager
 * starts its guest sign-in.
 */
#include "tests/game/online/OnlineTestSupport.h"

#include "engine/core/GameObject.h"

namespace online_test {

void OnlineTest::SetUp() {
    static std::atomic<int> counter{0};
    engine::Log::SetConsoleEnabled(false);
    engine::World::Reset();
    // The process id separates parallel runs and the counter separates tests within one run.
    root_ = fs::temp_directory_path() / ("varnholt-online-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    engine::AppPaths::SetDataDir(root_ / "data");
    engine::Prefs::Reload();
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    // Otherwise the database loaded by the previous test would be used with the new folder.
    Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
    uploads_ = std::make_shared<NoUploads>();
    DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(uploads_);
    driver_ = std::make_unique<engine::TestDriver>();
    DRUV_UI::RegisterUiKitTemplates();
    Game::Online::OnlineTemplates::Register();
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    engine::UiFactory::CreateEventSystem();
    canvas_ = engine::UiFactory::CreateCanvas("Canvas", 0);
    front_ = engine::UiFactory::CreateCanvas("Canvas_Front", 100);
    popups_ = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
    popups_->_defaultCanvas = canvas_->gameObject();
    popups_->_frontCanvas = front_->gameObject();
    OpenCloud("{}");
    // The login manager signs in as a guest by itself; each test starts signed out, with
    // no account document in the cloud.
    login_ = engine::GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
    StepUntil([this] { return !login_->IsBusy(); }, 5.0);
    if (const std::string guest = login_->CurrentUid(); !guest.empty()) {
        auto removed = admin_->Delete("users", guest);
        ASSERT_TRUE(Await(removed));
    }
    login_->SetCurrentUid("");
    // The login manager's uid and the cloud session are separate, so both are cleared.
    cloud_->Auth()->SignOut();
}

}  // namespace online_test
