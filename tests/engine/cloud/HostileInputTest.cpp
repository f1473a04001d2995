#include <cstdint>
#include <limits>

#include "CloudTestSupport.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/cloud/Timestamp.h"

using namespace cloud_test;
using engine::Task;
using engine::Void;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(TimestampTest, MillisecondsSaturateAtTheEndsOfTheRange) {
    const struct {
        Timestamp t;
        int64_t ms;
    } cases[] = {
        {{0, 0}, 0},
        {{1767225600, 250000000}, 1767225600250},
        {{-1, 999000000}, -1},
        {{kMax / 1000, 807000000}, kMax},                   // the last representable millisecond
        {{kMax / 1000 + 1, 0}, kMax},                       // one second past it
        {{kMax, 999999999}, kMax},                          // a far-future expiry
        {{kMin / 1000, 0}, kMin / 1000 * 1000},
        {{kMin, 0}, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.t.seconds) + "s " + std::to_string(c.t.nanoseconds) + "ns");
        EXPECT_EQ(c.t.ToUnixMilliseconds(), c.ms);
    }
    // Every value read back from milliseconds gives the same milliseconds.
    for (int64_t ms : {int64_t{0}, int64_t{-1}, int64_t{1767225600250}, kMax, kMin})
        EXPECT_EQ(Timestamp::FromUnixMilliseconds(ms).ToUnixMilliseconds(), ms) << ms;
}

// A map nested `depth` levels below its field, built without recursion.
Value Nested(int depth) {
    Value v = FieldMap{};
    for (int i = 0; i < depth; ++i) {
        FieldMap m;
        m.Set("a", std::move(v));
        v = Value(std::move(m));
    }
    return v;
}

// The fields {"deep": v}, without the copy an initializer list makes.
FieldMap Deep(Value v) {
    FieldMap m;
    m.Set("deep", std::move(v));
    return m;
}

class HostileInputTest : public CloudTest {};

// Every write judges the nesting before anything copies or walks the fields whole; a value
// nested 100,000 deep is refused and released without exhausting the stack.
TEST_F(HostileInputTest, AHundredThousandDeepMapIsRefusedByEveryWrite) {
    const std::string me = SignInNew().uid;
    Ok(db_->Set("users", me, {{"Coin", 1}}));
    constexpr int kDepth = 100000;
    struct Case {
        const char* what;
        std::function<Task<Void>(Value)> op;
    };
    const std::vector<Case> cases = {
        {"set", [&](Value v) { return db_->Set("users", me, Deep(std::move(v))); }},
        {"merge", [&](Value v) { return db_->Merge("users", me, Deep(std::move(v))); }},
        {"update", [&](Value v) { return db_->Update("users", me, Deep(std::move(v))); }},
        {"create", [&](Value v) { return db_->Create("users", "someone", Deep(std::move(v))); }},
        {"operator set", [&](Value v) { return admin_->Set("things", "x", Deep(std::move(v))); }},
        {"array union", [&](Value v) {
             std::vector<Value> items;
             items.push_back(std::move(v));
             return db_->ArrayUnion("users", me, "List", std::move(items));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Task<Void> t = c.op(Nested(kDepth));
        ASSERT_TRUE(Await(t));
        EXPECT_TRUE(t.IsFaulted());
        // A write the rules refuse says so first; the others are refused for the nesting.
        const bool denied = std::string(c.what) == "create";
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(denied ? DatabaseError::PermissionDenied : DatabaseError::InvalidArgument));
        if (!denied) {
            EXPECT_NE(t.Error().find("nest deeper than"), std::string::npos) << t.Error();
        }
    }
    // The conditional array add, with the deep value as its element or among its merged fields.
    for (const bool asElement : {true, false}) {
        SCOPED_TRACE(asElement ? "conditional add of a deep element" : "conditional add merging deep fields");
        Task<bool> t = asElement ? db_->ArrayAddIfAbsent("users", me, "List", Nested(kDepth), FieldMap{})
                                 : db_->ArrayAddIfAbsent("users", me, "List", Value("m1"), Deep(Nested(kDepth)));
        ASSERT_TRUE(Await(t));
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::InvalidArgument)) << t.Error();
    }
    const DocumentSnapshot doc = Ok(db_->Get("users", me));
    EXPECT_TRUE(doc.Fields() == (FieldMap{{"Coin", 1}}));
    // The deepest nesting a document may hold still goes in whole.
    Ok(db_->Merge("users", me, Deep(Nested(DocumentLimits::kMaxDepth - 1))));
}

TEST(DeepValueTest, CopiesAndReleasesOfDeepValuesStayOffTheStack) {
    Value deep = Nested(200000);
    std::vector<Value> list;
    list.push_back(std::move(deep));
    list.push_back(Nested(200000));
    Value array(std::move(list));
    FieldMap holder;
    holder.Set("array", std::move(array));
    holder.Set("map", Nested(200000));
    holder.Set("map", Nested(3));  // the replaced value is released here
    EXPECT_EQ(holder.Size(), 2u);
    holder.Clear();
    EXPECT_TRUE(holder.Empty());
}

}  // namespace
