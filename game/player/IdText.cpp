#include "game/player/IdText.h"

namespace Tavek_Data {
namespace {
// Length of the white-space code point at `i`, 0 when there is none (ASCII and the Unicode
// spaces that appear in edited table and save texts).
size_t SpaceAt(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    auto starts = [&](std::string_view seq) { return s.substr(i, seq.size()) == seq; };
    if (starts("\xC2\xA0") || starts("\xC2\x85")) return 2;                       // NBSP, NEL
    if (starts("\xE3\x80\x80") || starts("\xE2\x80\xA8") || starts("\xE2\x80\xA9")) return 3;  // ideographic, line/para separators
    if (starts("\xE2\x80\xAF") || starts("\xE2\x81\x9F") || starts("\xE1\x9A\x80")) return 3;
    if (i + 2 < s.size() && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80) {
        const unsigned char t = static_cast<unsigned char>(s[i + 2]);
        if (t >= 0x80 && t <= 0x8A) return 3;  // en quad .. hair space
    }
    return 0;
}
}  // namespace

std::string TrimId(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t n = SpaceAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    size_t end = text.size();
    while (end > begin) {
        // Step back over one code point and test it.
        size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const size_t n = SpaceAt(text, start);
        if (n == 0 || start + n != end) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

bool IsBlankId(std::string_view text) { return TrimId(text).empty(); }

}  // namespace Tavek_Data
