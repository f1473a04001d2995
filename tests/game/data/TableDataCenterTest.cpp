/*
 * Checks how TableDataCenter turns JSON texts into typed tables and finds their rows by Id or by
 * text id. A test loads either the fixture folder or texts given inline, each under a table name
 * that selects the row type, and then queries the center or reads the captured log. A load
 * replaces what the center held before, and a text that fails is dropped as a whole without
 * stopping the others. Parsed rows are shared between centers that read the same text, so several
 * tests compare row pointers and not just values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestTable.h"
#include "game/data/SkillData.h"
#include "game/data/TableDataCenter.h"
#include "game/data/TableDataExtension.h"

using namespace DRUV_table::Data;
using DRUV_table::DataTable::TableDataCenter;
using DRUV_table::DataTable::TableDataExtension;

namespace {

class TableDataCenterTest : public ::testing::Test {
protected:
    // Many of these tests provoke warnings and errors on purpose. The console setting is global,
    // so TearDown turns it on again; LogCapture still records while it is off.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

// Gives the rows in table order as "Id:StringId", so a single comparison covers order, content and
// number of rows.
std::vector<std::string> StringIds(const TableDataCenter& center) {
    std::vector<std::string> ids;
    for (const auto& row : center.GetTable<HeroData>()->Rows()) ids.push_back(std::to_string(row->Id) + ":" + row->StringId);
    return ids;
}

TEST_F(TableDataCenterTest, LoadsFolderSkippingAndDroppingBadFiles) {
    ScopedResourceRoot root(FixtureDir("tables"));
    // The capture has to exist before loading, as the messages are written during LoadAllTables.
    engine::LogCapture log;
    TableDataCenter center;
    center.LoadAllTables();

    // HeroData, ItemData and QuestTable (a .txt file) load; SkillData is dropped whole.
    EXPECT_EQ(center.TableCount(), 3u);
    ASSERT_NE(center.GetTable<HeroData>(), nullptr);
    ASSERT_NE(center.GetTable<ItemData>(), nullptr);
    ASSERT_NE(center.GetTable<QuestTable>(), nullptr);
    EXPECT_EQ(center.GetTable<SkillData>(), nullptr);
    // Asking for a row of a table that was not loaded gives null, so callers need no separate
    // check for the table.
    EXPECT_EQ(center.Get<SkillData>(1), nullptr);

    // Table names are matched by exact case, so a file named heroData does not count as HeroData.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[TableDataCenter] heroData는 유효한 ITableData 타입이 아닙니다."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TableDataCenter] SkillData 파싱 실패: "));
    // The exact counts prove that no other file caused a message.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The first letter is left out so that both "Localization" and "localization" would be found.
    EXPECT_EQ(log.CountContaining("ocalization"), 0);  // the localization sheet is skipped silently

    const auto quest = center.GetByStringId<QuestTable>("Quest_05");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Id, 5);
    EXPECT_TRUE(quest->IsActive);
    EXPECT_EQ(quest->Count, 2);
}

TEST_F(TableDataCenterTest, DuplicateIdKeepsFirstPositionAndLastContent) {
    ScopedResourceRoot root(FixtureDir("tables"));
    TableDataCenter center;
    center.LoadAllTables();

    // Id 2 occurs twice in the file: the later row takes over the place of the earlier one,
    // between 1 and 3, and is not appended. Only Id has to be unique, so Hero_01 may appear in two
    // rows.
    EXPECT_EQ(StringIds(center), (std::vector<std::string>{"1:Hero_01", "2:Hero_02b", "3:Hero_01"}));
    const auto second = center.Get<HeroData>(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Class, "Knight");
    EXPECT_EQ(second->Health, 200.0f);
    EXPECT_EQ(second->UnlockHeroCost, 0);  // the earlier row's values are gone, not merged
}

TEST_F(TableDataCenterTest, KeysBindExactThenIgnoringCase) {
    ScopedResourceRoot root(FixtureDir("tables"));
    TableDataCenter center;
    center.LoadAllTables();

    const auto first = center.Get<HeroData>(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Class, "Warrior");
    // Exact comparison works because the expected literal is rounded to float in the same way as
    // the value read.
    EXPECT_EQ(first->Health, 120.5f);
    EXPECT_EQ(first->CriChance, 0.135f);  // "criChance" binds to CriChance, as a float
    EXPECT_EQ(first->CriMulti, 0.0f);     // absent column keeps its default
    EXPECT_EQ(first->Attack, 0.0f);

    const auto third = center.Get<HeroData>(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Attack, 5.0f);  // "attack" then "Attack": the later key is the last write
}

TEST_F(TableDataCenterTest, StringIdLookupIsFirstExactMatch) {
    ScopedResourceRoot root(FixtureDir("tables"));
    TableDataCenter center;
    center.LoadAllTables();

    // Rows 1 and 3 both carry Hero_01, and the first in table order is returned. The next two
    // checks show that neither case nor a trailing blank is forgiven.
    const auto hero = center.GetByStringId<HeroData>("Hero_01");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Id, 1);
    EXPECT_EQ(center.GetByStringId<HeroData>("hero_01"), nullptr);
    EXPECT_EQ(center.GetByStringId<HeroData>("Hero_01 "), nullptr);
    EXPECT_EQ(center.GetByStringId<HeroData>("Hero_02"), nullptr);  // replaced by its duplicate
    EXPECT_EQ(center.GetByStringId<SkillData>("Hero_01_01"), nullptr);
}

// Text-id look-ups answer as a walk of the rows in table order would: the first exact match,
// including after a repeated Id replaced a row's content (and its text id) in place.
struct StringIdCase {
    // Used as the test name suffix, so it has to be unique and made of characters that GoogleTest
    // allows in a name.
    const char* label;
    const char* text;
    const char* stringId;
    int expectedId;         // -1: no row
    // Compared only when a row is expected. It tells a replaced row from the original, since both
    // have the same Id.
    float expectedHealth;
};

class StringIdLookupTest : public TableDataCenterTest, public ::testing::WithParamInterface<StringIdCase> {};

TEST_P(StringIdLookupTest, FindsTheFirstRowInTableOrder) {
    const StringIdCase& c = GetParam();
    TableDataCenter center;
    center.LoadTables({{"HeroData", c.text}});
    const auto* table = center.GetTable<HeroData>();
    ASSERT_NE(table, nullptr);

    const auto row = center.GetByStringId<HeroData>(c.stringId);
    // A plain walk over the rows serves as the reference. The pointers are compared, so the
    // look-up must return the very row object held by the table, and both are null when nothing
    // matches.
    RowPtr<HeroData> walked;
    for (const auto& candidate : table->Rows())
        if (candidate->StringId == c.stringId) {
            walked = candidate;
            break;
        }
    EXPECT_EQ(row, walked);
    if (c.expectedId < 0) {
        EXPECT_EQ(row, nullptr);
        return;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Id, c.expectedId);
    EXPECT_EQ(row->Health, c.expectedHealth);
}

// In the last case Id 1 is read again with text id "C", so the table holds 1:C and 2:A, and "A"
// moves on to Id 2 with Health 2. A row without a StringId column has the empty text id, which is
// why searching for "" can find one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringIdLookupTest,
    ::testing::Values(
        StringIdCase{"RepeatedTextIdGivesFirst", R"([{"Id":1,"StringId":"B","Health":1},{"Id":2,"StringId":"A","Health":2},
                     {"Id":3,"StringId":"A","Health":3}])", "A", 2, 2.0f},
        StringIdCase{"Unknown", R"([{"Id":1,"StringId":"A","Health":1}])", "Z", -1, 0.0f},
        StringIdCase{"EmptyWithoutEmptyRow", R"([{"Id":1,"StringId":"A","Health":1}])", "", -1, 0.0f},
        StringIdCase{"EmptyFindsFirstRowWithoutTextId", R"([{"Id":1,"StringId":"A","Health":1},{"Id":2,"Health":2},
                     {"Id":3,"Health":3}])", "", 2, 2.0f},
        // Id 1 is read again with text id "B": its first place now holds "B", ahead of Id 2.
        StringIdCase{"ReplacedRowTakesItsPlace", R"([{"Id":1,"StringId":"A","Health":1},{"Id":2,"StringId":"B","Health":2},
                     {"Id":1,"StringId":"B","Health":3}])", "B", 1, 3.0f},
        StringIdCase{"ReplacedRowsOldTextIdIsGone", R"([{"Id":1,"StringId":"A","Health":1},{"Id":2,"StringId":"B","Health":2},
                     {"Id":1,"StringId":"B","Health":3}])", "A", -1, 0.0f},
        StringIdCase{"ReplacedRowsOldTextIdFallsToALaterRow", R"([{"Id":1,"StringId":"A","Health":1},
                     {"Id":2,"StringId":"A","Health":2},{"Id":1,"StringId":"C","Health":3}])", "A", 2, 2.0f}),
    [](const auto& info) { return std::string(info.param.label); });

// A center loaded again from changed text answers from the new rows, while another center still
// holding the earlier table answers from those.
TEST_F(TableDataCenterTest, StringIdLookupFollowsTheBoundTable) {
    // "Kept" is in both texts but moves from Id 2 at the second place to Id 5 at the first, so a
    // look-up that still used old positions or old rows would give a wrong answer.
    const std::string before = R"([{"Id":1,"StringId":"Old","Health":1},{"Id":2,"StringId":"Kept","Health":2}])";
    const std::string after = R"([{"Id":5,"StringId":"Kept","Health":5},{"Id":1,"StringId":"New","Health":6}])";
    TableDataCenter earlier;
    earlier.LoadTables({{"HeroData", before}});
    TableDataCenter center;
    center.LoadTables({{"HeroData", before}});
    ASSERT_NE(center.GetByStringId<HeroData>("Old"), nullptr);

    center.LoadTables({{"HeroData", after}});
    EXPECT_EQ(center.GetByStringId<HeroData>("Old"), nullptr);
    ASSERT_NE(center.GetByStringId<HeroData>("New"), nullptr);
    EXPECT_EQ(center.GetByStringId<HeroData>("New")->Health, 6.0f);
    ASSERT_NE(center.GetByStringId<HeroData>("Kept"), nullptr);
    EXPECT_EQ(center.GetByStringId<HeroData>("Kept")->Id, 5);

    // Loading the second center again must not disturb the first one, which still holds the rows
    // of the earlier text.
    ASSERT_NE(earlier.GetByStringId<HeroData>("Old"), nullptr);
    EXPECT_EQ(earlier.GetByStringId<HeroData>("Kept")->Id, 2);
    EXPECT_EQ(earlier.GetByStringId<HeroData>("New"), nullptr);

    // A load without HeroData removes that table, and its text ids must go with it.
    center.LoadTables({{"ItemData", "[]"}});
    EXPECT_EQ(center.GetByStringId<HeroData>("Kept"), nullptr);
}

TEST_F(TableDataCenterTest, RowsWithoutIdCollapseToIdZero) {
    ScopedResourceRoot root(FixtureDir("tables"));
    TableDataCenter center;
    center.LoadAllTables();

    const auto* items = center.GetTable<ItemData>();
    ASSERT_NE(items, nullptr);
    // Rows without an Id all read as Id 0 and so count as duplicates of each other: the last one's
    // content remains in a single row, next to the row with Id 7.
    ASSERT_EQ(items->Count(), 2u);
    EXPECT_EQ(items->Rows()[0]->Id, 0);
    EXPECT_EQ(items->Rows()[0]->StringId, "Item_B");
    EXPECT_EQ(items->Rows()[0]->Cost, 0);
    EXPECT_EQ(items->Rows()[0]->Consumable, "yes");
    EXPECT_EQ(items->Rows()[1]->Id, 7);
    // The display name joins table type, Id and text id with dots.
    EXPECT_EQ(TableDataExtension::DisplayName(*items->Rows()[1]), "ItemData.7.Item_C");
}

TEST_F(TableDataCenterTest, ReloadStartsFromEmpty) {
    TableDataCenter center;
    center.LoadTables({{"HeroData", R"([{"Id":1,"StringId":"A"}])"}});
    ASSERT_NE(center.GetTable<HeroData>(), nullptr);
    center.LoadTables({{"ItemData", "[]"}});
    EXPECT_EQ(center.GetTable<HeroData>(), nullptr);
    // An empty array is a valid table with no rows, which differs from a table that was not loaded
    // and gives null.
    ASSERT_NE(center.GetTable<ItemData>(), nullptr);
    EXPECT_EQ(center.GetTable<ItemData>()->Count(), 0u);
}

// A file read again with the same text shares the rows bound before; any change of the text is
// read anew, and a text that fails is dropped (with its error) even after a good one.
TEST_F(TableDataCenterTest, UnchangedTextSharesRowsAndChangedTextIsReadAgain) {
    const std::string first = R"([{"Id":1,"StringId":"A","Health":10}])";
    TableDataCenter one;
    one.LoadTables({{"HeroData", first}});
    TableDataCenter two;
    two.LoadTables({{"HeroData", first}});
    ASSERT_NE(one.Get<HeroData>(1), nullptr);
    // Equal pointers show that the second center took over the rows already parsed and did not
    // build equal ones.
    EXPECT_EQ(two.Get<HeroData>(1), one.Get<HeroData>(1));

    TableDataCenter changed;
    changed.LoadTables({{"HeroData", R"([{"Id":1,"StringId":"A","Health":20}])"}});
    ASSERT_NE(changed.Get<HeroData>(1), nullptr);
    EXPECT_EQ(changed.Get<HeroData>(1)->Health, 20.0f);
    EXPECT_EQ(one.Get<HeroData>(1)->Health, 10.0f);  // an earlier center keeps what it read

    engine::LogCapture log;
    TableDataCenter broken;
    // The text ends inside the first row, so parsing fails; a good table parsed earlier under the
    // same name must not be handed out instead.
    broken.LoadTables({{"HeroData", R"([{"Id":1)"}});
    EXPECT_EQ(broken.GetTable<HeroData>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TableDataCenter] HeroData 파싱 실패: "));

    TableDataCenter back;
    // The failed text must not spoil what is remembered for the name, so the good text loads again
    // with its own values.
    back.LoadTables({{"HeroData", first}});
    ASSERT_NE(back.Get<HeroData>(1), nullptr);
    EXPECT_EQ(back.Get<HeroData>(1)->Health, 10.0f);

    // After this call the same text has to be parsed again. Center one still keeps its row alive,
    // so the new row cannot happen to get the old address and the comparison of pointers is
    // reliable.
    TableDataCenter::ForgetParsedTables();
    TableDataCenter fresh;
    fresh.LoadTables({{"HeroData", first}});
    ASSERT_NE(fresh.Get<HeroData>(1), nullptr);
    EXPECT_NE(fresh.Get<HeroData>(1), one.Get<HeroData>(1));
    EXPECT_EQ(fresh.Get<HeroData>(1)->Health, 10.0f);
}

struct BadTableCase {
    const char* label;
    const char* text;
};

class BadTableTest : public TableDataCenterTest, public ::testing::WithParamInterface<BadTableCase> {};

// Hostile nesting in a column no row reads: refused before it is walked.
const char* DeepUnknownColumn() {
    // The string is static because the test case stores only the character pointer, which must
    // stay valid long after this function has returned.
    static const std::string text =
        R"([{"Id":1,"Unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    return text.c_str();
}

TEST_P(BadTableTest, WholeFileIsDroppedAndOthersLoad) {
    engine::LogCapture log;
    TableDataCenter center;
    // The bad table comes first in the list, so the ItemData row proves that loading continues
    // after a failure.
    center.LoadTables({{"SkillData", GetParam().text}, {"ItemData", R"([{"Id":1,"StringId":"Item_01"}])"}});
    EXPECT_EQ(center.GetTable<SkillData>(), nullptr);
    ASSERT_NE(center.Get<ItemData>(1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TableDataCenter] SkillData 파싱 실패: "));
}

// The first cases break the shape of the table, which must be an array of objects; most others put
// a value into a column that cannot take it. 3000000000 is above the 32-bit maximum of 2147483647,
// and 1.5 is refused, not cut to 1. In BrokenUtf8 the byte C3 announces a second byte, but the
// closing quote follows. One bad value is enough to lose the whole file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTableTest,
    ::testing::Values(BadTableCase{"Empty", ""}, BadTableCase{"Blank", "  \n"}, BadTableCase{"Null", "null"},
                      BadTableCase{"Object", R"({"Id":1})"}, BadTableCase{"Truncated", R"([{"Id":1})"},
                      BadTableCase{"NullRow", R"([{"Id":1},null])"}, BadTableCase{"NumberRow", "[1]"},
                      BadTableCase{"IntAsWord", R"([{"Id":1,"StateCount":"three"}])"},
                      BadTableCase{"IntAsFraction", R"([{"Id":1.5}])"},
                      BadTableCase{"IntOutOfRange", R"([{"Id":3000000000}])"},
                      BadTableCase{"IntNull", R"([{"Id":null}])"},
                      BadTableCase{"RealAsWord", R"([{"Add_Value":"high"}])"},
                      BadTableCase{"BoolAsNumber", R"([{"State":1}])"},
                      BadTableCase{"BoolAsWord", R"([{"Damage":"yes"}])"},
                      BadTableCase{"TextAsObject", R"([{"Skill_Name":{"KO":"x"}}])"},
                      BadTableCase{"TextAsDeepList", R"([{"Skill_Name":[[[[[1]]]]]}])"},
                      BadTableCase{"DeepUnknownColumn", DeepUnknownColumn()},
                      BadTableCase{"BrokenUtf8", "[{\"Id\":1,\"StringId\":\"S\xC3\"}]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TableDataCenterTest, ValuesReadAsTheirColumnTypes) {
    TableDataCenter center;
    // Shows which conversions are accepted: quoted numbers for int and float columns, a whole
    // number for a float, and "TRUE" for a bool. Null is allowed for a text column and gives an
    // empty string, although it is an error for an int. A nested value in an unknown column is
    // skipped.
    center.LoadTables({{"SkillData", R"([
        {"Id":"12","StringId":"S","Add_Value":1,"SkillCooldown":"2.5","State":"TRUE","Damage":false,
         "StateCount":-4,"Skill_Name":null,"Target":"ENEMY","Unknown":{"nested":[1,2]}}
    ])"}});
    // Finding the row under 12 already proves that the quoted Id was read as a number.
    const auto row = center.Get<SkillData>(12);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Add_Value, 1.0f);
    EXPECT_EQ(row->SkillCooldown, 2.5f);
    EXPECT_TRUE(row->State);
    EXPECT_FALSE(row->Damage);
    EXPECT_EQ(row->StateCount, -4);
    EXPECT_EQ(row->Skill_Name, "");
    EXPECT_EQ(row->Target, "ENEMY");
}

}  // namespace
