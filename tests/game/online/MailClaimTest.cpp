// Mail rewards are granted exactly once: the claim is journaled with its grant, the cloud
// record is conditional, and no upload writes the claimed ids.
#include <climits>
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/cloud/Timestamp.h"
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
using Strings = std::vector<std::string>;

constexpr int64_t kNow = 1767225600;

FieldMap RewardMail(const std::string& id, std::vector<std::pair<std::string, int64_t>> rewards) {
    std::vector<Value> items;
    for (auto& [type, amount] : rewards) items.push_back(Value(FieldMap{{"type", type}, {"amount", amount}}));
    return {{"mailId", id}, {"type", "reward"}, {"createdAt", Timestamp{kNow, 0}}, {"rewards", Value(std::move(items))}};
}

class MailClaimTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        CloudMailService::ResetAvailabilityCheck();
        manager_ = MailManager::EnsureInstance();
        uid_ = SignIn();
        PutDoc("users", uid_, {{"Nickname", "Ann"}, {"Coin", 700}});
    }
    void TearDown() override {
        CloudMailService::ResetAvailabilityCheck();
        OnlineTest::TearDown();
    }
    bool Claim(const MailData& mail) {
        auto claim = manager_->ClaimRewardsAsync(&mail);
        EXPECT_TRUE(Await(claim));
        return claim.TryResult().value_or(false);
    }
    void Sync() {
        auto sync = manager_->SyncMailsAsync();
        ASSERT_TRUE(Await(sync));
        StepUntil([] { return GameDatabaseHelper::Load()->CloudSync.PendingClaims.empty(); }, 2.0);
    }
    // A journal entry as a start cut short leaves it.
    void Journal(const std::string& mailId, const std::string& token, int64_t coin) {
        auto db = GameDatabaseHelper::Load();
        db->CloudSync.PendingClaims.push_back({mailId, token, {{"coin", coin}}});
        GameDatabaseHelper::Save(db, false, false);
    }
    MailManager* manager_ = nullptr;
    std::string uid_;
};

TEST_F(MailClaimTest, AClaimRecordsItsIdAndItsCoinsAndNoUploadEverErasesTheId) {
    DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(DRUV_SaveSystem::Runtime::Core::CloudSaveService::DefaultUploadSink());
    auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    ASSERT_TRUE(Await(restore));
    auto mail = MailData::FromFields(RewardMail("gift", {{"coin", 50}}));
    EXPECT_TRUE(Claim(*mail));
    ASSERT_TRUE(StepUntil([&] { return GetDoc("users", uid_).GetInteger("Coin") == 750; }, 5.0));
    EXPECT_EQ(GetDoc("users", uid_).GetStringArray("ClaimedMailIds"), Strings{"gift"});

    // A whole upload from a local list that lacks the id leaves the recorded id alone.
    auto db = GameDatabaseHelper::Load();
    db->MailState.ClaimedMailIds.clear();
    auto whole = GameDatabaseHelper::UploadToCloudAsync(db, true);
    ASSERT_TRUE(Await(whole));
    EXPECT_TRUE(whole.Result());
    EXPECT_EQ(GetDoc("users", uid_).GetStringArray("ClaimedMailIds"), Strings{"gift"});

    // The next start sees the mail claimed, and a second claim grants nothing.
    GameDatabaseHelper::DropCachedDatabase();
    Sync();
    EXPECT_TRUE(manager_->IsClaimed("gift"));
    EXPECT_FALSE(Claim(*mail));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 750);
}

TEST_F(MailClaimTest, AClaimRecordedBeforeByAnotherDeviceGrantsNothing) {
    PutDoc("users", uid_, {{"Coin", 700}, {"ClaimedMailIds", Value::StringArray({"gift"})},
                           {"ClaimedMailTokens", FieldMap{{"gift", "someone-else"}}}});
    GameDatabaseHelper::SetCoin(700);
    auto mail = MailData::FromFields(RewardMail("gift", {{"coin", 50}}));
    ASSERT_FALSE(manager_->IsClaimed("gift"));  // the local list has not heard of it
    EXPECT_FALSE(Claim(*mail));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 700);
    EXPECT_TRUE(manager_->IsClaimed("gift"));
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingClaims.empty());
}

TEST_F(MailClaimTest, AnIdListThatCannotBeReadBlocksClaimsUntilAReadSucceeds) {
    PutDoc("users", uid_, {{"ClaimedMailIds", Value(std::vector<Value>{Value("a"), Value(int64_t{5})})}});
    Sync();
    EXPECT_TRUE(manager_->AreClaimsBlocked());
    const int coin = GameDatabaseHelper::GetCoin();
    auto mail = MailData::FromFields(RewardMail("gift", {{"coin", 50}}));
    EXPECT_FALSE(Claim(*mail));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin);

    PutDoc("users", uid_, {{"ClaimedMailIds", Value::StringArray({"a"})}});
    Sync();
    EXPECT_FALSE(manager_->AreClaimsBlocked());
    EXPECT_TRUE(Claim(*mail));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 50);
}

// A claim cut short at each point: the next sync ends it, granting it exactly when this device
// made the record.
TEST_F(MailClaimTest, AJournaledClaimIsSettledByTheNextSync) {
    struct Case {
        const char* what;
        const char* recordedToken;  // none: not recorded yet
        bool granted;
    };
    const Case cases[] = {
        {"killed before the record", nullptr, true},
        {"killed after the record", "mine", true},
        {"recorded by another device", "theirs", false},
    };
    int expected = GameDatabaseHelper::GetCoin();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "m" + std::to_string(n++);
        if (c.recordedToken) {
            auto rec = CloudMailService::RecordClaimAsync(id, c.recordedToken);
            ASSERT_TRUE(Await(rec));
            ASSERT_EQ(rec.Result(), CloudMailService::ClaimRecord::Recorded);
        }
        Journal(id, "mine", 10);
        GameDatabaseHelper::DropCachedDatabase();  // a new start reads the journal from the file
        Sync();
        if (c.granted) expected += 10;
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), expected);
        EXPECT_TRUE(manager_->IsClaimed(id));
        EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingClaims.empty());
        // Settled once: another sync grants nothing more.
        Sync();
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), expected);
    }
}

TEST_F(MailClaimTest, AllRewardsOfAMailGoInOneSaveAndBelowZeroGrantsNothing) {
    std::vector<std::pair<std::string, int64_t>> many(4000, {"coin", 1});
    many.push_back({"gem", 3});
    auto big = MailData::FromFields(RewardMail("big", many));
    const int coin = GameDatabaseHelper::GetCoin(), gem = GameDatabaseHelper::GetGem();
    const int uploadsBefore = uploads_->count;
    EXPECT_TRUE(Claim(*big));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 4000);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 3);
    EXPECT_EQ(uploads_->count - uploadsBefore, 1);

    auto low = MailData::FromFields(RewardMail("low", {{"coin", INT64_MIN}, {"gem", -5}, {"stamina", -1}, {"coin", 10}}));
    EXPECT_TRUE(Claim(*low));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 4010);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 3);
    EXPECT_GE(GameDatabaseHelper::GetStamina(), 0);
}

}  // namespace
}  // namespace online_test
