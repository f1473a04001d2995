/*
 * Runs document database calls against an embedded store and checks both the answer of each call
 * and the document it leaves, then feeds texts straight to DocumentCodec without a store. Calls
 * return tasks: Ok unwraps one that should succeed, while Await is used where the error code is
 * what matters. admin_ writes and inspects data past the access rules, and db_ acts for the
 * signed-in user, so the rules show there. Within a test, calls build on the state earlier ones
 * left, so their order counts. Restart() in between makes later reads depend on what reached the
 * file.
 */
#include <cmath>
#include <limits>

#include "CloudTestSupport.h"
#include "engine/cloud/DocumentCodec.h"

using namespace cloud_test;
using engine::Task;
using engine::Void;

namespace {

// Adds nothing to CloudTest; it gives these tests a suite name of their own.
class DatabaseTest : public CloudTest {};

// One step of a scripted session on the document "things/a", run through the operators'
// access so that only the operation's own semantics show.
struct Step {
    // Goes into the failure trace, so that a failed expectation in the shared loop names its step.
    const char* what;
    // Takes the database as a parameter instead of capturing it; the loop decides which handle a
    // step runs through.
    std::function<Task<Void>(ICloudDatabase&)> op;
    int expectedError;        // 0: succeeds
    // Checked after failing steps too, which shows that a refused write neither created nor
    // removed the document.
    bool existsAfter;
    FieldMap fieldsAfter;     // compared when the document exists
};

// The table is one session, not a set of separate cases: each step starts from the document the
// step before it left. The map "m", for example, goes from {k:1} to {k:1, j:2} by a merge and then
// to {z:3} by an update. Moving, adding or removing a step means working out fieldsAfter again for
// those that follow.
TEST_F(DatabaseTest, OperationsOnOneDocumentFollowTheirRules) {
    // The first three steps need "things/a" to be absent at the start, so the seed must not
    // contain it.
    const std::vector<Step> steps = {
        {"update of a missing document fails", [](ICloudDatabase& d) { return d.Update("things", "a", {{"x", 1}}); },
         static_cast<int>(DatabaseError::NotFound), false, {}},
        {"array union on a missing document fails",
         [](ICloudDatabase& d) { return d.ArrayUnion("things", "a", "tags", {Value("p")}); },
         static_cast<int>(DatabaseError::NotFound), false, {}},
        {"delete of a missing document succeeds", [](ICloudDatabase& d) { return d.Delete("things", "a"); }, 0, false, {}},
        {"merge of a missing document creates it",
         [](ICloudDatabase& d) { return d.Merge("things", "a", {{"x", 1}, {"m", FieldMap{{"k", 1}}}}); }, 0, true,
         {{"x", 1}, {"m", FieldMap{{"k", 1}}}}},
        {"create of an existing document fails", [](ICloudDatabase& d) { return d.Create("things", "a", {{"y", 2}}); },
         static_cast<int>(DatabaseError::AlreadyExists), true, {{"x", 1}, {"m", FieldMap{{"k", 1}}}}},
        {"merge keeps other fields and merges maps key by key",
         [](ICloudDatabase& d) { return d.Merge("things", "a", {{"y", "two"}, {"m", FieldMap{{"j", 2}}}}); }, 0, true,
         {{"x", 1}, {"m", FieldMap{{"k", 1}, {"j", 2}}}, {"y", "two"}}},
        {"update replaces named fields whole and keeps the rest",
         [](ICloudDatabase& d) { return d.Update("things", "a", {{"m", FieldMap{{"z", 3}}}, {"n", true}}); }, 0, true,
         {{"x", 1}, {"m", FieldMap{{"z", 3}}}, {"y", "two"}, {"n", true}}},
        {"array union on a missing field makes the array, without repeats",
         [](ICloudDatabase& d) { return d.ArrayUnion("things", "a", "tags", {Value("p"), Value("q"), Value("p")}); },
         0, true, {{"x", 1}, {"m", FieldMap{{"z", 3}}}, {"y", "two"}, {"n", true}, {"tags", Value::StringArray({"p", "q"})}}},
        {"array union adds only what is missing, in order",
         [](ICloudDatabase& d) { return d.ArrayUnion("things", "a", "tags", {Value("q"), Value("r")}); }, 0, true,
         {{"x", 1}, {"m", FieldMap{{"z", 3}}}, {"y", "two"}, {"n", true}, {"tags", Value::StringArray({"p", "q", "r"})}}},
        {"set replaces the whole document", [](ICloudDatabase& d) { return d.Set("things", "a", {{"only", 1}}); }, 0,
         true, {{"only", 1}}},
        {"delete removes it", [](ICloudDatabase& d) { return d.Delete("things", "a"); }, 0, false, {}},
        {"create of a missing document writes it", [](ICloudDatabase& d) { return d.Create("things", "a", {{"c", 1}}); },
         0, true, {{"c", 1}}},
        {"an empty field name is refused", [](ICloudDatabase& d) { return d.Set("things", "a", {{"", 1}}); },
         static_cast<int>(DatabaseError::InvalidArgument), true, {{"c", 1}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Task<Void> t = step.op(*admin_);
        // Stops the whole session when a task does not finish, since the steps after it would
        // start from an unknown document.
        ASSERT_TRUE(Await(t));
        if (step.expectedError == 0) {
            EXPECT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
        } else {
            EXPECT_EQ(t.ErrorCode(), step.expectedError) << t.Error();
        }
        // Read back by a separate call after success and failure alike, so the check rests on what
        // was stored and not on what the operation reported.
        DocumentSnapshot doc = Ok(admin_->Get("things", "a"));
        EXPECT_EQ(doc.Exists(), step.existsAfter);
        if (step.existsAfter) {
            EXPECT_TRUE(doc.Fields() == step.fieldsAfter);
        }
    }
}

// A conditional record: the element and the merged fields go in together, once; a second
// record of the same element writes nothing and says so. Rules apply as for any write.
TEST_F(DatabaseTest, ArrayAddIfAbsentRecordsAnElementOnceWithItsFields) {
    // The rules let a signed-in user write the document named by their own uid; the call on
    // "someone-else" below is the counterpart.
    const std::string uid = SignInNew().uid;
    // The user's document does not exist yet, so this call also has to create it. ArrayUnion
    // differs here: it answers NotFound for a missing document.
    EXPECT_TRUE(Ok(db_->ArrayAddIfAbsent("users", uid, "ids", Value("m1"), {{"marks", FieldMap{{"m1", "a"}}}})));
    // Carries the mark "b" where the first call had "a". If the fields were merged although the
    // element is already there, marks.m1 would read "b" in the comparison below.
    EXPECT_FALSE(Ok(db_->ArrayAddIfAbsent("users", uid, "ids", Value("m1"), {{"marks", FieldMap{{"m1", "b"}}}})));
    // A new element merges its map key by key: marks gains m2 and keeps m1.
    EXPECT_TRUE(Ok(db_->ArrayAddIfAbsent("users", uid, "ids", Value("m2"), {{"marks", FieldMap{{"m2", "c"}}}})));
    const DocumentSnapshot doc = Ok(admin_->Get("users", uid));
    EXPECT_TRUE(doc.Fields() == (FieldMap{{"ids", Value::StringArray({"m1", "m2"})}, {"marks", FieldMap{{"m1", "a"}, {"m2", "c"}}}}));

    Task<bool> other = db_->ArrayAddIfAbsent("users", "someone-else", "ids", Value("m1"), {});
    ASSERT_TRUE(Await(other));
    EXPECT_EQ(other.ErrorCode(), static_cast<int>(DatabaseError::PermissionDenied));
    // Read with the operators' access, so that the rules cannot hide a document the refused call
    // might have written.
    EXPECT_FALSE(Ok(admin_->Get("users", "someone-else")).Exists());
}

// An update on the condition that the document is still as read: every write moves the
// document's update time on, so a write based on an older read fails and writes nothing.
TEST_F(DatabaseTest, AConditionalUpdateWritesOnlyOverTheReadItWasBasedOn) {
    const std::string uid = SignInNew().uid;
    // An ASSERT leaves the function it stands in, which here is the lambda: a task that does not
    // finish fails the test, but the lines after the call still run.
    const auto expectError = [&](Task<engine::cloud::Timestamp> t, DatabaseError code) {
        ASSERT_TRUE(Await(t));
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(code)) << t.Error();
    };
    // A missing document answers NotFound, not FailedPrecondition, although the empty time given
    // here belongs to no read.
    expectError(db_->UpdateIfUnchanged("users", uid, {{"Coin", 1}}, {}), DatabaseError::NotFound);
    Ok(db_->Create("users", uid, {{"Coin", 5000}, {"Gem", 1}}));
    const DocumentSnapshot first = Ok(db_->Get("users", uid));
    // The update time is optional, and the lines below dereference it without asking again.
    ASSERT_TRUE(first.UpdateTime().has_value());

    // Two devices read the same copy; the first update wins, the second is refused.
    const auto written = Ok(db_->UpdateIfUnchanged("users", uid, {{"Coin", 5050}}, *first.UpdateTime()));
    // The new time has to be strictly later. If two writes could share one time, a condition based
    // on the older read would still hold and the second device would overwrite the first.
    EXPECT_GT(written, *first.UpdateTime());
    expectError(db_->UpdateIfUnchanged("users", uid, {{"Coin", 5020}}, *first.UpdateTime()),
                DatabaseError::FailedPrecondition);
    DocumentSnapshot now = Ok(db_->Get("users", uid));
    // 5050 shows that the refused 5020 did not land, and Gem shows that the conditional update,
    // like a plain one, keeps the fields it does not name.
    EXPECT_EQ(now.GetInteger("Coin"), 5050);
    EXPECT_EQ(now.GetInteger("Gem"), 1);
    // The time the write returned is the one a fresh read gives, so a further update can be based
    // on it without reading again.
    EXPECT_EQ(now.UpdateTime(), written);

    // Any other write moves the time on too (here the mail service's union), also across a
    // restart; the read after it is the one to build on.
    Ok(db_->ArrayUnion("users", uid, "ClaimedMailIds", {Value("m1")}));
    Restart();
    expectError(db_->UpdateIfUnchanged("users", uid, {{"Coin", 1}}, written), DatabaseError::FailedPrecondition);
    now = Ok(db_->Get("users", uid));
    EXPECT_GT(now.UpdateTime(), written);
    Ok(db_->UpdateIfUnchanged("users", uid, {{"Coin", 5070}}, *now.UpdateTime()));
    EXPECT_EQ(Ok(admin_->Get("users", uid)).GetInteger("Coin"), 5070);

    // Rules and limits apply as for an update.
    expectError(db_->UpdateIfUnchanged("users", "someone-else", {{"Coin", 1}}, {}), DatabaseError::PermissionDenied);
    // The time passed here is already out of date, because the update to 5070 came after that
    // read. InvalidArgument is still expected, so a bad field name is reported ahead of a failed
    // condition.
    expectError(db_->UpdateIfUnchanged("users", uid, {{"", 1}}, *now.UpdateTime()), DatabaseError::InvalidArgument);
}

TEST_F(DatabaseTest, EveryValueKindComesBackAsStoredWithItsKeyOrder) {
    // These values are easily lost in a text form: the largest int64 has no exact double, 0.1
    // needs enough digits, 2.0 must not turn into the integer 2, and NaN has no JSON number. The
    // names are out of alphabetical order, z_null first and a_map last, so a store that sorted its
    // keys would be noticed.
    const FieldMap fields = {
        {"z_null", nullptr},
        {"bool", true},
        {"maxInt", std::numeric_limits<int64_t>::max()},
        {"minInt", std::numeric_limits<int64_t>::min()},
        {"tenth", 0.1},
        {"wholeDouble", 2.0},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"text", "한국어 ✓ \"quoted\" '; DROP TABLE documents; --"},
        {"time", Timestamp{1767225600, 999999999}},
        {"list", Value::Array({Value(1), Value("two"), Value(FieldMap{{"three", 3.5}})})},
        {"a_map", FieldMap{{"b", 1}, {"a", 2}}},
    };
    Ok(admin_->Set("things", "all", fields));
    // Reopening makes the read below come from the stored text, not from anything held in memory.
    Restart();
    DocumentSnapshot doc = Ok(admin_->Get("things", "all"));
    ASSERT_TRUE(doc.Exists());
    // The fields include a NaN, so this holds only if comparing values counts NaN as equal to NaN,
    // which == on doubles does not.
    EXPECT_TRUE(doc.Fields() == fields);
    // The order is compared on its own, so the test does not depend on whether equality of field
    // maps looks at it.
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.Fields()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z_null", "bool", "maxInt", "minInt", "tenth", "wholeDouble", "nan",
                                              "text", "time", "list", "a_map"}));
    // The kinds are asked for directly, since equality alone might not tell 2.0 from 2.
    EXPECT_TRUE(doc.Find("wholeDouble")->IsDouble());
    EXPECT_TRUE(doc.Find("maxInt")->IsInteger());
    EXPECT_EQ(doc.GetInteger("maxInt"), std::numeric_limits<int64_t>::max());
    // A getter for another kind gives no value; the integer is not turned into text.
    EXPECT_EQ(doc.GetString("maxInt"), std::nullopt);
    EXPECT_EQ(doc.GetTimestamp("time")->nanoseconds, 999999999);
    EXPECT_TRUE(std::isnan(*doc.GetDouble("nan")));
}

TEST_F(DatabaseTest, QueryOrdersByOneFieldWithTiesByIdAndSkipsDocumentsWithoutIt) {
    // By score the documents stand as g (null), h (-10), c (2.5), a and d (5), b and i (7), f
    // (text). "e" has no score and drops out, while g has one that is null and stays. The tie at 7
    // is between an integer and a double, so it is broken by id only if the two compare as equal
    // numbers.
    const std::vector<std::pair<std::string, FieldMap>> docs = {
        {"d", {{"score", 5}}},     {"b", {{"score", 7}}},   {"a", {{"score", 5}}},
        {"c", {{"score", 2.5}}},   {"e", {{"other", 9}}},   {"f", {{"score", "text"}}},
        {"g", {{"score", nullptr}}}, {"h", {{"score", -10}}}, {"i", {{"score", 7.0}}},
    };
    for (const auto& [id, f] : docs) Ok(admin_->Set("things", id, f));

    // A limit of 0 means no limit: it returns the eight documents that have the field, where 3
    // returns three.
    auto ids = [&](QueryDirection dir, int limit) {
        std::vector<std::string> out;
        for (const auto& d : Ok(admin_->Query("things", "score", dir, limit))) out.push_back(d.Id());
        return out;
    };
    // Kinds in the database's order (null, numbers, strings); integers and doubles together.
    EXPECT_EQ(ids(QueryDirection::Ascending, 0), (std::vector<std::string>{"g", "h", "c", "a", "d", "b", "i", "f"}));
    // Descending is the exact reverse, ties included: i comes before b and d before a.
    EXPECT_EQ(ids(QueryDirection::Descending, 0), (std::vector<std::string>{"f", "i", "b", "d", "a", "c", "h", "g"}));
    EXPECT_EQ(ids(QueryDirection::Descending, 3), (std::vector<std::string>{"f", "i", "b"}));
    EXPECT_TRUE(ids(QueryDirection::Ascending, 0).size() == 8u);

    // A changed field moves the document; a removed one takes it out.
    Ok(admin_->Update("things", "h", {{"score", 100}}));
    Ok(admin_->Set("things", "f", {{"other", 1}}));
    // h now leads with 100, and the whole write took the score away from f. The second place goes
    // to i, because on the tie with b at 7 the descending order puts the later id first.
    EXPECT_EQ(ids(QueryDirection::Descending, 2), (std::vector<std::string>{"h", "i"}));
}

// The document "keep" is the witness: it is written first and must still be found after the
// refused calls.
TEST_F(DatabaseTest, BadPathsAndOrderFieldsAreRefusedAndLeaveTheDataAlone) {
    Ok(admin_->Set("things", "keep", {{"score", 1}}));
    // The list covers an empty name, a leading digit, a blank, a semicolon, a dot, both kinds of
    // quote and a letter outside ASCII.
    for (const char* field : {"", "1abc", "a b", "score; DROP TABLE documents", "a.b", "x'--", "f\"", "ümlaut"}) {
        SCOPED_TRACE(field);
        auto q = admin_->Query("things", field, QueryDirection::Ascending, 10);
        ASSERT_TRUE(Await(q));
        EXPECT_EQ(q.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument));
    }
    // The same strings serve as a document id in a read and as a collection name in a write, so
    // both parts of a path are held to the same rule.
    for (const char* id : {"", "a/b", ".", "..", "__x__"}) {
        SCOPED_TRACE(id);
        auto g = admin_->Get("things", id);
        ASSERT_TRUE(Await(g));
        EXPECT_EQ(g.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument));
        auto s = admin_->Set(id, "x", {{"a", 1}});
        ASSERT_TRUE(Await(s));
        EXPECT_EQ(s.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument));
    }
    // An answer with the one document shows that the table outlived the order field with DROP
    // TABLE in it.
    EXPECT_EQ(Ok(admin_->Query("things", "score", QueryDirection::Ascending, 0)).size(), 1u);
}

// The member initializers are the defaults that a conversion falls back to. Nickname starts as
// "Player" and not empty, so a kept default can be told from a cleared text.
struct Player {
    std::string Nickname = "Player";
    // Narrower than the 64-bit integers a document holds, so a stored 2^40 does not fit and is
    // treated like a value of the wrong kind.
    int32_t Coin = 0;
    int64_t CreatedAt = 0;
    bool Done = false;
    std::vector<std::string> Tags;
    // Ties stored field names to members. The static local is built on the first call and lives
    // until the program ends, so the returned reference stays valid.
    static const RecordSchema<Player>& CloudSchema() {
        static const RecordSchema<Player> schema = RecordSchema<Player>()
                                                       .Field("Nickname", &Player::Nickname)
                                                       .Field("Coin", &Player::Coin)
                                                       .Field("CreatedAt", &Player::CreatedAt)
                                                       .Field("Done", &Player::Done)
                                                       .Field("Tags", &Player::Tags);
        return schema;
    }
};

TEST_F(DatabaseTest, ConversionToARecordKeepsDefaultsForMissingAndMistypedFields) {
    // Has to exist before the first conversion, and it spans both: the counts of 0 and then 1
    // below are running totals.
    engine::LogCapture log;
    // "Extra" has no place in the schema and is passed over without a warning. 2^40 fits
    // CreatedAt, which has 64 bits.
    const DocumentSnapshot good("users", "u", true,
                                {{"Nickname", "Ann"}, {"Coin", 5}, {"CreatedAt", int64_t{1} << 40}, {"Done", true},
                                 {"Tags", Value::StringArray({"a"})}, {"Extra", 1}});
    Player p = good.ConvertTo<Player>();
    EXPECT_EQ(p.Nickname, "Ann");
    EXPECT_EQ(p.Coin, 5);
    EXPECT_EQ(p.CreatedAt, int64_t{1} << 40);
    EXPECT_TRUE(p.Done);
    EXPECT_EQ(p.Tags, std::vector<std::string>{"a"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // Nickname is a number, Coin is beyond 32 bits, Done is a text and Tags holds a number among
    // its texts. CreatedAt is just missing.
    const DocumentSnapshot bad("users", "u", true,
                               {{"Nickname", 12}, {"Coin", int64_t{1} << 40}, {"Done", "yes"},
                                {"Tags", Value::Array({Value("a"), Value(2)})}});
    Player q = bad.ConvertTo<Player>();
    EXPECT_EQ(q.Nickname, "Player");
    EXPECT_EQ(q.Coin, 0);
    EXPECT_FALSE(q.Done);
    // One element of the wrong kind turns down the whole array; the valid "a" is not kept by
    // itself.
    EXPECT_TRUE(q.Tags.empty());
    // The mistyped fields of one record share a single warning that names them, instead of one
    // line each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Nickname, Coin, Done, Tags"));
}

TEST(DocumentCodecTest, GarbageNeverDecodes) {
    // A stored document is an array of [name, [kind, value]] pairs. These texts break that form at
    // different depths: no JSON, no array, text after the end, a pair without its value, an
    // integer given as a string, 2,000,000,000 nanoseconds, a number as a name, and an unknown
    // kind at the top and inside a map.
    for (const char* text : {"", "{", "null", "[]x", "[[\"a\"]]", "[[\"a\",[\"i\",\"1\"]]]", "[[\"a\",[\"t\",1,2000000000]]]",
                             "[[1,[\"n\"]]]", "[[\"a\",[\"q\",1]]]", "[[\"a\",[\"m\",[[\"b\",[\"z\"]]]]]]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DocumentCodec::Decode(text).has_value());
    }
    std::string deep;
    // Opens 200 arrays and closes none of them, so the text is incomplete as well as deep.
    for (int i = 0; i < 200; ++i) deep += "[\"a\",";
    EXPECT_FALSE(DocumentCodec::Decode("[[\"k\"," + deep + "]]").has_value());
    // A document without fields is valid and decodes to an empty map, which callers can tell from
    // the missing value that means failure.
    EXPECT_TRUE(DocumentCodec::Decode("[]").has_value());
}

// A selected read gives what a whole read gives, cut to the named fields in their stored
// order, without reading the other fields' values: an unreadable value it does not want costs
// nothing, one it wants fails the read as a whole read would.
TEST(DocumentCodecTest, SelectedDecodeReadsOnlyTheNamedFields) {
    // The texts hold quotes, brackets, commas and a backslash, which would mislead a reader that
    // steps over values by counting brackets without regard to strings. Bio alone puts 921,600
    // opening braces inside one string.
    const FieldMap doc = {{"Nickname", "Ann \"the\" [best]"},
                          {"Bio", std::string(900 * 1024, '{')},
                          {"TotalClearCount", 7},
                          {"Tags", Value::StringArray({"a]", "b,", "\\"})},
                          {"Nested", FieldMap{{"k", FieldMap{{"z", Value(Timestamp{-5, 7})}}}}},
                          {"Ratio", 0.25},
                          {"Nothing", Value()},
                          {"Done", true}};
    const std::string stored = DocumentCodec::Encode(doc);
    // The empty selection and "Missing" must both give an empty document, not a failure.
    // "TotalClearCount" before "Nickname" is the reverse of the stored order, which the result has
    // to follow regardless.
    const std::vector<std::vector<std::string>> selections = {
        {}, {"TotalClearCount"}, {"TotalClearCount", "Nickname"}, {"Tags", "Nested", "Ratio", "Nothing", "Done"},
        {"Bio"}, {"Missing"}};
    for (const auto& names : selections) {
        SCOPED_TRACE(testing::PrintToString(names));
        auto selected = DocumentCodec::DecodeSelected(stored, names);
        ASSERT_TRUE(selected.has_value());
        // Project cuts the document in memory and so serves as the reference: selecting while
        // decoding must agree with selecting afterwards.
        EXPECT_TRUE(*selected == ICloudDatabase::Project(doc, names));
    }
    // The stored form read with blanks between its tokens reads the same.
    const std::string spaced = "[ [ \"a\" , [ \"i\" , 1 ] ] , [\"b\",[\"s\",\"x\"]] ]";
    EXPECT_TRUE(*DocumentCodec::DecodeSelected(spaced, {"a"}) == (FieldMap{{"a", 1}}));

    // An unreadable value that is not wanted is stepped over; a wanted one fails the read.
    const std::string damaged = "[[\"Nickname\",[\"s\",\"Ann\"]],[\"Bio\",[\"q\",{\"x\":[1,2]}]]]";
    // The kind "q" is unknown, so a whole read fails. Its value is an object with an array inside,
    // so stepping over it has to follow both kinds of bracket.
    EXPECT_FALSE(DocumentCodec::Decode(damaged).has_value());
    EXPECT_TRUE(*DocumentCodec::DecodeSelected(damaged, {"Nickname"}) == (FieldMap{{"Nickname", "Ann"}}));
    EXPECT_FALSE(DocumentCodec::DecodeSelected(damaged, {"Bio"}).has_value());
    // The outer form is still checked to its end. In the last two texts the wanted field "a" is
    // intact, yet a missing closing bracket or a trailing comma fails the read.
    for (const char* text : {"", "{", "null", "[]x", "[[\"a\"]]", "[[\"a\",[\"s\",\"x]]", "[[1,[\"n\"]]]",
                             "[[\"a\",[\"i\",1]]", "[[\"a\",[\"i\",1]],]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DocumentCodec::DecodeSelected(text, {"a"}).has_value());
    }
}

}  // namespace
