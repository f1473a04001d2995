// Mail rewards are granted exactly once and as the cloud's mail gives them: the claim is
// journaled with its mail id and token only, the cloud record is conditional, the grant is read
// from the cloud's mail and marked done in the upload that carries it, and no upload writes the
// claimed ids.
#include <climits>
#include <fstream>
#include <sstream>
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/cloud/Timestamp.h"
#include "game/online/CloudMailService.h"
#include "game/online/MailData.h"
#include "game/online/MailManager.h"
#include "game/player/SaveSystem.h"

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
    void Journal(const std::string& mailId, const std::string& token) {
        auto db = GameDatabaseHelper::Load();
        db->CloudSync.PendingClaims.push_back({mailId, token});
        GameDatabaseHelper::Save(db, false, false);
    }
    // Uploads reach the cloud, and the local data follows the signed-in account.
    void UploadForReal() {
        DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(
            DRUV_SaveSystem::Runtime::Core::CloudSaveService::DefaultUploadSink());
        auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
        ASSERT_TRUE(Await(restore));
    }
    Strings CloudList(const char* field) { return GetDoc("users", uid_).GetStringArray(field).value_or(Strings{}); }
    int CloudCoin() { return static_cast<int>(GetDoc("users", uid_).GetInteger("Coin").value_or(-1)); }
    static std::string ReadText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteText(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }
    MailManager* manager_ = nullptr;
    std::string uid_;
};

TEST_F(MailClaimTest, AClaimRecordsItsIdAndItsCoinsAndNoUploadEverErasesTheId) {
    DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(DRUV_SaveSystem::Runtime::Core::CloudSaveService::DefaultUploadSink());
    auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    ASSERT_TRUE(Await(restore));
    PutDoc("mails", "gift", RewardMail("gift", {{"coin", 50}}));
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
    PutDoc("mails", "gift", RewardMail("gift", {{"coin", 50}}));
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
    PutDoc("mails", "gift", RewardMail("gift", {{"coin", 50}}));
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
        PutDoc("mails", id, RewardMail(id, {{"coin", 10}}));
        if (c.recordedToken) {
            auto rec = CloudMailService::RecordClaimAsync(id, c.recordedToken);
            ASSERT_TRUE(Await(rec));
            ASSERT_EQ(rec.Result().record, CloudMailService::ClaimRecord::Recorded);
        }
        Journal(id, "mine");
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
    PutDoc("mails", "big", RewardMail("big", many));
    auto big = MailData::FromFields(RewardMail("big", many));
    const int coin = GameDatabaseHelper::GetCoin(), gem = GameDatabaseHelper::GetGem();
    const int uploadsBefore = uploads_->count;
    EXPECT_TRUE(Claim(*big));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 4000);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 3);
    EXPECT_EQ(uploads_->count - uploadsBefore, 1);

    PutDoc("mails", "low", RewardMail("low", {{"coin", INT64_MIN}, {"gem", -5}, {"stamina", -1}, {"coin", 10}}));
    auto low = MailData::FromFields(RewardMail("low", {{"coin", INT64_MIN}, {"gem", -5}, {"stamina", -1}, {"coin", 10}}));
    EXPECT_TRUE(Claim(*low));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 4010);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), gem + 3);
    EXPECT_GE(GameDatabaseHelper::GetStamina(), 0);
}

// A journal is only the mail id and the token: whatever the save file says of a claim, settling
// it grants what the cloud's mail holds, or nothing when no visible reward mail has the id, and
// records nothing then.
TEST_F(MailClaimTest, AHostileJournalGrantsOnlyWhatTheCloudsMailHolds) {
    PutDoc("mails", "gift", RewardMail("gift", {{"coin", 1000}}));
    auto with = [](FieldMap mail, FieldMap extra) {
        for (auto& [key, value] : extra) mail.Set(key, value);
        return mail;
    };
    struct Case {
        const char* what;
        std::string mailId;
        std::optional<FieldMap> mail;  // the mail document put in the cloud under the id
        std::string journal;            // the claim's entry as save.json holds it (JSON)
        int granted;
        bool claimed;
    };
    const std::string inflated = R"("Rewards": [{"Type": "coin", "Amount": 999999}, {"Type": "gem", "Amount": 999999}])";
    const std::vector<Case> cases = {
        {"a mail that does not exist, journaled with 999,999 coins", "nosuch", std::nullopt,
         R"({"MailId": "nosuch", "Token": "t1", )" + inflated + "}", 0, false},
        {"gift (1,000 coins in the cloud) journaled as 999,999", "gift", std::nullopt,
         R"({"MailId": "gift", "Token": "t2", )" + inflated + "}", 1000, true},
        {"an empty mail id", "", std::nullopt, R"({"MailId": "", "Token": "t3", )" + inflated + "}", 0, false},
        {"an inactive mail", "off", with(RewardMail("off", {{"coin", 5}}), {{"active", false}}),
         R"({"MailId": "off", "Token": "t4"})", 0, false},
        {"an expired mail", "old", with(RewardMail("old", {{"coin", 5}}), {{"expiresAt", Timestamp{kNow - 1, 0}}}),
         R"({"MailId": "old", "Token": "t5"})", 0, false},
        {"a mail for another account", "theirs", with(RewardMail("theirs", {{"coin", 5}}), {{"targetUid", "someone"}}),
         R"({"MailId": "theirs", "Token": "t6"})", 0, false},
        {"a reward mail without rewards", "empty", RewardMail("empty", {}), R"({"MailId": "empty", "Token": "t7"})", 0,
         false},
        {"a notice", "news", FieldMap{{"mailId", "news"}, {"type", "notice"}, {"createdAt", Timestamp{kNow, 0}}},
         R"({"MailId": "news", "Token": "t8"})", 0, false},
        {"a mail for this account", "mine", std::nullopt, R"({"MailId": "mine", "Token": "t9"})", 7, true},
    };
    const fs::path save = DRUV_SaveSystem::Runtime::Core::SaveSystem::SavePath();
    // The first case too starts from a file without a sync record (the sign-in wrote one).
    {
        auto db = GameDatabaseHelper::Load();
        db->CloudSync = {};
        GameDatabaseHelper::Save(db, false, false);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mail) PutDoc("mails", c.mailId, *c.mail);
        if (c.mailId == "mine") PutDoc("mails", "mine", with(RewardMail("mine", {{"coin", 7}}), {{"targetUid", uid_}}));
        // The entry goes into save.json as an older or tampered file holds it; a new start reads it.
        GameDatabaseHelper::Load();
        std::string text = ReadText(save);
        const size_t cloudSync = text.find("\"CloudSync\"");
        ASSERT_EQ(cloudSync, std::string::npos) << "the previous case left a journal";
        const size_t end = text.rfind('}');
        text.insert(end, R"(, "CloudSync": {"Uid": ")" + uid_ + R"(", "PendingFields": [], "PendingClaims": [)" + c.journal + "]}\n");
        WriteText(save, text);
        GameDatabaseHelper::DropCachedDatabase();
        const int coin = GameDatabaseHelper::GetCoin(), gem = GameDatabaseHelper::GetGem();
        ASSERT_EQ(GameDatabaseHelper::Load()->CloudSync.PendingClaims.size(), 1u);
        Sync();
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + c.granted);
        EXPECT_EQ(GameDatabaseHelper::GetGem(), gem);
        EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingClaims.empty());
        EXPECT_EQ(manager_->IsClaimed(c.mailId), c.claimed);
        const Strings recorded = CloudList("ClaimedMailIds");
        EXPECT_EQ(std::count(recorded.begin(), recorded.end(), c.mailId), c.claimed ? 1 : 0);
        // Nothing more at the next start.
        GameDatabaseHelper::DropCachedDatabase();
        Sync();
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + c.granted);
        // The next case starts from a file without a journal.
        auto db = GameDatabaseHelper::Load();
        db->CloudSync = {};
        GameDatabaseHelper::Save(db, false, false);
    }
    EXPECT_EQ(CloudList("ClaimedMailIds"), (Strings{"gift", "mine"}));
}

// The claim through the mailbox grants the cloud's rewards, not the ones of the record it was
// given; the service records only ids of mails that exist.
TEST_F(MailClaimTest, AClaimGrantsTheCloudsRewardsAndOnlyExistingIdsAreRecorded) {
    PutDoc("mails", "gift", RewardMail("gift", {{"coin", 1000}}));
    const int coin = GameDatabaseHelper::GetCoin();
    auto inflated = MailData::FromFields(RewardMail("gift", {{"coin", 999999}}));
    EXPECT_TRUE(Claim(*inflated));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 1000);
    auto unknown = MailData::FromFields(RewardMail("unknown", {{"coin", 999999}}));
    EXPECT_FALSE(Claim(*unknown));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), coin + 1000);
    EXPECT_FALSE(manager_->IsClaimed("unknown"));
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingClaims.empty());

    for (const char* id : {"", "unknown"}) {
        SCOPED_TRACE(id);
        auto claimed = CloudMailService::ClaimRewardAsync(id);
        auto read = CloudMailService::MarkMailAsReadAsync(id);
        auto record = CloudMailService::RecordClaimAsync(id, "t");
        ASSERT_TRUE(Await(claimed) && Await(read) && Await(record));
        EXPECT_FALSE(claimed.Result());
        EXPECT_FALSE(read.Result());
        EXPECT_EQ(record.Result().record, CloudMailService::ClaimRecord::NoSuchMail);
    }
    EXPECT_EQ(CloudList("ClaimedMailIds"), Strings{"gift"});
    EXPECT_EQ(CloudList("ReadMailIds"), Strings{});
    EXPECT_FALSE(GetDoc("users", uid_).Fields().Find("ClaimedMailTokens")->AsMap().Contains("unknown"));
}

// A journal entry that comes back after its claim completed, from a restored backup (the main
// file damaged) or a copied device, finds the grant marked done in the cloud document and grants
// nothing; the restore has brought the granted coins down already. When the grant's upload never
// reached the cloud, the entry that comes back grants once: the coins went with the lost file.
TEST_F(MailClaimTest, AJournalThatComesBackAfterItsClaimCompletedGrantsNothingMore) {
    struct Case {
        const char* what;
        bool backup;          // the main file damaged and its backup restored; else a copied file
        bool grantUploaded;   // the grant's upload reached the cloud before the file came back
    };
    const Case cases[] = {
        {"a restored backup", true, true},
        {"a copied device", false, true},
        {"a restored backup, the grant's upload lost", true, false},
        {"a copied device, the grant's upload lost", false, false},
    };
    const fs::path save = DRUV_SaveSystem::Runtime::Core::SaveSystem::SavePath();
    const fs::path backup = DRUV_SaveSystem::Runtime::Core::SaveSystem::BackupPath();
    UploadForReal();
    int expected = GameDatabaseHelper::GetCoin();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "gift" + std::to_string(n), token = "token" + std::to_string(n++);
        PutDoc("mails", id, RewardMail(id, {{"coin", 1000}}));
        if (c.grantUploaded)
            DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(
                DRUV_SaveSystem::Runtime::Core::CloudSaveService::DefaultUploadSink());
        else
            DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(uploads_);
        Journal(id, token);
        const std::string journaled = ReadText(save);
        Sync();
        expected += 1000;
        ASSERT_EQ(GameDatabaseHelper::GetCoin(), expected);
        if (c.grantUploaded) {
            ASSERT_TRUE(StepUntil([&] { return CloudCoin() == expected; }, 5.0));
            const Strings marks = CloudList(CloudMailService::GrantedTokensField);
            EXPECT_EQ(std::count(marks.begin(), marks.end(), token), 1);
            EXPECT_TRUE(StepUntil([] { return GameDatabaseHelper::Load()->CloudSync.UnmarkedGrants.empty(); }, 5.0));
        } else {
            EXPECT_EQ(CloudCoin(), expected - 1000);
            EXPECT_EQ(GameDatabaseHelper::Load()->CloudSync.UnmarkedGrants, Strings{token});
        }

        // The journaled file comes back, and the game starts on it as the title does.
        if (c.backup) {
            WriteText(save, "{ damaged");
            WriteText(backup, journaled);
        } else {
            WriteText(save, journaled);
            fs::remove(backup);
        }
        DRUV_SaveSystem::Runtime::Core::ICloudUploadSink::SetInstance(
            DRUV_SaveSystem::Runtime::Core::CloudSaveService::DefaultUploadSink());
        GameDatabaseHelper::DropCachedDatabase();
        ASSERT_EQ(GameDatabaseHelper::Load()->CloudSync.PendingClaims.size(), 1u);
        auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
        ASSERT_TRUE(Await(restore));
        Sync();
        EXPECT_EQ(GameDatabaseHelper::GetCoin(), expected);
        ASSERT_TRUE(StepUntil([&] { return CloudCoin() == expected; }, 5.0)) << CloudCoin();
        EXPECT_TRUE(StepUntil([] { return !GameDatabaseHelper::Load()->CloudSync.HasUnconfirmed(); }, 5.0));
        EXPECT_EQ(CloudCoin(), expected);
        EXPECT_TRUE(manager_->IsClaimed(id));
        const Strings marks = CloudList(CloudMailService::GrantedTokensField);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), token), 1);
    }
}

}  // namespace
}  // namespace online_test
