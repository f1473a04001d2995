/*
 * Checks mail handling from the single record up to the claim. The MailRecord tests build MailData
 * directly and look at visibility, language fallback and parsing, with no cloud behind them. The
 * MailTest cases put documents into the test cloud, call CloudMailService or MailManager, and use
 * Await before they read the outcome. What the manager holds is compared with the local save
 * behind GameDatabaseHelper as well, because the claimed and read ids live in the cloud account,
 * in the manager and in that save, and the three have to agree.
 */
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/cloud/Timestamp.h"
#include "engine/core/GameObject.h"
#include "game/online/CloudMailService.h"
#include "game/online/MailData.h"
#include "game/online/MailManager.h"

namespace online_test {
namespace {

using engine::cloud::Timestamp;
using Game::Mail::CloudMailService;
using Game::Mail::MailData;
using Game::Mail::MailManager;
using Tavek_Data::GameDatabaseHelper;

constexpr int64_t kDriverNow = 1767225600;  // the test driver's clock: 2026-01-01T00:00:00Z

// Gives the fields in the shape MailData::FromFields reads, so a test can store them as a document
// and also parse them into a local record, and both describe the same mail. createdAt is in whole
// seconds.
FieldMap RewardMail(const std::string& id, int64_t createdAt, std::vector<std::pair<std::string, int64_t>> rewards) {
    std::vector<Value> items;
    for (auto& [type, amount] : rewards) items.push_back(Value(FieldMap{{"type", type}, {"amount", amount}}));
    return {{"mailId", id},
            {"type", "reward"},
            {"title", FieldMap{{"EN", "Gift " + id}, {"KO", "선물 " + id}}},
            {"createdAt", Timestamp{createdAt, 0}},
            {"rewards", Value(std::move(items))}};
}

// The base fixture supplies the cloud, the login manager and the driver. This one adds the mail
// manager on top.
class MailTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The check is reset through a static call, so its state is not tied to one fixture. It is
        // cleared on both sides of a test to keep one test's outcome from reaching the next.
        CloudMailService::ResetAvailabilityCheck();
        // Must follow the base SetUp, which resets the world and opens the cloud the manager will
        // work with.
        manager_ = MailManager::EnsureInstance();
    }
    void TearDown() override {
        CloudMailService::ResetAvailabilityCheck();
        OnlineTest::TearDown();
    }
    MailManager* manager_ = nullptr;
};

TEST(MailRecord, VisibilityByActiveExpiryAndTarget) {
    // The clock takes milliseconds while the mail times are seconds, hence the factor of 1000.
    engine::ScopedVirtualClock clock(kDriverNow * 1000);
    struct Case {
        const char* what;
        bool active;
        Timestamp expiresAt;
        const char* target;
        bool visible;
    };
    // Without a login manager there is no account.
    const Case cases[] = {
        {"plain", true, {}, "", true},
        {"inactive", false, {}, "", false},
        {"expiry at the epoch never expires", true, {0, 0}, "", true},
        {"expired a second ago", true, {kDriverNow - 1, 0}, "", false},
        {"expires later", true, {kDriverNow + 60, 0}, "", true},
        {"targeted without an account", true, {}, "abc", false},
    };
    for (const Case& c : cases) {
        MailData m;
        m.active = c.active;
        m.expiresAt = c.expiresAt;
        m.targetUid = c.target;
        EXPECT_EQ(CloudMailService::IsMailVisible(&m), c.visible) << c.what;
    }
    // A null mail is answered with "not visible" instead of being dereferenced.
    EXPECT_FALSE(CloudMailService::IsMailVisible(nullptr));
}

TEST(MailRecord, TitleFallsBackToEnglishThenTheFirstEntry) {
    const struct {
        MailData::TextMap map;
        const char* language;
        const char* title;
    } cases[] = {
        {{{"KO", "안녕"}, {"EN", "Hello"}}, "ko", "안녕"},
        {{{"KO", "안녕"}, {"EN", "Hello"}}, "JA", "Hello"},
        {{{"JA", "こんにちは"}, {"KO", "안녕"}}, "ES", "こんにちは"},
        {{}, "EN", "No Title"},
    };
    // The lookup ignores case, so "ko" finds "KO". "JA" is absent from the second map and gives
    // the English text although KO is listed first; "ES" in the third map finds neither itself nor
    // EN and takes the first entry.
    for (const auto& c : cases) {
        MailData m;
        m.title = c.map;
        EXPECT_EQ(m.GetLocalizedTitle(c.language), c.title) << c.language;
    }
    EXPECT_EQ(MailData{}.GetLocalizedContent("EN"), "No Content");
}

TEST(MailRecord, KindsAreExactAndAmountsClampTo32Bits) {
    // The capital R matters: "Reward" is neither "reward" nor "notice", yet the document still
    // parses. The amount 2^40 does not fit an int and must stop at 2147483647; keeping just its
    // low 32 bits would give 0.
    auto m = MailData::FromFields({{"type", "Reward"}, {"rewards", Value(std::vector<Value>{Value(FieldMap{{"type", "coin"}, {"amount", int64_t{1} << 40}})})}});
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->IsRewardMail());
    EXPECT_FALSE(m->IsNoticeMail());
    EXPECT_EQ(m->rewards[0].amount, 2147483647);
    EXPECT_TRUE(m->active);  // a document without "active" is active
    auto low = MailData::FromFields({{"type", "reward"}, {"rewards", Value(std::vector<Value>{Value(FieldMap{{"type", "gem"}, {"amount", -(int64_t{1} << 40)}})})}});
    // Written as a subtraction because 2147483648 is too large for an int literal, so negating it
    // directly would not yield an int.
    EXPECT_EQ(low->rewards[0].amount, -2147483647 - 1);
    EXPECT_TRUE(low->IsRewardMail());
    std::string error;
    // A title that is a number instead of a map of languages fails the whole parse, and the
    // message names the offending field.
    EXPECT_FALSE(MailData::FromFields({{"title", 5}}, &error));
    EXPECT_NE(error.find("title"), std::string::npos);
}

TEST_F(MailTest, FetchGivesTheFiftyNewestVisibleMailsNewestFirst) {
    // Creation times rise with i, from kDriverNow - 1000 for m0 to kDriverNow - 941 for m59, so
    // the highest number is the newest mail.
    for (int i = 0; i < 60; ++i) PutDoc("mails", "m" + std::to_string(i), RewardMail("m" + std::to_string(i), kDriverNow - 1000 + i, {{"coin", 1}}));
    PutDoc("mails", "broken", {{"createdAt", Timestamp{kDriverNow, 0}}, {"rewards", "not an array"}});
    auto fetched = CloudMailService::FetchMailsAsync();
    ASSERT_TRUE(Await(fetched));
    const auto& mails = fetched.Result();
    ASSERT_EQ(mails.size(), 49u);  // the broken newest one takes a place and is skipped
    // The limit of 50 is used up by the broken mail and m59 down to m11, which is 59 - 11 + 1 = 49
    // readable ones. Dropping the broken mail before applying the limit would make m10 the last.
    EXPECT_EQ(mails.front().mailId, "m59");
    EXPECT_EQ(mails.back().mailId, "m11");
}

TEST_F(MailTest, IdListsTellAMissingFieldFromAFailedRead) {
    // Signed out there is no account to read, which is reported as no value, not as an empty list.
    // A caller can then tell "unknown" from "nothing read yet".
    auto signedOut = CloudMailService::GetReadMailIdsAsync();
    ASSERT_TRUE(Await(signedOut));
    EXPECT_FALSE(signedOut.Result().has_value());
    auto noWrite = CloudMailService::MarkMailAsReadAsync("n1");
    ASSERT_TRUE(Await(noWrite));
    EXPECT_FALSE(noWrite.Result());

    const std::string uid = SignIn();
    // The account has claimed ids but no ReadMailIds field, so the read below succeeds with an
    // empty list.
    PutDoc("users", uid, {{"Nickname", "Ann"}, {"ClaimedMailIds", Value::StringArray({"a"})}});
    for (const char* id : {"n1", "n2"})
        PutDoc("mails", id, {{"mailId", id}, {"type", "notice"}, {"createdAt", Timestamp{kDriverNow, 0}}});
    auto missing = CloudMailService::GetReadMailIdsAsync();
    ASSERT_TRUE(Await(missing));
    ASSERT_TRUE(missing.Result().has_value());
    EXPECT_TRUE(missing.Result()->empty());

    // Two recordings at once while the field is missing: both ids stay; a repeat adds nothing.
    auto r1 = CloudMailService::MarkMailAsReadAsync("n1");
    // Started before the first recording is awaited. If each wrote back a list it had read
    // earlier, the later write could drop the other id.
    auto r2 = CloudMailService::MarkMailAsReadAsync("n2");
    auto r3 = CloudMailService::MarkMailAsReadAsync("n1");
    ASSERT_TRUE(Await(r3));
    EXPECT_TRUE(r1.Result() && r2.Result() && r3.Result());
    // Only ids of mails that exist: an unknown or empty id is not recorded.
    auto unknown = CloudMailService::MarkMailAsReadAsync("n9");
    auto empty = CloudMailService::MarkMailAsReadAsync("");
    ASSERT_TRUE(Await(unknown) && Await(empty));
    EXPECT_FALSE(unknown.Result());
    EXPECT_FALSE(empty.Result());
    auto doc = GetDoc("users", uid);
    // The order is that of recording, and the unknown and empty ids left no trace. The untouched
    // nickname shows that recording changes the one field and does not replace the account
    // document.
    EXPECT_EQ(doc.GetStringArray("ReadMailIds"), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(doc.GetString("Nickname"), "Ann");

    // The claimed list does exist here ("a"), so a missing value can come only from the failed
    // call.
    cloud_->FailNextCalls(1);
    auto failed = CloudMailService::GetClaimedMailIdsAsync();
    ASSERT_TRUE(Await(failed));
    EXPECT_FALSE(failed.Result().has_value());
}

TEST_F(MailTest, ASyncWhoseIdReadFailsKeepsTheListsItHeld) {
    const std::string uid = SignIn();
    // Both lists are seeded so the first sync has something to lose in the second.
    PutDoc("users", uid, {{"ClaimedMailIds", Value::StringArray({"a", "b"})}, {"ReadMailIds", Value::StringArray({"n"})}});
    auto first = manager_->SyncMailsAsync();
    ASSERT_TRUE(Await(first));
    EXPECT_EQ(manager_->GetClaimedMailIds(), (std::vector<std::string>{"a", "b"}));
    // A sync also writes the lists into the local save, which is why later steps check both
    // places.
    EXPECT_EQ(GameDatabaseHelper::Load()->MailState.ReadMailIds, std::vector<std::string>{"n"});

    cloud_->SetUnavailable(true);
    // The sync still completes while the cloud is down. Taking the failed read for an empty list
    // would make mails "a" and "b" look claimable again.
    auto second = manager_->SyncMailsAsync();
    ASSERT_TRUE(Await(second));
    cloud_->SetUnavailable(false);
    EXPECT_EQ(manager_->GetClaimedMailIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GameDatabaseHelper::Load()->MailState.ClaimedMailIds, (std::vector<std::string>{"a", "b"}));

    // An account document without the field does empty the list.
    PutDoc("users", uid, {{"Nickname", "x"}});
    auto third = manager_->SyncMailsAsync();
    ASSERT_TRUE(Await(third));
    EXPECT_TRUE(manager_->GetClaimedMailIds().empty());
    EXPECT_TRUE(GameDatabaseHelper::Load()->MailState.ClaimedMailIds.empty());
}

// Three of the six mails count: n1 and n2 are unread notices and r1 is an unclaimed reward. n3 is
// read, r2 is claimed, and r3 has the reward type but an empty reward list.
TEST_F(MailTest, UnreadCountsUnclaimedRewardsAndUnreadNotices) {
    const std::string uid = SignIn();
    PutDoc("users", uid, {{"ClaimedMailIds", Value::StringArray({"r2"})}, {"ReadMailIds", Value::StringArray({"n3"})}});
    auto sync = manager_->SyncMailsAsync();
    ASSERT_TRUE(Await(sync));
    auto mail = [](const char* id, const char* type, bool withReward) {
        MailData m;
        m.mailId = id;
        m.type = type;
        if (withReward) m.rewards.push_back({"coin", 5});
        return m;
    };
    // The cache is filled after the sync, which has already loaded the id lists that the count is
    // checked against.
    manager_->SetCachedMailsForTest({mail("n1", "notice", false), mail("n2", "notice", false), mail("n3", "notice", false),
                                     mail("r1", "reward", true), mail("r2", "reward", true), mail("r3", "reward", false)});
    EXPECT_EQ(manager_->GetUnreadMailCount(), 3);
}

TEST_F(MailTest, AClaimIsRecordedBeforeItsGrantAndGrantsExactlyOnce) {
    SignIn();
    PutDoc("mails", "gift", RewardMail("gift", kDriverNow, {{"coin", 100}, {"gem", 5}, {"ticket", 9}}));
    // The claim receives a pointer to this record, so it has to stay alive until the claims have
    // been awaited.
    auto m = MailData::FromFields(RewardMail("gift", kDriverNow, {{"coin", 100}, {"gem", 5}, {"ticket", 9}}));
    ASSERT_TRUE(m);
    const int coin = GameDatabaseHelper::GetCoin(), gem = GameDatabaseHelper::GetGem();
    auto first = manager_->ClaimRewardsAsync(&*m);
    // Refused because the mail is already pending or claimed, whichever the first call has
    // reached. The balances below would rise by 200 and 10 if both went through.
    auto doubleTap = manager_->ClaimRewardsAsync(&*m);  // while the first awaits its recording
    // The recording may already be done when the store answers at once; while it is not, nothing is granted.
    if (manager_->IsClaimPending("gift")) {
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin);
    }
    ASSERT_TRUE(Await(first));
    ASSERT_TRUE(Await(doubleTap));
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(doubleTap.Result());
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 100);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 5);
    EXPECT_TRUE(manager_->IsClaimed("gift"));
    EXPECT_EQ(GameDatabaseHelper::Load()->MailState.ClaimedMailIds, std::vector<std::string>{"gift"});
    // Nothing is pending any more, so this refusal rests on the recorded id alone.
    auto again = manager_->ClaimRewardsAsync(&*m);
    ASSERT_TRUE(Await(again));
    EXPECT_FALSE(again.Result());
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 100);
}

TEST_F(MailTest, AClaimWhoseRecordingFailsGrantsNothingAndStaysClaimable) {
    SignIn();
    // The login manager names an account whose document this session may not write.
    PutDoc("users", "someone-else", {{"Nickname", "Zed"}});
    login_->SetCurrentUid("someone-else");
    PutDoc("mails", "gift", RewardMail("gift", kDriverNow, {{"coin", 100}}));
    auto m = MailData::FromFields(RewardMail("gift", kDriverNow, {{"coin", 100}}));
    const int coin = GameDatabaseHelper::GetCoin();
    // The order is record first, grant second. With the recording refused, the coins must stay as
    // they were; granting first would leave a mail that pays out on each new try.
    auto claim = manager_->ClaimRewardsAsync(&*m);
    ASSERT_TRUE(Await(claim));
    EXPECT_FALSE(claim.Result());
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin);
    EXPECT_FALSE(manager_->IsClaimed("gift"));
    // The pending mark has to be lifted on failure too, otherwise the mail could not be claimed
    // again.
    EXPECT_FALSE(manager_->IsClaimPending("gift"));
    manager_->SetCachedMailsForTest({*m});
    // The mail still counts as an unclaimed reward, so the player keeps seeing it.
    EXPECT_EQ(manager_->GetUnreadMailCount(), 1);
}

TEST_F(MailTest, ASecondManagerRemovesItself) {
    engine::GameObject* other = engine::GameObject::Create("MailManager2");
    other->AddComponent<MailManager>();
    // The frame gives the second manager's object time to go before it is looked up by name. The
    // first manager must remain the instance.
    driver_->StepFrames(1);
    EXPECT_EQ(MailManager::Instance(), manager_);
    EXPECT_EQ(engine::World::Find("MailManager2"), nullptr);
}

}  // namespace
}  // namespace online_test
