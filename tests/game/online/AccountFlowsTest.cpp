#include <gtest/gtest.h>

#include <optional>

#include "AccountTestSupport.h"
#include "engine/cloud/AuthCredential.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "game/online/AccountLinker.h"
#include "game/online/EmailLoginService.h"
#include "game/online/GoogleAuthAndroidBridge.h"
#include "game/online/GoogleLoginService.h"
#include "game/online/GuestLoginService.h"
#include "game/online/RankingManager.h"

namespace account_test {
namespace {

using DRUV_Login::Runtime::Core::EmailLoginService;
using DRUV_Login::Runtime::Core::GoogleAuthAndroidBridge;
using DRUV_Login::Runtime::Core::GoogleAuthAndroidBridgeReceiver;
using DRUV_Login::Runtime::Core::GoogleAuthAndroidPlugin;
using DRUV_Login::Runtime::Core::GuestLoginService;
using Tavek_Data::GameDatabaseHelper;

struct Answer {
    bool done = false;
    bool success = false;
    std::string message;
};

// A started manager signed in as a guest, with the Google settings and a Google account on the
// device.
class AccountFlowsTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        WriteAsset("GoogleAuthConfig", R"({"googleWebClientId": "test-client", "iosClientId": ""})");
        GoogleAccount("player@gmail.com");
        login_ = StartManager();
        ASSERT_TRUE(Idle());
        guest_ = login_->CurrentUid();
        ASSERT_FALSE(guest_.empty());
    }
    void GoogleAccount(const std::string& email) {
        if (email.empty()) engine::Prefs::DeleteKey(GoogleAuthAndroidPlugin::LocalAccountPrefsKey);
        else engine::Prefs::SetString(GoogleAuthAndroidPlugin::LocalAccountPrefsKey, email);
    }
    template <class Start>
    Answer Run(Start start) {
        Answer a;
        start([&a](bool ok, const std::string& message) {
            a.done = true;
            a.success = ok;
            a.message = message;
        });
        EXPECT_TRUE(Pump([&] { return a.done; }));
        EXPECT_TRUE(Idle());
        return a;
    }
    Answer CreateEmail(const std::string& email, const std::string& password) {
        return Run([&](auto cb) { login_->CreateEmailAccount(email, password, cb); });
    }
    Answer LoginEmail(const std::string& email, const std::string& password) {
        return Run([&](auto cb) { login_->LoginWithEmail(email, password, cb); });
    }
    Answer Google() {
        return Run([&](auto cb) { login_->LoginWithGoogle(cb); });
    }
    // An e-mail account made elsewhere, with its own document.
    std::string OtherEmailAccount(const std::string& email, const std::string& password) {
        auto other = Ok(cloud_->Auth()->CreateUserWithEmailAndPassword(email, password));
        Ok(admin_->Set("users", other.uid, {{"Nickname", "Other"}}));
        return other.uid;
    }
    // Ends the session the other account's creation started: the next start makes a new guest.
    void BackToGuest() { cloud_->Auth()->SignOut(); }
    std::string Platform() { return GameDatabaseHelper::Load()->User.Platform.value_or(""); }
    std::string PrefsFile() {
        std::string file;
        EXPECT_TRUE(engine::ReadFile(engine::AppPaths::DataDir() / "prefs.json", file));
        return file;
    }
    // The account popup's logout: the manager's, then the two preferences it writes itself.
    void Logout() {
        bool out = false;
        login_->Logout([&](bool ok) { out = ok; });
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(out);
        engine::Prefs::DeleteKey(GuestLoginService::UID_PREFS_KEY);
        engine::Prefs::SetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY, 1);
        engine::Prefs::Save();
    }

    LoginManager* login_ = nullptr;
    std::string guest_;
};

TEST_F(AccountFlowsTest, AGuestCreatingAnEmailAccountLinksItAndTheRecordsSayEmailPassword) {
    std::vector<std::string> platformsSeen;
    login_->OnLoginSuccess.Add([&](LoginProvider) { platformsSeen.push_back(Platform()); });
    Answer a = CreateEmail("new@example.com", "abc123");
    EXPECT_TRUE(a.success);
    EXPECT_EQ(a.message, "계정 생성 성공 및 계정 연동 성공");
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_EQ(login_->CurrentProvider(), LoginProvider::EmailPassword);
    EXPECT_EQ(platformsSeen, std::vector<std::string>{""});  // the event comes before the bookkeeping
    EXPECT_EQ(Platform(), "emailpassword");
    auto doc = Ok(admin_->Get("users", guest_));
    EXPECT_EQ(doc.Fields().Find("Platform")->AsString(), "emailpassword");
    EXPECT_NEAR(static_cast<double>(doc.Fields().Find("LastLoginAt")->AsInteger()),
                static_cast<double>(GameDatabaseHelper::Load()->User.LastLoginAt), 1.0);

    // Signed in as an e-mail account in this run, a sign-up makes a plain new account.
    Answer second = CreateEmail("second@example.com", "abc123");
    EXPECT_TRUE(second.success);
    EXPECT_EQ(second.message, "계정 생성 성공");
    EXPECT_NE(login_->CurrentUid(), guest_);
}

TEST_F(AccountFlowsTest, LinkingAnEmailThatHasAnAccountChecksItsPasswordBeforeTheGuestGoes) {
    const std::string other = OtherEmailAccount("taken@example.com", "secret1");
    BackToGuest();
    login_ = Restart();
    ASSERT_TRUE(Idle());
    const std::string guest = login_->CurrentUid();
    ASSERT_NE(guest, other);
    ASSERT_EQ(engine::Prefs::GetString(GuestLoginService::UID_PREFS_KEY), guest);

    // A wrong password: the guest stays signed in and keeps its account.
    Answer wrong = CreateEmail("taken@example.com", "wrong12");
    EXPECT_FALSE(wrong.success);
    EXPECT_EQ(wrong.message, "비밀번호가 올바르지 않습니다.");
    EXPECT_EQ(AuthUid(), guest);
    EXPECT_EQ(login_->CurrentUid(), guest);
    EXPECT_TRUE(DocExists(guest));

    // The right password: the guest's authentication user goes and the account is signed in.
    Answer right = CreateEmail("Taken@Example.com", "secret1");
    EXPECT_TRUE(right.success);
    EXPECT_EQ(login_->CurrentUid(), other);
    EXPECT_EQ(AuthUid(), other);
    // The guest's account is gone (the embedded cloud removes a deleted account's document with it),
    // and so is its id from the preferences file.
    EXPECT_FALSE(DocExists(guest));
    auto doc = Ok(admin_->Get("users", other));
    EXPECT_EQ(doc.Fields().Find("Platform")->AsString(), "emailpassword");
    EXPECT_FALSE(engine::Prefs::HasKey(GuestLoginService::UID_PREFS_KEY));
    EXPECT_EQ(PrefsFile().find(guest), std::string::npos);
}

TEST_F(AccountFlowsTest, EmailSignInSwitchesAndFailuresKeepTheAccount) {
    const std::string other = OtherEmailAccount("other@example.com", "pass12");
    BackToGuest();
    login_ = Restart();
    ASSERT_TRUE(Idle());
    const std::string guest = login_->CurrentUid();
    std::vector<std::string> failures;
    login_->OnLoginFailed.Add([&](LoginProvider p, const std::string& m) {
        EXPECT_EQ(p, LoginProvider::EmailPassword);
        failures.push_back(m);
    });
    struct Case {
        std::string email, password, message;
    };
    const Case cases[] = {
        {"nobody@example.com", "pass12", "등록되지 않은 이메일입니다."},
        {"other@example.com", "nope12", "비밀번호가 올바르지 않습니다."},
        {std::string(5000, 'e') + "@x.com", "pass12", "올바르지 않은 이메일 형식입니다."},
        {std::string("a\0b@c.d", 7), "pass12", "올바르지 않은 이메일 형식입니다."},
    };
    for (const Case& c : cases) {
        Answer a = LoginEmail(c.email, c.password);
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(login_->CurrentUid(), guest);
    }
    EXPECT_EQ(failures.size(), 4u);
    Answer ok = LoginEmail("other@example.com", "pass12");
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.message, "로그인 성공");
    EXPECT_EQ(login_->CurrentUid(), other);
    EXPECT_EQ(login_->CurrentProvider(), LoginProvider::EmailPassword);
    EXPECT_EQ(Platform(), "emailpassword");

    // After a restart the kept account continues through the guest service.
    login_ = Restart();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(login_->CurrentUid(), other);
    EXPECT_EQ(login_->CurrentProvider(), LoginProvider::Guest);
}

// The next start resumes the last sign-in of this device, whatever its provider; only a logout
// with no sign-in after it, or a deletion, leaves it to a new anonymous account.
TEST_F(AccountFlowsTest, TheNextStartResumesTheLastSignInWhateverItsProvider) {
    const std::string mail = OtherEmailAccount("last@example.com", "pass12");
    BackToGuest();
    login_ = Restart();
    ASSERT_TRUE(Idle());
    struct Case {
        const char* name;
        // Runs on the signed-in account; answers the account the next start resumes, "" for a
        // new guest.
        std::function<std::string()> run;
    };
    const Case cases[] = {
        {"logout, then an e-mail sign-in",
         [&] {
             Logout();
             EXPECT_TRUE(LoginEmail("last@example.com", "pass12").success);
             return mail;
         }},
        {"logout, then a Google sign-in",
         [&] {
             Logout();
             EXPECT_TRUE(Google().success);
             return login_->CurrentUid();
         }},
        {"logout only", [&] {
             Logout();
             return std::string();
         }},
        {"deletion",
         [&] {
             std::optional<bool> deleted;
             login_->DeleteAccount([&](bool ok) { deleted = ok; });
             EXPECT_TRUE(Pump([&] { return deleted.has_value(); }));
             EXPECT_TRUE(Idle());
             EXPECT_TRUE(deleted.value_or(false));
             return std::string();
         }},
        {"a Google link of the new guest",
         [&] {
             GoogleAccount("another@gmail.com");
             EXPECT_TRUE(Google().success);
             EXPECT_EQ(login_->CurrentProvider(), LoginProvider::Google);
             return login_->CurrentUid();
         }},
        {"logout, then a guest sign-in",
         [&] {
             Logout();
             bool in = false;
             login_->LoginAsGuest([&](bool ok) { in = ok; });
             EXPECT_TRUE(Idle());
             EXPECT_TRUE(in);
             return login_->CurrentUid();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = login_->CurrentUid();
        ASSERT_FALSE(before.empty());
        const std::string expected = c.run();
        login_ = Restart();
        ASSERT_TRUE(Idle());
        const std::string now = login_->CurrentUid();
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(AuthUid(), now);
        if (expected.empty()) {
            EXPECT_NE(now, before);
            EXPECT_NE(now, mail);
            EXPECT_TRUE(cloud_->Auth()->CurrentUser()->isAnonymous);
            EXPECT_TRUE(cloud_->Auth()->CurrentUser()->providers.empty());
        } else {
            EXPECT_EQ(now, expected);
        }
    }
}

TEST_F(AccountFlowsTest, ASignUpForAnotherGuestIdChangesNothing) {
    auto* service = dynamic_cast<EmailLoginService*>(LoginManager::GetOrCreateService(LoginProvider::EmailPassword));
    auto result = Ok(service->CreateAccountWithEmailPasswordAsync("x@example.com", "abc123", "someone-else"));
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorMessage, "게스트 사용자를 찾을 수 없습니다.");
    EXPECT_EQ(AuthUid(), guest_);
    EXPECT_FALSE(Ok(service->LoginWithEmailPasswordAsync("x@example.com", "abc123")).Success);
}

TEST_F(AccountFlowsTest, GoogleLinksTheGuestOrSwitchesToTheAccountThatOwnsIt) {
    Answer linked = Google();
    EXPECT_TRUE(linked.success);
    EXPECT_EQ(linked.message, "계정 연동 성공");
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_EQ(login_->CurrentProvider(), LoginProvider::Google);
    EXPECT_EQ(Platform(), "google");
    EXPECT_EQ(Ok(admin_->Get("users", guest_)).Fields().Find("Platform")->AsString(), "google");

    // Signed in through Google in this run: the direct route, reported as a plain sign-in.
    Answer again = Google();
    EXPECT_TRUE(again.success);
    EXPECT_EQ(again.message, "Google 로그인 성공");
    EXPECT_EQ(login_->CurrentUid(), guest_);

    // A new guest on this device signing in with the same Google account switches to it.
    bool out = false;
    login_->Logout([&](bool ok) { out = ok; });
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(out);
    bool in = false;
    login_->LoginAsGuest([&](bool ok) { in = ok; });
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(in);
    const std::string newGuest = login_->CurrentUid();
    ASSERT_NE(newGuest, guest_);
    Answer switched = Google();
    EXPECT_TRUE(switched.success);
    EXPECT_EQ(switched.message, "Google 로그인 성공");
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_EQ(AuthUid(), guest_);
    // The new guest's account is gone, its document and its stored id with it.
    EXPECT_FALSE(DocExists(newGuest));
    EXPECT_EQ(PrefsFile().find(newGuest), std::string::npos);
}

TEST_F(AccountFlowsTest, ACancelledOrFailedGoogleSignInLeavesTheGuestAsItWas) {
    std::vector<std::string> failures;
    login_->OnLoginFailed.Add([&](LoginProvider p, const std::string& m) {
        EXPECT_EQ(p, LoginProvider::Google);
        failures.push_back(m);
    });
    GoogleAccount("");  // no Google account on the device: the sign-in is cancelled
    Answer cancelled = Google();
    EXPECT_FALSE(cancelled.success);
    EXPECT_EQ(cancelled.message, "Google 로그인에 실패했습니다.");
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_EQ(login_->CurrentProvider(), LoginProvider::Guest);
    EXPECT_EQ(AuthUid(), guest_);

    GoogleAccount("player@gmail.com");
    cloud_->FailNextCalls(1);  // the link call fails for another reason
    Answer failed = Google();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(AuthUid(), guest_);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(Platform(), "");
}

TEST_F(AccountFlowsTest, WithoutAWebClientIdGoogleFailsAtTheTokenStep) {
    WriteAsset("GoogleAuthConfig", R"({"googleWebClientId": "", "iosClientId": "ios"})");
    LoginManager::ResetServices();
    engine::LogCapture log;
    Answer a = Google();
    EXPECT_FALSE(a.success);
    EXPECT_TRUE(log.Contains("웹 클라이언트 ID"));
    EXPECT_FALSE(GoogleAuthAndroidBridge::IsInitialized());
    EXPECT_EQ(login_->CurrentUid(), guest_);
}

TEST_F(AccountFlowsTest, TheBridgeAnswersEachRequestOnce) {
    LoginManager::GetOrCreateService(LoginProvider::Google);  // sets up the bridge and its receiver
    ASSERT_TRUE(GoogleAuthAndroidBridge::IsInitialized());
    ASSERT_NE(engine::World::Find(GoogleAuthAndroidBridge::ReceiverObjectName), nullptr);
    std::vector<std::string> tokens, errors;
    auto ok = [&](const std::string& t) { tokens.push_back(t); };
    auto err = [&](const std::string& e) { errors.push_back(e); };

    GoogleAuthAndroidBridge::SignIn(ok, err);
    GoogleAuthAndroidBridge::OnIdTokenReceived("");
    EXPECT_EQ(errors, std::vector<std::string>{"ID Token이 null입니다."});
    engine::LogCapture log;
    GoogleAuthAndroidBridge::OnIdTokenReceived("stray-token");  // nobody waits any more
    EXPECT_TRUE(tokens.empty());
    EXPECT_FALSE(log.Contains("stray-token"));
    GoogleAuthAndroidBridge::SignIn(ok, err);
    GoogleAuthAndroidBridge::OnIdTokenError(nullptr);
    EXPECT_EQ(errors.back(), "Unknown error");

    // A second receiver removes itself.
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<GoogleAuthAndroidBridgeReceiver>();
    engine::World::Step(0.0);
    EXPECT_EQ(engine::World::Find("Second"), nullptr);
    EXPECT_NE(GoogleAuthAndroidBridgeReceiver::Instance(), nullptr);
}

TEST_F(AccountFlowsTest, AppleFailsAtOnceWithOneWarning) {
    engine::LogCapture log;
    const int callsBefore = cloud_->PendingCalls();
    Answer a = Run([&](auto cb) { login_->LoginWithApple(cb); });
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.message, "Apple 로그인에 실패했습니다.");
    EXPECT_EQ(log.CountContaining("Android Apple 로그인 구현 필요"), 1);
    EXPECT_EQ(cloud_->PendingCalls(), callsBefore);
    EXPECT_EQ(login_->CurrentUid(), guest_);
}

TEST_F(AccountFlowsTest, LogoutAndDeletion) {
    int logouts = 0;
    login_->OnLogout.Add([&] { ++logouts; });
    // A linked account in this run goes through its provider's service.
    ASSERT_TRUE(CreateEmail("me@example.com", "abc123").success);
    std::optional<bool> deleted;
    cloud_->FailNextCalls(2);  // the document and the user deletion are refused
    login_->DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
    EXPECT_FALSE(*deleted);  // nothing was deleted: reported as a failure, still signed in
    EXPECT_EQ(login_->CurrentUid(), guest_);
    EXPECT_EQ(logouts, 0);

    deleted.reset();
    login_->DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_FALSE(login_->IsLoggedIn());
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(DocExists(guest_));
    auto signIn = cloud_->Auth()->SignInWithEmailAndPassword("me@example.com", "abc123");
    ASSERT_TRUE(Pump([&] { return signIn.IsCompleted(); }));
    EXPECT_TRUE(signIn.IsFaulted());

    // Without a current service a logout still succeeds and a deletion fails without an event.
    bool out = false;
    login_->Logout([&](bool ok) { out = ok; });
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(out);
    EXPECT_EQ(logouts, 2);
    deleted.reset();
    login_->DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(deleted.has_value());
    EXPECT_FALSE(*deleted);
    EXPECT_EQ(logouts, 2);
}

// A deleted account's id is left nowhere in the preferences file, whichever service deleted it;
// what names another account stays.
TEST_F(AccountFlowsTest, DeletionForgetsTheDeletedAccountsStoredIds) {
    const char* ranking = DRUV::Ranking::RankingManager::USER_ID_KEY;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "an account linked to e-mail in this run" : "a guest");
        const std::string me = login_->CurrentUid();
        ASSERT_FALSE(me.empty());
        if (linked) {
            ASSERT_TRUE(CreateEmail("gone@example.com", "abc123").success);
        }
        engine::Prefs::SetString(GuestLoginService::UID_PREFS_KEY, me);
        engine::Prefs::SetString(ranking, me);
        engine::Prefs::SetString("SomeoneElse", "another-account");
        engine::Prefs::Save();
        std::optional<bool> deleted;
        login_->DeleteAccount([&](bool ok) { deleted = ok; });
        ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(*deleted);
        std::string file;
        ASSERT_TRUE(engine::ReadFile(engine::AppPaths::DataDir() / "prefs.json", file));
        EXPECT_EQ(file.find(me), std::string::npos) << file;
        EXPECT_NE(file.find("another-account"), std::string::npos);
        EXPECT_FALSE(engine::Prefs::HasKey(ranking));
        // The next start-up's guest for the second case.
        bool signedIn = false;
        login_->LoginAsGuest([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(signedIn);
    }
}

// Guessing an account's password meets the cloud's slow-down: after five wrong ones the player
// is told there were too many attempts, and stays in the account they had.
TEST_F(AccountFlowsTest, RepeatedWrongPasswordsAreAnsweredWithTooManyAttempts) {
    engine::ScopedVirtualClock clock;  // the wait does not run out however slow the machine
    OtherEmailAccount("guarded@example.com", "secret1");
    BackToGuest();
    login_ = Restart();
    ASSERT_TRUE(Idle());
    const std::string guest = login_->CurrentUid();
    for (int i = 0; i < engine::cloud::EmbeddedCloud::kFreePasswordAttempts; ++i)
        EXPECT_EQ(LoginEmail("guarded@example.com", "guess" + std::to_string(10 + i)).message, "비밀번호가 올바르지 않습니다.");
    const Answer refused = LoginEmail("guarded@example.com", "secret1");
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "너무 많은 로그인 시도가 있었습니다. 잠시 후 다시 시도해주세요.");
    EXPECT_EQ(login_->CurrentUid(), guest);
}

}  // namespace
}  // namespace account_test
