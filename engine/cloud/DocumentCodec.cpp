#include "engine/cloud/DocumentCodec.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::cloud {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int kMaxDepth = 64;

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

bool DecodeValue(const json& j, Value& out, int depth);

bool DecodeMap(const json& j, FieldMap& out, int depth) {
    if (!j.is_array() || depth > kMaxDepth) return false;
    for (const json& entry : j) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return false;
        Value v;
        if (!DecodeValue(entry[1], v, depth + 1)) return false;
        out.Set(entry[0].get<std::string>(), std::move(v));
    }
    return true;
}

bool DecodeValue(const json& j, Value& out, int depth) {
    if (!j.is_array() || j.empty() || !j[0].is_string() || depth > kMaxDepth) return false;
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

bool FromPlain(const ordered_json& j, Value& out, int64_t now, int depth) {
    if (depth > kMaxDepth) return false;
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
    } else if (j.is_object()) {
        if (j.size() == 1 && j.contains("$timestamp")) {
            const auto& t = j["$timestamp"];
            if (t.is_string() && t.get<std::string>() == "now") out = Value(Timestamp{now, 0});
            else if (t.is_number_integer()) out = Value(Timestamp{t.get<int64_t>(), 0});
            else return false;
            return true;
        }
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

}  // namespace

std::string DocumentCodec::Encode(const FieldMap& fields) { return EncodeMap(fields).dump(); }

std::optional<FieldMap> DocumentCodec::Decode(const std::string& text) {
    const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    FieldMap m;
    if (!DecodeMap(j, m, 0)) return std::nullopt;
    return m;
}

std::optional<FieldMap> DocumentCodec::FromPlainJson(const std::string& text, int64_t nowSeconds) {
    const ordered_json j = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Value v;
    if (!FromPlain(j, v, nowSeconds, 0) || !v.IsMap()) return std::nullopt;
    return v.AsMap();
}

}  // namespace engine::cloud
