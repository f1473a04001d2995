/*
 * Checks the translation between the local GameDatabase and the CloudGameData record in both
 * directions, and the number that serves as a record's data version. Going up, ToCloudData cleans
 * the local values and ToCloudFieldDictionary turns the record into document fields. Coming down,
 * ConvertTo rebuilds a record from a snapshot and ApplyCloudData writes it over the local data.
 * The expected values pin what each step replaces, keeps, clamps or rejects, so a changed mapping
 * rule shows up here. Tests that compare exact times pin the virtual clock first, because the
 * mapper and the factory stamp records from it.
 */
#include "CloudSaveTestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameDataFactory.h"
#include "game/player/CloudSchemaVersion.h"

using namespace player_test;
using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;
using DRUV_SaveSystem::Runtime::Data::CloudGameDataFactory;
using DRUV_SaveSystem::Runtime::Data::CloudSchemaVersion;
using Tavek_Data::GameDatabase;

namespace {

class CloudMappingTest : public PlayerTest {};

// Copies the map in its iteration order, so comparing the result checks the order of the keys as
// well as their values.
std::vector<std::pair<std::string, int32_t>> Entries(const CloudGameData::IntMap& m) {
    return {m.begin(), m.end()};
}

TEST_F(CloudMappingTest, LocalDataMapsToTheRecordWithItsDefaults) {
    engine::ScopedVirtualClock clock(1767225600123);
    GameDatabase db;
    db.User.TotalClearCount = -4;
    db.Currency.Coin = 12;
    // The repeated id is deliberate: claimed quest ids go up as they are, duplicates included, and
    // the completed count is the list's length, 3 here rather than 2.
    db.QuestState.ClaimedRewardIds = {"A_1", "A_1", "B_2"};
    // Stage ids, unlike quest ids, are trimmed, dropped when blank and kept once: " S1" and "S1"
    // become one entry, "" and the two spaces vanish, and S1, S2 remain.
    db.Progress.ClearedMainStages = {" S1", "S1", "", "  ", "S2"};
    db.Progress.HeroOwnedShardCounts.Set("Hero_09", -3);

    CloudGameData d = *CloudDataMapper::ToCloudData(&db);
    EXPECT_EQ(d.Nickname, "Player");   // unset nickname
    EXPECT_EQ(d.Platform, "guest");    // unset platform
    EXPECT_EQ(d.ProfileIcon, "Hero_01");
    // Negative local counts are raised to 0 on the way up: -4 clears here, and -3 shards for
    // Hero_09 below.
    EXPECT_EQ(d.TotalClearCount, 0);
    EXPECT_EQ(d.Coin, 12);
    EXPECT_EQ(d.QuestClaimeds, (std::vector<std::string>{"A_1", "A_1", "B_2"}));
    EXPECT_EQ(d.QuestCount_Completed, 3);
    EXPECT_EQ(d.ClearedMainStages, (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(Entries(d.HeroPieces), (std::vector<std::pair<std::string, int32_t>>{{"Hero_09", 0}}));
    EXPECT_EQ(d.LastSyncedAt, 1767225600123);
    EXPECT_EQ(d.DataVersion, CloudSchemaVersion::CurrentVersion());
    EXPECT_TRUE(d.IsValid());
    // A null database gives an empty optional, so a caller must test the result before
    // dereferencing it unless it knows the pointer is set.
    EXPECT_FALSE(CloudDataMapper::ToCloudData(nullptr).has_value());

    // Unset and empty differ for the platform but not for the nickname: an unset platform becomes
    // "guest" while an empty one stays empty, and the nickname falls back to "Player" either way.
    db.User.Platform = "";
    db.User.Nickname = "";
    EXPECT_EQ(CloudDataMapper::ToCloudData(&db)->Platform, "");
    EXPECT_EQ(CloudDataMapper::ToCloudData(&db)->Nickname, "Player");
}

TEST_F(CloudMappingTest, WithTablesTheMapsNameEveryHeroAndRelic) {
    // The padded ids must come out trimmed, the row with the blank id must add no key, and
    // Relic_01, which has one row per level, must give a single key.
    UseTables({{"HeroData", R"([{"Id":1,"StringId":" Hero_01 "},{"Id":2,"StringId":"Hero_02 "},{"Id":3,"StringId":""}])"},
               {"RelicData", R"([{"Id":1,"StringId":"Relic_01","Level":1},{"Id":2,"StringId":"Relic_01","Level":2},
                               {"Id":3,"StringId":"Relic_01","Level":3},{"Id":4,"StringId":"Relic_02","Level":1}])"}});
    GameDatabase db;
    db.Inventory.Characters["Hero_02"].Level = 3;
    db.Inventory.Characters["Hero_77"].Level = 5;  // not in the table: not mapped
    db.Inventory.Relics["Relic_02"] = {true, 2};
    db.Inventory.Relics["Relic_01"] = {false, 3};  // not owned
    db.Progress.RelicOwnedShardCounts.Set("Relic_01", 7);

    CloudGameData d = *CloudDataMapper::ToCloudData(&db);
    using E = std::vector<std::pair<std::string, int32_t>>;
    // The table decides the keys and the save only supplies values: Hero_01 has no saved entry and
    // still appears with 0.
    EXPECT_EQ(Entries(d.HeroLevels), (E{{"Hero_01", 0}, {"Hero_02", 3}}));
    EXPECT_EQ(Entries(d.HeroPieces), (E{{"Hero_01", 0}, {"Hero_02", 0}}));
    // A relic's level counts only while it is owned, so Relic_01 goes up as 0 despite its saved
    // level 3, and Relic_02 keeps its 2.
    EXPECT_EQ(Entries(d.RelicLevels), (E{{"Relic_01", 0}, {"Relic_02", 2}}));
    EXPECT_EQ(Entries(d.RelicPieces), (E{{"Relic_01", 7}, {"Relic_02", 0}}));
}

TEST_F(CloudMappingTest, ValidityNeedsSomePlayerData) {
    struct Case {
        const char* what;
        std::function<void(CloudGameData&)> change;
        bool valid;
    };
    // The default nickname alone makes a record valid, so every later case clears it first to test
    // one other field by itself. A relic piece counts by its key being present, even with the
    // value 0; read mail ids and the tutorial flag do not count.
    const std::vector<Case> cases = {
        {"default record", [](CloudGameData&) {}, true},
        {"empty nickname and nothing else", [](CloudGameData& d) { d.Nickname = ""; }, false},
        {"only coin", [](CloudGameData& d) { d.Nickname = ""; d.Coin = 5; }, true},
        {"only a sync time", [](CloudGameData& d) { d.Nickname = ""; d.LastSyncedAt = 1; }, true},
        {"only a relic piece", [](CloudGameData& d) { d.Nickname = ""; d.RelicPieces.Set("R", 0); }, true},
        {"only a quest id", [](CloudGameData& d) { d.Nickname = ""; d.QuestClaimeds = {"x"}; }, true},
        {"only mail ids and tutorial", [](CloudGameData& d) { d.Nickname = ""; d.ReadMailIds = {"m"}; d.TutorialCompleted = true; }, false},
    };
    for (const auto& c : cases) {
        CloudGameData d;
        c.change(d);
        EXPECT_EQ(d.IsValid(), c.valid) << c.what;
    }
}

TEST_F(CloudMappingTest, ApplyingARecordOverwritesTheMappedFieldsOnly) {
    GameDatabase db;
    db.User.Nickname = "Local";
    db.User.ProfileIcon = "Hero_03";
    db.User.CurrentExp = 40;
    db.Currency.Stamina = 17;
    db.Inventory.Characters["Hero_02"].Level = 4;
    db.Inventory.Characters["Hero_03"].Level = 1;
    db.Inventory.Relics["Relic_01"] = {true, 2};
    db.Progress.HeroOwnedShardCounts.Set("Hero_03", 9);
    db.Progress.ClearedMainStages = {"S9"};

    CloudGameData d;
    d.Nickname = "";
    // An empty icon leaves the local Hero_03 in place, whereas the empty nickname above overwrites
    // "Local" with the default.
    d.ProfileIcon = "";
    d.Platform = "google";
    d.UserLevel = 0;
    d.TotalClearCount = -2;
    d.Coin = 50;
    // Level 0 in the record means not owned: applying it removes the local Hero_02. Hero_03, which
    // the record does not name, stays at level 1.
    d.HeroLevels.Set("Hero_02", 0);
    d.HeroLevels.Set("Hero_04", 2);
    d.RelicLevels.Set("Relic_05", 3);
    d.HeroPieces.Set("Hero_04", -1);
    // Each id splits at its last underscore into a quest name and a number, so "A_B_4" counts as 4
    // for "A_B". MonsterKill ends at 3 although MonsterKill_1 follows, and "bad", having no
    // number, adds no count but stays in the claimed list.
    d.QuestClaimeds = {"MonsterKill_3", "MonsterKill_1", "TotalClear_2", "bad", "A_B_4"};
    d.ClaimedMailIds = {"m1"};
    CloudDataMapper::ApplyCloudData(&db, &d);

    EXPECT_EQ(db.User.Nickname, "Player");
    EXPECT_EQ(db.User.ProfileIcon, "Hero_03");
    EXPECT_EQ(db.User.Platform, "google");
    EXPECT_EQ(db.User.UserLevel, 0);
    EXPECT_EQ(db.User.TotalClearCount, 0);
    // Experience and stamina are not set by the record, so the local 40 and 17 must survive.
    EXPECT_EQ(db.User.CurrentExp, 40);
    EXPECT_EQ(db.Currency.Coin, 50);
    EXPECT_EQ(db.Currency.Stamina, 17);
    EXPECT_FALSE(db.Inventory.Characters.Contains("Hero_02"));
    EXPECT_EQ(db.Inventory.Characters.Find("Hero_03")->Level, 1);
    EXPECT_EQ(db.Inventory.Characters.Find("Hero_04")->Level, 2);
    EXPECT_EQ(db.Inventory.Relics.Find("Relic_01")->Level, 2);
    EXPECT_TRUE(db.Inventory.Relics.Find("Relic_05")->Owned);
    EXPECT_EQ(*db.Progress.HeroOwnedShardCounts.Find("Hero_03"), 9);
    EXPECT_EQ(*db.Progress.HeroOwnedShardCounts.Find("Hero_04"), 0);
    EXPECT_TRUE(db.Progress.ClearedMainStages.empty());  // an empty list empties the local one
    EXPECT_EQ(db.QuestState.ClaimedRewardIds, d.QuestClaimeds);
    using E = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(E(db.QuestState.ClaimedQuestCount.begin(), db.QuestState.ClaimedQuestCount.end()),
              (E{{"MonsterKill", 3}, {"TotalClear", 2}, {"A_B", 4}}));
    EXPECT_EQ(db.MailState.ClaimedMailIds, std::vector<std::string>{"m1"});
    EXPECT_EQ(db.Inventory.CharactersList.size(), 2u);  // list twins rebuilt
    EXPECT_TRUE(db.IsDirty());

    // An empty hero map removes nothing; an invalid record changes nothing at all.
    CloudGameData empty;
    // This record is valid through its default nickname, so it really is applied; the two heroes
    // stay because its level map is empty.
    CloudDataMapper::ApplyCloudData(&db, &empty);
    EXPECT_EQ(db.Inventory.Characters.Size(), 2u);
    GameDatabase before = db;
    CloudGameData invalid;
    invalid.Nickname = "";
    invalid.ReadMailIds = {"x"};
    CloudDataMapper::ApplyCloudData(&db, &invalid);
    // Comparing the whole save text catches a change to any saved field, not just to the ones a
    // test would think to name.
    EXPECT_EQ(SaveTextOf(db), SaveTextOf(before));
}

TEST_F(CloudMappingTest, ARecordTravelsThroughTheDatabaseUnchanged) {
    GameDatabase db;
    db.User.Nickname = "Ann";
    // The value does not fit in 32 bits, so narrowing it anywhere on the round trip would change
    // it and fail the comparison below.
    db.User.CreatedAt = int64_t{1} << 35;
    db.Currency.Gem = 3;
    db.Inventory.Characters["Hero_02"].Level = 2;
    db.Progress.ClearedMainStages = {"S1"};
    const CloudGameData d = *CloudDataMapper::ToCloudData(&db);
    const FieldMap fields = CloudGameDataFactory::ToCloudFieldDictionary(&d);
    // Adding or removing a mapped field changes this count, and the checks below fix the first and
    // last names of the field order.
    EXPECT_EQ(fields.Size(), 21u);
    EXPECT_EQ(CloudGameDataFactory::CachedCloudProperties().front(), "Nickname");
    EXPECT_EQ(CloudGameDataFactory::CachedCloudProperties().back(), "DataVersion");
    const CloudGameData back = engine::cloud::DocumentSnapshot("users", "u", true, fields).ConvertTo<CloudGameData>();
    EXPECT_EQ(CloudGameDataFactory::ToCloudFieldDictionary(&back), fields);
    EXPECT_TRUE(CloudGameDataFactory::ToCloudFieldDictionary(nullptr).Empty());

    // A stored document without lists reads them as empty; a mistyped field keeps its default.
    engine::LogCapture log;
    const CloudGameData sparse =
        engine::cloud::DocumentSnapshot("users", "u", true, {{"Coin", "many"}, {"Gem", 4}}).ConvertTo<CloudGameData>();
    EXPECT_EQ(sparse.Coin, 0);
    EXPECT_EQ(sparse.Gem, 4);
    EXPECT_TRUE(sparse.ClearedMainStages.empty());
    // Only the mistyped Coin is logged; fields absent from the document take their defaults
    // silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(CloudMappingTest, TheGuestDocumentStartsAtLevelZeroWithTheCurrentTimes) {
    // The half second tells the units apart: creation and login times are whole seconds,
    // 1767225600, while the sync time keeps the milliseconds.
    engine::ScopedVirtualClock clock(1767225600500);
    const CloudGameData g = CloudGameDataFactory::CreateNewGuestCloudDocument();
    EXPECT_EQ(g.Nickname, "Player");
    EXPECT_EQ(g.Platform, "guest");
    EXPECT_EQ(g.CreatedAt, 1767225600);
    EXPECT_EQ(g.LastLoginAt, 1767225600);
    EXPECT_EQ(g.LastSyncedAt, 1767225600500);
    EXPECT_EQ(g.UserLevel, 0);
    EXPECT_TRUE(g.HeroLevels.Empty());
}

TEST(CloudSchemaVersionTest, VersionTextsFoldIntoNumbers) {
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"1.0.3", 1000003}, {"1.2", 1002},  {"1.10.2", 1010002}, {"2", 2},       {"0.1", 1},
        {"1.0.3b", 1000},   {"3.0.0.0", 1}, {" 1 . 2 ", 1002},    {"", 1},        {"-5.7", 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CloudSchemaVersion::FromVersionText(text), expected) << text;

    engine::Application::SetVersion("1.0.3");
    EXPECT_EQ(CloudSchemaVersion::CurrentVersion(), 1000003);
    const FieldMap current = {{"DataVersion", 1000003}};
    const FieldMap older = {{"DataVersion", int64_t{1000002}}};
    const FieldMap legacy = {{"Version", 7}};
    // A DataVersion stored as text is not read as a number, so the lookup falls back to the older
    // Version key and returns 5.
    const FieldMap textual = {{"DataVersion", "1000003"}, {"Version", 5}};
    EXPECT_EQ(CloudSchemaVersion::GetStoredVersion(&current), 1000003);
    EXPECT_EQ(CloudSchemaVersion::GetStoredVersion(&legacy), 7);
    EXPECT_EQ(CloudSchemaVersion::GetStoredVersion(&textual), 5);
    EXPECT_EQ(CloudSchemaVersion::GetStoredVersion(nullptr), 0);
    EXPECT_FALSE(CloudSchemaVersion::NeedsMigration(&current));
    EXPECT_TRUE(CloudSchemaVersion::NeedsMigration(&older));
    EXPECT_TRUE(CloudSchemaVersion::NeedsMigration(&legacy));
    // Null fields read as version 0, below the current one, yet need no migration because there is
    // no document to migrate.
    EXPECT_FALSE(CloudSchemaVersion::NeedsMigration(nullptr));
    // The version is shared by the whole process, so it must not stay at 1.0.3 for the tests that
    // run after this one.
    engine::Application::SetVersion("1.0.0");
}

// What the cloud refuses from every account never goes up: a nickname outside the nickname
// rule goes as the default nickname, an overlong icon id as the default icon.
TEST(CloudMappingBoundsTest, RefusedRankingTextsGoUpAsTheDefaults) {
    const struct {
        std::string nickname;
        std::string icon;
        const char* sentNickname;
        // Null means the icon must go up unchanged. The cases sit on both sides of the limit: 64
        // characters pass, 65 are replaced by Hero_01.
        const char* sentIcon;
    } cases[] = {
        {"Varn7", "Hero_02", "Varn7", "Hero_02"},
        {"Player123456", std::string(64, 'x'), "Player123456", nullptr},
        {"Pl ayer", "Hero_02", "Player", "Hero_02"},
        {"플레이어", "Hero_02", "Player", "Hero_02"},
        {std::string(900 * 1024, 'a'), std::string(65, 'x'), "Player", "Hero_01"},
    };
    for (const auto& c : cases) {
        // Cut to 20 bytes so that a failure does not print the 900 KiB nickname.
        SCOPED_TRACE(c.nickname.substr(0, 20));
        GameDatabase db;
        db.User.Nickname = c.nickname;
        db.User.ProfileIcon = c.icon;
        const auto d = CloudDataMapper::ToCloudData(&db);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->Nickname, c.sentNickname);
        EXPECT_EQ(d->ProfileIcon, c.sentIcon ? std::string(c.sentIcon) : c.icon);
    }
}

}  // namespace
