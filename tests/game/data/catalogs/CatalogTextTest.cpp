/*
 * Checks the text helpers behind catalog keys on literal input. A normalised key loses case, inner
 * blanks, underscores and hyphens, while trimming and the case-blind comparisons keep inner text
 * as it is.
 */
#include <gtest/gtest.h>

#include "game/data/catalogs/CatalogText.h"

using Game::Catalogs::CatalogText;

TEST(CatalogTextTest, NormalizeKeywordTrimsLowersAndDropsSeparators) {
    const struct {
        const char* raw;
        const char* key;
    } cases[] = {
        {"Hero_01", "hero01"},         {"HERO 07 Name", "hero07name"}, {" HERO-05 ", "hero05"},
        {"\t Soul_12\n", "soul12"},    {"", ""},                       {"   ", ""},
        {"\xE3\x80\x80Mon_17\xC2\xA0", "mon17"},  // ideographic and no-break spaces around the id
        {"a\tb", "a\tb"},              // only blanks, "_" and "-" are removed inside
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogText::NormalizeKeyword(c.raw), c.key) << c.raw;
}

// Blank and trim rules go beyond ASCII: an em space alone is blank, and a lone no-break space
// trims to nothing.
TEST(CatalogTextTest, BlankTrimAndCaseRules) {
    EXPECT_TRUE(CatalogText::IsBlank(""));
    EXPECT_TRUE(CatalogText::IsBlank(" \t\r\n"));
    EXPECT_TRUE(CatalogText::IsBlank("\xE2\x80\x83"));  // em space
    EXPECT_FALSE(CatalogText::IsBlank(" x "));
    EXPECT_EQ(CatalogText::Trim("  Relic_08 \t"), "Relic_08");
    EXPECT_EQ(CatalogText::Trim("\xC2\xA0"), "");
    EXPECT_EQ(CatalogText::Trim("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");  // letters that share lead bytes stay
    EXPECT_TRUE(CatalogText::EqualsIgnoreCase("eLiTe", "Elite"));
    // Comparing does not trim, so one trailing blank makes the texts differ.
    EXPECT_FALSE(CatalogText::EqualsIgnoreCase("Elite ", "Elite"));
    EXPECT_TRUE(CatalogText::StartsWithIgnoreCase("SOUL_03", "Soul_"));
    // A text shorter than the prefix cannot match.
    EXPECT_FALSE(CatalogText::StartsWithIgnoreCase("Sou", "Soul_"));
}
