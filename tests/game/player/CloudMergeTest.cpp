// Merges instead of overwrites: two devices on one account, a change made while a restore is
// on its way, an account switch with changes pending, a field the cloud refuses, and a sync
// record that cannot be read.
#include <algorithm>
#include <functional>

#include "CloudSaveTestSupport.h"
#include "engine/cloud/FieldMerge.h"
#include "engine/core/Time.h"
#include "game/player/CloudGameData.h"
#include "game/player/CloudSyncLedger.h"
#include "game/player/SaveSystem.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using engine::cloud::DocumentSnapshot;
using engine::cloud::FieldKind;
using Tavek_Data::AccountBinding;
using Tavek_Data::CloudSyncLedger;
using Tavek_Data::GameDatabase;
using Tavek_Data::GameDatabaseHelper;
using Strings = std::vector<std::string>;

namespace {

class CloudMergeTest : public CloudSaveTest {
protected:
    void TearDown() override {
        CloudSaveService::ForgetRefusedFields();
        CloudSaveTest::TearDown();
    }
    // The device `name`: a save file of its own, signed in to the test's account, as its game
    // starts.
    std::shared_ptr<GameDatabase> UseDevice(const std::string& name) {
        GameDatabaseHelper::DropCachedDatabase();
        engine::AppPaths::SetDataDir(root_ / name);
        SaveSystem::Initialize();
        CloudSaveService::ResetAvailabilityCheck();
        auto db = GameDatabaseHelper::Load();
        login_->SetCurrentUid(uid_);
        return db;
    }
    bool Upload(double seconds = 10.0) { return Ok(GameDatabaseHelper::UploadToCloudAsync(nullptr, false), seconds); }
    bool Restore() { return Ok(GameDatabaseHelper::RestoreFromCloudAsync(5.0)); }
    // Frames of 1/60 s with the cloud's answers in between.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            cloud_->WaitIdle();
            engine::World::Step(1.0 / 60.0);
        }
    }
};

// Both devices offline from one synced copy, then both online, one after the other; each
// device then restores. Both end with the same data: each field merged by its kind.
TEST_F(CloudMergeTest, TwoDevicesChangingTheSameOrDifferentFieldsBothKeepTheirChanges) {
    engine::ScopedVirtualClock clock;
    using Change = std::function<void()>;
    using Check = std::function<void(const GameDatabase&)>;
    struct Case {
        const char* what;
        Change first, second;
        Check expect;
    };
    const auto cleared = [](const char* stage) {
        return [stage] {
            auto db = GameDatabaseHelper::Load();
            db->Progress.ClearedMainStages.push_back(stage);
            GameDatabaseHelper::Save(db, false, false);
        };
    };
    const auto hero = [](const char* id, int level) {
        return [id, level] {
            auto db = GameDatabaseHelper::Load();
            db->Inventory.Characters[id].Level = level;
            db->MarkDirty();
            GameDatabaseHelper::Save(db, false, false);
        };
    };
    const auto named = [&clock](const char* name) {
        return [&clock, name] {
            clock->AdvanceSeconds(2.0);
            GameDatabaseHelper::SetNickname(name);
        };
    };
    const std::vector<Case> cases = {
        {"the same counter, both earning", [] { GameDatabaseHelper::AddCoin(50); }, [] { GameDatabaseHelper::AddCoin(20); },
         [](const GameDatabase& db) { EXPECT_EQ(db.Currency.Coin, 5070); }},
        {"the same counter, one spending", [] { GameDatabaseHelper::AddCoin(50); }, [] { GameDatabaseHelper::AddCoin(-300); },
         [](const GameDatabase& db) { EXPECT_EQ(db.Currency.Coin, 4750); }},
        {"different fields", [] { GameDatabaseHelper::AddCoin(50); }, [] { GameDatabaseHelper::AddGem(5); },
         [](const GameDatabase& db) {
             EXPECT_EQ(db.Currency.Coin, 5050);
             EXPECT_EQ(db.Currency.Gem, 15);
         }},
        {"an id list on both", cleared("S1"), cleared("S2"),
         [](const GameDatabase& db) { EXPECT_EQ(db.Progress.ClearedMainStages, (Strings{"S0", "S1", "S2"})); }},
        {"levels: a new hero here, a raised one there", hero("Hero_05", 2), hero("Hero_01", 3),
         [](const GameDatabase& db) {
             EXPECT_EQ(db.Inventory.Characters.Find("Hero_01")->Level, 3);
             EXPECT_EQ(db.Inventory.Characters.Find("Hero_05")->Level, 2);
         }},
        // The second device renamed later but goes up first: the later change stands.
        {"a name: the later change", named("Ann"), named("Bob"),
         [](const GameDatabase& db) { EXPECT_EQ(db.User.Nickname.value_or(""), "Bob"); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignIn();
        const std::string d1 = "d" + std::to_string(n) + "a", d2 = "d" + std::to_string(n) + "b";
        ++n;
        auto db = UseDevice(d1);
        db->Currency.Coin = 5000;
        db->Currency.Gem = 10;
        db->Progress.ClearedMainStages = {"S0"};
        GameDatabaseHelper::Save(db, false, false);
        ASSERT_TRUE(Upload());
        UseDevice(d2);
        ASSERT_TRUE(Restore());
        ASSERT_EQ(GameDatabaseHelper::GetCoin(), 5000);

        // Offline on both: the uploads started by the changes are only recorded.
        UseDevice(d1);
        c.first();
        UseDevice(d2);
        c.second();
        // Online: the second goes up first when the first is the later name change.
        const bool secondFirst = std::string(c.what).rfind("a name", 0) == 0;
        UseDevice(secondFirst ? d2 : d1);
        ASSERT_TRUE(Upload());
        UseDevice(secondFirst ? d1 : d2);
        ASSERT_TRUE(Upload());
        for (const std::string& device : {d1, d2}) {
            UseDevice(device);
            ASSERT_TRUE(Restore());
            ASSERT_TRUE(Upload());
            c.expect(*GameDatabaseHelper::Load());
            EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.PendingFields.empty()) << device;
        }
        // The cloud copy says the same.
        EXPECT_EQ(StoredDoc().GetInteger("Coin"), GameDatabaseHelper::GetCoin());
        EXPECT_EQ(StoredDoc().GetInteger("Gem"), GameDatabaseHelper::GetGem());
    }
}

// The kinds themselves, on values: counters add both changes (also in maps, key by key), unions
// keep what either side added, maxima take the higher value of changed keys, later changes win.
TEST_F(CloudMergeTest, EachFieldKindMergesAsTheSchemaNamesIt) {
    using engine::cloud::MergeField;
    using engine::cloud::Value;
    const auto& schema = DRUV_SaveSystem::Runtime::Data::CloudGameData::CloudSchema();
    EXPECT_EQ(schema.KindOf("Coin"), FieldKind::Counter);
    EXPECT_EQ(schema.KindOf("HeroPieces"), FieldKind::Counter);
    EXPECT_EQ(schema.KindOf("ClearedMainStages"), FieldKind::Union);
    EXPECT_EQ(schema.KindOf("HeroLevels"), FieldKind::Maximum);
    EXPECT_EQ(schema.KindOf("Nickname"), FieldKind::Latest);

    const Value base(5000), counter = MergeField(FieldKind::Counter, &base, Value(5050), Value(5020), false);
    EXPECT_EQ(counter, Value(5070));
    // Saturated to 32 bits, never wrapped.
    const Value high(2147483000);
    EXPECT_EQ(MergeField(FieldKind::Counter, &high, Value(2147483600), Value(2147483600), false), Value(2147483647));
    // Without a base (a save written before bases) the local value goes up as it is.
    EXPECT_EQ(MergeField(FieldKind::Counter, nullptr, Value(7), Value(9), false), Value(7));
    const Value pieces0(FieldMap{{"Hero_01", 4}});
    EXPECT_EQ(MergeField(FieldKind::Counter, &pieces0, Value(FieldMap{{"Hero_01", 6}, {"Hero_02", 1}}),
                         Value(FieldMap{{"Hero_01", 3}}), false),
              Value(FieldMap{{"Hero_01", 5}, {"Hero_02", 1}}));
    const Value stages0 = Value::StringArray({"S1"});
    EXPECT_EQ(MergeField(FieldKind::Union, &stages0, Value::StringArray({"S1", "S2"}), Value::StringArray({"S1", "S3"}), false),
              Value::StringArray({"S1", "S3", "S2"}));
    const Value levels0(FieldMap{{"Hero_01", 1}, {"Hero_02", 1}});
    EXPECT_EQ(MergeField(FieldKind::Maximum, &levels0, Value(FieldMap{{"Hero_01", 3}, {"Hero_02", 1}}),
                         Value(FieldMap{{"Hero_01", 2}, {"Hero_02", 4}}), false),
              Value(FieldMap{{"Hero_01", 3}, {"Hero_02", 4}}));
    EXPECT_EQ(MergeField(FieldKind::Maximum, nullptr, Value(true), Value(false), false), Value(true));
    EXPECT_EQ(MergeField(FieldKind::Latest, nullptr, Value("Ann"), Value("Bob"), true), Value("Ann"));
    EXPECT_EQ(MergeField(FieldKind::Latest, nullptr, Value("Ann"), Value("Bob"), false), Value("Bob"));
    // A cloud value of another kind is no partner: the local one stands.
    EXPECT_EQ(MergeField(FieldKind::Counter, &base, Value(5050), Value("x"), false), Value(5050));
}

// A coin earned in the frames around the restore's landing: before the download starts, while
// it is on its way, in the frame its answer is applied, and after: 36 frame offsets. The copy
// (another device raised the coins from 100 to 300) and the earned coin both stay, whatever the frame.
TEST_F(CloudMergeTest, ACoinEarnedInAnyFrameAroundARestoreLandingIsKept) {
    SignIn();
    constexpr int kFirst = -12, kLast = 23;  // kFirst: before the restore starts
    int lost = 0;
    for (int offset = kFirst; offset <= kLast; ++offset) {
        SCOPED_TRACE("frame offset " + std::to_string(offset));
        auto db = GameDatabaseHelper::Load();
        db->Currency.Coin = 100;
        GameDatabaseHelper::Save(db, false, false);
        ASSERT_TRUE(Upload());
        Ok(admin_->Update("users", uid_, {{"Coin", 300}}));
        GameDatabaseHelper::DropCachedDatabase();
        GameDatabaseHelper::Load();
        login_->SetCurrentUid(uid_);

        // The download hangs; the offset counts frames from the one in which its answer lands.
        cloud_->SetHang(true);
        if (offset == kFirst) GameDatabaseHelper::AddCoin(1);
        auto restore = GameDatabaseHelper::RestoreFromCloudAsync(-1.0);
        for (int frame = kFirst + 1; frame < 0; ++frame) {
            if (frame == offset) GameDatabaseHelper::AddCoin(1);
            Frames(1);
        }
        cloud_->SetHang(false);
        cloud_->WaitIdle();  // the answer waits for the next frame
        if (offset == 0) GameDatabaseHelper::AddCoin(1);
        Frames(1);
        for (int frame = 1; frame <= kLast; ++frame) {
            if (frame == offset) GameDatabaseHelper::AddCoin(1);
            Frames(1);
        }
        ASSERT_TRUE(restore.IsCompleted());
        EXPECT_TRUE(restore.Result());
        ASSERT_TRUE(Upload());
        const int local = GameDatabaseHelper::GetCoin();
        const int64_t cloud = StoredDoc().GetInteger("Coin").value_or(-1);
        EXPECT_EQ(local, 301);
        EXPECT_EQ(cloud, 301);
        if (local != 301 || cloud != 301) ++lost;
    }
    EXPECT_EQ(lost, 0);
}

// Signed in to B while A has coins pending that cannot go up: they stay on the device for A
// (not in B), the local data shows nothing of A while B's copy is on its way, a coin B earns
// meanwhile is merged into B's copy, and A's coins reach A when A signs in here again.
TEST_F(CloudMergeTest, ASwitchKeepsTheOldAccountsChangesForItAndTheNewAccountsEarnedMeanwhile) {
    const std::string a = SignIn();
    const auto userA = cloud_->Auth()->CurrentUser();
    auto db = GameDatabaseHelper::Load();
    db->Currency.Coin = 5000;
    GameDatabaseHelper::Save(db, false, false);
    ASSERT_TRUE(Upload());
    cloud_->SetUnavailable(true);
    GameDatabaseHelper::AddCoin(100);
    EXPECT_FALSE(Upload());
    cloud_->SetUnavailable(false);

    const std::string b = SignIn();  // the sign-in lands on B
    Ok(admin_->Set("users", b, {{"Nickname", "Bee"}, {"Coin", 300}, {"Gem", 3}}));
    db = GameDatabaseHelper::Load();
    EXPECT_EQ(db->CloudSync.Uid, b);
    EXPECT_TRUE(db->CloudSync.AwaitingRestore);
    EXPECT_EQ(db->Currency.Coin, 0);  // none of A's coins while B's copy is on its way
    ASSERT_EQ(db->CloudSync.Held.size(), 1u);
    EXPECT_EQ(db->CloudSync.Held[0].Uid, a);
    // Nothing goes up into B before its copy is merged; a slow copy (3 s).
    GameDatabaseHelper::AddCoin(8);
    EXPECT_FALSE(Upload());
    cloud_->SetLatency(std::chrono::milliseconds(500));
    auto restore = GameDatabaseHelper::RestoreFromCloudAsync(5.0);
    ASSERT_TRUE(Ok(restore));
    cloud_->SetLatency(std::chrono::milliseconds(0));
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 308);
    EXPECT_EQ(GameDatabaseHelper::GetGem(), 3);
    ASSERT_TRUE(Upload());
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 308);
    EXPECT_EQ(Ok(admin_->Get("users", a)).GetInteger("Coin"), 5000);

    // Back on A (a restart in between): its copy, and its held coins on top, go up.
    GameDatabaseHelper::DropCachedDatabase();
    GameDatabaseHelper::Load();
    cloud_->SetCurrentUser(userA);
    uid_ = a;
    login_->SetCurrentUid(a);
    ASSERT_TRUE(Restore());
    EXPECT_EQ(GameDatabaseHelper::GetCoin(), 5100);
    ASSERT_TRUE(Upload());
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 5100);
    EXPECT_TRUE(GameDatabaseHelper::Load()->CloudSync.Held.empty());
    EXPECT_EQ(Ok(admin_->Get("users", b)).GetInteger("Coin"), 308);
}

// Data that names no account (or another one) never goes up into the signed-in account, and
// is bound to the account at its first sign-in, not at its first confirmed upload.
TEST_F(CloudMergeTest, DataGoesUpOnlyIntoTheAccountItIsBoundTo) {
    // Signed in before the data is loaded: bound as it loads, before any upload.
    const std::string a = SignIn();
    GameDatabaseHelper::Load();
    EXPECT_EQ(GameDatabaseHelper::BoundAccount(), a);
    EXPECT_TRUE(CloudSyncLedger::MayUpload(*GameDatabaseHelper::Load(), a));
    GameDatabase unbound;
    EXPECT_FALSE(CloudSyncLedger::MayUpload(unbound, a));
    EXPECT_FALSE(Ok(CloudSaveService::UploadGameDatabaseAsync(std::make_shared<GameDatabase>(unbound), a, true)));
    EXPECT_FALSE(StoredDoc().Exists());
    EXPECT_EQ(GameDatabaseHelper::BindAccount(a), AccountBinding::Unchanged);
    EXPECT_EQ(GameDatabaseHelper::BindAccount("other"), AccountBinding::Switched);
    EXPECT_FALSE(Upload());  // signed in to `a`, the data is the other's now
}

// A 1.5 MB list of cleared stages is over the document limit: the cloud refuses it for good.
// It is logged once by name and left out; the coins and gems go up, and no retry follows it.
TEST_F(CloudMergeTest, AFieldTheCloudRefusesIsLeftOutAndEveryOtherFieldGoesUp) {
    SignIn();
    auto db = GameDatabaseHelper::Load();
    GameDatabaseHelper::Save(db, false, false);
    ASSERT_TRUE(Upload());
    std::vector<std::string> stages;
    for (int i = 0; stages.size() * 24 < 1500 * 1024; ++i) stages.push_back("Stage_Main_" + std::to_string(1000000 + i));
    db->Progress.ClearedMainStages = stages;
    GameDatabaseHelper::Save(db, false, false);
    GameDatabaseHelper::AddCoin(50);
    GameDatabaseHelper::AddGem(5);
    engine::LogCapture log;
    // A 1.5 MB document is slow to check and store under the sanitizers: a longer wait.
    constexpr double kLargeUploadSeconds = 120.0;
    ASSERT_TRUE(Upload(kLargeUploadSeconds));
    auto doc = StoredDoc();
    EXPECT_EQ(doc.GetInteger("Coin"), 50);
    EXPECT_EQ(doc.GetInteger("Gem"), 5);
    EXPECT_TRUE(doc.GetStringArray("ClearedMainStages").value_or(Strings{"x"}).empty());
    const auto refusals = [&] {
        const auto entries = log.Entries();
        return std::count_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.level == engine::LogLevel::Error && e.message.find("ClearedMainStages") != std::string::npos;
        });
    };
    EXPECT_EQ(refusals(), 1);
    // Later changes go up too, without a second line; only the refused field stays pending,
    // and nothing is retried for it.
    GameDatabaseHelper::AddCoin(1);
    ASSERT_TRUE(Upload(kLargeUploadSeconds));
    EXPECT_EQ(StoredDoc().GetInteger("Coin"), 51);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(GameDatabaseHelper::Load()->CloudSync.PendingFields, Strings{"ClearedMainStages"});
    EXPECT_FALSE(CloudSaveService::HasUploadableChanges(*GameDatabaseHelper::Load()));
}

// A sync record, or one of its members, of the wrong type reads as nothing pending with one
// log line; the rest of the save loads. Pending names the schema does not know are dropped.
TEST_F(CloudMergeTest, AWrongTypedSyncRecordReadsAsNothingPendingAndTheSaveLoads) {
    struct Case {
        const char* what;
        const char* record;
        Strings pending;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"a list for the record", R"([])", {}, 1},
        {"a number for the account", R"({"Uid": 5, "PendingFields": ["Coin"]})", {}, 1},
        {"a text for the pending list", R"({"Uid": "u", "PendingFields": "Coin"})", {}, 1},
        {"a list for the bases", R"({"Uid": "u", "PendingFields": ["Coin"], "Base": [1]})", {}, 1},
        {"an object for the held changes", R"({"Uid": "u", "PendingFields": ["Coin"], "Held": {}})", {}, 1},
        {"unknown and repeated names", R"({"Uid": "u", "PendingFields": ["Coin", "NoSuchField", "Coin", "LastSyncedAt"]})",
         {"Coin"}, 1},
        {"a sound record", R"({"Uid": "u", "PendingFields": ["Gem"], "Base": {"Gem": 3}})", {"Gem"}, 0},
    };
    std::string many = R"({"Uid": "u", "PendingFields": ["Coin")";
    for (int i = 0; i < 100000; ++i) many += ",\"Unknown_" + std::to_string(i) + "\"";
    many += "]}";
    std::vector<Case> all = cases;
    all.push_back({"100,000 unknown names", many.c_str(), {"Coin"}, 1});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        GameDatabase data;
        data.Currency.Coin = 1234;
        std::string text = DRUV_SaveSystem::Runtime::Core::SaveSystem::Serialize(data);
        text.insert(text.rfind('}'), std::string(", \"CloudSync\": ") + c.record + "\n");
        WriteText(SavePath(), text);
        SaveSystem::DiscardBackup();
        GameDatabaseHelper::DropCachedDatabase();
        engine::LogCapture log;
        auto db = GameDatabaseHelper::Load();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->Currency.Coin, 1234);
        EXPECT_EQ(db->CloudSync.PendingFields, c.pending);
        const auto entries = log.Entries();
        const auto warnings = std::count_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.level == engine::LogLevel::Warning && e.message.find("CloudSync") != std::string::npos;
        });
        EXPECT_EQ(warnings, c.warnings);
        // The next save writes only what is known.
        GameDatabaseHelper::AddCoin(1);
        EXPECT_LT(fs::file_size(SavePath()), 64u * 1024u);
    }
}

}  // namespace
