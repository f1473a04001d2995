/*
 * Drives GuestLoginService through sign-in, logout, deletion and user info against the test cloud,
 * checking three places after each step: the signed-in user, the user's document and the local
 * preferences. The deletion flag in the preferences links the calls: logout and a completed
 * deletion set it, and a successful sign-in that finds it makes a new account and clears it. The
 * callbacks of Login and DeleteAccount are waited for with Pump.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "engine/platform/Prefs.h"
#include "game/online/GuestLoginService.h"

namespace account_test {
namespace {

using DRUV_Login::Runtime::Core::GuestLoginService;
using engine::Prefs;

class GuestLoginServiceTest : public AccountTest {
protected:
    // Signs in through the service; the id it answered ("" on failure).
    std::string Login(GuestLoginService& service) {
        bool called = false;
        // Neither an id nor the empty failure answer, so a callback that never came cannot pass
        // for a reported failure.
        std::string answer = "unset";
        service.Login([&](const std::string& uid, bool ok) {
            called = true;
            answer = ok ? uid : "";
        });
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(Pump([&] { return called; }));
        return answer;
    }
};

TEST_F(GuestLoginServiceTest, WhatLoginDoesByTheDeletionFlagAndTheKeptUser) {
    struct Case {
        bool flag;
        bool keptUser;
        bool newAccount;
    };
    // All four combinations: the account is kept only when a user is there and the flag is not
    // set.
    const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", kept user " << c.keptUser);
        Prefs::DeleteAll();
        std::string kept;
        if (c.keptUser) {
            kept = Ok(cloud_->Auth()->SignInAnonymously()).uid;
            Ok(admin_->Set("users", kept, {{"Nickname", "Kept"}}));
        } else {
            // The row before ends with its user signed in, so a row without a kept user has to
            // sign that one out first.
            cloud_->Auth()->SignOut();
        }
        if (c.flag) Prefs::SetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY, 1);
        // A marker that tells a stored id left alone from one written again with the same value.
        Prefs::SetString(GuestLoginService::UID_PREFS_KEY, "before");

        GuestLoginService service;
        const std::string uid = Login(service);
        ASSERT_FALSE(uid.empty());
        EXPECT_EQ(uid, AuthUid());
        // Without a kept user, kept is empty and differs from every id that passed the check
        // above, so the comparison holds for those rows too.
        EXPECT_EQ(uid != kept, c.newAccount);
        EXPECT_FALSE(Prefs::HasKey(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY));
        // A new account gets a new document and its id stored; a kept one keeps both as they were.
        EXPECT_EQ(Prefs::GetString(GuestLoginService::UID_PREFS_KEY), c.newAccount ? uid : "before");
        auto doc = Ok(admin_->Get("users", uid));
        ASSERT_TRUE(doc.Exists());
        EXPECT_EQ(doc.Fields().Find("Nickname")->AsString(), c.newAccount ? "Player" : "Kept");
    }
}

TEST_F(GuestLoginServiceTest, AKeptAccountWithoutItsDocumentGetsADefaultOne) {
    const std::string kept = Ok(cloud_->Auth()->SignInAnonymously()).uid;
    GuestLoginService service;
    EXPECT_EQ(Login(service), kept);
    EXPECT_TRUE(DocExists(kept));
    // Only the document is made up for; the account is not new, so its id is not stored.
    EXPECT_FALSE(Prefs::HasKey(GuestLoginService::UID_PREFS_KEY));
}

TEST_F(GuestLoginServiceTest, AFailedDocumentWriteFailsTheSignInAndKeepsTheFlag) {
    Prefs::SetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY, 1);
    GuestLoginService service;
    cloud_->FailNextCalls(5);
    EXPECT_EQ(Login(service), "");
    // With the flag still at 1, the next attempt again asks for a new account instead of taking up
    // a half-made one.
    EXPECT_EQ(Prefs::GetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY), 1);
    EXPECT_FALSE(Prefs::HasKey(GuestLoginService::UID_PREFS_KEY));
}

TEST_F(GuestLoginServiceTest, LogoutAndDeletionCleanUpAndTheNextSignInIsANewAccount) {
    GuestLoginService service;
    const std::string first = Login(service);
    bool loggedOut = false;
    service.Logout([&](bool ok) { loggedOut = ok; });
    // Read without pumping: Logout has to answer before it returns.
    EXPECT_TRUE(loggedOut);
    EXPECT_EQ(AuthUid(), "");
    EXPECT_FALSE(Prefs::HasKey(GuestLoginService::UID_PREFS_KEY));
    EXPECT_EQ(Prefs::GetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY), 1);

    const std::string second = Login(service);
    EXPECT_NE(second, first);
    // Empty until the callback runs, which keeps "no answer yet" apart from the answer false.
    std::optional<bool> deleted;
    service.DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_FALSE(DocExists(second));
    EXPECT_EQ(AuthUid(), "");
    EXPECT_EQ(Prefs::GetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY), 1);
    // Nothing left to delete: no user, no manager.
    deleted.reset();
    service.DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
    EXPECT_FALSE(*deleted);
}

TEST_F(GuestLoginServiceTest, ARefusedDeletionIsReportedAndKeepsTheAccountSignedIn) {
    GuestLoginService service;
    const std::string uid = Login(service);
    std::optional<bool> deleted;
    cloud_->SetHang(true);  // hold the document deletion so the failure lands on the user deletion
    service.DeleteAccount([&](bool ok) { deleted = ok; });
    // Set after DeleteAccount has sent its first call and before the hold ends; set earlier, the
    // single failure would be used up by the document.
    cloud_->FailNextCalls(1);
    cloud_->SetHang(false);
    ASSERT_TRUE(Pump([&] { return deleted.has_value(); }));
    EXPECT_FALSE(*deleted);
    EXPECT_EQ(AuthUid(), uid);
    // No flag and an unchanged id mean that the next sign-in keeps this account, as in the table
    // test above.
    EXPECT_FALSE(Prefs::HasKey(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY));
    EXPECT_EQ(Prefs::GetString(GuestLoginService::UID_PREFS_KEY), uid);
}

TEST_F(GuestLoginServiceTest, UserInfoNamesTheGuest) {
    GuestLoginService service;
    // Having nobody signed in is no error: the call succeeds and holds no info.
    EXPECT_FALSE(Ok(service.GetUserInfoAsync()).has_value());
    const std::string uid = Login(service);
    auto info = Ok(service.GetUserInfoAsync());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->UID, uid);
    EXPECT_EQ(info->DisplayName, "Guest Player");
    EXPECT_EQ(info->Provider, LoginProvider::Guest);
}

}  // namespace
}  // namespace account_test
