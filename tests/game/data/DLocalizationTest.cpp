/*
 * Exercises the text lookup, language choice and font choice of DLocalization on top of the
 * LocalizationData asset. The asset holds the texts, the listed codes and the current language;
 * DLocalization builds a cache from it on demand and rebuilds when the texts change. The asset
 * instance, cache, change event, shared locale provider, startup hooks and preferences are all
 * process-wide, so the common fixture resets them around each test. Most checks pair a returned
 * text with the log lines expected beside it, because a failed lookup shows up only as the id
 * coming back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "game/data/DLocalization.h"
#include "game/data/LocaleProvider.h"
#include "game/data/LocalizationData.h"
#include "tests/engine/core/TestWorld.h"
#include "tests/support/TempFolder.h"

using DRUV_table::Locale::DLocalization;
using DRUV_table::Locale::ILocaleProvider;
using DRUV_table::Locale::LocaleProvider;
using DRUV_table::Localization::LocalizationData;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Replaces the device locale with a chosen language code, so start-language results do not depend
// on the machine running the tests. The country code is a constant that no case here varies.
class FixedLocale final : public ILocaleProvider {
public:
    explicit FixedLocale(std::string language) : language_(std::move(language)) {}
    std::string GetCountryCode() override { return "UNKNOWN"; }
    std::string GetLanguageCode() override { return language_; }

private:
    std::string language_;
};

// Gives each test a freshly loaded asset from the "localization" fixture folder, an empty cache
// and its own preferences folder. Derived parameterised suites inherit the same reset.
class LocalizationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With no instance set, the next Instance() call loads the asset from the current resource
        // root, so edits a test makes to the asset do not reach the next one.
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        DLocalization::OnLanguageChanged.Clear();
        dataDir_.emplace(std::string("varnholt-loc-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::AppPaths::SetDataDir(dataDir_->path());
        // Must follow SetDataDir: preferences already in memory belong to the former folder, and a
        // language saved there would change the start-language cases.
        engine::Prefs::Reload();
    }
    void TearDown() override {
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        DLocalization::OnLanguageChanged.Clear();
        LocaleProvider::SetSharedInstance(nullptr);
        engine::SceneManager::ClearStartupHooks();
        // The order matters: the data folder setting goes back first, preferences are then reread
        // from it, and only after that is the temporary folder released.
        engine::AppPaths::ResetDataDir();
        engine::Prefs::Reload();
        dataDir_.reset();
        WorldTest::TearDown();
    }

    // Built with the fixture object, so the root is already in place when SetUp runs, and it is
    // released only after TearDown.
    ScopedResourceRoot root_{FixtureDir("localization")};
    // Optional because the folder is named after the running test and is created in SetUp;
    // TearDown empties it explicitly to control when the folder goes.
    std::optional<varnholt_test::TempFolder> dataDir_;
};

struct LookupCase {
    const char* label;
    const char* id;
    const char* code;
    const char* expected;
    const char* warning;  // fragment of the expected warning, or null for none
};

class LookupTest : public LocalizationTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, GivesTextOrId) {
    const LookupCase& c = GetParam();
    // The cache is built before the capture opens, so messages from loading or building cannot
    // upset the exact entry counts below.
    ASSERT_TRUE(DLocalization::EnsureCache());
    LogCapture log;
    EXPECT_EQ(DLocalization::GetLanguageString(c.id, c.code), c.expected);
    if (c.warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.label;
        // The size check makes the expected warning the only message, so a lookup that also logged
        // something else would fail.
        EXPECT_EQ(log.Entries().size(), 1u);
    } else {
        EXPECT_TRUE(log.Entries().empty()) << c.label;
    }
}

// Language codes ignore case, so "ko" finds the Korean text, while ids must match exactly:
// "greeting" and "Greeting " are both missing. An unknown id warns, but a known id with no usable
// text for the language returns the id silently. The stored two-character sequence of backslash
// and n comes out as a real newline. Among pairs with the same code the first counts, whereas
// among repeated ids the last one does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(
        LookupCase{"LowerCaseCode", "Greeting", "ko", "안녕하세요", nullptr},
        LookupCase{"English", "Greeting", "EN", "Hello", nullptr},
        LookupCase{"LanguageWithoutText", "Greeting", "JA", "Greeting", nullptr},
        LookupCase{"MissingId", "Missing", "EN", "Missing", "번역 키를 찾을 수 없음 - stringId: Missing, isoCode: EN"},
        LookupCase{"IdIsExact", "greeting", "EN", "greeting", "번역 키를 찾을 수 없음"},
        LookupCase{"IdIsNotTrimmed", "Greeting ", "EN", "Greeting ", "번역 키를 찾을 수 없음"},
        LookupCase{"EmptyId", "", "EN", "", "stringId가 null이거나 비어있습니다."},
        LookupCase{"EmptyCode", "Greeting", "", "Greeting", "isoCode가 null이거나 비어있습니다."},
        LookupCase{"EscapedNewline", "TwoLines", "EN", "first\nsecond", nullptr},
        LookupCase{"FirstMatchingPairCounts", "DoubleEn", "EN", "first", nullptr},
        LookupCase{"EmptyTextShowsId", "EmptyText", "EN", "EmptyText", nullptr},
        LookupCase{"NoLocales", "NoLocales", "EN", "NoLocales", nullptr},
        LookupCase{"NullEntry", "NullEntry", "EN", "NullEntry", nullptr},
        LookupCase{"MemberNamesIgnoreCase", "LooseNames", "en", "loose", nullptr},
        LookupCase{"RepeatedIdLastWins", "Dup", "EN", "new", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LocalizationTest, CurrentLanguageComesFromTheAsset) {
    EXPECT_EQ(DLocalization::CurrentLanguage(), "KO");
    EXPECT_TRUE(DLocalization::IsInitialized());
    EXPECT_EQ(DLocalization::GetCurrentLanguageString("Greeting"), "안녕하세요");
    // Written straight to the field, bypassing ChangeLanguage. An empty code reads as "EN" but
    // still counts as not initialised, so a caller can tell the fallback from a real choice.
    LocalizationData::Instance()->CurrentLanguage = "";
    EXPECT_EQ(DLocalization::CurrentLanguage(), "EN");
    EXPECT_FALSE(DLocalization::IsInitialized());
}

TEST_F(LocalizationTest, MissingAssetGivesEnglishAndIdsAndIsRetried) {
    // Overrides the fixture's root until the test ends, with a folder that yields no localization
    // asset.
    ScopedResourceRoot empty(FixtureDir("tables"));
    LogCapture log;
    EXPECT_EQ(DLocalization::CurrentLanguage(), "EN");
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Greeting");
    EXPECT_FALSE(DLocalization::IsInitialized());
    // At least two messages show that a failed load is not remembered: a later call looks for the
    // asset again.
    EXPECT_GE(log.CountContaining("LocalizationData를 Resources 폴더에서 찾을 수 없습니다."), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] LocalizationData가 null입니다."));
}

TEST_F(LocalizationTest, CacheRebuildsWhenTextChangesAndRetriesAfterFailure) {
    LocalizationData* asset = LocalizationData::Instance();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Hello");

    // No InvalidateCache call is needed; replacing the texts is enough for the next lookup to
    // rebuild.
    asset->SetDataListJson(R"({"Greeting":{"Locales":[{"Key":"EN","Value":"Hi"}]}})");
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Hi");

    {
        LogCapture log;
        // Cut off after the colon, so parsing fails. The lookup still answers with the id, and
        // logs both the parse error and a warning naming the id and code asked for.
        asset->SetDataListJson(R"({"Greeting":)");
        EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Greeting");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[DLocalization] LocalizationData JSON 파싱 오류: "));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] 캐시 생성 실패 - stringId: Greeting, isoCode: EN"));
    }
    {
        LogCapture log;
        // Valid JSON that holds no table is reported differently from a syntax error, and empty
        // text earns only a warning. In each case EnsureCache returns false.
        asset->SetDataListJson("null");
        EXPECT_FALSE(DLocalization::EnsureCache());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[DLocalization] JSON 파싱 결과가 null입니다."));
        asset->SetDataListJson("");
        EXPECT_FALSE(DLocalization::EnsureCache());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] LocalizationData.DataListJson이 비어있습니다."));
    }
    // A failure lasts only as long as the text that caused it: usable text after three bad ones
    // builds the cache again.
    asset->SetDataListJson(R"({"Greeting":{"Locales":[{"Key":"EN","Value":"Back"}]}})");
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Back");
}

// Texts held as a JSON object are read once with the asset: the cache builds from that parse,
// the JSON text is still there on demand, and replacing the text drops the kept parse.
TEST_F(LocalizationTest, TextsReadWithTheAssetAreNotParsedAgain) {
    auto asset = LocalizationData::FromText(
        R"({"LanguagesIsoCode":["EN"],"CurrentLanguage":"EN","DataListJson":{"Greeting":{"Locales":[{"Key":"EN","Value":"Hi"}]}}})");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->ParsedDataList(), nullptr);
    // Taken before the move, which leaves the unique pointer empty; SetInstance then owns the
    // object and this pointer only borrows it.
    LocalizationData* raw = asset.get();
    LocalizationData::SetInstance(std::move(asset));
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Hi");
    // Parsed rather than compared as a string, so the check does not depend on the spacing or
    // layout of the regenerated text.
    EXPECT_EQ(nlohmann::json::parse(raw->DataListJson())["Greeting"]["Locales"][0]["Value"], "Hi");

    raw->SetDataListJson(R"({"Greeting":{"Locales":[{"Key":"EN","Value":"Back"}]}})");
    // A parse kept past this point would describe the replaced texts, and the next lookup would
    // answer "Hi" instead of "Back".
    EXPECT_EQ(raw->ParsedDataList(), nullptr);
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Back");
}

TEST_F(LocalizationTest, FontPerLanguage) {
    EXPECT_EQ(DLocalization::GetFontAsset("ja"), "NotoSansCJK-JP");
    EXPECT_EQ(DLocalization::GetFontAsset("ZH-TW"), "NotoSansCJK-TC");
    // Without an argument the current language decides, here the "KO" stored in the asset.
    EXPECT_EQ(DLocalization::GetFontAsset(), "NotoSansCJK-KR");
    {
        LogCapture log;
        // An empty code returns an empty font name quietly, unlike GetLanguageString, which warns
        // about one.
        EXPECT_EQ(DLocalization::GetFontAsset(""), "");
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        LogCapture log;
        EXPECT_EQ(DLocalization::GetFontAsset("es"), "");  // listed, font missing: both warnings
        // The code's place in the language list picks the font, 5 for "es". An empty slot there is
        // reported, and the search then ends as though the language were not listed.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] GetFontAsset - 폰트 에셋이 null - isoCode: es, index: 5"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] GetFontAsset - 언어를 찾을 수 없음 - isoCode: es"));
    }
    {
        LogCapture log;
        EXPECT_EQ(DLocalization::GetFontAsset("FR"), "");
        // A code that is not listed has no slot to examine, so just the second of the two warnings
        // appears.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "언어를 찾을 수 없음 - isoCode: FR"));
    }
}

TEST_F(LocalizationTest, ChangeLanguageSwitchesOrKeepsAndAlwaysAnnounces) {
    std::vector<std::string> announced;
    // The handler holds a reference to a local vector, so it must not be called once the test body
    // has ended; TearDown clears the event.
    DLocalization::OnLanguageChanged.Add([&](const std::string& code) { announced.push_back(code); });

    // Codes are upper-cased before they are matched, stored and announced, hence "JA" below.
    DLocalization::ChangeLanguage("ja");
    EXPECT_EQ(DLocalization::CurrentLanguage(), "JA");

    LogCapture log;
    DLocalization::ChangeLanguage("fr");
    // A refused code leaves the current language alone, yet listeners are still told "FR". Only
    // the empty code returns without announcing, so the list ends as JA, FR.
    EXPECT_EQ(DLocalization::CurrentLanguage(), "JA");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "언어 'FR'가 LanguagesIsoCode에 존재하지 않습니다."));

    DLocalization::ChangeLanguage("");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] ChangeLanguage: isoCode가 null이거나 비어있습니다."));
    EXPECT_EQ(announced, (std::vector<std::string>{"JA", "FR"}));
    EXPECT_EQ(engine::Prefs::GetString("SelectedLanguage", "none"), "none");  // the caller stores the choice
}

// One start-up situation: what was saved earlier, what the device reports, and the code that
// should end up in the asset.
struct StartCase {
    const char* label;
    const char* saved;  // null: no preference
    const char* device;
    const char* expected;
};

class StartLanguageTest : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguageTest, ChoosesSavedThenDeviceThenEnglish) {
    const StartCase& c = GetParam();
    // A null leaves the key unset, while an empty string stores an empty preference; both end with
    // the device language being tried.
    if (c.saved) engine::Prefs::SetString("SelectedLanguage", c.saved);
    LocaleProvider::SetSharedInstance(std::make_shared<FixedLocale>(c.device));
    // Called directly, without a scene start; the preference and the provider must be in place
    // before it, as it decides at once from both.
    LocalizationData::AutoInitializeLanguage();
    EXPECT_EQ(LocalizationData::Instance()->CurrentLanguage, c.expected);
}

// A candidate must be listed in full, ignoring case: "zh-tw" is accepted, but a bare "zh" is not
// widened to a regional code and ends in English. In "NothingListed" the saved "fr" fails, then
// the device's "de", which leaves EN. An unlisted saved code does not block the device language:
// "fr" with device "ko" gives KO.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguageTest,
    ::testing::Values(StartCase{"DeviceListed", nullptr, "pt", "PT"},
                      StartCase{"BareChineseIsNotListed", nullptr, "zh", "EN"},
                      StartCase{"SavedWinsOverDevice", "ja", "ko", "JA"},
                      StartCase{"SavedRegionalCode", "zh-tw", "en", "ZH-TW"},
                      StartCase{"UnlistedSavedFallsToDevice", "fr", "ko", "KO"},
                      StartCase{"EmptySavedFallsToDevice", "", "es", "ES"},
                      StartCase{"NothingListed", "fr", "de", "EN"}),
    [](const auto& info) { return std::string(info.param.label); });

// Fixes the order at start-up: the scene is built first, then the registered hook picks the
// language. A scene that reads the language while it is built sees KO here, although ES applies as
// soon as StartFirstScene returns. The hook stays registered until TearDown clears the hooks.
TEST_F(LocalizationTest, StartupHookRunsAfterFirstSceneLoad) {
    LocaleProvider::SetSharedInstance(std::make_shared<FixedLocale>("es"));
    std::string languageSeenByScene;
    engine::SceneManager::RegisterScene("LocalizationStart", [&] {
        languageSeenByScene = DLocalization::CurrentLanguage();
    });
    LocalizationData::RegisterStartupHook();
    ASSERT_TRUE(engine::SceneManager::StartFirstScene("LocalizationStart"));
    EXPECT_EQ(languageSeenByScene, "KO");  // the scene was built with the asset's stored language
    EXPECT_EQ(DLocalization::CurrentLanguage(), "ES");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, AMalformedEntryIsLeftOutAndTheOthersStay) {
    LocalizationData* asset = LocalizationData::Instance();
    ASSERT_NE(asset, nullptr);
    LogCapture log;
    // Three of the five entries are bad, each at a different depth: a string where the list
    // belongs, a list in place of the entry, and an object as the text value.
    asset->SetDataListJson(R"({"Greeting":{"Locales":[{"Key":"EN","Value":"Hi"}]},
        "Broken":{"Locales":"not a list"}, "Worse":[1], "Odd":{"Locales":[{"Key":"EN","Value":{"x":1}}]},
        "Bye":{"Locales":[{"Key":"EN","Value":"Bye"}]}})");
    EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Hi");
    EXPECT_EQ(DLocalization::GetLanguageString("Bye", "EN"), "Bye");
    EXPECT_EQ(DLocalization::GetLanguageString("Broken", "EN"), "Broken");
    // Four lookups but one message: the cache is built once, and skipped entries neither make it
    // fail nor cause a rebuild.
    EXPECT_EQ(log.CountContaining("[DLocalization] 형식이 잘못된 텍스트 3개를 건너뜁니다: "), 1);
}

// Text nested far deeper than a text table is refused before it is walked, once: later lookups
// do not parse it again.
TEST_F(LocalizationTest, DeepTextsAreRefusedOnceAndLookupsFallBack) {
    LocalizationData* asset = LocalizationData::Instance();
    ASSERT_NE(asset, nullptr);
    // The brackets balance, so the syntax is valid and only the depth of 100,000 lists can be the
    // reason for refusal.
    const std::string deep = R"({"Greeting":{"Locales":[{"Key":"EN","Value":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}]}}";
    LogCapture log;
    asset->SetDataListJson(deep);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DLocalization::GetLanguageString("Greeting", "EN"), "Greeting");
    // Three lookups give one parse error, so the refusal is remembered for this text. Parsing it
    // again each time would repeat the cost on every lookup.
    EXPECT_EQ(log.CountContaining("[DLocalization] LocalizationData JSON 파싱 오류: "), 1);

    std::string error;
    // Inside an asset the same nesting makes the whole load fail: no asset comes back and the
    // reason is written to error. The shallow asset after it shows that an object as such is
    // accepted there.
    EXPECT_EQ(LocalizationData::FromText(R"({"DataListJson":)" + deep + "}", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(LocalizationData::FromText(R"({"DataListJson":{"A":{"Locales":[{"Key":"EN","Value":"a"}]}}})", &error),
              nullptr);
}

}  // namespace

namespace {

// Texts given as text and texts held as JSON in the asset are read the same way, member by member.
struct TableCase {
    const char* label;
    const char* texts;
    const char* id;
    const char* expected;  // the English text, or the id shown in its place
    const char* skipped;   // the skipped-entries line's tail, or null for no such line
};

// Runs each table through both ways of supplying texts, which keep separate representations until
// the cache is built and could otherwise drift apart.
class TextTableTest : public LocalizationTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TextTableTest, ReadsTheSameGivenAsTextOrWithTheAsset) {
    const TableCase& c = GetParam();
    for (const bool withAsset : {false, true}) {
        SCOPED_TRACE(withAsset ? "held by the asset" : "given as text");
        if (withAsset) {
            // The texts are pasted in unquoted, so they become part of the asset's own JSON. Only
            // "EN" is listed and no current language is given, which is enough because the lookup
            // names its code.
            auto asset = LocalizationData::FromText(std::string(R"({"LanguagesIsoCode":["EN"],"DataListJson":)") +
                                                    c.texts + "}");
            ASSERT_NE(asset, nullptr);
            // Confirms that this round really uses the kept parse; if it were null, both rounds
            // would test the text route.
            ASSERT_NE(asset->ParsedDataList(), nullptr);
            LocalizationData::SetInstance(std::move(asset));
        } else {
            ASSERT_NE(LocalizationData::Instance(), nullptr);
            LocalizationData::Instance()->SetDataListJson(c.texts);
        }
        // Opened before the first lookup, since that lookup builds the cache and writes the
        // skipped-entries line.
        LogCapture log;
        EXPECT_EQ(DLocalization::GetLanguageString(c.id, "EN"), c.expected);
        // The case supplies the rest of the line, from the count onward, so both the number and
        // the listed ids are checked.
        const std::string line = "[DLocalization] 형식이 잘못된 텍스트 ";
        if (c.skipped) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, line + c.skipped)) << c.label;
        } else {
            EXPECT_EQ(log.CountContaining(line), 0) << c.label;
        }
        // Drops the edited asset, so neither its texts nor its state carry over into the next
        // round.
        LocalizationData::SetInstance(nullptr);
    }
}

// An exact member name beats loose ones; among loose ones the last by position wins, and a
// repeated name keeps its first position. So "locales", "LOCALES", "locales" leaves "LOCALES" last
// and gives "second". Ids keep their place likewise: X, Y, X is reported as "X, Y". Only the final
// value of a repeated id is judged, so a bad X followed by a good one is not skipped. Numbers and
// flags become text, true as "True". Six skipped entries are counted in full, but five are named.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTableTest,
    ::testing::Values(
        TableCase{"ExactNameWinsOverLaterLooseOne",
                  R"({"A":{"Locales":[{"Key":"EN","Value":"exact"}],"LOCALES":[{"Key":"EN","Value":"loose"}]}})", "A",
                  "exact", nullptr},
        TableCase{"LastLooseNameWins",
                  R"({"A":{"locales":[{"key":"EN","value":"first"}],"LOCALES":[{"KEY":"EN","VALUE":"second"}]}})", "A",
                  "second", nullptr},
        TableCase{"RepeatedLooseNameKeepsItsPlace",
                  R"({"A":{"locales":[{"Key":"EN","Value":"first"}],"LOCALES":[{"Key":"EN","Value":"second"}],
                      "locales":[{"Key":"EN","Value":"third"}]}})",
                  "A", "second", nullptr},
        TableCase{"UnchosenMalformedMemberIsIgnored", R"({"A":{"Locales":[{"Key":"EN","Value":"a"}],"locales":5}})",
                  "A", "a", nullptr},
        TableCase{"NumberCell", R"({"A":{"Locales":[{"Key":"EN","Value":12}]}})", "A", "12", nullptr},
        TableCase{"FractionCell", R"({"A":{"Locales":[{"Key":"EN","Value":1.5}]}})", "A", "1.5", nullptr},
        TableCase{"FlagCell", R"({"A":{"Locales":[{"Key":"EN","Value":true}]}})", "A", "True", nullptr},
        TableCase{"NullPairIsPassedOver", R"({"A":{"Locales":[null,{"Key":"EN","Value":"a"}]}})", "A", "a", nullptr},
        TableCase{"ListCellIsMalformed", R"({"A":{"Locales":[{"Key":["EN"],"Value":"a"}]},"B":{}})", "A", "A",
                  "1개를 건너뜁니다: A"},
        TableCase{"ScalarPairIsMalformed", R"({"A":{"Locales":[{"Key":"EN","Value":"a"},3]},"B":{}})", "A", "A",
                  "1개를 건너뜁니다: A"},
        TableCase{"RepeatedIdTurnedMalformedKeepsItsPlace", R"({"X":{"Locales":[]},"Y":[1],"X":5,"Z":{}})", "Z", "Z",
                  "2개를 건너뜁니다: X, Y"},
        TableCase{"RepeatedIdTurnedWellFormed", R"({"X":5,"X":{"Locales":[{"Key":"EN","Value":"x"}]}})", "X", "x",
                  nullptr},
        TableCase{"MoreThanFiveSkippedAreCut", R"({"A":1,"B":2,"C":3,"D":4,"E":5,"F":6,"G":{}})", "G", "G",
                  "6개를 건너뜁니다: A, B, C, D, E, ..."}),
    [](const auto& info) { return std::string(info.param.label); });

// Texts that are neither an object nor null fail as a whole, however they were given.
TEST_F(LocalizationTest, TextsThatAreNotAnObjectFail) {
    // A list and a bare number, each supplied with the asset and then as text. The asset itself
    // still loads; the failure appears only when the cache is built.
    for (const char* texts : {"[1]", "5"}) {
        auto asset = LocalizationData::FromText(std::string(R"({"DataListJson":)") + texts + "}");
        ASSERT_NE(asset, nullptr);
        LocalizationData::SetInstance(std::move(asset));
        LogCapture log;
        EXPECT_FALSE(DLocalization::EnsureCache());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LocalizationData JSON 파싱 오류: the texts are not a JSON object"));
        LocalizationData::Instance()->SetDataListJson(texts);
        EXPECT_FALSE(DLocalization::EnsureCache());
        // The capture spans both attempts, so two means one error from each route: setting the
        // text clears the earlier failure and the second EnsureCache tries again.
        EXPECT_EQ(log.CountContaining("the texts are not a JSON object"), 2);
    }
    // The last "DataListJson" counts; a null one leaves the asset without texts.
    auto asset = LocalizationData::FromText(R"({"DataListJson":{"A":{}},"DataListJson":null})");
    ASSERT_NE(asset, nullptr);
    EXPECT_FALSE(asset->HasDataList());
    // Here the last value is a string containing JSON, so it is kept as text with its escapes
    // resolved and there is no ready parse, even though the earlier duplicate was an object.
    asset = LocalizationData::FromText(R"({"DataListJson":{"A":{}},"DataListJson":"{\"B\":{}}"})");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->ParsedDataList(), nullptr);
    EXPECT_EQ(asset->DataListJson(), R"({"B":{}})");
}

}  // namespace
