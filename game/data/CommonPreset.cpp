/*
 * Turns a hex colour text into an engine colour, checking the whole text before decoding so that
 * malformed input falls back to white and never to a half-read colour.
 */
#include "game/data/CommonPreset.h"

#include <array>
#include <cstdint>

namespace DRUV_Data {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers test for this negative value to reject a character.
    return -1;
}

}  // namespace

engine::Color CommonPreset::HexToColor(std::string_view hex) {
    const engine::Color white = engine::Color::White();
    if (hex.size() < 2 || hex[0] != '#') return white;
    const std::string_view digits = hex.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return white;
    for (char c : digits)
        if (HexDigit(c) < 0) return white;

    // Alpha starts at 255, so forms without alpha digits come out opaque.
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    const bool shortForm = n == 3 || n == 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        if (shortForm) {
            const int v = HexDigit(digits[i]);
            // Doubles the digit, as 17 is 16 + 1: "a" is 10 and gives 170, the same as "aa".
            channels[i] = static_cast<uint8_t>(v * 17);
        } else {
            channels[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
        }
    }
    return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace DRUV_Data
