#include "engine/cloud/DocumentCodec.h"

#include "engine/cloud/DocumentLimits.h"
#include "engine/core/JsonNesting.h"

#include <cstdint>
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

bool IsContainer(const json& j) { return j.is_array() && !j.empty() && j[0].is_string() &&
                                         (j[0] == "a" || j[0] == "m"); }

json EncodeValue(const Value& v);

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
            if (d != d) return json::array({"d", "nan"});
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
    return json::array({"n"});
}

// `depth` is the level of the map or array that holds the value: a map or array value inside
// it is one level deeper, which is checked before descending.
bool DecodeValue(const json& j, Value& out, int depth);

bool DecodeMap(const json& j, FieldMap& out, int depth) {
    if (!j.is_array()) return false;
    for (const json& entry : j) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return false;
        Value v;
        if (!DecodeValue(entry[1], v, depth)) return false;
        out.Set(entry[0].get<std::string>(), std::move(v));
    }
    return true;
}

bool DecodeValue(const json& j, Value& out, int depth) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    if (IsContainer(j) && depth + 1 > kMaxDepth) return false;
    const std::string tag = j[0].get<std::string>();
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
        return false;
    }
    return true;
}

bool IsPlainTimestamp(const ordered_json& j) { return j.is_object() && j.size() == 1 && j.contains("$timestamp"); }

// `depth` as in DecodeValue: the level of the map or array that holds `j`.
bool FromPlain(const ordered_json& j, Value& out, int64_t now, int depth) {
    const bool container = j.is_array() || (j.is_object() && !IsPlainTimestamp(j));
    if (container && depth + 1 > kMaxDepth) return false;
    if (j.is_null()) out = Value();
    else if (j.is_boolean()) out = Value(j.get<bool>());
    else if (j.is_number_integer()) {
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
    if (!j.is_object() || IsPlainTimestamp(j)) return false;
    for (const auto& [key, item] : j.items()) {
        Value v;
        if (!FromPlain(item, v, now, 0)) return false;
        out.Set(key, std::move(v));
    }
    return true;
}

}  // namespace

// Text that is not valid UTF-8 is written repaired (as the save file writes it), never thrown
// at; the database's write path refuses such text before it gets here.
std::string DocumentCodec::Encode(const FieldMap& fields) {
    return EncodeMap(fields).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<FieldMap> DocumentCodec::Decode(const std::string& text) {
    if (!JsonNestingWithin(text, kMaxStoredJsonDepth)) return std::nullopt;
    const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    FieldMap m;
    if (!DecodeMap(j, m, 0)) return std::nullopt;
    return m;
}

std::optional<FieldMap> DocumentCodec::FromPlainJson(const std::string& text, int64_t nowSeconds) {
    if (!JsonNestingWithin(text, kMaxPlainJsonDepth)) return std::nullopt;
    const ordered_json j = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    FieldMap m;
    if (j.is_discarded() || !FromPlainDocument(j, m, nowSeconds)) return std::nullopt;
    return m;
}

}  // namespace engine::cloud
