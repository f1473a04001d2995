/*
 * Turns table text and single JSON cells into typed values, throwing when a cell does not fit.
 * ParseArray runs first and yields the list of rows; BindTable then walks the rows and picks a
 * reader by the type of the member to fill. The readers know nothing of their position, so
 * BindTable catches their TableParseError and throws it again with the row and column added.
 */
#include "game/data/TableRowBinder.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/JsonNesting.h"
#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"

namespace DRUV_table::DataTable {

namespace {

constexpr int kMaxTableDepth = 8;

// A short text for an error message; containers are named, not written out (they may nest).
std::string Describe(const TableRowBinder::Json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw here and hide the real error.
    std::string text = value.dump(-1, ' ', false, TableRowBinder::Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

}  // namespace

// Accepts whole JSON numbers and integer text. A JSON 3.0 is stored as a float and so ends at the
// last throw, as do null and booleans.
int TableRowBinder::ReadInt(const Json& value) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Tested before is_number_integer, which is also true for unsigned values; reading a value
    // above the int64_t range as signed would give a wrong number.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(kMax)) throw TableParseError("value " + Describe(value) + " is out of range for Int32");
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < kMin || v > kMax) throw TableParseError("value " + Describe(value) + " is out of range for Int32");
        return static_cast<int>(v);
    }
    if (value.is_string()) {
        // A number written as text is accepted when the whole text is an integer.
        const std::string& s = value.get_ref<const std::string&>();
        int32_t v = 0;
        // from_chars skips no spaces and takes no plus sign, and it stops at the first foreign
        // character. "12" gives 12; "12a" leaves end before the 'a' and is refused; "2147483648"
        // sets ec because it exceeds int32_t.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            throw TableParseError("could not convert string " + Describe(value) + " to Int32");
        return v;
    }
    throw TableParseError("expected an integer, got " + Describe(value));
}

float TableRowBinder::ReadFloat(const Json& value) {
    if (value.is_number_float()) return engine::Numeric::SaturateToFloat(value.get<double>());
    if (value.is_number_unsigned()) return static_cast<float>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<float>(value.get<int64_t>());
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        double v = 0.0;
        // Exponents are accepted, so "1e3" reads as 1000, but the whole text must be used up.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            throw TableParseError("could not convert string " + Describe(value) + " to Single");
        return engine::Numeric::SaturateToFloat(v);
    }
    throw TableParseError("expected a number, got " + Describe(value));
}

// Numbers are refused, so neither 0 nor the text "1" counts as a boolean.
bool TableRowBinder::ReadBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (engine::StringUtil::EqualsOrdinalIgnoreCase(s, "true")) return true;
        if (engine::StringUtil::EqualsOrdinalIgnoreCase(s, "false")) return false;
        throw TableParseError("could not convert string " + Describe(value) + " to Boolean");
    }
    throw TableParseError("expected true or false, got " + Describe(value));
}

std::string TableRowBinder::ReadText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Null is accepted only for text columns; the other readers throw on it.
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return value.dump();
    throw TableParseError("expected a text, got " + Describe(value));
}

TableRowBinder::Json TableRowBinder::ParseArray(std::string_view text) {
    // A table is a list of rows of plain cells; columns the rows do not bind may hold small
    // nested values, but nothing near this deep.
    if (!engine::JsonNestingWithin(text, kMaxTableDepth)) throw TableParseError("the table nests too deep");
    // Malformed or empty text throws the JSON library's own exception here, not TableParseError,
    // so a caller has to handle both.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true);
    if (doc.is_null()) throw TableParseError("the table is empty or null");
    if (!doc.is_array()) throw TableParseError("the table is not a JSON array");
    return doc;
}

}  // namespace DRUV_table::DataTable
