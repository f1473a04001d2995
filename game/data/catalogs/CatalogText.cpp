#include "game/data/catalogs/CatalogText.h"

#include <cstdint>

namespace Game::Catalogs {
namespace {

// Length of the white-space character starting at `i`, 0 when there is none. Covers the ASCII
// controls 9..13, the blank, and the UTF-8 forms of the Unicode space separators.
size_t WhiteSpaceLengthAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    const auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    if (c == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && at(1) == 0x80) {
        const unsigned d = at(2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;  // U+2000..200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;  // U+3000
    return 0;
}

// Length of the white-space character ending right before `end`, 0 when there is none.
size_t WhiteSpaceLengthBefore(std::string_view s, size_t end) {
    for (size_t len = 1; len <= 3 && len <= end; ++len) {
        if (WhiteSpaceLengthAt(s, end - len) == len) return len;
    }
    return 0;
}

}  // namespace

bool CatalogText::IsBlank(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = WhiteSpaceLengthAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string CatalogText::Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t n = WhiteSpaceLengthAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    size_t end = text.size();
    while (end > begin) {
        const size_t n = WhiteSpaceLengthBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string CatalogText::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string CatalogText::ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool CatalogText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool CatalogText::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string CatalogText::NormalizeKeyword(std::string_view raw) {
    if (IsBlank(raw)) return {};
    const std::string lowered = ToLowerInvariant(Trim(raw));
    std::string key;
    key.reserve(lowered.size());
    for (char c : lowered) {
        if (c == ' ' || c == '_' || c == '-') continue;
        key.push_back(c);
    }
    return key;
}

}  // namespace Game::Catalogs
