/*
 * Translates a document's fields to a tagged JSON text and back, and builds fields from plain
 * hand-written JSON. In the stored text a value is an array that starts with a one-letter tag, and
 * a map is a list of key and value pairs. Decode parses the whole text, while DecodeSelected steps
 * through it with Scanner and parses only the values asked for; both hand values to DecodeValue.
 * The readers check nesting before they parse, and answer nothing rather than a partial document
 * when the text does not fit.
 */
#include "engine/cloud/DocumentCodec.h"

#include "engine/cloud/DocumentLimits.h"
#include "engine/core/JsonNesting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::cloud {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int kMaxDepth = DocumentLimits::kMaxDepth;
// The stored form spends three JSON levels on a map level and two on an array level, plus the
// document's own entry list: deeper text cannot be a document within the limits.
constexpr int kMaxStoredJsonDepth = 3 * kMaxDepth + 3;
// A seed document is one object level, and a timestamp object adds one at the bottom.
constexpr int kMaxPlainJsonDepth = kMaxDepth + 2;

// Looks at the tag alone, so a value that is too deep is refused before its content is visited.
bool IsContainer(const json& j) { return j.is_array() && !j.empty() && j[0].is_string() &&
                                         (j[0] == "a" || j[0] == "m"); }

json EncodeValue(const Value& v);

// A document with the integer 5 in field "hp" becomes [["hp",["i",5]]]. A list of pairs keeps the
// iteration order of the FieldMap, where a json object would sort its keys.
json EncodeMap(const FieldMap& m) {
    json entries = json::array();
    for (const auto& [key, value] : m) entries.push_back(json::array({key, EncodeValue(value)}));
    return entries;
}

json EncodeValue(const Value& v) {
    switch (v.Kind()) {
        case ValueKind::Null: return json::array({"n"});
        case ValueKind::Bool: return json::array({"b", v.AsBool()});
        case ValueKind::Integer: return json::array({"i", v.AsInteger()});
        case ValueKind::Double: {
            // JSON has no NaN or infinities: those travel as text.
            const double d = v.AsDouble();
            // NaN is the only double that differs from itself. Left as a number it would be dumped
            // as null, which DecodeValue refuses under the tag "d".
            if (d != d) return json::array({"d", "nan"});
            // The constant is the largest finite double, so only infinity exceeds it.
            if (d > 1.7976931348623157e308) return json::array({"d", "inf"});
            if (d < -1.7976931348623157e308) return json::array({"d", "-inf"});
            return json::array({"d", d});
        }
        case ValueKind::String: return json::array({"s", v.AsString()});
        case ValueKind::Timestamp:
            return json::array({"t", v.AsTimestamp().seconds, v.AsTimestamp().nanoseconds});
        case ValueKind::Array: {
            json items = json::array();
            for (const Value& item : v.AsArray()) items.push_back(EncodeValue(item));
            return json::array({"a", items});
        }
        case ValueKind::Map: return json::array({"m", EncodeMap(v.AsMap())});
    }
    // Reached only if the kind matches no case above; such a value is stored as null.
    return json::array({"n"});
}

// `depth` is the level of the map or array that holds the value: a map or array value inside
// it is one level deeper, which is checked before descending.
bool DecodeValue(const json& j, Value& out, int depth);

// On failure `out` may already hold the entries read so far, so callers must discard it.
bool DecodeMap(const json& j, FieldMap& out, int depth) {
    if (!j.is_array()) return false;
    for (const json& entry : j) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return false;
        Value v;
        // `depth` is already the level of this map, so it is passed on unchanged; DecodeValue adds
        // one when it enters a nested container.
        if (!DecodeValue(entry[1], v, depth)) return false;
        out.Set(entry[0].get<std::string>(), std::move(v));
    }
    return true;
}

bool DecodeValue(const json& j, Value& out, int depth) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    // A field of the document is decoded with depth 0, so a map in it is level 1 and a map inside
    // that is level 2. Level kMaxDepth is still accepted and the next one refused, which also
    // bounds the recursion.
    if (IsContainer(j) && depth + 1 > kMaxDepth) return false;
    const std::string tag = j[0].get<std::string>();
    // Null is the only kind without a payload; the size check after it makes reading j[1] valid
    // for the rest.
    if (tag == "n" && j.size() == 1) {
        out = Value();
        return true;
    }
    if (j.size() < 2) return false;
    const json& p = j[1];
    if (tag == "b" && p.is_boolean()) {
        out = Value(p.get<bool>());
    } else if (tag == "i" && p.is_number_integer()) {
        out = Value(p.get<int64_t>());
    } else if (tag == "d" && p.is_number()) {
        // The tag decides the kind, not the way the number is written: ["d",2] gives the double
        // 2.0, not an integer.
        out = Value(p.get<double>());
    } else if (tag == "d" && p.is_string()) {
        const std::string s = p.get<std::string>();
        if (s == "nan") out = Value(std::numeric_limits<double>::quiet_NaN());
        else if (s == "inf") out = Value(std::numeric_limits<double>::infinity());
        else if (s == "-inf") out = Value(-std::numeric_limits<double>::infinity());
        else return false;
    } else if (tag == "s" && p.is_string()) {
        out = Value(p.get<std::string>());
    } else if (tag == "t" && j.size() == 3 && p.is_number_integer() && j[2].is_number_integer()) {
        const int64_t ns = j[2].get<int64_t>();
        // Checked before the cast to 32 bits. 1000000000 is refused, not carried over into the
        // seconds.
        if (ns < 0 || ns > 999999999) return false;
        out = Value(Timestamp{p.get<int64_t>(), static_cast<int32_t>(ns)});
    } else if (tag == "a" && p.is_array()) {
        std::vector<Value> items;
        for (const json& item : p) {
            Value v;
            if (!DecodeValue(item, v, depth + 1)) return false;
            items.push_back(std::move(v));
        }
        out = Value(std::move(items));
    } else if (tag == "m") {
        FieldMap m;
        if (!DecodeMap(p, m, depth + 1)) return false;
        out = Value(std::move(m));
    } else {
        // An unknown tag, or a known one whose payload has the wrong type, makes the whole decode
        // fail.
        return false;
    }
    return true;
}

// An object whose sole key is "$timestamp" is read as a time, so plain JSON cannot express a map
// with just that key. With a second key beside it, the object is an ordinary map.
bool IsPlainTimestamp(const ordered_json& j) { return j.is_object() && j.size() == 1 && j.contains("$timestamp"); }

// `depth` as in DecodeValue: the level of the map or array that holds `j`.
bool FromPlain(const ordered_json& j, Value& out, int64_t now, int depth) {
    // A timestamp object is a single value, so it does not count as a level.
    const bool container = j.is_array() || (j.is_object() && !IsPlainTimestamp(j));
    if (container && depth + 1 > kMaxDepth) return false;
    if (j.is_null()) out = Value();
    else if (j.is_boolean()) out = Value(j.get<bool>());
    else if (j.is_number_integer()) {
        // 9223372036854775808, one above the largest int64_t, is parsed as unsigned; it is refused
        // here because the conversion below would turn it negative.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        out = Value(j.get<int64_t>());
    } else if (j.is_number_float()) out = Value(j.get<double>());
    else if (j.is_string()) out = Value(j.get<std::string>());
    else if (j.is_array()) {
        std::vector<Value> items;
        for (const auto& item : j) {
            Value v;
            if (!FromPlain(item, v, now, depth + 1)) return false;
            items.push_back(std::move(v));
        }
        out = Value(std::move(items));
    } else if (IsPlainTimestamp(j)) {
        const auto& t = j["$timestamp"];
        // Each "now" in a document gets the same second, the one passed in, with no fraction.
        if (t.is_string() && t.get<std::string>() == "now") out = Value(Timestamp{now, 0});
        else if (t.is_number_integer() && !t.is_number_unsigned()) out = Value(Timestamp{t.get<int64_t>(), 0});
        else if (t.is_number_unsigned() && t.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
            out = Value(Timestamp{t.get<int64_t>(), 0});
        else return false;
    } else if (j.is_object()) {
        FieldMap m;
        for (const auto& [key, item] : j.items()) {
            Value v;
            if (!FromPlain(item, v, now, depth + 1)) return false;
            m.Set(key, std::move(v));
        }
        out = Value(std::move(m));
    } else {
        return false;
    }
    return true;
}

// The document's own fields (level 0).
bool FromPlainDocument(const ordered_json& j, FieldMap& out, int64_t now) {
    // A lone timestamp object is a value, not a document, so {"$timestamp":"now"} is refused at
    // the top.
    if (!j.is_object() || IsPlainTimestamp(j)) return false;
    for (const auto& [key, item] : j.items()) {
        Value v;
        if (!FromPlain(item, v, now, 0)) return false;
        out.Set(key, std::move(v));
    }
    return true;
}

// A cursor over stored text that steps over JSON values without building them.
struct Scanner {
    // A view only: the text must outlive the scanner.
    std::string_view text;
    size_t at = 0;

    void SkipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }
    // Steps past `c` only when it comes next. Blanks before it are skipped even when the answer is
    // false, which Peek does too.
    bool Take(char c) {
        SkipBlanks();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    bool Peek(char c) {
        SkipBlanks();
        return at < text.size() && text[at] == c;
    }
    // Past a string whose opening quote is at `at`.
    bool SkipString() {
        // Blanks are not skipped here, so the caller has to stand on the quote already.
        if (at >= text.size() || text[at] != '"') return false;
        size_t from = at + 1;
        while (from < text.size()) {
            const void* found = std::memchr(text.data() + from, '"', text.size() - from);
            if (!found) return false;
            const size_t quote = static_cast<size_t>(static_cast<const char*>(found) - text.data());
            // Escaped when an odd number of backslashes stands before it.
            size_t slashes = 0;
            while (quote - slashes > at + 1 && text[quote - slashes - 1] == '\\') ++slashes;
            // In "a\"b" the middle quote has one backslash before it and the search goes on; in
            // "a\\" the last quote has two, an escaped backslash, and ends the string.
            if (slashes % 2 == 0) {
                at = quote + 1;
                return true;
            }
            from = quote + 1;
        }
        return false;
    }
    // Past one value: a string, a nested array or object, or a scalar.
    bool SkipValue() {
        SkipBlanks();
        if (at >= text.size()) return false;
        if (text[at] == '"') return SkipString();
        if (text[at] == '[' || text[at] == '{') {
            // Both kinds of bracket share one counter. Whether they pair up correctly is checked
            // only when a selected value is parsed.
            int depth = 0;
            while (at < text.size()) {
                const char c = text[at];
                if (c == '"') {
                    // Strings are stepped over whole, so brackets inside them are not counted.
                    // SkipString already stands past the closing quote, hence no further step.
                    if (!SkipString()) return false;
                    continue;
                }
                if (c == '[' || c == '{') ++depth;
                else if (c == ']' || c == '}') {
                    if (--depth == 0) {
                        ++at;
                        return true;
                    }
                }
                ++at;
            }
            return false;
        }
        const size_t start = at;
        while (at < text.size() && std::string_view(",]} \n\r\t").find(text[at]) == std::string_view::npos) ++at;
        // An empty scalar is refused, as in ["hp",] where no value follows the comma.
        return at > start;
    }
};

}  // namespace

// Text that is not valid UTF-8 is written repaired (as the save file writes it), never thrown
// at; the database's write path refuses such text before it gets here.
std::string DocumentCodec::Encode(const FieldMap& fields) {
    // -1 writes the text on one line without indentation, and `false` keeps non-ASCII characters
    // as UTF-8 instead of escaping them.
    return EncodeMap(fields).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<FieldMap> DocumentCodec::Decode(const std::string& text) {
    // Done first, so that overly deep text is never built into a tree.
    if (!JsonNestingWithin(text, kMaxStoredJsonDepth)) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value, which the next line tests.
    const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    FieldMap m;
    if (!DecodeMap(j, m, 0)) return std::nullopt;
    return m;
}

// Fields not in `names` are stepped over without being decoded, so a bad value there can go
// unnoticed where Decode would refuse the text. A name the text does not hold is simply absent
// from the result.
std::optional<FieldMap> DocumentCodec::DecodeSelected(std::string_view text, const std::vector<std::string>& names) {
    // The scanner walks without recursion; only the values it parses are checked for nesting.
    Scanner s{text};
    FieldMap m;
    auto ended = [&s] {
        s.SkipBlanks();
        return s.at == s.text.size();
    };
    if (!s.Take('[')) return std::nullopt;
    // An empty list is a valid document without fields, which differs from the nullopt given for
    // broken text.
    if (s.Take(']')) return ended() ? std::optional<FieldMap>(std::move(m)) : std::nullopt;
    do {
        // A comma must be followed by another entry, so [["hp",["i",5]],] is refused.
        if (!s.Take('[') || !s.Peek('"')) return std::nullopt;
        const size_t keyStart = s.at;
        if (!s.SkipString()) return std::nullopt;
        // The key is parsed, not compared raw, so that one written with escapes still matches its
        // name.
        const json key = json::parse(s.text.substr(keyStart, s.at - keyStart), nullptr, false);
        if (!key.is_string() || !s.Take(',')) return std::nullopt;
        s.SkipBlanks();
        const size_t valueStart = s.at;
        if (!s.SkipValue()) return std::nullopt;
        const std::string name = key.get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            const std::string_view stored = s.text.substr(valueStart, s.at - valueStart);
            // A field's value sits two JSON levels below the document's entry list.
            if (!JsonNestingWithin(stored, kMaxStoredJsonDepth - 2)) return std::nullopt;
            const json j = json::parse(stored, nullptr, false);
            Value v;
            // Depth 0, as in Decode: the value sits directly in the document's own map.
            if (j.is_discarded() || !DecodeValue(j, v, 0)) return std::nullopt;
            m.Set(name, std::move(v));
        }
        if (!s.Take(']')) return std::nullopt;
    } while (s.Take(','));
    // Anything but blanks after the closing bracket makes the text invalid, as it does for the
    // full parse.
    if (!s.Take(']') || !ended()) return std::nullopt;
    return m;
}

std::optional<FieldMap> DocumentCodec::FromPlainJson(const std::string& text, int64_t nowSeconds) {
    if (!JsonNestingWithin(text, kMaxPlainJsonDepth)) return std::nullopt;
    // ordered_json keeps the members in the order they are written, so the fields are set in that
    // order.
    const ordered_json j = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    FieldMap m;
    if (j.is_discarded() || !FromPlainDocument(j, m, nowSeconds)) return std::nullopt;
    return m;
}

}  // namespace engine::cloud
