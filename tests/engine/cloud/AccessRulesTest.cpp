#include "CloudTestSupport.h"
#include "engine/cloud/AccessRules.h"

using namespace cloud_test;
using engine::Task;
using engine::Void;

namespace {

class AccessRulesTest : public CloudTest {
protected:
    // Two accounts with full documents; `me` stays signed in.
    void SetUpAccounts() {
        other_ = SignInNew().uid;
        me_ = SignInNew().uid;
        const FieldMap doc = {{"Nickname", "N"}, {"Coin", 10}, {"TotalClearCount", 3}, {"ProfileIcon", "Hero_02"},
                              {"ReadMailIds", Value::StringArray({"m1"})}};
        Ok(admin_->Set("users", other_, doc));
        Ok(admin_->Set("users", me_, doc));
    }
    std::string me_, other_;
};

TEST_F(AccessRulesTest, WritesOutsideTheOwnUserDocumentAreRefused) {
    SetUpAccounts();
    struct Case {
        const char* what;
        std::function<Task<Void>()> op;
    };
    const std::vector<Case> refused = {
        {"set another account's document", [&] { return db_->Set("users", other_, {{"Coin", 1}}); }},
        {"merge into another account's document", [&] { return db_->Merge("users", other_, {{"Coin", 1}}); }},
        {"update another account's document", [&] { return db_->Update("users", other_, {{"Coin", 1}}); }},
        {"array union on another account's document",
         [&] { return db_->ArrayUnion("users", other_, "ReadMailIds", {Value("x")}); }},
        {"delete another account's document", [&] { return db_->Delete("users", other_); }},
        {"create a document for an unknown id", [&] { return db_->Create("users", "someone", {{"Coin", 1}}); }},
        {"write a mail", [&] { return db_->Set("mails", "m2", {{"mailId", "m2"}}); }},
        {"change a mail", [&] { return db_->Update("mails", "welcome", {{"active", false}}); }},
        {"change the app version", [&] { return db_->Merge("app_config", "versions", {{"latest_android", "9"}}); }},
        {"clear the blocked list", [&] { return db_->Delete("app_config", "blocked_uids"); }},
        {"write an unknown collection", [&] { return db_->Set("secrets", "x", {{"a", 1}}); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Task<Void> t = c.op();
        ASSERT_TRUE(Await(t));
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
        EXPECT_NE(t.Error().find("permission denied"), std::string::npos);
    }
    EXPECT_EQ(Ok(admin_->Get("users", other_)).GetInteger("Coin"), 10);
    EXPECT_TRUE(Ok(admin_->Get("mails", "welcome")).GetBool("active").value_or(false));

    // The own document is writable in every way.
    Ok(db_->Update("users", me_, {{"Coin", 11}}));
    Ok(db_->ArrayUnion("users", me_, "ReadMailIds", {Value("m2")}));
    EXPECT_EQ(Ok(db_->Get("users", me_)).GetInteger("Coin"), 11);
}

TEST_F(AccessRulesTest, SignedOutCallersWriteNothing) {
    SetUpAccounts();
    auth_->SignOut();
    for (auto t : {db_->Set("users", me_, {{"Coin", 1}}), db_->Merge("users", me_, {{"Coin", 1}}),
                   db_->Delete("users", me_)}) {
        ASSERT_TRUE(Await(t));
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    }
}

TEST_F(AccessRulesTest, OtherAccountsShowOnlyTheRankingFields) {
    SetUpAccounts();
    DocumentSnapshot theirs = Ok(db_->Get("users", other_));
    EXPECT_TRUE(theirs.Exists());
    EXPECT_TRUE(theirs.Fields() == (FieldMap{{"Nickname", "N"}, {"TotalClearCount", 3}, {"ProfileIcon", "Hero_02"}}));
    EXPECT_EQ(Ok(db_->Get("users", me_)).Fields().Size(), 5u);

    auto ranking = Ok(db_->Query("users", "TotalClearCount", QueryDirection::Descending, 30));
    ASSERT_EQ(ranking.size(), 2u);
    for (const auto& d : ranking) EXPECT_EQ(d.Fields().Size(), d.Id() == me_ ? 5u : 3u) << d.Id();

    // Ordering by a field that others cannot see is refused; so is reading a closed collection.
    auto byCoin = db_->Query("users", "Coin", QueryDirection::Descending, 30);
    ASSERT_TRUE(Await(byCoin));
    EXPECT_EQ(byCoin.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    auto secret = db_->Get("secrets", "x");
    ASSERT_TRUE(Await(secret));
    EXPECT_EQ(secret.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));

    // Signed out, every account is another's; mail and the app config stay readable.
    auth_->SignOut();
    EXPECT_EQ(Ok(db_->Get("users", me_)).Fields().Size(), 3u);
    EXPECT_TRUE(Ok(db_->Get("mails", "welcome")).Exists());
    EXPECT_EQ(Ok(db_->Get("app_config", "versions")).GetString("latest_android"), "1.0.0");
}

TEST_F(AccessRulesTest, RulesJudgeTheAccountSignedInWhenTheCallIsMade) {
    SetUpAccounts();
    cloud_->SetHang(true);
    Task<Void> write = db_->Update("users", me_, {{"Coin", 99}});
    auth_->SignOut();  // after the call: the call still carries `me`
    cloud_->SetHang(false);
    ASSERT_TRUE(Await(write));
    EXPECT_TRUE(write.IsCompletedSuccessfully()) << write.Error();
    EXPECT_EQ(Ok(admin_->Get("users", me_)).GetInteger("Coin"), 99);
}

// What everyone reads of an account stays small: the nickname keeps the profile's rule (2 to
// 12 ASCII letters and digits) and the other ranking fields are single values of at most 64
// bytes of text, however the account writes them. Fields a write leaves as stored are not
// judged again, so an older document that breaks the rule still takes its other changes.
TEST_F(AccessRulesTest, RankingFieldsStayWithinTheirBounds) {
    SetUpAccounts();  // both documents hold the nickname "N", from before the rule
    const std::string longText(AccessRules::MaxRankingTextBytes + 1, 'x');
    struct Case {
        const char* what;
        FieldMap fields;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"two letters", {{"Nickname", "Ab"}}, true},
        {"twelve letters and digits", {{"Nickname", "Player123456"}}, true},
        {"the lower-case twin", {{"nickname", "Varn7"}}, true},
        {"one letter", {{"Nickname", "A"}}, false},
        {"thirteen characters", {{"Nickname", "Player1234567"}}, false},
        {"a blank", {{"Nickname", "Pl ayer"}}, false},
        {"an underscore", {{"nickname", "Pl_ayer"}}, false},
        {"Korean letters", {{"Nickname", "플레이어"}}, false},
        {"900 kB", {{"Nickname", std::string(900 * 1024, 'a')}}, false},
        {"the empty text", {{"Nickname", ""}}, false},
        {"a number", {{"Nickname", 12}}, false},
        {"an icon of 64 bytes", {{"ProfileIcon", std::string(AccessRules::MaxRankingTextBytes, 'x')}}, true},
        {"an icon of 65 bytes", {{"ProfileIcon", longText}}, false},
        {"a lower-case icon of 65 bytes", {{"profileIcon", longText}}, false},
        {"a score as a long text", {{"TotalClearCount", longText}}, false},
        {"a score as a map", {{"TotalClearCount", FieldMap{{"a", 1}}}}, false},
        {"an icon as a list", {{"ProfileIcon", Value::StringArray({"Hero_01"})}}, false},
        {"other fields, any size", {{"Coin", 5}, {"Platform", longText}}, true},
        {"the stored nickname again with a change", {{"Nickname", "N"}, {"Coin", 6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* how : {"update", "merge", "set"}) {
            SCOPED_TRACE(how);
            FieldMap fields = c.fields;
            Task<Void> t = std::string(how) == "update" ? db_->Update("users", me_, fields)
                           : std::string(how) == "merge" ? db_->Merge("users", me_, fields)
                                                          : db_->Set("users", me_, fields);
            ASSERT_TRUE(Await(t));
            if (c.accepted) {
                EXPECT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
            } else {
                EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied)) << t.Error();
                EXPECT_NE(t.Error().find("permission denied"), std::string::npos) << t.Error();
            }
            Ok(admin_->Set("users", me_, {{"Nickname", "N"}, {"Coin", 10}, {"TotalClearCount", 3}}));
        }
    }
    // A new document is judged whole; an array union on a ranking field is refused.
    Ok(admin_->Delete("users", me_));
    Task<Void> created = db_->Create("users", me_, {{"Nickname", "x y"}, {"Coin", 1}});
    ASSERT_TRUE(Await(created));
    EXPECT_EQ(created.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    Ok(db_->Create("users", me_, {{"Nickname", "Player"}, {"Coin", 1}}));
    Task<Void> union_ = db_->ArrayUnion("users", me_, "ProfileIcon", {Value("Hero_01")});
    ASSERT_TRUE(Await(union_));
    EXPECT_EQ(union_.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    // A conditional record merges its fields under the same bounds.
    Task<bool> record = db_->ArrayAddIfAbsent("users", me_, "ClaimedMailIds", Value("m1"), {{"Nickname", "x y"}});
    ASSERT_TRUE(Await(record));
    EXPECT_EQ(record.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    EXPECT_TRUE(Ok(db_->ArrayAddIfAbsent("users", me_, "ClaimedMailIds", Value("m1"), {{"Coin", 2}})));
    // The operators are not held to it.
    Ok(admin_->Set("users", other_, {{"Nickname", std::string(2000, 'z')}}));
}

}  // namespace

namespace {

// Every text of an account document stays short, whichever field holds it and however deep:
// other players' documents cannot carry large texts into anyone's ranking read. Fields a write
// leaves as stored are not judged again.
TEST_F(AccessRulesTest, EveryTextOfAUserDocumentIsBounded) {
    SetUpAccounts();
    const size_t bound = AccessRules::MaxUserTextBytes;
    const std::string atBound(bound, 'x'), overBound(bound + 1, 'x'), huge(900 * 1024, 'x');
    struct Case {
        const char* what;
        FieldMap fields;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"a platform at the bound", {{"Platform", atBound}}, true},
        {"a platform one byte over", {{"Platform", overBound}}, false},
        {"a 900 kB platform", {{"Platform", huge}}, false},
        {"a 900 kB field of its own", {{"Bio", huge}}, false},
        {"a long text in a list", {{"ClearedMainStages", Value::StringArray({"Stage_01", overBound})}}, false},
        {"a list of short texts", {{"ClearedMainStages", Value::StringArray({"Stage_01", atBound})}}, true},
        {"a long map key", {{"HeroLevels", FieldMap{{overBound, 1}}}}, false},
        {"a long text deep in a map", {{"Extra", FieldMap{{"a", FieldMap{{"b", Value::StringArray({overBound})}}}}}}, false},
        {"a long field name", {{overBound, 1}}, false},
        {"numbers of any size", {{"Coin", int64_t{1} << 40}, {"LastLoginAt", int64_t{-1}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* how : {"update", "merge", "set", "record"}) {
            SCOPED_TRACE(how);
            const std::string h = how;
            bool ok = false;
            std::string error;
            if (h == "record") {
                Task<bool> t = db_->ArrayAddIfAbsent("users", me_, "ClaimedMailIds", Value("m9"), c.fields);
                ASSERT_TRUE(Await(t));
                ok = t.IsCompletedSuccessfully();
                error = t.Error();
            } else {
                Task<Void> t = h == "update" ? db_->Update("users", me_, c.fields)
                               : h == "merge" ? db_->Merge("users", me_, c.fields)
                                              : db_->Set("users", me_, c.fields);
                ASSERT_TRUE(Await(t));
                ok = t.IsCompletedSuccessfully();
                error = t.Error();
            }
            EXPECT_EQ(ok, c.accepted) << error;
            if (!c.accepted) {
                EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
            }
            Ok(admin_->Set("users", me_, {{"Nickname", "N"}, {"Coin", 10}, {"TotalClearCount", 3}}));
        }
    }
    // An array union that adds a long element is refused; the list keeps what it held.
    Ok(db_->Update("users", me_, {{"ReadMailIds", Value::StringArray({"m1"})}}));
    Task<Void> longUnion = db_->ArrayUnion("users", me_, "ReadMailIds", {Value(overBound)});
    ASSERT_TRUE(Await(longUnion));
    EXPECT_EQ(longUnion.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    EXPECT_EQ(Ok(db_->Get("users", me_)).GetStringArray("ReadMailIds"), std::vector<std::string>{"m1"});

    // A document stored before the bound keeps its long field and still takes other changes.
    Ok(admin_->Set("users", me_, {{"Nickname", "N"}, {"Bio", huge}, {"Coin", 10}}));
    Ok(db_->Update("users", me_, {{"Coin", 11}}));
    Ok(db_->Merge("users", me_, {{"Gem", 2}}));
    EXPECT_EQ(Ok(db_->Get("users", me_)).GetString("Bio").value_or("").size(), huge.size());
}

}  // namespace
