/*
 * Checks the string helpers on raw UTF-8 bytes: case mapping, comparison, trimming, number parsing
 * and repair of broken text. Most tests walk a table of inputs with their expected results and
 * print the input when a row fails. Non-ASCII text is mostly spelled as byte escapes, so the
 * tables state exactly which bytes go in and come out. The repair test has no fixed answers and
 * takes them from the JSON library instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/StringUtil.h"

using engine::StringUtil;

TEST(StringUtilTest, InvariantCaseMapping) {
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    // Literals are split after an escape because a hex escape swallows every hex digit that
    // follows: without the break, the "a" of "and" would become part of the byte before it. In the
    // last row the byte FF is not valid UTF-8; it passes through unchanged while the letters
    // around it are still mapped.
    const Case cases[] = {
        {"Hero_01", "hero_01", "HERO_01"},
        {"\xC3\x91" "and\xC3\xBA", "\xC3\xB1" "and\xC3\xBA", "\xC3\x91" "AND\xC3\x9A"},   // Ñandú
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},                       // ß has no simple upper case
        {"\xC3\xBF", "\xC3\xBF", "\xC5\xB8"},                                               // ÿ / Ÿ
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9"},  // Łódź
        {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
         "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91"},                                         // Σοφία
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},                                 // Привет
        {"\xED\x95\x9C\xEA\xB8\x80 A", "\xED\x95\x9C\xEA\xB8\x80 a", "\xED\x95\x9C\xEA\xB8\x80 A"},  // 한글 A
        {"\xEF\xBC\xA1\xEF\xBD\x82", "\xEF\xBD\x81\xEF\xBD\x82", "\xEF\xBC\xA1\xEF\xBC\xA2"},  // full-width Ab
        {"bad\xFFz", "bad\xFFz", "BAD\xFFZ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::ToLowerInvariant(c.text), c.lower) << c.text;
        EXPECT_EQ(StringUtil::ToUpperInvariant(c.text), c.upper) << c.text;
    }
}

TEST(StringUtilTest, OrdinalComparisons) {
    EXPECT_TRUE(StringUtil::EqualsOrdinalIgnoreCase("Relic_07", "RELIC_07"));
    // Ignoring case reaches beyond ASCII: the two accented letters differ only in case.
    EXPECT_TRUE(StringUtil::EqualsOrdinalIgnoreCase("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(StringUtil::EqualsOrdinalIgnoreCase("Relic_07", "Relic_7"));
    EXPECT_FALSE(StringUtil::EqualsOrdinal("abc", "ABC"));
    // Ordinal order goes by code value, and "B" (0x42) comes before "a" (0x61). Ignoring case on
    // the next line turns the result round.
    EXPECT_LT(StringUtil::CompareOrdinal("B", "a"), 0);
    EXPECT_GT(StringUtil::CompareOrdinalIgnoreCase("B", "a"), 0);
    // When one text is the start of the other, the shorter one sorts first.
    EXPECT_LT(StringUtil::CompareOrdinalIgnoreCase("ab", "ABC"), 0);
    EXPECT_EQ(StringUtil::CompareOrdinalIgnoreCase("ab", "AB"), 0);
    EXPECT_TRUE(StringUtil::StartsWithIgnoreCase("Prefabs/UI", "prefabs/"));
    // A text shorter than the prefix cannot match, even though it agrees as far as it goes.
    EXPECT_FALSE(StringUtil::StartsWithIgnoreCase("Pre", "prefabs/"));
    EXPECT_TRUE(StringUtil::ContainsIgnoreCase("Soul_Offensive", "OFFENS"));
    EXPECT_TRUE(StringUtil::StartsWith("Hero_01", "Hero_"));
    EXPECT_TRUE(StringUtil::EndsWith("Hero_01", "_01"));
    EXPECT_FALSE(StringUtil::Contains("Hero_01", "hero"));
}

TEST(StringUtilTest, TrimsDotNetWhiteSpace) {
    struct Case {
        const char* text;
        const char* trimmed;
        bool blank;
    };
    // White space of several bytes is removed as a whole character, and spaces inside the text
    // stay, as in "a b".
    const Case cases[] = {
        {"  Hero_01\t\n", "Hero_01", false},
        {"\xE3\x80\x80" "abc\xC2\xA0", "abc", false},               // ideographic space, no-break space
        {"\xE2\x80\xA8" "a b\xE2\x80\x89", "a b", false},           // line separator, thin space
        {"\xE2\x80\x8B" "abc", "\xE2\x80\x8B" "abc", false},        // zero-width space is not white space
        {"\xC2\x85\x0B\x0C", "", true},
        {"", "", true},
        {" \t\r\n", "", true},
        {"\xED\x95\x9C", "\xED\x95\x9C", false},
        {" \xE3\x80 ", "\xE3\x80", false},  // a cut-off sequence reads as two characters, not space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::Trim(c.text), c.trimmed) << c.text;
        // The view variant must give the same text as the copying one.
        EXPECT_EQ(StringUtil::TrimView(c.text), c.trimmed) << c.text;
        // A text counts as blank in just those rows where trimming leaves nothing.
        EXPECT_EQ(StringUtil::IsNullOrWhiteSpace(c.text), c.blank) << c.text;
    }
    EXPECT_EQ(StringUtil::TrimStart("  a  "), "a  ");
    EXPECT_EQ(StringUtil::TrimEnd("  a  "), "  a");
}

TEST(StringUtilTest, TryParseIntLikeDotNet) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Spaces, tabs and line breaks may surround the number, but not split it or part it from its
    // sign. A value one past either limit fails and does not wrap round.
    const Case cases[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"\t-15\n", true, -15},
        {"+7", true, 7},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"4 2", false, 0},
        {"- 5", false, 0},
        {"+-1", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"1,000", false, 0},
        {"\xEF\xBC\x91\xEF\xBC\x92", false, 0},  // full-width digits
        {"\xC2\xA0" "5", false, 0},              // no-break space is not number white space
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a failed parse has to write 0 itself to pass.
        int32_t value = 99;
        EXPECT_EQ(StringUtil::TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    int32_t value = 0;
    // The explicit length makes the two trailing zero bytes part of the text; they are accepted
    // after the digits.
    EXPECT_TRUE(StringUtil::TryParseInt(std::string_view("12\0\0", 4), value));
    EXPECT_EQ(value, 12);
    int64_t wide = 0;
    EXPECT_TRUE(StringUtil::TryParseInt64("-9223372036854775808", wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
    // One past the largest int64 fails, just as in the 32-bit version.
    EXPECT_FALSE(StringUtil::TryParseInt64("9223372036854775808", wide));
}

// Broken bytes are repaired exactly as the JSON writer of the save file repairs them.
TEST(StringUtilUtf8Test, RepairMatchesTheSaveFileAndKeepsValidText) {
    // Besides valid text, the rows hold stray bytes, sequences cut off at the end or by another
    // character, overlong forms such as C0 AF, the surrogate ED A0 80, and F4 90 80 80, which lies
    // above U+10FFFF.
    const std::vector<std::string> cases = {
        "", "plain", "플레이어", "🎲x", "\xFF", "a\x80z", "\xC3", "\xC3(", "\xE2\x82", "\xE2\x82(", "\xE0\x80\xAF",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x8E", "\xF0\x9F\x8E\xB2\xF0", "\xC0\xAF", "\xF5\x80", "x\xC3\xC3\xA9",
    };
    for (const std::string& text : cases) {
        // Names the failing row in a printable form, as the broken bytes themselves may not
        // display.
        SCOPED_TRACE(testing::PrintToString(text));
        // The replace handler puts U+FFFD where bytes are invalid instead of throwing, and parsing
        // the result gives the text as a reader of the file would see it.
        const std::string saved =
            nlohmann::json::parse(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                .get<std::string>();
        const bool valid = engine::StringUtil::IsValidUtf8(text);
        // Text is valid exactly when the round trip changes nothing, so the JSON library also
        // decides what counts as broken.
        EXPECT_EQ(valid, saved == text);
        EXPECT_EQ(engine::StringUtil::RepairUtf8(text), saved);
        EXPECT_TRUE(engine::StringUtil::IsValidUtf8(engine::StringUtil::RepairUtf8(text)));
    }
}
