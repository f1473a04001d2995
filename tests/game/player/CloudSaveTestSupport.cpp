/*
 * Builds the cloud side of a test: an embedded cloud in the test's folder, installed behind a
 * recording database, then a login manager with automatic sign-in turned off.
 */
#include "tests/game/player/CloudSaveTestSupport.h"

#include "engine/core/GameObject.h"

namespace player_test {

void CloudSaveTest::OpenCloud() {
    engine::cloud::EmbeddedCloudOptions o;
    o.folder = root_ / "cloud";
    o.seedJson = std::string("{}");
    o.passwordHashCost = engine::cloud::PasswordHashCost::Minimum;
    cloud_ = engine::cloud::EmbeddedCloud::Open(o);
    ASSERT_NE(cloud_, nullptr);
    // Code that goes through CloudServices is logged here; admin_ bypasses the log.
    recorder_ = std::make_shared<RecordingDatabase>(cloud_->Database());
    engine::cloud::CloudServices::Install(cloud_->Auth(), recorder_);
    admin_ = cloud_->OperatorDatabase();
}

void CloudSaveTest::SetUp() {
    PlayerTest::SetUp();
    OpenCloud();
    // A failed ASSERT returns only from OpenCloud, so SetUp has to stop here itself.
    if (HasFatalFailure()) return;
    DRUV_SaveSystem::Runtime::Core::CloudSaveService::ResetAvailabilityCheck();
    // The tests sign in themselves: no automatic guest sign-in.
    fs::create_directories(root_ / "assets");
    std::ofstream(root_ / "assets" / "LoginConfig.json") << R"({"enableAutoLogin": false})";
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    login_ = engine::GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
}

}  // namespace player_test
