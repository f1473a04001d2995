/*
 * Implements UTF-8 decoding and repair, simple case mapping, comparison, trimming and integer
 * parsing. DecodeUtf8 is the common reader: case mapping, comparison and white space tests go
 * through it one code point at a time, some with a shortcut for ASCII. Validation and repair use
 * WellFormedAt instead, because repair must know how many bytes of a broken sequence to replace
 * together. Case-insensitive operations map both sides to upper case first. The functions keep no
 * state between calls.
 */
#include "engine/core/StringUtil.h"

#include <limits>

namespace engine {

// Needs pos < text.size(). The lead byte gives the sequence length and top bits, and each
// continuation byte adds six bits. E2 82 AC starts with c = 0x02, becomes 0x82, then 0x20AC, and
// pos moves by 3.
char32_t StringUtil::DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) { ++pos; return b0; }
    int extra = 0;
    char32_t c = 0;
    // Smallest code point that needs this length; a lower result is an overlong form. C0 80
    // decodes to 0, below 0x80, and is rejected.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; min = 0x10000; }
    else { ++pos; return 0xFFFD; }
    // pos + extra is the index of the last byte needed, so this catches a sequence cut off by the
    // end of the text before it is read.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(pos + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++pos; return 0xFFFD; }
    pos += static_cast<size_t>(extra) + 1;
    return c;
}

// Picks the shortest form for the value and does not check it, so the caller must pass a valid
// code point. U+20AC gives E2 82 AC.
void StringUtil::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// Length of the well-formed sequence at text[pos], 0 when it is malformed; `prefix` gets how
// many of its bytes were acceptable before the first one that is not.
size_t WellFormedAt(std::string_view text, size_t pos, size_t& prefix) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    prefix = 0;
    if (b0 < 0x80) return 1;
    size_t extra = 0;
    // Narrowing the second byte rejects bad sequences early: E0 needs at least A0 (no overlong
    // forms), ED at most 9F (no surrogates), F0 at least 90 (no overlong forms) and F4 at most 8F
    // (nothing above U+10FFFF).
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // C0 and C1 could only start overlong forms, so they fall through to the final return 0 with
    // prefix still 0, as do stray continuation bytes and F5 upward.
    if (b0 >= 0xC2 && b0 <= 0xDF) extra = 1;
    else if (b0 == 0xE0) { extra = 2; lo = 0xA0; }
    else if (b0 >= 0xE1 && b0 <= 0xEC) extra = 2;
    else if (b0 == 0xED) { extra = 2; hi = 0x9F; }
    else if (b0 >= 0xEE && b0 <= 0xEF) extra = 2;
    else if (b0 == 0xF0) { extra = 3; lo = 0x90; }
    else if (b0 >= 0xF1 && b0 <= 0xF3) extra = 3;
    else if (b0 == 0xF4) { extra = 3; hi = 0x8F; }
    else return 0;
    prefix = 1;
    for (size_t k = 1; k <= extra; ++k) {
        // A sequence cut off by the end of the text is malformed too, and prefix then covers all
        // the bytes that were there.
        if (pos + k >= text.size()) return 0;
        const unsigned char b = byte(pos + k);
        const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) return 0;
        ++prefix;
    }
    return extra + 1;
}

}  // namespace

bool StringUtil::IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        size_t prefix = 0;
        const size_t n = WellFormedAt(text, pos, prefix);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

// The bytes of a sequence up to the first unfitting byte become one U+FFFD; that byte then
// starts the next sequence (the JSON writer's replacement rule).
std::string StringUtil::RepairUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    // A replacement takes three bytes, so the result can outgrow the input; the extra 8 is only a
    // head start.
    out.reserve(text.size() + 8);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t prefix = 0;
        const size_t n = WellFormedAt(text, pos, prefix);
        if (n > 0) {
            out.append(text.substr(pos, n));
            pos += n;
        } else {
            // For E2 82 41 prefix is 2, so both bytes become one U+FFFD and 41 is then read as
            // 'A'. DecodeUtf8 would report two separate malformed bytes there.
            out.append("\xEF\xBF\xBD");
            // Advances at least one byte even when the first byte is unacceptable, or the loop
            // would never end.
            pos += prefix > 0 ? prefix : 1;
        }
    }
    return out;
}

// Maps one code point to one code point, so letters whose upper case needs several characters,
// such as U+00DF, stay as they are.
char32_t StringUtil::ToUpperInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c == 0xB5) return 0x39C;
    // U+00F7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
        // Pairs start on an even code point below U+0138 and on an odd one from U+0139 to U+0148
        // and from U+0179 up; from U+014A to U+0177 they start on an even one again.
        const bool oddStart = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        // The lower-case letter follows its capital. U+0101 is odd in an even-start run and gives
        // U+0100; U+013A is even in an odd-start run and gives U+0139.
        const bool isLower = oddStart ? (c % 2 == 0) : (c % 2 == 1);
        return isLower ? c - 1 : c;
    }
    // Final sigma U+03C2 is left out because subtracting 0x20 would give the unassigned U+03A2;
    // the next line sends it to the ordinary capital sigma.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c == 0x3C2) return 0x3A3;
    // Only the accented letters on either side of the basic alphabet get this far, and their
    // capitals follow no single offset.
    if (c >= 0x3AC && c <= 0x3CE) {
        switch (c) {
            case 0x3AC: return 0x386;
            case 0x3AD: return 0x388;
            case 0x3AE: return 0x389;
            case 0x3AF: return 0x38A;
            case 0x3CC: return 0x38C;
            case 0x3CD: return 0x38E;
            case 0x3CE: return 0x38F;
            case 0x3CA: return 0x3AA;
            case 0x3CB: return 0x3AB;
            default: return c;
        }
    }
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

// Not an exact inverse of the upper-case mapping: U+00B5 goes up to U+039C, which comes down to
// U+03BC.
char32_t StringUtil::ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        const bool oddStart = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        // Parity is the reverse of the test in ToUpperInvariant, since capitals come first in each
        // pair: U+0100 gives U+0101 and U+0139 gives U+013A.
        const bool isUpper = oddStart ? (c % 2 == 1) : (c % 2 == 0);
        return isUpper ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    switch (c) {
        case 0x386: return 0x3AC;
        case 0x388: return 0x3AD;
        case 0x389: return 0x3AE;
        case 0x38A: return 0x3AF;
        case 0x38C: return 0x3CC;
        case 0x38E: return 0x3CD;
        case 0x38F: return 0x3CE;
        case 0x3AA: return 0x3CA;
        case 0x3AB: return 0x3CB;
        default: break;
    }
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

namespace {

template <typename Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    // Only a starting size, as a mapping can change the encoded length: U+0130 takes two bytes and
    // its lower case 'i' takes one.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
            ++pos;
            continue;
        }
        const size_t start = pos;
        const char32_t c = StringUtil::DecodeUtf8(text, pos);
        // Tells a malformed byte from a genuine U+FFFD in the text. The genuine one is three bytes
        // long and moves pos by 3, so it goes through the normal path.
        if (c == 0xFFFD && pos == start + 1) {
            out.push_back(text[start]);  // keep malformed bytes as they are
            continue;
        }
        StringUtil::AppendUtf8(out, map(c));
    }
    return out;
}

// Compares code point by code point after mapping each with `map`.
template <typename Map>
int CompareMapped(std::string_view a, std::string_view b, Map map) {
    // Each side has its own index because equal mapped characters may have encodings of different
    // lengths.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = map(StringUtil::DecodeUtf8(a, i));
        const char32_t cb = map(StringUtil::DecodeUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // All compared characters matched, so the text with some left over is the greater one: "ab"
    // against "abc" gives -1.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// A plain function with one signature; the overloaded ToUpperInvariant could not be deduced as a
// template argument.
char32_t Upper(char32_t c) { return StringUtil::ToUpperInvariant(c); }
char32_t Same(char32_t c) { return c; }

// Narrower than IsWhiteSpace: a no-break space around a number makes the parse fail.
bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Int>
bool ParseInteger(std::string_view text, Int& value) {
    // Cleared first so that every failing return leaves 0.
    value = 0;
    size_t pos = 0;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\0') --end;  // .NET ignores trailing NULs
    while (pos < end && IsNumberWhite(text[pos])) ++pos;
    while (end > pos && IsNumberWhite(text[end - 1])) --end;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    // Rejects empty or blank text and a sign with nothing after it.
    if (pos >= end) return false;
    using U = std::make_unsigned_t<Int>;
    // The negative side reaches one further: for int32_t the limit is 2147483648 with a minus sign
    // and 2147483647 without.
    const U limit = negative ? static_cast<U>(std::numeric_limits<Int>::max()) + 1u : static_cast<U>(std::numeric_limits<Int>::max());
    U magnitude = 0;
    for (; pos < end; ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return false;
        const U digit = static_cast<U>(c - '0');
        // Tests before multiplying, so magnitude cannot wrap. With limit 2147483647 and magnitude
        // 214748364, digit 7 allows up to 214748364 and passes, while digit 8 allows only
        // 214748363 and fails.
        if (magnitude > (limit - digit) / 10u) return false;
        magnitude = magnitude * 10u + digit;
    }
    // Negates in the unsigned type, because the magnitude of the minimum value does not fit in
    // Int.
    value = negative ? static_cast<Int>(U{0} - magnitude) : static_cast<Int>(magnitude);
    return true;
}

}  // namespace

std::string StringUtil::ToLowerInvariant(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToLowerInvariant(c); });
}

std::string StringUtil::ToUpperInvariant(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToUpperInvariant(c); });
}

bool StringUtil::EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareMapped(a, b, Upper) == 0;
}

int StringUtil::CompareOrdinal(std::string_view a, std::string_view b) { return CompareMapped(a, b, Same); }

int StringUtil::CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareMapped(a, b, Upper); }

bool StringUtil::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // Both sides are mapped before the byte comparison, so lengths are compared in mapped form. An
    // empty prefix matches.
    const std::string t = ToUpperInvariant(text);
    const std::string p = ToUpperInvariant(prefix);
    return std::string_view(t).starts_with(p);
}

bool StringUtil::ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ToUpperInvariant(text).find(ToUpperInvariant(part)) != std::string::npos;
}

bool StringUtil::IsWhiteSpace(char32_t c) {
    // U+200B, the zero-width space just past the U+2000 range, does not count.
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {

// One character from `pos` on and whether it is white space; ASCII without decoding.
bool NextIsWhiteSpace(std::string_view text, size_t& pos) {
    // pos moves past the character whether or not it is white space; callers that must stay in
    // front of it pass a copy.
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        ++pos;
        return b == 0x20 || (b >= 0x09 && b <= 0x0D);
    }
    return StringUtil::IsWhiteSpace(StringUtil::DecodeUtf8(text, pos));
}

size_t LeadingWhiteSpaceEnd(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Works on a copy so that pos stays at the start of the first character that is not white
        // space.
        size_t next = pos;
        if (!NextIsWhiteSpace(text, next)) break;
        pos = next;
    }
    return pos;
}

// The end of the last character that is not white space (characters are read from the start,
// as a malformed byte reads as one character).
size_t LastNonWhiteSpaceEnd(std::string_view text) {
    // Holds the position just after the last visible character. For "a b" followed by two spaces
    // it becomes 1, then 3, and stays 3. Blank text leaves it at 0.
    size_t keep = 0;
    size_t pos = 0;
    while (pos < text.size())
        if (!NextIsWhiteSpace(text, pos)) keep = pos;
    return keep;
}

}  // namespace

std::string StringUtil::TrimStart(std::string_view text) { return std::string(text.substr(LeadingWhiteSpaceEnd(text))); }

std::string StringUtil::TrimEnd(std::string_view text) { return std::string(text.substr(0, LastNonWhiteSpaceEnd(text))); }

std::string_view StringUtil::TrimView(std::string_view text) {
    // The leading part goes first, so the second scan measures offsets in the shortened view.
    // Blank text is already empty by then.
    text.remove_prefix(LeadingWhiteSpaceEnd(text));
    return text.substr(0, LastNonWhiteSpaceEnd(text));
}

std::string StringUtil::Trim(std::string_view text) { return std::string(TrimView(text)); }

// Blank means that the leading white space reaches the end, which also holds for empty text, where
// both are 0.
bool StringUtil::IsNullOrWhiteSpace(std::string_view text) { return LeadingWhiteSpaceEnd(text) == text.size(); }

bool StringUtil::TryParseInt(std::string_view text, int32_t& value) { return ParseInteger(text, value); }

bool StringUtil::TryParseInt64(std::string_view text, int64_t& value) { return ParseInteger(text, value); }

}  // namespace engine
