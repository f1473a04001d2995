/*
 * Follows a link effect from its source id to the text and colour a player sees. A hero or soul id
 * and a multiplier give a number as text, and that number fills the placeholder of a localised
 * line. The text fixture replaces the shared localisation data and rebuilds its cache, so both
 * have to be put back afterwards. The colour tests need no tables and check that unknown sources
 * get one common grey.
 */
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/data/DLocalization.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/BaseTextFont.h"
#include "game/data/HeroData.h"
#include "game/data/LocalizationData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "game/data/catalogs/soullink/SoulLinkEffectFormatCatalog.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"

using namespace Game::Catalogs;
using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::LocalizationData;
using SoulLink::SoulLinkEffectFormatCatalog;
using SoulLink::SoulLinkEffectTooltipFormatter;

namespace {

// Desc_Empty is empty in both languages, so switching language cannot supply a text and the key
// must show. EN is the current language and serves calls that name none.
constexpr const char* kTexts = R"({
  "LanguagesIsoCode": ["KO", "EN"],
  "CurrentLanguage": "EN",
  "FontAsset": ["", ""],
  "DataListJson": {
    "Desc_Crit": {"Locales": [{"Key": "EN", "Value": "Crit +{0}%"}, {"Key": "KO", "Value": "치명 +{0}%"}]},
    "Desc_Plain": {"Locales": [{"Key": "EN", "Value": "No value"}]},
    "Desc_Empty": {"Locales": [{"Key": "EN", "Value": ""}, {"Key": "KO", "Value": ""}]}
  }
})";

class SourceTextTest : public TableFixtureTest {
protected:
    SourceTextTest() : TableFixtureTest("catalogs") {}
    void SetUp() override {
        TableFixtureTest::SetUp();
        // The data goes in before the cache is dropped and rebuilt. In another order the cache
        // could still hold texts from earlier data.
        LocalizationData::SetInstance(LocalizationData::FromText(kTexts));
        DLocalization::InvalidateCache();
        ASSERT_TRUE(DLocalization::EnsureCache());
    }
    void TearDown() override {
        // The data is removed before the cache is dropped, so a later rebuild cannot pick up these
        // texts.
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        TableFixtureTest::TearDown();
    }
};

TEST_F(SourceTextTest, FormatArgOfHeroesAndSouls) {
    // The multiplier scales the base value before rounding: Hero_01 has 5, so 1.2 gives 6, and the
    // id is trimmed first. Hero_07 fails although the class ability catalog knows it, because the
    // source also needs a row in the loaded tables.
    const struct {
        const char* source;
        float multiplier;
        bool found;
        const char* arg;
    } cases[] = {
        {"Hero_01", 1.0f, true, "5"}, {" Hero_01 ", 1.2f, true, "6"}, {"Soul_04", 1.0f, true, "12"},
        {"Soul_05", 1.4f, true, "14"}, {"Hero_07", 1.0f, false, ""},  // no hero row in the fixture
        {"Soul_99", 1.0f, false, ""}, {"", 1.0f, false, ""},
    };
    for (const auto& c : cases) {
        // The marker text proves that a miss empties the argument.
        std::string arg = "unset";
        EXPECT_EQ(SoulLinkEffectFormatCatalog::TryGetFormatArg(c.source, c.multiplier, arg), c.found) << c.source;
        EXPECT_EQ(arg, c.arg) << c.source;
    }
}

TEST_F(SourceTextTest, DescriptionLines) {
    // An empty argument leaves the placeholder visible, and an unknown key is shown as it is. The
    // language code is trimmed like the key, so " KO " selects the Korean line.
    const struct {
        const char* key;
        const char* arg;
        const char* language;
        const char* line;
    } cases[] = {
        {"Desc_Crit", "6", "", "Crit +6%"},      {" Desc_Crit ", "6", " KO ", "치명 +6%"},
        {"Desc_Crit", "", "EN", "Crit +{0}%"},   {"Desc_Plain", "6", "EN", "No value"},
        {"Desc_Empty", "6", "EN", "Desc_Empty"},  // an empty text shows its key
        {"", "6", "EN", ""},                     {"Desc_Missing", "6", "EN", "Desc_Missing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoulLinkEffectTooltipFormatter::FormatLine(c.key, c.arg, c.language), c.line) << c.key;
    }
    // The value comes from the source: 5 times 1.4 gives 7. An unknown source has no value, so the
    // next line keeps its placeholder.
    EXPECT_EQ(SoulLinkEffectTooltipFormatter::FormatSourceLine("Desc_Crit", "Hero_01", 1.4f, ""), "Crit +7%");
    EXPECT_EQ(SoulLinkEffectTooltipFormatter::FormatSourceLine("Desc_Crit", "Nobody", 1.4f, "EN"), "Crit +{0}%");
}

TEST_F(SourceTextTest, DescriptionTextComponentsFollowTheKeyAndValue) {
    using DRUV_table::Localization::BaseTextFont;
    engine::Text* label = engine::UiFactory::CreateText("Desc", nullptr, "template", 30);
    // The component sits on the same object as the label and writes its text there.
    auto* text = label->gameObject()->AddComponent<BaseTextFont>();
    // The component is ready only after the world has run one step, and the next line makes sure
    // of that before any text is applied.
    engine::World::Step(1.0 / 60.0);
    ASSERT_TRUE(text->IsInitialized());

    SoulLinkEffectTooltipFormatter::ApplyDescriptionText(text, " Desc_Crit ", "Hero_01", 1.2f);
    EXPECT_EQ(text->GetTranslationKey(), "Desc_Crit");
    EXPECT_EQ(text->GetDynamicValue(), "6");
    EXPECT_EQ(label->text(), "Crit +6%");

    // Without a value (no such source) the key alone is given.
    SoulLinkEffectTooltipFormatter::ApplyDescriptionText(text, "Desc_Plain", "Nobody", 1.0f);
    EXPECT_EQ(text->GetTranslationKey(), "Desc_Plain");
    // The 6 from the previous call must be gone, or it would show up in the next text with a
    // placeholder.
    EXPECT_EQ(text->GetDynamicValue(), "");
    EXPECT_EQ(label->text(), "No value");
    SoulLinkEffectTooltipFormatter::ApplyDescriptionText(text, "Desc_Crit", " ", 1.0f);
    EXPECT_EQ(label->text(), "Crit +{0}%");

    // A blank key clears the label, even with a valid source.
    SoulLinkEffectTooltipFormatter::ApplyDescriptionText(text, "  ", "Hero_01", 1.0f);
    EXPECT_EQ(label->text(), "");
    // A null component must be tolerated, and returning is all that is checked.
    SoulLinkEffectTooltipFormatter::ApplyDescriptionText(nullptr, "Desc_Crit", "Hero_01", 1.0f);
}

// Takes channels from 0 to 255 and expects them as fractions of one, with full opacity. The float
// comparison allows the tiny differences that the division can cause.
void ExpectColor(const engine::Color& actual, int r, int g, int b) {
    EXPECT_FLOAT_EQ(actual.r, r / 255.0f);
    EXPECT_FLOAT_EQ(actual.g, g / 255.0f);
    EXPECT_FLOAT_EQ(actual.b, b / 255.0f);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

TEST(ThemeColourTest, HeroColoursByExactTrimmedId) {
    using Hero::HeroSoulThemeColorCatalog;
    ExpectColor(HeroSoulThemeColorCatalog::GetThemeColor(" Hero_03 "), 0xff, 0xe8, 0x8c);
    ExpectColor(HeroSoulThemeColorCatalog::GetThemeColor("Hero_10"), 0x41, 0x5b, 0x50);
    EXPECT_EQ(HeroSoulThemeColorCatalog::GetThemeColorHex("Hero_08"), HeroSoulThemeColorCatalog::GetThemeColorHex("Hero_02"));
    // Colour lookup only trims the id. It does not normalise it as the ability lookup does, so
    // hero_03 in lower case gets the grey.
    for (const char* id : {"hero_03", "", "Hero_12"}) {
        ExpectColor(HeroSoulThemeColorCatalog::GetThemeColor(id), 0x71, 0x71, 0x71);
    }
    DRUV_table::Data::HeroData row;
    row.StringId = "Hero_06";
    ExpectColor(HeroSoulThemeColorCatalog::GetThemeColor(&row), 0xe8, 0x3b, 0x3b);
    // The cast selects the row version, since this function also takes a text id.
    ExpectColor(HeroSoulThemeColorCatalog::GetThemeColor(static_cast<const DRUV_table::Data::HeroData*>(nullptr)),
                0x71, 0x71, 0x71);
    ExpectColor(HeroSoulThemeColorCatalog::GetFallbackColor(), 0x71, 0x71, 0x71);
}

TEST(ThemeColourTest, SoulTypeColours) {
    using AbilitySoul::AbilitySoulType;
    using AbilitySoul::AbilitySoulTypeCatalog;
    ExpectColor(AbilitySoulTypeCatalog::GetThemeColor(AbilitySoulType::Defensive), 0x5d, 0x6d, 0x9f);
    ExpectColor(AbilitySoulTypeCatalog::GetThemeColor(AbilitySoulType::Unknown), 0x71, 0x71, 0x71);
    DRUV_table::Data::AbilitySoulData row;
    // The trailing blank shows that the type name of a row is trimmed before it is matched.
    row.SoulType = "Health ";
    ExpectColor(AbilitySoulTypeCatalog::GetThemeColor(&row), 0x5d, 0x8a, 0x72);
    ExpectColor(AbilitySoulTypeCatalog::GetThemeColor(nullptr), 0x71, 0x71, 0x71);
}

}  // namespace
