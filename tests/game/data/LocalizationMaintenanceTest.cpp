/*
 * Covers the upkeep side of localization: font lookup, the pool of string builders, reading of
 * material lists, replacing the text data, editing presets and the table settings. Texts and fonts
 * are read through DLocalization, which works on the installed LocalizationData instance and keeps
 * a cache beside it. Replacing the data through SetDataMapFromJson also updates the presets held
 * by MaterialPresetManager. Because instance, cache and pool are static and outlive a test, the
 * fixture clears the first two around each one.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/MaterialPresetData.h"
#include "game/data/MaterialPresetManager.h"
#include "game/data/TableSettingData.h"
#include "tests/engine/core/TestWorld.h"

using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::LocalizationData;
using DRUV_table::Localization::MaterialPreset;
using DRUV_table::Localization::MaterialPresetData;
using DRUV_table::Localization::MaterialPresetManager;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class LocalizationMaintenanceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Both are dropped, because a cache filled from an earlier asset could still answer after
        // the instance is gone.
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
    }
    // Runs in the reverse order of SetUp: the localization state goes first, the world last.
    void TearDown() override {
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        WorldTest::TearDown();
    }
    // Parses the text and makes it the current instance. Ownership moves to LocalizationData, so
    // the returned pointer is valid only until the next SetInstance. The cache is not dropped
    // here; a test that swaps assets after reading texts has to call InvalidateCache itself.
    LocalizationData* Install(const char* text) {
        auto asset = LocalizationData::FromText(text);
        EXPECT_NE(asset, nullptr);
        LocalizationData* raw = asset.get();
        LocalizationData::SetInstance(std::move(asset));
        return raw;
    }
    ScopedResourceRoot root_{FixtureDir("localization")};
};

// Keeps the order of the entries, so the comparisons below check position as well as membership.
std::vector<std::string> Codes(const MaterialPreset& preset) {
    std::vector<std::string> codes;
    for (const auto& e : preset.languageMaterials) codes.push_back(e.languageCode);
    return codes;
}

// A listed language in an asset with no fonts at all is walked like one whose font is missing.
TEST_F(LocalizationMaintenanceTest, AnEmptyFontListIsWalkedAndLogsBothLines) {
    Install(R"({"LanguagesIsoCode":["EN","KO"],"CurrentLanguage":"EN","FontAsset":[]})");
    LogCapture log;
    // "ko" finds "KO" at index 1, so codes match regardless of case. The index has no font, which
    // logs the first line, and the search then ends without a result, which logs the second.
    EXPECT_EQ(DLocalization::GetFontAsset("ko"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] GetFontAsset - 폰트 에셋이 null - isoCode: ko, index: 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DLocalization] GetFontAsset - 언어를 찾을 수 없음 - isoCode: ko"));
    // This message is for a missing asset or list; a list that is present but empty must not
    // trigger it.
    EXPECT_FALSE(log.Contains("LocalizationData 또는 FontAsset이 null"));
}

TEST_F(LocalizationMaintenanceTest, StringBuilderPoolKeepsAtMostTenClearedBuilders) {
    std::vector<std::unique_ptr<std::string>> taken;
    // Twelve is more than the pool can hold, so this also drains whatever earlier use left behind.
    for (int i = 0; i < 12; ++i) taken.push_back(DLocalization::GetStringBuilder());
    for (auto& builder : taken) {
        // The 2000 characters mark each builder: clearing a string keeps its capacity, so a reused
        // one can be told from a new one later.
        builder->assign(2000, 'x');
        DLocalization::ReturnStringBuilder(std::move(builder));
    }
    DLocalization::ReturnStringBuilder(nullptr);  // ignored
    int pooled = 0;
    // The vector still holds twelve null pointers after the moves; they go before it is filled
    // again.
    taken.clear();
    for (int i = 0; i < 12; ++i) {
        auto builder = DLocalization::GetStringBuilder();
        EXPECT_TRUE(builder->empty());
        if (builder->capacity() >= 2000) ++pooled;  // a kept builder keeps its storage
        // Each builder is held until the loop ends. Giving one back early would let it be drawn
        // twice and spoil the count, which should be ten reused and two new.
        taken.push_back(std::move(builder));
    }
    EXPECT_EQ(pooled, 10);

    // Threads taking and giving back at once leave a pool that still holds at most ten.
    std::vector<std::thread> threads;
    // The four threads share the static pool and make 500 round trips each, so taking and
    // returning have to be synchronized inside DLocalization.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                auto builder = DLocalization::GetStringBuilder();
                builder->append("text");
                DLocalization::ReturnStringBuilder(std::move(builder));
            }
        });
    // All threads must be finished before the pool is drained, since the checks assume that nobody
    // else uses it.
    for (auto& thread : threads) thread.join();
    std::vector<std::unique_ptr<std::string>> drained;
    // Drawing twelve again reaches past the limit of ten, so every pooled builder is inspected for
    // leftover "text".
    for (int i = 0; i < 12; ++i) drained.push_back(DLocalization::GetStringBuilder());
    for (auto& builder : drained) EXPECT_TRUE(builder->empty());
}

TEST_F(LocalizationMaintenanceTest, MaterialsAreReadAndKeptWithTheAsset) {
    LocalizationData* asset = Install(R"({"LanguagesIsoCode":["EN"],"CurrentLanguage":"EN",
        "Materials":[{"languageCode":"EN","MaterialNames":["Outline_EN"],"material":"Outline_EN"},
                     {"languageCode":"KO","MaterialNames":[]}]})");
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(asset->Materials.size(), 2u);
    EXPECT_EQ(asset->Materials[0].languageCode, "EN");
    ASSERT_NE(asset->Materials[0].material, nullptr);
    EXPECT_EQ(asset->Materials[0].MaterialNames, std::vector<std::string>{"Outline_EN"});
    EXPECT_FALSE(asset->Materials[0].IsNotSettingMaterial());
    // The second entry has neither a material nor any names and therefore counts as not set.
    EXPECT_TRUE(asset->Materials[1].IsNotSettingMaterial());
}

// The game never reads the materials for its texts: a malformed field is read as empty with one
// warning, and the texts of the asset still load.
TEST_F(LocalizationMaintenanceTest, AMalformedMaterialsFieldLeavesTheTextsLoaded) {
    // The cases are a number, a list holding a non-object, an object, a string, and a list whose
    // first entry is valid. In that last case the whole list is dropped, not just the bad entry.
    for (const char* materials : {"5", "[1]", "{}", R"("x")", R"([{"languageCode":"EN"}, 2])"}) {
        const std::string text = std::string(R"({"LanguagesIsoCode":["EN"],"CurrentLanguage":"EN","Materials":)") + materials +
                                 R"(,"DataListJson":{"Hello":{"Locales":[{"Key":"EN","Value":"Hi there"}]}}})";
        LogCapture log;
        auto asset = LocalizationData::FromText(text);
        ASSERT_NE(asset, nullptr) << materials;
        EXPECT_TRUE(asset->Materials.empty()) << materials;
        EXPECT_EQ(log.CountContaining("[LocalizationData] Materials"), 1) << materials;
        // Together with the check above, this shows that the Materials line is the only warning
        // and that no second one follows for a single entry.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << materials;
        LocalizationData::SetInstance(std::move(asset));
        // Each round installs another asset, so the cache is dropped to make the lookup read from
        // the new one.
        DLocalization::InvalidateCache();
        EXPECT_EQ(DLocalization::GetLanguageString("Hello", "EN"), "Hi there") << materials;
    }
}

TEST_F(LocalizationMaintenanceTest, SetDataMapFromJsonStoresTextsCodesFontsAndPresets) {
    LocalizationData* asset = Install(R"({"LanguagesIsoCode":["ko","EN","JA"],"CurrentLanguage":"EN",
        "FontAsset":["Kr","Latin","Jp"],"DataListJson":{"Hi":{"Locales":[{"Key":"EN","Value":"Old"}]}}})");
    // This read puts "Old" into the cache before the data changes; without it the later check for
    // "New" would not show that the cache was dropped.
    EXPECT_EQ(DLocalization::GetLanguageString("Hi", "EN"), "Old");
    MaterialPresetManager* manager = MaterialPresetManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->PresetData(), nullptr);

    {
        LogCapture log;
        // Empty JSON and an empty code list are each enough to refuse the call. Each refusal logs
        // one line, and the data stays available for the real update below.
        asset->SetDataMapFromJson("", {"EN"});
        asset->SetDataMapFromJson(R"({"Hi":{}})", {});
        EXPECT_EQ(log.CountContaining("SetDataMapFromJson 실패: 유효하지 않은 데이터."), 2);
    }
    // The list grows from three codes to four. Fonts keep their positions and the new last place
    // is filled with an empty name, so "Jp", once beside "JA", now stands beside "PT" at index 2.
    asset->SetDataMapFromJson(R"({"Hi":{"Locales":[{"Key":"EN","Value":"New"}]}})", {"ko", "EN", "PT", "ES"});
    EXPECT_EQ(asset->LanguagesIsoCode, (std::vector<std::string>{"ko", "EN", "PT", "ES"}));
    EXPECT_EQ(asset->FontAsset, (std::vector<std::string>{"Kr", "Latin", "Jp", ""}));  // kept by index
    EXPECT_EQ(DLocalization::GetLanguageString("Hi", "EN"), "New");                 // cache dropped
    // "JA" left the list, "PT" and "ES" joined it; a preset keeps the languages that stayed.
    const MaterialPreset* glow = manager->PresetData()->GetPreset("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(Codes(*glow), (std::vector<std::string>{"ko", "EN", "PT", "ES"}));
    // "Shadow" ends up without "ko" and "EN" although both are in the list: this update adds only
    // codes that are new to the asset and does not fill older gaps in a preset.
    EXPECT_EQ(Codes(*manager->PresetData()->GetPreset("Shadow")), (std::vector<std::string>{"PT", "ES"}));
    // Index 1 is "EN", which was there before the update; rebuilding the entries from codes alone
    // would lose its material.
    ASSERT_NE(glow->languageMaterials[1].material, nullptr);  // the entries that stayed keep their material
}

TEST_F(LocalizationMaintenanceTest, PresetMaintenanceOperations) {
    // "A" starts with two languages, so that the steps below can tell adding and removing apart
    // from replacing the list.
    auto data = MaterialPresetData::FromText(R"({"presets":[{"presetName":"A","languageMaterials":[
        {"languageCode":"EN","material":"A_EN"},{"languageCode":"ko","material":"A_KO"}]}]})");
    data->AddPreset("B");
    data->AddPreset("B");  // already there
    data->AddPreset("");   // no name
    EXPECT_EQ(data->GetPresetNames(), (std::vector<std::string>{"A", "B"}));
    // Applies to both presets and appends only what is missing: "A" already has "EN" and gains
    // "JA" at the end, while the empty "B" gains both.
    data->AddLanguages({"EN", "JA"});
    EXPECT_EQ(Codes(*data->GetPreset("A")), (std::vector<std::string>{"EN", "ko", "JA"}));
    EXPECT_EQ(Codes(*data->GetPreset("B")), (std::vector<std::string>{"EN", "JA"}));
    // The order of the codes passed in does not matter, and a code that a preset lacks, such as
    // "ko" in "B", is skipped.
    data->RemoveLanguages({"ko", "EN"});
    EXPECT_EQ(Codes(*data->GetPreset("A")), (std::vector<std::string>{"JA"}));
    EXPECT_EQ(Codes(*data->GetPreset("B")), (std::vector<std::string>{"JA"}));
    data->RemovePreset("A");
    EXPECT_EQ(data->GetPresetNames(), (std::vector<std::string>{"B"}));

    // Each preset comes to hold exactly the localization asset's codes.
    Install(R"({"LanguagesIsoCode":["KO","EN"],"CurrentLanguage":"EN"})");
    data->SyncLanguagesWithLocalizationData();
    EXPECT_EQ(Codes(*data->GetPreset("B")), (std::vector<std::string>{"KO", "EN"}));  // "JA" dropped, both added
}

TEST(TableSettingDataTest, DefaultsResetAndSaveStamp) {
    DRUV_table::Settings::TableSettingData settings;
    // Used on a new object and again after the reset, so both are held to the same set of
    // defaults.
    auto expectDefaults = [](const DRUV_table::Settings::TableSettingData& s) {
        EXPECT_EQ(s.spreadsheetId, "");
        EXPECT_EQ(s.sheetNames, std::vector<std::string>{"Localization"});
        EXPECT_EQ(s.sheetGids, std::vector<std::string>{"0"});
        EXPECT_TRUE(s.sheetSelectionStates.empty());
        EXPECT_EQ(s.dataStartLine, 3);
        EXPECT_EQ(s.csvPath, "Assets/Resources/DataTable");
        EXPECT_EQ(s.codePath, "Assets/02_Scripts/DataTable");
        EXPECT_EQ(s.jsonPath, "Assets/Resources/TableDatas");
        EXPECT_EQ(s.lastGenerateTime, "");
    };
    expectDefaults(settings);
    settings.SaveSettings();
    // Only the shape of the stamp is checked, such as four digits, a dash and two digits for year
    // and month, because the time itself differs on each run.
    EXPECT_TRUE(std::regex_match(settings.lastGenerateTime, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << settings.lastGenerateTime;
    // The fields are moved off their defaults, lists and numbers included, so the reset has
    // something to undo. It must also clear the time stamp left by SaveSettings.
    settings.spreadsheetId = "sheet";
    settings.sheetNames.push_back("Heroes");
    settings.sheetSelectionStates = {true, false};
    settings.dataStartLine = 7;
    settings.jsonPath = "Elsewhere";
    settings.ResetToDefault();
    expectDefaults(settings);
}

}  // namespace
