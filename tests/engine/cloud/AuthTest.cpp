#include <sqlite3.h>

#include "CloudTestSupport.h"
#include "engine/cloud/GoogleSignInStandIn.h"
#include "engine/core/Time.h"

using namespace cloud_test;
using engine::Task;

namespace {

class AuthTest : public CloudTest {
protected:
    void TearDown() override {
        GoogleSignInStandIn::Reset();
        CloudTest::TearDown();
    }
    // Checks both the numeric code and a fragment of the message, since callers may see either.
    // The ASSERT lines return from this helper only, so the calling test carries on with its next
    // case after a failure here.
    template <class T>
    void ExpectAuthError(const Task<T>& t, AuthError code, const char* words) {
        ASSERT_TRUE(Await(t));
        ASSERT_TRUE(t.IsFaulted());
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(code)) << t.Error();
        EXPECT_NE(t.Error().find(words), std::string::npos) << t.Error();
    }
    std::string GoogleToken(const std::string& subject) {
        GoogleSignInStandIn::SetAccount({subject, subject + "@example.com", "G"});
        return Ok(GoogleSignInStandIn::RequestIdToken());
    }
};

TEST_F(AuthTest, AnonymousAndEmailAccountsSignInAndOut) {
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    CloudUser guest = SignInNew();
    EXPECT_EQ(guest.uid.size(), 28u);
    EXPECT_TRUE(guest.isAnonymous);
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);

    CloudUser mail = Ok(auth_->CreateUserWithEmailAndPassword("Ann@Example.com", "secret1"));
    EXPECT_NE(mail.uid, guest.uid);
    EXPECT_EQ(mail.email, "ann@example.com");
    EXPECT_EQ(mail.providers, std::vector<std::string>{"password"});
    auth_->SignOut();
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    EXPECT_EQ(Ok(auth_->SignInWithEmailAndPassword("ann@example.COM", "secret1")).uid, mail.uid);
    EXPECT_EQ(Ok(auth_->SignInWithCredential(AuthCredential::Email("ann@example.com", "secret1"))).uid, mail.uid);
}

TEST_F(AuthTest, FailuresCarryTheirCodesAndWords) {
    Ok(auth_->CreateUserWithEmailAndPassword("taken@example.com", "secret1"));
    ExpectAuthError(auth_->CreateUserWithEmailAndPassword("not-an-email", "secret1"), AuthError::InvalidEmail,
                    "invalid email");
    // Five characters are too few, while the seven of "secret1" pass throughout these tests.
    ExpectAuthError(auth_->CreateUserWithEmailAndPassword("x@example.com", "12345"), AuthError::WeakPassword,
                    "weak password");
    ExpectAuthError(auth_->CreateUserWithEmailAndPassword("TAKEN@example.com", "secret1"),
                    AuthError::EmailAlreadyInUse, "email already in use");
    ExpectAuthError(auth_->SignInWithEmailAndPassword("nobody@example.com", "secret1"), AuthError::UserNotFound,
                    "user not found");
    ExpectAuthError(auth_->SignInWithEmailAndPassword("taken@example.com", "secret2"), AuthError::WrongPassword,
                    "wrong password");
    ExpectAuthError(auth_->SignInWithCredential(AuthCredential::OAuth("apple.com", "token", "token")),
                    AuthError::OperationNotAllowed, "not allowed");
    ExpectAuthError(auth_->SignInWithCredential(AuthCredential::Google("forged.token", "")),
                    AuthError::InvalidCredential, "invalid credential");
    // Creating the first account signed it in, so it has to be signed out before the calls that
    // need a missing user.
    auth_->SignOut();
    ExpectAuthError(auth_->LinkWithCredential(AuthCredential::Email("y@example.com", "secret1")),
                    AuthError::NoSignedInUser, "no signed-in user");
    ExpectAuthError(auth_->DeleteCurrentUser(), AuthError::NoSignedInUser, "no signed-in user");

    // Linking credentials that belong to another account.
    Ok(auth_->SignInWithCredential(AuthCredential::Google(GoogleToken("g-owner"), "")));
    // A fresh guest becomes the current user, so both "g-owner" and the taken address belong to
    // somebody else when linking is tried.
    SignInNew();
    ExpectAuthError(auth_->LinkWithCredential(AuthCredential::Google(GoogleToken("g-owner"), "")),
                    AuthError::CredentialAlreadyInUse, "credential-already-in-use");
    ExpectAuthError(auth_->LinkWithCredential(AuthCredential::Email("taken@example.com", "secret1")),
                    AuthError::EmailAlreadyInUse, "email already in use");
    ExpectAuthError(auth_->LinkWithCredential(AuthCredential::OAuth("apple.com", "t", "t")),
                    AuthError::OperationNotAllowed, "not allowed");
}

TEST_F(AuthTest, LinkingKeepsTheGuestIdAndGoogleFindsItsAccountAgain) {
    CloudUser guest = SignInNew();
    CloudUser linked = Ok(auth_->LinkWithCredential(AuthCredential::Email("me@example.com", "secret1")));
    // Linking adds a way in to the existing account. The id must not change, because user
    // documents are stored under it and a new id would leave the guest's progress behind.
    EXPECT_EQ(linked.uid, guest.uid);
    EXPECT_FALSE(linked.isAnonymous);
    CloudUser withGoogle = Ok(auth_->LinkWithCredential(AuthCredential::Google(GoogleToken("g-me"), "")));
    EXPECT_EQ(withGoogle.uid, guest.uid);
    // The providers are compared as an ordered list: the password was linked first, Google second.
    EXPECT_EQ(withGoogle.providers, (std::vector<std::string>{"password", "google.com"}));

    auth_->SignOut();
    // With nobody signed in, the id can only have been found through the Google subject.
    EXPECT_EQ(Ok(auth_->SignInWithCredential(AuthCredential::Google(GoogleToken("g-me"), ""))).uid, guest.uid);
    // A Google account seen for the first time becomes an account of its own.
    CloudUser fresh = Ok(auth_->SignInWithCredential(AuthCredential::Google(GoogleToken("g-new"), "")));
    EXPECT_NE(fresh.uid, guest.uid);
    EXPECT_EQ(fresh.email, "g-new@example.com");
    EXPECT_FALSE(fresh.isAnonymous);

    // The text given here must come back unchanged as the task's error. Ok cannot be used for the
    // request, since it expects success.
    GoogleSignInStandIn::FailNextRequest("cancelled by the player");
    Task<std::string> refused = GoogleSignInStandIn::RequestIdToken();
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused.Error(), "cancelled by the player");
}

TEST_F(AuthTest, ACredentialIsCheckedWithoutSigningIn) {
    CloudUser mail = Ok(auth_->CreateUserWithEmailAndPassword("owner@example.com", "secret1"));
    CloudUser google = Ok(auth_->SignInWithCredential(AuthCredential::Google(GoogleToken("g-owner"), "")));
    // The guest signs in last, so the current id differs from both accounts checked below. A check
    // that switched users would show up in the final comparison.
    CloudUser guest = SignInNew();

    EXPECT_EQ(Ok(auth_->VerifyCredential(AuthCredential::Email("OWNER@example.com", "secret1"))).uid, mail.uid);
    EXPECT_EQ(Ok(auth_->VerifyCredential(AuthCredential::Google(GoogleToken("g-owner"), ""))).uid, google.uid);
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Email("owner@example.com", "secret2")),
                    AuthError::WrongPassword, "wrong password");
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Email("nobody@example.com", "secret1")),
                    AuthError::UserNotFound, "user not found");
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Email("bad address", "secret1")), AuthError::InvalidEmail,
                    "invalid email");
    // An unknown Google account is reported as not found here, whereas signing in with one creates
    // an account for it.
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Google(GoogleToken("g-unknown"), "")),
                    AuthError::UserNotFound, "user not found");
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Google("forged.token", "")), AuthError::InvalidCredential,
                    "invalid credential");
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::OAuth("apple.com", "t", "t")),
                    AuthError::OperationNotAllowed, "not allowed");
    // The signed-in user never changed.
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);
}

TEST_F(AuthTest, TheSignedInUserIsKeptAcrossRestarts) {
    CloudUser guest = SignInNew();
    // No sign-in follows the reopen, so the user can only come from what was kept on disk.
    Restart();
    ASSERT_TRUE(auth_->CurrentUser().has_value());
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);
    EXPECT_TRUE(auth_->CurrentUser()->isAnonymous);

    auth_->SignOut();
    // The sign-out is not awaited as a task, so the worker must be idle before the session file is
    // looked for.
    cloud_->WaitIdle();
    EXPECT_FALSE(fs::exists(dir_ / "cloud.sqlite3.session"));
    Restart();
    EXPECT_FALSE(auth_->CurrentUser().has_value());
}

// A device keeps its sign-in as a hosted client does: a random token in an owner-only file of its
// own, while the cloud file holds only the token's hash. Another device on the same cloud resumes
// nothing; a newer sign-in revokes the older token.
TEST_F(AuthTest, EachDeviceResumesItsOwnSignInFromAnOwnerOnlyToken) {
    // Capturing starts before the first sign-in, so the log checks at the end cover both tokens.
    engine::LogCapture log;
    const fs::path session = dir_ / "cloud.sqlite3.session";
    CloudUser guest = SignInNew();
    cloud_->WaitIdle();
    ASSERT_TRUE(fs::exists(session));
    // Masks out the owner's bits: mode 0600 leaves nothing, while 0640 would leave the group's
    // read bit and fail.
    EXPECT_EQ(fs::status(session).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    std::string token = ReadBytes(session);
    while (!token.empty() && token.back() == '\n') token.pop_back();
    // An empty text is found in any string, so the searches below mean something only once the
    // token is known to have a real length.
    ASSERT_GE(token.size(), 40u);
    EXPECT_EQ(token.find(guest.uid), std::string::npos);
    std::string cloudBytes;
    // Recent writes may still sit in SQLite's write-ahead log, so both files are searched.
    // ReadBytes gives an empty string for a file that is not there.
    for (const char* name : {"cloud.sqlite3", "cloud.sqlite3-wal"}) cloudBytes += ReadBytes(dir_ / name);
    EXPECT_EQ(cloudBytes.find(token), std::string::npos);

    // Opens the same cloud file as a device with the given session file. All holders are released
    // first so that the old cloud closes before the new one opens. Unlike Restart, it leaves db_
    // and admin_ null and installs no default services, so only auth_ and cloud_ may be used
    // afterwards.
    auto reopen = [&](const fs::path& sessionFile) {
        CloudServices::Shutdown();
        auth_.reset();
        db_.reset();
        admin_.reset();
        cloud_.reset();
        EmbeddedCloudOptions o = Options();
        o.sessionFile = sessionFile;
        cloud_ = EmbeddedCloud::Open(o);
        ASSERT_NE(cloud_, nullptr);
        auth_ = cloud_->Auth();
    };
    reopen(dir_ / "other-device.session");
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    reopen(session);
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);

    // A sign-in to another account on this device: the earlier token opens nothing any more.
    CloudUser mail = Ok(auth_->CreateUserWithEmailAndPassword("next@example.com", "secret1"));
    cloud_->WaitIdle();
    const std::string newer = ReadBytes(session);
    // The newer text still ends in its newline, so one is added to the stripped token; otherwise
    // the two would differ even for equal tokens.
    EXPECT_NE(newer, token + "\n");
    reopen(session);
    EXPECT_EQ(auth_->CurrentUid(), mail.uid);
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the reopen reads it.
        std::ofstream(session, std::ios::binary | std::ios::trunc) << token << "\n";
    }
    reopen(session);
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    EXPECT_FALSE(fs::exists(session));  // the stale token is dropped
    EXPECT_FALSE(log.Contains(token));
    EXPECT_FALSE(log.Contains(newer.substr(0, 40)));
}

// A file written before sessions were kept per device held one signed-in account for whoever
// opened it: that account is resumed once more and carried over into this device's session.
TEST_F(AuthTest, AnOlderFilesKeptAccountIsCarriedOverIntoASessionOfTheDevice) {
    CloudUser guest = SignInNew();
    cloud_->WaitIdle();
    CloudServices::Shutdown();
    auth_.reset();
    db_.reset();
    admin_.reset();
    cloud_.reset();
    // With the token file gone, only the row inserted below can name the account.
    fs::remove(dir_ / "cloud.sqlite3.session");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "cloud.sqlite3").c_str(), &raw), SQLITE_OK);
    // Rebuilds the older state by hand: the per-device table `sessions` is emptied and the
    // single-slot table `session` names the guest.
    const std::string sql = "DELETE FROM sessions; INSERT INTO session(slot, uid) VALUES(1, '" + guest.uid + "');";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    Restart();
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);
    cloud_->WaitIdle();
    EXPECT_TRUE(fs::exists(dir_ / "cloud.sqlite3.session"));
    Restart();
    EXPECT_EQ(auth_->CurrentUid(), guest.uid);
    // The older row is gone: a device without the token resumes nothing.
    fs::remove(dir_ / "cloud.sqlite3.session");
    Restart();
    EXPECT_FALSE(auth_->CurrentUser().has_value());
}

TEST_F(AuthTest, DeletingTheAccountRemovesItsDocumentAndSignsOut) {
    CloudUser me = SignInNew();
    Ok(db_->Set("users", me.uid, {{"Nickname", "Me"}}));
    Ok(auth_->DeleteCurrentUser());
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    // Read through the operator's handle, because no user is signed in any more.
    EXPECT_FALSE(Ok(admin_->Get("users", me.uid)).Exists());
    EXPECT_FALSE(fs::exists(dir_ / "cloud.sqlite3.session"));
    Restart();
    EXPECT_FALSE(auth_->CurrentUser().has_value());
}

TEST_F(AuthTest, PasswordsAreStoredOnlyAsArgon2idHashes) {
    const std::string password = "Very-Distinct-Passw0rd";
    Ok(auth_->CreateUserWithEmailAndPassword("hash@example.com", password));
    // The address is free, but the account already has a password, so a second one is refused. The
    // attempt also sends the password down another path that must not store it.
    ExpectAuthError(auth_->LinkWithCredential(AuthCredential::Email("other@example.com", password)),
                    AuthError::ProviderAlreadyLinked, "already linked");
    auth_->SignOut();
    Ok(auth_->SignInWithEmailAndPassword("hash@example.com", password));
    // Every holder is let go so that the cloud is closed before its files are read.
    cloud_.reset();
    CloudServices::Shutdown();
    db_.reset();
    admin_.reset();
    auth_.reset();
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(dir_)) bytes += ReadBytes(entry.path());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    // Shows that password hashes really are among the bytes searched, so the absence of the plain
    // text is not just an empty result.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

// After five wrong passwords in a row for one address its sign-in is refused for a wait that
// doubles with each further wrong one; a right password after the wait ends it. Other addresses
// are not slowed. The waits run on the injectable clock.
TEST_F(AuthTest, RepeatedWrongPasswordsSlowDownThatAddressOnly) {
    // Has to exist before the first attempt, so that all waits are measured on the clock the test
    // moves.
    engine::ScopedVirtualClock clock;
    const std::string uid = Ok(auth_->CreateUserWithEmailAndPassword("slow@example.com", "secret1")).uid;
    Ok(auth_->CreateUserWithEmailAndPassword("other@example.com", "secret1"));
    auth_->SignOut();
    auto wrong = [&] { return auth_->SignInWithEmailAndPassword("slow@example.com", "guess00"); };
    for (int i = 0; i < EmbeddedCloud::kFreePasswordAttempts; ++i) {
        SCOPED_TRACE(i);
        ExpectAuthError(wrong(), AuthError::WrongPassword, "wrong password");
    }
    // Refused without looking at the password, by either way in, in any letter case.
    ExpectAuthError(auth_->SignInWithEmailAndPassword("SLOW@example.com", "secret1"), AuthError::TooManyRequests,
                    "too many requests");
    ExpectAuthError(auth_->VerifyCredential(AuthCredential::Email("slow@example.com", "secret1")),
                    AuthError::TooManyRequests, "too many requests");
    EXPECT_FALSE(auth_->CurrentUser().has_value());
    EXPECT_TRUE(Ok(auth_->SignInWithEmailAndPassword("other@example.com", "secret1")).uid.size() == 28u);
    auth_->SignOut();

    // The waits after the 5th, 6th and 7th wrong password: 1 s, 2 s, 4 s.
    for (int64_t waitMs : {1000, 2000, 4000}) {
        SCOPED_TRACE(waitMs);
        // One millisecond short of the end the try is still refused, and that refusal must not
        // count as a wrong password or restart the wait. One millisecond later the password is
        // looked at again; being wrong, it doubles the next wait.
        clock->AdvanceMilliseconds(waitMs - 1);
        ExpectAuthError(wrong(), AuthError::TooManyRequests, "too many requests");
        clock->AdvanceMilliseconds(1);
        ExpectAuthError(wrong(), AuthError::WrongPassword, "wrong password");
    }
    // The loop's last try was the eighth wrong password, so the wait is now 8 s.
    clock->AdvanceSeconds(8.0);
    EXPECT_EQ(Ok(auth_->SignInWithEmailAndPassword("slow@example.com", "secret1")).uid, uid);
    // The right password started the count again.
    for (int i = 0; i < EmbeddedCloud::kFreePasswordAttempts - 1; ++i) ExpectAuthError(wrong(), AuthError::WrongPassword, "wrong password");
    // Succeeds without moving the clock: four wrong tries after a reset stay below the five that
    // start a wait.
    EXPECT_EQ(Ok(auth_->SignInWithEmailAndPassword("slow@example.com", "secret1")).uid, uid);
}

// However many wrong passwords come in, the wait stays within its limit.
TEST_F(AuthTest, TheSignInWaitStopsGrowingAtItsLimit) {
    engine::ScopedVirtualClock clock;
    const std::string uid = Ok(auth_->CreateUserWithEmailAndPassword("many@example.com", "secret1")).uid;
    auth_->SignOut();
    // Doubling without a limit would reach 2^35 seconds after the 40th wrong password, as the
    // fifth starts at 1 s.
    for (int i = 0; i < 40; ++i) {
        auto t = auth_->SignInWithEmailAndPassword("many@example.com", "guess00");
        ASSERT_TRUE(Await(t));
        ASSERT_TRUE(t.IsFaulted());
        // Moving on by the full limit ends any wait, so the next guess is judged and counted
        // instead of being turned away.
        clock->AdvanceSeconds(static_cast<double>(EmbeddedCloud::kMaxSignInDelaySeconds));
    }
    EXPECT_EQ(Ok(auth_->SignInWithEmailAndPassword("many@example.com", "secret1")).uid, uid);
}

}  // namespace
