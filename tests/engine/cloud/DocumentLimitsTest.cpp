/*
 * Checks the bounds of a document, namely valid UTF-8, the range of nanoseconds, nesting depth,
 * number of fields and encoded size, on several ways in: whole writes, merges, array unions,
 * stored texts and the seed. Small helpers build values that sit on a limit and one step past it,
 * so accepted and refused cases together pin the boundary. A refused write must leave the document
 * as it was, a stored text past the limits decodes to no value, and a seed document past them is
 * skipped while its neighbours load. The seed test replaces the fixture's cloud, so it has to let
 * go of the old one first.
 */
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "CloudTestSupport.h"
#include "engine/cloud/DocumentCodec.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/cloud/SqliteStore.h"
#include "engine/core/StringUtil.h"

using namespace cloud_test;
using engine::Task;
using engine::Void;

namespace {

class DocumentLimitsTest : public CloudTest {};

// The literal is split because a hex escape takes in every hex digit after it: written in one
// piece, the "a" of "ayer" would become part of \xC3.
const std::string kBroken = std::string("Pl\xC3") + "ayer\xFF";  // a cut sequence and a stray byte

// A map or array value nested `levels` deep (1: a map field holding a scalar).
Value Nested(int levels, bool arrays) {
    // Built from the inside out, each pass wrapping the value so far: two levels of maps give {n:
    // {n: 1}}, and zero levels give the bare 1.
    Value v(1);
    for (int i = 0; i < levels; ++i) v = arrays ? Value::Array({v}) : Value(FieldMap{{"n", v}});
    return v;
}

// Names run from f0 to f(count-1) without repeats, so the size is exactly count. Each field holds
// its own number, which lets a test check a single one by name.
FieldMap ManyFields(size_t count) {
    FieldMap m;
    for (size_t i = 0; i < count; ++i) m.Set("f" + std::to_string(i), Value(static_cast<int64_t>(i)));
    return m;
}

struct Case {
    const char* what;
    FieldMap fields;
    // False means that Set and Merge both answer InvalidArgument.
    bool accepted;
};

std::vector<Case> Cases() {
    FieldMap nestedMany;  // 10 maps of 1,999 fields plus their 10 names: 20,000 in all
    for (int i = 0; i < 10; ++i) nestedMany.Set("m" + std::to_string(i), Value(ManyFields(1999)));
    FieldMap nestedTooMany = nestedMany;
    // 10 × 1,999 nested fields, the 10 names of their maps and this one make 20,001, so the case
    // fails only if nested fields count towards the same total.
    nestedTooMany.Set("one_more", 1);
    // For the size limit, the wrapping [["s",["s",""]]] of the stored form takes 16 characters. A
    // text of 1,048,576 - 16 therefore encodes to 1,048,576 bytes, which is 1 MiB and still
    // accepted.
    return {
        {"broken UTF-8 in a text", {{"Nickname", kBroken}}, false},
        {"broken UTF-8 in a field name", {{kBroken, 1}}, false},
        {"broken UTF-8 in a nested name", {{"m", FieldMap{{kBroken, 1}}}}, false},
        {"broken UTF-8 in an array element", {{"a", Value::StringArray({"ok", kBroken})}}, false},
        {"an overlong encoding", {{"s", std::string("\xC0\xAF")}}, false},
        {"a surrogate", {{"s", std::string("\xED\xA0\x80")}}, false},
        {"valid multi-byte text", {{"s", "플레이어 ✓ 🎲"}}, true},
        {"negative nanoseconds", {{"t", Timestamp{10, -1}}}, false},
        {"a billion nanoseconds", {{"t", Timestamp{10, 1000000000}}}, false},
        {"the last nanosecond", {{"t", Timestamp{10, 999999999}}}, true},
        {"maps 20 levels deep", {{"d", Nested(20, false)}}, true},
        {"maps 21 levels deep", {{"d", Nested(21, false)}}, false},
        {"arrays 20 levels deep", {{"d", Nested(20, true)}}, true},
        {"arrays 21 levels deep", {{"d", Nested(21, true)}}, false},
        {"20,000 fields", ManyFields(20000), true},
        {"20,001 fields", ManyFields(20001), false},
        {"20,000 fields with nested names", nestedMany, true},
        {"20,001 fields with nested names", nestedTooMany, false},
        {"text just under 1 MiB encoded", {{"s", std::string(1024 * 1024 - 16, 'x')}}, true},
        {"text over 1 MiB encoded", {{"s", std::string(1024 * 1024, 'x')}}, false},
    };
}

TEST_F(DocumentLimitsTest, WritesBeyondTheLimitsAreRefusedAndLeaveTheDocument) {
    const int invalid = static_cast<int>(DatabaseError::InvalidArgument);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Both ways of writing run through each case, so neither can skip a check the other makes.
        for (const bool merge : {false, true}) {
            // Accepted fields land in an empty document, so that the boundary cases stay exact.
            if (c.accepted) Ok(admin_->Delete("things", "a"));
            else Ok(admin_->Set("things", "a", {{"before", 1}}));
            Task<Void> write = merge ? admin_->Merge("things", "a", c.fields) : admin_->Set("things", "a", c.fields);
            ASSERT_TRUE(Await(write));
            if (c.accepted) {
                EXPECT_TRUE(write.IsCompletedSuccessfully()) << write.Error();
                // What follows is about refusals; an accepted write has replaced or created the
                // document, so there is no earlier state to compare.
                continue;
            }
            EXPECT_EQ(write.ErrorCode(), invalid) << write.Error();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            EXPECT_EQ(write.Error().rfind("invalid argument: ", 0), 0u) << write.Error();
            // Matters for the cases with broken bytes: a message that quotes the name or text at
            // fault must not carry those bytes along.
            EXPECT_TRUE(engine::StringUtil::IsValidUtf8(write.Error()));
            EXPECT_EQ(Ok(admin_->Get("things", "a")).Fields(), (FieldMap{{"before", 1}}));
        }
    }
}

TEST_F(DocumentLimitsTest, AMergedResultBeyondTheSizeLimitIsRefused) {
    // 614,400 bytes pass alone, but two such texts make 1,228,800 and exceed 1,048,576. The limit
    // must therefore be checked on the merged result, not just on the fields passed in.
    const std::string half(600 * 1024, 'y');
    Ok(admin_->Set("things", "grow", {{"a", half}}));
    Task<Void> merge = admin_->Merge("things", "grow", {{"b", half}});
    ASSERT_TRUE(Await(merge));
    EXPECT_EQ(merge.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument)) << merge.Error();
    // The refused merge left "a" alone in the document, so the union starts from the same size and
    // crosses the limit in the same way.
    Task<Void> grow = admin_->ArrayUnion("things", "grow", "list", {Value(half)});
    ASSERT_TRUE(Await(grow));
    EXPECT_EQ(grow.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument)) << grow.Error();
    // A single field means that neither "b" nor "list" was written.
    EXPECT_EQ(Ok(admin_->Get("things", "grow")).Fields().Size(), 1u);
}

TEST_F(DocumentLimitsTest, BrokenIdsAndArrayElementsAreRefused) {
    const int invalid = static_cast<int>(DatabaseError::InvalidArgument);
    Ok(admin_->Set("things", "a", {{"x", 1}}));
    Task<Void> badId = admin_->Set("things", kBroken, {{"x", 1}});
    Task<Void> badElement = admin_->ArrayUnion("things", "a", "tags", {Value(kBroken)});
    // Here the broken text is the collection name and the call is a read, while the first call has
    // it as a document id in a write.
    Task<DocumentSnapshot> badRead = admin_->Get(kBroken, "a");
    ASSERT_TRUE(Await(badId) && Await(badElement) && Await(badRead));
    EXPECT_EQ(badId.ErrorCode(), invalid);
    EXPECT_EQ(badElement.ErrorCode(), invalid);
    EXPECT_EQ(badRead.ErrorCode(), invalid);
}

TEST_F(DocumentLimitsTest, AJobThatThrowsEndsItsCallAsAnInternalError) {
    // Submit takes the job itself, which makes it possible to throw where a job would normally
    // return an Outcome.
    Task<int> call = cloud_->Submit<int>(EmbeddedCloud::Domain::Database, [](SqliteStore&) -> Outcome<int> {
        throw std::runtime_error("boom");
    });
    ASSERT_TRUE(Await(call));
    EXPECT_EQ(call.ErrorCode(), static_cast<int>(DatabaseError::Internal));
    EXPECT_NE(call.Error().find("boom"), std::string::npos);
    EXPECT_TRUE(Ok(admin_->Get("mails", "welcome")).Exists());  // the worker goes on
}

// ---- the stored form ----

TEST(DocumentCodecTest, EncodingBrokenTextRepairsItAsTheSaveFileDoes) {
    const FieldMap fields{{kBroken, kBroken}};
    std::string text;
    // The JSON library's dump throws on invalid UTF-8 unless told otherwise, so getting through
    // without an exception is part of what is tested.
    ASSERT_NO_THROW(text = DocumentCodec::Encode(fields));
    auto back = DocumentCodec::Decode(text);
    ASSERT_TRUE(back.has_value());
    // Builds the expected text by the library's own repair: broken bytes are replaced on writing,
    // and parsing gives the repaired text back.
    const std::string saved =
        nlohmann::json::parse(nlohmann::json(kBroken).dump(2, ' ', false, nlohmann::json::error_handler_t::replace))
            .get<std::string>();
    // Finding the field under the repaired text checks its name, and the comparison checks its
    // value.
    EXPECT_EQ(back->Find(saved)->AsString(), saved);
}

// Stored texts that are no document within the limits read as nothing, never as a crash.
TEST(DocumentCodecTest, MalformedOrTooDeepStoredTextsReadAsNothing) {
    // Writes the stored form by hand, so depths that a write would refuse can be tried too. One
    // level gives [["d",["m",[["n",["i",1]]]]]].
    auto deepMap = [](int levels) {
        std::string v = R"(["i",1])";
        for (int i = 0; i < levels; ++i) v = R"(["m",[["n",)" + v + "]]]";
        return "[[\"d\"," + v + "]]";
    };
    EXPECT_TRUE(DocumentCodec::Decode(deepMap(20)).has_value());
    // The 100,000 nested brackets are balanced, so it is not broken JSON that refuses them. The
    // last text holds a raw broken byte: decoding refuses it, whereas encoding repairs one.
    const std::vector<std::string> bad = {
        "", "x{", "{}", "[1]", R"([["k"]])", R"([["k",["i","1"]]])", R"([["k",["t",1,1000000000]]])",
        R"([["k",["t",1,-1]]])", R"([["k",["q",1]]])", deepMap(21), std::string(100000, '[') + std::string(100000, ']'),
        "[[\"k\",[\"s\",\"\xFF\"]]]",
    };
    for (const std::string& text : bad) {
        // Cuts the trace short, since one of the texts is 200,000 characters long.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(DocumentCodec::Decode(text).has_value());
    }
}

TEST(DocumentCodecTest, ADocumentOfTheMostFieldsDecodesWhole) {
    // Takes its count from the limit itself and so follows a change of it, but the look-up of
    // f12345 below needs a limit above 12,345.
    const FieldMap many = ManyFields(DocumentLimits::kMaxFields);
    auto back = DocumentCodec::Decode(DocumentCodec::Encode(many));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Size(), many.Size());
    EXPECT_EQ(back->Find("f12345")->AsInteger(), 12345);
    EXPECT_EQ(*back, many);
    // A repeated name keeps its first place and its last value.
    auto repeated = DocumentCodec::Decode(R"([["a",["i",1]],["b",["i",2]],["a",["i",3]]])");
    ASSERT_TRUE(repeated.has_value());
    EXPECT_EQ(repeated->begin()->first, "a");
    EXPECT_EQ(repeated->Find("a")->AsInteger(), 3);
}

TEST(DocumentCodecTest, SeedDocumentsKeepTheSameDepthLimit) {
    // The counterpart of deepMap for seeds, which are plain JSON without kind tags; levels again
    // count the maps below the field "d".
    auto deep = [](int levels) {
        std::string v = "1";
        for (int i = 0; i < levels; ++i) v = "{\"n\":" + v + "}";
        return "{\"d\":" + v + "}";
    };
    EXPECT_TRUE(DocumentCodec::FromPlainJson(deep(20), 0).has_value());
    EXPECT_FALSE(DocumentCodec::FromPlainJson(deep(21), 0).has_value());
    EXPECT_TRUE(DocumentCodec::FromPlainJson(R"({"t":{"$timestamp":5}})", 0).has_value());
    EXPECT_FALSE(DocumentCodec::FromPlainJson(std::string(100000, '[') + std::string(100000, ']'), 0).has_value());
    // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer; it has to be refused, not
    // wrapped round to a negative time.
    EXPECT_FALSE(DocumentCodec::FromPlainJson(R"({"t":{"$timestamp":18446744073709551615}})", 0).has_value());
}

TEST_F(DocumentLimitsTest, TheSeedSkipsDocumentsBeyondTheLimits) {
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    // The seed is applied on a first start only, so the folder must be empty for the new one to
    // count. The handles are dropped before this, as they can keep the old cloud and its file
    // open.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string deep = "1";
    for (int i = 0; i < 21; ++i) deep = "{\"n\":" + deep + "}";
    std::string many;
    // The loop includes 20000, which makes 20,001 fields, one too many. The comma goes before each
    // field but the first.
    for (int i = 0; i <= 20000; ++i) many += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":1";
    EmbeddedCloudOptions o = Options();
    o.seedJson = R"({"things": {"deep": {"d": )" + deep + R"(}, "many": {)" + many +
                 R"(}, "fine": {"x": 1}}})";
    {
        // The block ends this capture before the second part starts its own. The two warnings
        // stand for "deep" and "many".
        engine::LogCapture log;
        cloud_ = EmbeddedCloud::Open(o);
        ASSERT_NE(cloud_, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    }
    admin_ = cloud_->OperatorDatabase();
    EXPECT_TRUE(Ok(admin_->Get("things", "fine")).Exists());
    EXPECT_FALSE(Ok(admin_->Get("things", "deep")).Exists());
    EXPECT_FALSE(Ok(admin_->Get("things", "many")).Exists());

    // A seed text nested far deeper than any document seeds nothing, with one error line.
    CloudServices::Shutdown();
    // db_ and auth_ have been empty since the first reset, so just the two handles opened again
    // need dropping.
    cloud_.reset();
    admin_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    o.seedJson = R"({"things": {"a": {"d": )" + std::string(100000, '[') + std::string(100000, ']') + "}}}";
    engine::LogCapture log;
    cloud_ = EmbeddedCloud::Open(o);
    // A seed that cannot be used costs its documents, not the cloud, which still has to open.
    ASSERT_NE(cloud_, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    admin_ = cloud_->OperatorDatabase();
    EXPECT_FALSE(Ok(admin_->Get("things", "a")).Exists());
}

}  // namespace
