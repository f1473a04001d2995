/*
 * Turns integers and floating-point values into text as directed by a format string. ParseSpec
 * decides between a standard format and a custom pattern, and most paths then reduce the value to
 * a DigitBuffer, which FormatStandard or FormatCustom rounds and lays out. The integer D and X
 * formats skip that buffer and work on the bits or decimal digits directly. Floating values are
 * rounded by std::to_chars to the digits the format needs before they reach the shared code, so
 * the buffer's floating flag must be right or they would be rounded twice. ToString wraps
 * TryFormat and falls back to the empty format when a format is refused.
 */
#include "engine/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Decimal digits of a value: 0.d1d2d3... x 10^scale. An empty digit string is zero.
struct DigitBuffer {
    // The point sits before the first digit and scale moves it: 123.45 is "12345" with scale 3,
    // and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // Set for digits that came from std::to_chars. Standard formats then cut instead of rounding
    // again, and a minus sign survives rounding to zero.
    bool floating = false;
};

// Significant digits a floating value is cut to before a custom pattern is applied.
constexpr int kFloatCustomDigits = 7;
constexpr int kDoubleCustomDigits = 15;
// The shortest text switches to the exponent form beyond the round-trip digit counts.
constexpr int kFloatGeneralDigits = 9;
constexpr int kDoubleGeneralDigits = 17;

// The scale stays as it is, because it counts from the front of the digits. Readers get the
// dropped zeros back from DigitAt.
void StripTrailingZeros(DigitBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // Keeps a single form for zero: no digits and scale 0.
    if (n.digits.empty()) n.scale = 0;
}

DigitBuffer FromInteger(int64_t value) {
    DigitBuffer n;
    n.negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64 value, whose magnitude does
    // not fit in int64_t.
    uint64_t magnitude = n.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    // Trailing zeros are kept, so 1000 has four digits and scale 4. The default G format takes its
    // digit limit from that size; with the zeros stripped, 1000 would come out in exponent form.
    n.scale = static_cast<int>(n.digits.size());
    return n;
}

// Parses the text of std::to_chars in scientific form ("-1.2345e+03").
DigitBuffer FromScientific(std::string_view text) {
    DigitBuffer n;
    n.floating = true;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') { n.negative = true; ++i; }
    int exponent = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') n.digits.push_back(c);
        else if (c == 'e' || c == 'E') {
            // std::from_chars accepts a leading '-' but not a '+', so the plus has to be stepped
            // over.
            std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
            break;
        }
    }
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    // The text has one digit before its point while the buffer has none, hence the extra one:
    // "1.2345e+03" becomes "12345" with scale 4.
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

// Parses the text of std::to_chars in fixed form ("-1234.5600").
DigitBuffer FromFixed(std::string_view text) {
    DigitBuffer n;
    n.floating = true;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') { n.negative = true; ++i; }
    int integerDigits = 0;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') { afterPoint = true; continue; }
        n.digits.push_back(c);
        if (!afterPoint) ++integerDigits;
    }
    n.scale = integerDigits;
    size_t lead = 0;
    // Each leading zero removed moves the first significant digit one place right. For "0.0500"
    // the scale starts at 1, two zeros go, and the result is "5" with scale -1.
    while (lead < n.digits.size() && n.digits[lead] == '0') { ++lead; --n.scale; }
    n.digits.erase(0, lead);
    StripTrailingZeros(n);
    return n;
}

DigitBuffer Shortest(double value, bool single) {
    char buf[64];
    // The cast back to float matters: the shortest text for 0.1f is 0.1 as a float, but a long run
    // of digits when the same value is treated as a double.
    const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Gives count significant digits, which must be at least 1. One of them stands before the point,
// so std::to_chars is asked for count - 1 decimals.
DigitBuffer Significant(double value, int count) {
    char buf[1200];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, count - 1);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

DigitBuffer Decimals(double value, int places) {
    // The largest double has 309 digits before the point, so 400 extra characters leave room for
    // those, the sign and the point.
    std::vector<char> buf(static_cast<size_t>(places) + 400);
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, places);
    return FromFixed(std::string_view(buf.data(), r.ptr - buf.data()));
}

// Rounds the digit text to `pos` digits; halves go up unless the digits are already correctly
// rounded (floating-point standard formats).
void RoundDigits(DigitBuffer& n, int pos, bool correctlyRounded) {
    // pos may be zero or negative. At 0 the first digit can still round up into a new one, as 0.6
    // to no decimals becomes 1; below 0 nothing is kept and the value becomes zero.
    int i = 0;
    const int count = static_cast<int>(n.digits.size());
    while (i < pos && i < count) ++i;
    if (i == pos && i < count && !correctlyRounded && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            n.digits[i - 1]++;
        } else {
            // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1:
            // "999" with scale 3 cut to two digits becomes "1" with scale 4, which is 1000.
            n.scale++;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        // An integer that rounds to zero loses its sign. A floating value keeps it, so -0.001 with
        // F2 prints "-0.00".
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    n.digits.resize(static_cast<size_t>(i));
}

// Past the last stored digit this yields '0' and leaves the cursor alone, which restores stripped
// trailing zeros and pads decimals.
char DigitAt(const DigitBuffer& n, size_t& cursor) {
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

// Expects digits already rounded to the wanted places; whatever lies beyond them is silently left
// out.
void AppendFixed(std::string& out, const DigitBuffer& n, int places, bool grouping) {
    size_t cursor = 0;
    int digPos = n.scale;
    if (digPos > 0) {
        for (int k = digPos; k > 0; --k) {
            out.push_back(DigitAt(n, cursor));
            // k - 1 integer digits are still to come, and a comma belongs where that is a multiple
            // of three: 1234567 gets one after the 1 and one after the 4.
            if (grouping && k > 1 && (k - 1) % 3 == 0) out.push_back(',');
        }
    } else {
        out.push_back('0');
    }
    if (places > 0) {
        out.push_back('.');
        if (digPos < 0) {
            // A negative scale means zeros between the point and the first digit. They use up
            // decimal places, so 0.05 with two places writes one zero and then the 5.
            const int zeros = std::min(-digPos, places);
            out.append(static_cast<size_t>(zeros), '0');
            places -= zeros;
        }
        for (; places > 0; --places) out.push_back(DigitAt(n, cursor));
    }
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (exponent < 0) out.push_back('-');
    else if (positiveSign) out.push_back('+');
    // Widened before negating so that even the lowest int has a valid magnitude. The sign is
    // already written, so only the digits are padded: 5 with minDigits 3 gives "005".
    std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

void AppendGeneral(std::string& out, const DigitBuffer& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // The exponent form starts when the integer part needs more than maxDigits digits, or when
    // more than three zeros follow the point: 0.0001 has scale -3 and stays plain, 0.00001 has
    // scale -4 and becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t cursor = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out.push_back(DigitAt(n, cursor));
    } else {
        out.push_back('0');
    }
    if (cursor < n.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (cursor < n.digits.size()) out.push_back(n.digits[cursor++]);
    }
    // n.scale still holds the real magnitude, since only the local digPos was set to 1. One digit
    // stands before the point, so the exponent is one less than the scale.
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// Precisions above this are refused (a format text must not ask for gigabytes of digits).
constexpr int kMaxPrecision = 99;

struct StandardSpec {
    char letter = 0;  // 0: custom format
    // -1 means no precision was given, which is different from an explicit 0: F uses two decimals,
    // F0 uses none.
    int precision = -1;
};

// A standard format is one ASCII letter followed by nothing but digits, so "F2" gives 'F' and 2.
// Anything else, such as "0.0" or "F2x", leaves letter at 0 and is read as a custom pattern.
// Unknown letters are still returned here and are left to the callers.
StandardSpec ParseSpec(std::string_view format) {
    StandardSpec spec;
    if (format.empty()) {
        spec.letter = 'G';
        return spec;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return spec;
    if (format.size() == 1) {
        spec.letter = c;
        return spec;
    }
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return spec;
        // Stops growing once past the limit, so a long run of digits cannot overflow yet still
        // ends up too large: "F12345" stops at 123, which the callers refuse.
        if (precision <= kMaxPrecision) precision = precision * 10 + (format[i] - '0');
    }
    spec.letter = c;
    spec.precision = precision;
    return spec;
}

// Standard formats shared by all number kinds, once the digits are known.
bool FormatStandard(std::string& out, DigitBuffer n, char letter, int precision, int generalDigits) {
    const bool rounded = n.floating;
    switch (letter) {
        case 'F': case 'f': case 'N': case 'n': {
            if (precision < 0) precision = 2;
            // The digits to keep are those before the point plus the decimals: scale 3 with
            // precision 1 keeps four.
            RoundDigits(n, n.scale + precision, rounded);
            if (n.negative) out.push_back('-');
            AppendFixed(out, n, precision, letter == 'N' || letter == 'n');
            return true;
        }
        case 'P': case 'p': {
            if (precision < 0) precision = 2;
            // Multiplies by 100 by moving the point two places. Zero has to keep scale 0 or it
            // would print as "00".
            n.scale += n.digits.empty() ? 0 : 2;
            RoundDigits(n, n.scale + precision, rounded);
            if (n.negative) out.push_back('-');
            AppendFixed(out, n, precision, true);
            out += " %";
            return true;
        }
        case 'E': case 'e': {
            if (precision < 0) precision = 6;
            // The precision counts decimals, but RoundDigits counts all significant digits,
            // including the one before the point.
            ++precision;
            RoundDigits(n, precision, rounded);
            if (n.negative) out.push_back('-');
            size_t cursor = 0;
            out.push_back(DigitAt(n, cursor));
            if (precision != 1) {
                out.push_back('.');
                for (int k = 1; k < precision; ++k) out.push_back(DigitAt(n, cursor));
            }
            // Zero has scale 0, which would otherwise give an exponent of -1.
            AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, letter, 3, true);
            return true;
        }
        case 'G': case 'g': case 'R': case 'r': {
            int maxDigits = precision;
            // Without a precision no digit may be lost, so the limit is at least the number of
            // digits held. Integers pass 0 for generalDigits, so their limit is their own length
            // and they print in full.
            if (maxDigits < 1) maxDigits = std::max(static_cast<int>(n.digits.size()), generalDigits);
            RoundDigits(n, maxDigits, rounded);
            if (n.negative) out.push_back('-');
            AppendGeneral(out, n, maxDigits, (letter == 'g' || letter == 'r') ? 'e' : 'E');
            return true;
        }
        default:
            return false;
    }
}

// Skips to the start of section `section` of a custom format; 0 when there is none.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // Quoted and escaped text is stepped over, so a ';' inside it does not end a section.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // An empty section counts as absent: in "0;;z" the negative section is empty, so
            // negative values use the first one.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over one section. The first counts placeholders and finds the point,
// grouping and scaling, which settles how many digits to round to; the second writes the text. It
// changes n, so the caller hands over a buffer it no longer needs.
void FormatCustom(std::string& out, DigitBuffer& n, std::string_view format) {
    size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
    bool thousandSeps = false;
    // Runs a second time only when rounding leaves zero and the format has a zero section: 0.001
    // with "0.0;-0.0;z" is first measured against section one and then printed as "z". By then the
    // digits are empty, so the scale is not adjusted twice.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    // firstDigit holds the placeholders before the first '0', and lastDigit those
                    // up to and including the last '0'. Between them zeros are forced.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only between the first placeholder and the point. Its meaning
                    // depends on what follows: more integer placeholders make it grouping, while
                    // commas directly before the point each divide by 1000.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) { ++thousandCount; break; }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'': case '"':
                    while (src < format.size() && format[src++] != ch) {}
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                default: break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // With "0,," two commas touch the end of the integer part, so the scale drops by 6 and
            // 1234567 prints as "1". In "#,##0" the comma sits at 1 and the point at 4, so it
            // means grouping.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // digitCount - decimalPos is the number of decimal placeholders. False makes halves
            // round up here, also for floating values.
            RoundDigits(n, n.scale + digitCount - decimalPos, false);
            if (n.digits.empty()) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Both limits now count from the point. For "#00.0#" firstDigit becomes 2, the integer
    // positions always filled, and lastDigit becomes -1, one decimal always filled.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = n.scale > decimalPos ? n.scale : decimalPos;
    // Positive when the value has more integer digits than the pattern has placeholders, negative
    // when it has fewer: 1234 with "0" gives 3, 5 with "000" gives -2.
    int adjust = n.scale - decimalPos;

    // Digit positions (counted from the decimal point) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Forced zeros are grouped like real digits, so the larger count decides how many
        // separators there are.
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int at = 3; numDigits > at; at += 3) separators.push_back(at);
    }
    // Output runs left to right, so the separator farthest from the point is used first.
    int sepIndex = static_cast<int>(separators.size()) - 1;
    const auto maybeSeparator = [&] {
        // Must run before digPos is lowered. For 1234567 the first digit is at position 7, one
        // above the separator at 6, so the comma follows it.
        if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == separators[static_cast<size_t>(sepIndex)] + 1) {
            out.push_back(',');
            --sepIndex;
        }
    };

    // A separate negative section is expected to bring its own sign, so the minus is added only
    // when the first section is in use.
    if (n.negative && section == 0) out.push_back('-');
    bool decimalWritten = false;
    size_t cursor = 0;
    size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        // Integer digits that have no placeholder of their own are all written at the first one,
        // so 1234 with "0" is not cut, and literals ahead of that placeholder stay in front.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(DigitAt(n, cursor));
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#': case '0': {
                if (adjust < 0) {
                    ++adjust;
                    // This placeholder lies left of the first significant digit. It prints a zero
                    // inside the forced range and nothing otherwise: 5 with "000" gives "005",
                    // with "###" just "5". Past the point digPos is at most 0, so the zeros in
                    // 0.05 are written even for '#'.
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only down to lastDigit: 1.5 gives
                    // "1.50" with "0.00" but "1.5" with "0.0#".
                    ch = cursor < n.digits.size() ? n.digits[cursor++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (ch != '\0') {
                    out.push_back(ch);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs something after it, either forced decimals or remaining digits,
                // so 2 with "0.##" prints "2".
                if (lastDigit < 0 || (decimalPos < digitCount && cursor < n.digits.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%': out.push_back('%'); break;
            case ',': break;
            case '\'': case '"':
                while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out.push_back(format[src++]);
                break;
            default: out.push_back(ch); break;
        }
    }
}

bool FormatInteger(int64_t value, bool wide, std::string_view format, std::string& out) {
    const StandardSpec spec = ParseSpec(format);
    if (spec.precision > kMaxPrecision) return false;
    std::string text;
    if (spec.letter == 'D' || spec.letter == 'd') {
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        // Precision is a minimum digit count that excludes the sign, so -42 with D5 gives
        // "-00042".
        if (spec.precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
        if (value < 0) text.push_back('-');
        text += digits;
    } else if (spec.letter == 'X' || spec.letter == 'x') {
        // The width decides how a negative value looks: -1 gives 8 hex digits as an int32 and 16
        // as an int64.
        uint64_t bits = wide ? static_cast<uint64_t>(value) : static_cast<uint32_t>(static_cast<int32_t>(value));
        const char* hex = spec.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string digits;
        // The body runs at least once, so zero still yields one digit.
        do {
            digits.insert(digits.begin(), hex[bits & 0xF]);
            bits >>= 4;
        } while (bits != 0);
        if (spec.precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
        text = digits;
    } else if (spec.letter == 0) {
        DigitBuffer n = FromInteger(value);
        FormatCustom(text, n, format);
    } else if (!FormatStandard(text, FromInteger(value), spec.letter, spec.precision, 0)) {
        return false;
    }
    out = std::move(text);
    return true;
}

bool FormatFloating(double value, bool single, std::string_view format, std::string& out) {
    const StandardSpec spec = ParseSpec(format);
    if (spec.precision > kMaxPrecision) return false;
    if (std::isnan(value)) { out = "NaN"; return spec.letter != 'D' && spec.letter != 'd' && spec.letter != 'X' && spec.letter != 'x'; }
    if (std::isinf(value)) {
        if (spec.letter == 'D' || spec.letter == 'd' || spec.letter == 'X' || spec.letter == 'x') return false;
        out = value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
        return true;
    }
    // Unlike value < 0, this also sees the sign of -0.0, which therefore prints as "-0" by
    // default.
    const bool negative = std::signbit(value);
    DigitBuffer n;
    std::string text;
    char letter = spec.letter;
    int precision = spec.precision;
    switch (letter) {
        case 0:
            n = Significant(value, single ? kFloatCustomDigits : kDoubleCustomDigits);
            break;
        case 'F': case 'f': case 'N': case 'n':
            n = Decimals(value, precision < 0 ? 2 : precision);
            break;
        case 'P': case 'p':
            // Two more decimals than requested, because FormatStandard moves the point two places:
            // 0.1234 with P1 needs 0.123 to print "12.3 %".
            n = Decimals(value, (precision < 0 ? 2 : precision) + 2);
            break;
        case 'E': case 'e':
            n = Significant(value, (precision < 0 ? 6 : precision) + 1);
            break;
        case 'R': case 'r':
            // A precision given with R is dropped, as the shortest round-trip text fixes its own
            // length.
            precision = -1;
            n = Shortest(value, single);
            break;
        case 'G': case 'g':
            // G0 means the same as plain G.
            if (precision == 0) precision = -1;
            n = precision < 0 ? Shortest(value, single) : Significant(value, precision);
            break;
        default:
            return false;
    }
    if (value == 0.0) n.digits.clear(), n.scale = 0;
    n.negative = negative;
    n.floating = true;
    if (letter == 0) {
        FormatCustom(text, n, format);
    } else if (!FormatStandard(text, n, letter, precision, single ? kFloatGeneralDigits : kDoubleGeneralDigits)) {
        return false;
    }
    out = std::move(text);
    return true;
}

// The retry uses the empty format, which ParseSpec maps to G, accepted by integer and floating
// values alike, so the fallback produces text.
template <typename T, typename Fn>
std::string FormatOrDefault(T value, std::string_view format, Fn tryFormat) {
    std::string out;
    if (tryFormat(value, format, out)) return out;
    Log::Error(std::string("[NumberFormat] unsupported format \"") + std::string(format) + "\"");
    tryFormat(value, std::string_view{}, out);
    return out;
}

}  // namespace

// The flag tells FormatInteger the original width, which the widening to int64_t hides. It affects
// hexadecimal output.
bool NumberFormat::TryFormat(int32_t value, std::string_view format, std::string& out) {
    return FormatInteger(value, false, format, out);
}
bool NumberFormat::TryFormat(int64_t value, std::string_view format, std::string& out) {
    return FormatInteger(value, true, format, out);
}
// Widening a float to double is exact. The flag restores float behaviour: float shortest text, 7
// digits for custom patterns and 9 as the general limit.
bool NumberFormat::TryFormat(float value, std::string_view format, std::string& out) {
    return FormatFloating(value, true, format, out);
}
bool NumberFormat::TryFormat(double value, std::string_view format, std::string& out) {
    return FormatFloating(value, false, format, out);
}

// The lambda's parameter type selects the matching TryFormat overload, which could not be passed
// by name because it is overloaded.
std::string NumberFormat::ToString(int32_t value, std::string_view format) {
    return FormatOrDefault(value, format, [](int32_t v, std::string_view f, std::string& o) { return TryFormat(v, f, o); });
}
std::string NumberFormat::ToString(int64_t value, std::string_view format) {
    return FormatOrDefault(value, format, [](int64_t v, std::string_view f, std::string& o) { return TryFormat(v, f, o); });
}
std::string NumberFormat::ToString(float value, std::string_view format) {
    return FormatOrDefault(value, format, [](float v, std::string_view f, std::string& o) { return TryFormat(v, f, o); });
}
std::string NumberFormat::ToString(double value, std::string_view format) {
    return FormatOrDefault(value, format, [](double v, std::string_view f, std::string& o) { return TryFormat(v, f, o); });
}

}  // namespace engine
