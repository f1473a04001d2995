/*
 * Tests LoginManager from start-up to sign-in, and the settings it reads. A test writes its
 * LoginConfig asset first, if it wants one, then calls StartManager and waits with Idle until the
 * manager has finished before it reads the results. The cases cover the single instance, guest
 * sign-in with and without the automatic one, the lookup of services by provider, and the
 * fallbacks for settings that are missing or null.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/online/GuestLoginService.h"

namespace account_test {
namespace {

using DRUV_Login::Runtime::Core::GuestLoginService;

class LoginManagerTest : public AccountTest {};

TEST_F(LoginManagerTest, TheFirstManagerIsTheInstanceAndASecondRemovesItself) {
    // Written before the manager starts, so that no automatic sign-in runs beside the checks.
    WriteAsset("LoginConfig", R"({"enableAutoLogin": false})");
    EXPECT_EQ(LoginManager::Instance(), nullptr);
    LoginManager* first = StartManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "LoginManager");
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<LoginManager>();
    // The second manager's object is looked for only after a step, which gives its removal a
    // chance to take effect; the step adds no game time.
    engine::World::Step(0.0);
    EXPECT_EQ(LoginManager::Instance(), first);
    EXPECT_EQ(engine::World::Find("Other"), nullptr);
    // The hook makes no second manager.
    StartManager();
    EXPECT_EQ(engine::World::FindObjectsByType<LoginManager>(true).size(), 1u);

    // Destroying the object must also clear the instance, or later callers would get a dangling
    // pointer.
    engine::Destroy(first->gameObject());
    engine::World::Step(0.0);
    EXPECT_EQ(LoginManager::Instance(), nullptr);
}

TEST_F(LoginManagerTest, WithoutAutomaticLoginNobodyIsSignedInUntilTheGuestSignIn) {
    WriteAsset("LoginConfig", R"({"enableAutoLogin": false})");
    LoginManager* m = StartManager();
    engine::World::StepFrames(3);
    EXPECT_FALSE(m->IsLoggedIn());
    EXPECT_FALSE(m->IsBusy());
    // Counts the calls, since a flag alone would not notice a callback that ran twice.
    int calls = 0;
    bool answer = false;
    m->LoginAsGuest([&](bool ok) {
        ++calls;
        answer = ok;
    });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(m->IsLoggedIn());
    EXPECT_EQ(m->CurrentUid(), AuthUid());
    EXPECT_EQ(m->CurrentProvider(), LoginProvider::Guest);
    EXPECT_TRUE(DocExists(m->CurrentUid()));
}

TEST_F(LoginManagerTest, WithoutSettingsStartUpSignsInAndAGuestSignInDuringItMakesNoSecondAccount) {
    int successes = 0;
    // The handler goes in through StartManager's callback so that it also hears the sign-in that
    // start-up makes by itself.
    LoginManager* m = StartManager([&](LoginManager& manager) {  // no LoginConfig asset: automatic sign-in is on
        manager.OnLoginSuccess.Add([&](LoginProvider p) {
            EXPECT_EQ(p, LoginProvider::Guest);
            ++successes;
        });
    });
    ASSERT_NE(m, nullptr);
    std::vector<bool> answers;
    // Both calls are made before anything is pumped, so they meet the start-up sign-in while it is
    // still under way.
    m->LoginAsGuest([&](bool ok) { answers.push_back(ok); });
    m->LoginAsGuest([&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // One success for start-up and one for each of the two calls, though all three end in the same
    // account.
    EXPECT_EQ(successes, 3);
    const std::string uid = m->CurrentUid();
    EXPECT_EQ(uid, AuthUid());
    EXPECT_EQ(engine::Prefs::GetString(GuestLoginService::UID_PREFS_KEY), uid);
    // One anonymous account for the whole start-up.
    auto docs = Ok(admin_->Query("users", "Nickname", engine::cloud::QueryDirection::Ascending, 0));
    // A new guest account gets its own document, so a second account would show up here as a
    // second entry.
    EXPECT_EQ(docs.size(), 1u);
}

TEST_F(LoginManagerTest, UnknownProviderIsNotSupported) {
    try {
        // The cast makes a provider value that has no service; its number has to appear in the
        // error text.
        LoginManager::GetOrCreateService(static_cast<LoginProvider>(7));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Provider 7 not supported");
    }
    // Asking twice gives the same service, not a new one for each call.
    EXPECT_EQ(LoginManager::GetOrCreateService(LoginProvider::Guest), LoginManager::GetOrCreateService(LoginProvider::Guest));
}

}  // namespace
}  // namespace account_test

namespace account_test {
namespace {

using DRUV_Login::Runtime::Core::LoginConfig;
using DRUV_Login::Runtime::Core::LoginSettingsData;

class LoginSettingsTest : public AccountTest {};

TEST_F(LoginSettingsTest, MissingOrNullTextsFallBackAndAMissingSettingsAssetWarnsEachTime) {
    // Three kinds of text in one asset: successLogin is given, errorEmailLoginFailed is null, and
    // successAccountLinking is missing. A null leaves the field without a value, while a missing
    // entry keeps the built-in default, as maxLoginAttempts keeps its 3.
    WriteAsset("LoginConfig", R"({"successLogin": "OK!", "errorEmailLoginFailed": null, "enableAutoLogin": false})");
    auto config = LoginConfig::Load();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->successLogin.value_or(""), "OK!");
    EXPECT_FALSE(config->errorEmailLoginFailed.has_value());
    EXPECT_EQ(config->successAccountLinking.value_or(""), "계정 연동 성공");
    EXPECT_FALSE(config->enableAutoLogin);
    EXPECT_EQ(config->maxLoginAttempts, 3);

    // The manager hands out the asset's text, and its own where the asset has none.
    LoginManager* m = StartManager();
    ASSERT_TRUE(Ok(cloud_->Auth()->CreateUserWithEmailAndPassword("a@b.co", "abc123")).uid.size() > 0);
    // The account stays in the cloud but nobody is signed in, so LoginWithEmail has to do the
    // sign-in itself.
    cloud_->Auth()->SignOut();
    std::string message;
    m->LoginWithEmail("a@b.co", "abc123", [&](bool, const std::string& msg) { message = msg; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(message, "OK!");

    // Drops any settings loaded earlier, so that the lookups below start from nothing.
    LoginSettingsData::ResetInstance();
    engine::LogCapture log;
    EXPECT_EQ(LoginSettingsData::Instance(), nullptr);
    EXPECT_EQ(LoginSettingsData::Instance(), nullptr);
    // Two lookups, two warnings: a failed load is not remembered, which is also why the asset
    // written next is found without another reset.
    EXPECT_EQ(log.CountContaining("'LoginSettingsData' 파일이 존재하지 않습니다."), 2);
    WriteAsset("LoginSettingsData", R"({"useLogin": true, "defaultLoginProvider": 2})");
    ASSERT_NE(LoginSettingsData::Instance(), nullptr);
    EXPECT_TRUE(LoginSettingsData::Instance()->useLogin);
    EXPECT_EQ(LoginSettingsData::Instance()->defaultLoginProvider, LoginProvider::Google);
    // The loaded settings outlive the test unless they are dropped here.
    LoginSettingsData::ResetInstance();
}

}  // namespace
}  // namespace account_test
