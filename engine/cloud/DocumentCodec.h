#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/Value.h"

namespace engine::cloud {

// The stored form of a document's fields: compact JSON in which every value carries its kind,
// so integers, doubles and timestamps come back as they went in and key order is kept.
class DocumentCodec {
public:
    static std::string Encode(const FieldMap& fields);
    // Nothing when the text is not a stored document, or nests deeper than DocumentLimits allow
    // (checked on the text before it is parsed).
    static std::optional<FieldMap> Decode(const std::string& text);
    // Only the named fields, in their stored order: the other fields' values are stepped over
    // without being read, so a document's large fields cost nothing to a reader that does not
    // want them. Nothing when the text is not a stored document or a named field cannot be read.
    static std::optional<FieldMap> DecodeSelected(std::string_view text, const std::vector<std::string>& names);

    // Fields from plain JSON (the seed file): numbers with a fraction become doubles, other
    // numbers integers, objects maps, and {"$timestamp": seconds | "now"} a timestamp
    // (`nowSeconds` for "now"). Nothing when the text is not a JSON object or nests deeper than
    // DocumentLimits allow.
    static std::optional<FieldMap> FromPlainJson(const std::string& json, int64_t nowSeconds);
};

}  // namespace engine::cloud
