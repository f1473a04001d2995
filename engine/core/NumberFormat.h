#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Number to text the way .NET's ToString(format) does under the invariant culture.
//  - Standard formats: a letter and an optional precision (0..99): D, X (integers only), F, N, P,
//    E, G, R.
//  - Custom formats: "0", "#", ".", "," (grouping, or scaling by 1000 before the point), "%",
//    quoted literals, "\" escapes and up to three ";" sections (positive;negative;zero).
//  - No format: integers in decimal, float and double as the shortest text that reads back
//    to the same value (exponent form from 1E+09 / 1E+17 up and below 0.0001).
// Ties: standard formats round the exact binary value half to even; custom formats first take
// 7 (float) or 15 (double) significant digits and then round that text half away from zero,
// so "0.#" of 2.25f is "2.3" as in .NET.
class NumberFormat {
public:
    // False, with `out` untouched, for a format the type refuses (an unknown letter, D on a float).
    static bool TryFormat(int32_t value, std::string_view format, std::string& out);
    static bool TryFormat(int64_t value, std::string_view format, std::string& out);
    static bool TryFormat(float value, std::string_view format, std::string& out);
    static bool TryFormat(double value, std::string_view format, std::string& out);

    // A refused format logs one error and gives the value's default text.
    static std::string ToString(int32_t value, std::string_view format = {});
    static std::string ToString(int64_t value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(double value, std::string_view format = {});
};

}  // namespace engine
