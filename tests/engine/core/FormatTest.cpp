/*
 * Pins the text that number formatting and composite patterns must give, mostly through tables of
 * value, format and expected string. Integers, doubles and floats have separate tables because
 * each type has its own digit rules. Composite patterns build on the same number formats, adding
 * argument indexes, padding and brace escapes. Refused input is checked through captured log
 * errors and the fallback text; those tests switch the shared console output off and must switch
 * it on again before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

using engine::Format;
using engine::NumberFormat;

namespace {

struct IntCase {
    int64_t value;
    const char* format;
    const char* expected;
};

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

struct FloatCase {
    float value;
    const char* format;
    const char* expected;
};

}  // namespace

// In a custom format, each comma after the last digit place divides by 1000, so 1234567890 with
// "0,," becomes 1234.56789 and rounds to 1235. Semicolons split positive, negative and zero
// sections; the negative section supplies its own sign, so -5 gives (5) and not -(5). A backslash
// makes the next character literal: in x\00 the first 0 is text and the second is the digit place.
TEST(NumberFormatTest, IntegersMatchDotNet) {
    const IntCase cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {7, "D", "7"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {999, "N0", "999"},
        {0, "N0", "0"},
        {1234, "N2", "1,234.00"},
        {12, "F1", "12.0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {12345, "G3", "1.23E+04"},
        {1000, "G", "1000"},
        {7, "00", "07"},
        {-7, "00", "-07"},
        {123, "00", "123"},
        {1234567, "#,##0", "1,234,567"},
        {12, "#,##0", "12"},
        {0, "#", ""},
        {0, "0.#", "0"},
        {5, "0.##", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {1234567890, "0,,", "1235"},
        {42, "'#'0", "#42"},
        {3, "x\\00", "x03"},
    };
    for (const auto& c : cases) {
        // Narrowing picks the 32-bit overload, which fixes the hex width: -1 gives eight F digits
        // here and sixteen as int64_t below.
        EXPECT_EQ(NumberFormat::ToString(static_cast<int32_t>(c.value), c.format), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
    EXPECT_EQ(NumberFormat::ToString(int64_t{1234567890123}, "N0"), "1,234,567,890,123");
    EXPECT_EQ(NumberFormat::ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    // The minimum has no positive counterpart in its own type, so negating it to get the digits
    // would overflow.
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<int32_t>::min(), "N0"), "-2,147,483,648");
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<int64_t>::min(), ""), "-9223372036854775808");
}

// The value 1.005 shows the two rounding rules apart. Its stored binary value lies just below
// 1.005, so F2 gives 1.00, while "0.##" first takes 15 digits, sees exactly 1.005 and gives 1.01.
TEST(NumberFormatTest, DoublesMatchDotNet) {
    const DoubleCase cases[] = {
        // Shortest round-trip text, exponent form from 1E+17 up and below 1E-04.
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {2.5, "", "2.5"},
        {100.0, "", "100"},
        {123456789012345.0, "", "123456789012345"},
        {1e16, "", "10000000000000000"},
        {1e17, "", "1E+17"},
        {1e-19 * 0.1, "g", "1.0000000000000001e-20"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "-0"},
        {1.5e300, "R", "1.5E+300"},
        // Standard formats round the exact binary value.
        {3.14159, "F1", "3.1"},
        {2.675, "F2", "2.67"},
        {1.005, "F2", "1.00"},
        {-0.001, "F2", "-0.00"},
        {1234.56, "N1", "1,234.6"},
        {1234.5, "N2", "1,234.50"},
        {1234567.891, "N0", "1,234,568"},
        {0.256, "P1", "25.6 %"},
        {1.0 / 3.0, "F20", "0.33333333333333331483"},
        {12345.678, "E2", "1.23E+004"},
        {0.000123456, "G3", "0.000123"},
        // Custom formats take 15 significant digits first, then round half away from zero.
        {1.005, "0.##", "1.01"},
        {12.345, "0.##", "12.35"},
        {2.25, "0.#", "2.3"},
        {0.05, "0.#", "0.1"},
        {3.0, "0.##", "3"},
        {0.5, "0.##", "0.5"},
        {7.6, "00", "08"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.25, "0%", "25%"},
        {0.125, "0.0%", "12.5%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
    }
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::quiet_NaN()), "NaN");
    // The escaped bytes are the UTF-8 form of the infinity sign; the precision in F2 has no effect
    // on it.
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::infinity(), "F2"), "\xE2\x88\x9E");
    EXPECT_EQ(NumberFormat::ToString(-std::numeric_limits<double>::infinity()), "-\xE2\x88\x9E");
}

// Floats must not be widened before their shortest text is found: 0.1f as a double would print
// 0.10000000149011612. Custom formats round from fewer digits too, so 2.35f, stored slightly below
// 2.35, still gives 2.4.
TEST(NumberFormatTest, FloatsUseSinglePrecisionDigits) {
    const FloatCase cases[] = {
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {16777216.0f, "", "16777216"},
        {1e8f, "", "100000000"},
        {1e9f, "", "1E+09"},
        {1234567.0f, "", "1234567"},
        {0.35f, "F1", "0.3"},
        {2.25f, "0.#", "2.3"},
        {2.35f, "0.#", "2.4"},
        {0.135f * 100.0f, "0.##", "13.5"},
        {2.0f, "0.#", "2"},
        {1.5f, "F1", "1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, RefusedFormatsLogAndFallBack) {
    engine::Log::SetConsoleEnabled(false);
    std::string out = "untouched";
    // A refusal returns false and leaves the output string as it was. D and X take integers only,
    // Q is no known format, and the last two ask for too many digits.
    EXPECT_FALSE(NumberFormat::TryFormat(1.5, "D2", out));
    EXPECT_FALSE(NumberFormat::TryFormat(1.5f, "X", out));
    EXPECT_FALSE(NumberFormat::TryFormat(int32_t{3}, "Q", out));
    EXPECT_FALSE(NumberFormat::TryFormat(2.5, "F999999999", out));
    EXPECT_FALSE(NumberFormat::TryFormat(int32_t{3}, "D100", out));
    EXPECT_EQ(out, "untouched");
    // Created after the TryFormat calls, so the count of 2 covers just the two ToString calls,
    // which fall back to the default text.
    engine::LogCapture capture;
    EXPECT_EQ(NumberFormat::ToString(1.5, "D2"), "1.5");
    EXPECT_EQ(NumberFormat::ToString(int32_t{3}, "Z1"), "3");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    // Reached even when a check fails, since EXPECT macros carry on; an ASSERT above would return
    // with the console still off.
    engine::Log::SetConsoleEnabled(true);
}

TEST(FormatTest, CompositeItems) {
    EXPECT_EQ(Format("{0} / {1}", 3, 5), "3 / 5");
    EXPECT_EQ(Format("x{0}", 12), "x12");
    EXPECT_EQ(Format("{0}%", 12.5f), "12.5%");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 27, 4, 9), "27:04:09");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:N0}", int64_t{9876543210}), "9,876,543,210");
    // 2.25 is exact in binary, so this is a true tie: F1 gives 2.2, while the custom format on the
    // next line rounds away from zero to 2.3.
    EXPECT_EQ(Format("{0:F1}", 2.25), "2.2");
    EXPECT_EQ(Format("{0:0.#}", 2.25f), "2.3");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // Spaces around the comma are accepted, and the format runs before the padding: 3 becomes 03,
    // then fills four columns.
    EXPECT_EQ(Format("[{0 , 4:D2}]", 3), "[  03]");
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(Format("{0:D2}", "text"), "text");
    EXPECT_EQ(Format("{0}", std::string("Stage_01")), "Stage_01");
    EXPECT_EQ(Format("Prefabs/01_UI/Popup/{0}", std::string_view("Toast_Popup")), "Prefabs/01_UI/Popup/Toast_Popup");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, FaultsLogAndGiveThePattern) {
    engine::Log::SetConsoleEnabled(false);
    const char* faults[] = {"{0} {1}", "{0", "{", "}", "{a}", "{0,}", "{0:D2{}", "{-1}"};
    for (const char* pattern : faults) {
        engine::LogCapture capture;
        // One bad item gives back the whole pattern, not a partly filled one: "{0} {1}" with a
        // single argument stays as written instead of becoming "1 {1}".
        EXPECT_EQ(Format(pattern, 1), pattern);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << pattern;
        EXPECT_TRUE(capture.Contains("[Format]")) << pattern;
    }
    engine::LogCapture capture;
    // The pattern is well formed but D2 refuses a double. Format then returns the pattern, unlike
    // ToString, which falls back to 1.5.
    EXPECT_EQ(Format("{0:D2}", 1.5), "{0:D2}");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    engine::Log::SetConsoleEnabled(true);
}
