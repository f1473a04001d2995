#include "engine/cloud/DocumentLimits.h"

#include "engine/core/StringUtil.h"

namespace engine::cloud {
namespace {

struct Walk {
    size_t fields = 0;
    std::optional<std::string> error;

    // `depth` is the level of the container that holds `v`.
    void Item(const Value& v, int depth) {
        switch (v.Kind()) {
            case ValueKind::String:
                if (!StringUtil::IsValidUtf8(v.AsString()))
                    error = "invalid argument: a text value is not valid UTF-8";
                break;
            case ValueKind::Timestamp: {
                const int64_t ns = v.AsTimestamp().nanoseconds;
                if (ns < 0 || ns > 999999999)
                    error = "invalid argument: timestamp nanoseconds " + std::to_string(ns) +
                            " are outside 0..999999999";
                break;
            }
            case ValueKind::Array:
            case ValueKind::Map:
                if (depth + 1 > DocumentLimits::kMaxDepth) {
                    error = "invalid argument: maps and arrays nest deeper than " +
                            std::to_string(DocumentLimits::kMaxDepth) + " levels";
                    break;
                }
                if (v.IsMap()) {
                    Map(v.AsMap(), depth + 1);
                } else {
                    for (const Value& item : v.AsArray()) {
                        Item(item, depth + 1);
                        if (error) break;
                    }
                }
                break;
            default: break;
        }
    }

    void Map(const FieldMap& m, int depth) {
        for (const auto& [key, value] : m) {
            if (++fields > DocumentLimits::kMaxFields) {
                error = "invalid argument: the document has more than " + std::to_string(DocumentLimits::kMaxFields) +
                        " fields";
                return;
            }
            if (!StringUtil::IsValidUtf8(key)) {
                error = "invalid argument: field name '" + StringUtil::RepairUtf8(key) + "' is not valid UTF-8";
                return;
            }
            Item(value, depth);
            if (error) return;
        }
    }
};

}  // namespace

std::optional<std::string> DocumentLimits::Check(const FieldMap& fields) {
    Walk walk;
    walk.Map(fields, 0);
    return walk.error;
}

std::optional<std::string> DocumentLimits::CheckEncodedSize(size_t bytes) {
    if (bytes <= kMaxEncodedBytes) return std::nullopt;
    return "invalid argument: the document is " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kMaxEncodedBytes) + " a document may hold";
}

}  // namespace engine::cloud
