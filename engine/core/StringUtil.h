#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Text helpers with .NET's invariant and ordinal meanings, over UTF-8 text.
class StringUtil {
public:
    // Invariant simple case mapping: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and
    // full-width Latin letters; every other character is kept as it is.
    static std::string ToLowerInvariant(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);
    static char32_t ToLowerInvariant(char32_t c);
    static char32_t ToUpperInvariant(char32_t c);

    static bool EqualsOrdinal(std::string_view a, std::string_view b) { return a == b; }
    // Compares the invariant upper-case forms, as .NET's OrdinalIgnoreCase does.
    static bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
    // < 0, 0 or > 0.
    static int CompareOrdinal(std::string_view a, std::string_view b);
    static int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);

    static bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    static bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
    static bool ContainsIgnoreCase(std::string_view text, std::string_view part);

    // .NET's Char.IsWhiteSpace: the Unicode space separators, line and paragraph separators,
    // U+0009..U+000D, U+0085 and U+00A0.
    static bool IsWhiteSpace(char32_t c);
    static std::string Trim(std::string_view text);
    // Trim's text as a view into `text`.
    static std::string_view TrimView(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    // True for empty text and text of white space only.
    static bool IsNullOrWhiteSpace(std::string_view text);
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    // int.TryParse with the invariant culture: optional white space (U+0009..U+000D, U+0020)
    // around, one optional leading '+' or '-', ASCII digits, no overflow. On failure `value` is 0.
    static bool TryParseInt(std::string_view text, int32_t& value);
    static bool TryParseInt64(std::string_view text, int64_t& value);

    // UTF-8 decoding; a malformed byte reads as U+FFFD and advances one byte.
    static char32_t DecodeUtf8(std::string_view text, size_t& pos);
    static void AppendUtf8(std::string& out, char32_t c);

    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
    // The text with each malformed sequence replaced by U+FFFD, as the save file writes it;
    // valid text comes back unchanged.
    static std::string RepairUtf8(std::string_view text);
};

}  // namespace engine
