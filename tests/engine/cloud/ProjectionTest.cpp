/*
 * Checks that reads naming their fields return just those the caller may see, in the order they
 * were written. The operator handle fills two other accounts' documents and the signed-in user
 * writes a third; a ranked query and a single read then compare key lists.
 */
#include "CloudTestSupport.h"

namespace cloud_test {
namespace {

// Keeps the map's iteration order, so comparisons check order as well as membership.
std::vector<std::string> Keys(const FieldMap& f) {
    std::vector<std::string> k;
    for (const auto& [key, v] : f) k.push_back(key);
    return k;
}

class ProjectionTest : public CloudTest {};

TEST_F(ProjectionTest, SelectedReadsAnswerOnlyTheNamedFieldsTheCallerMaySee) {
    Ok(admin_->Set("users", "a", {{"Nickname", "Ann"}, {"Coin", 500}, {"TotalClearCount", 7}, {"ProfileIcon", "Hero_02"}}));
    Ok(admin_->Set("users", "b", {{"nickname", "bob"}, {"Gem", 3}, {"TotalClearCount", 9}}));
    const CloudUser me = SignInNew();
    Ok(db_->Set("users", me.uid, {{"Nickname", "Me"}, {"Coin", 1}, {"TotalClearCount", 1}}));

    // Keys match by exact case, so b answers nickname and a answers Nickname. The count is named
    // first here yet comes back last, as stored.
    const std::vector<std::string> wanted = {"TotalClearCount", "Nickname", "nickname", "Coin"};
    auto top = Ok(db_->QuerySelect("users", "TotalClearCount", QueryDirection::Descending, 10, wanted));
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].Id(), "b");
    EXPECT_EQ(Keys(top[0].Fields()), (std::vector<std::string>{"nickname", "TotalClearCount"}));
    EXPECT_EQ(top[1].Id(), "a");
    // Another account's coins stay hidden even when named.
    EXPECT_EQ(Keys(top[1].Fields()), (std::vector<std::string>{"Nickname", "TotalClearCount"}));
    EXPECT_EQ(Keys(top[2].Fields()), (std::vector<std::string>{"Nickname", "Coin", "TotalClearCount"}));

    auto one = Ok(db_->GetSelect("users", "a", {"ProfileIcon"}));
    EXPECT_TRUE(one.Exists());
    EXPECT_EQ(Keys(one.Fields()), std::vector<std::string>{"ProfileIcon"});
    auto missing = Ok(db_->GetSelect("users", "zz", {"ProfileIcon"}));
    EXPECT_FALSE(missing.Exists());
}

}  // namespace
}  // namespace cloud_test
