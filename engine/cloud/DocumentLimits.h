#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/cloud/Value.h"

namespace engine::cloud {

// The limits of one stored document, as a hosted document database keeps them. A write or a
// seed document beyond one is refused with DatabaseError::InvalidArgument.
struct DocumentLimits {
    // The stored (encoded) form of a document, in bytes.
    static constexpr size_t kMaxEncodedBytes = 1024 * 1024;
    // Maps and arrays inside maps and arrays: a document's own fields are level 0, the
    // contents of a map or array field level 1, and so on up to this.
    static constexpr int kMaxDepth = 20;
    // Field names in the document, those of nested maps included.
    static constexpr size_t kMaxFields = 20000;

    // Why the fields cannot be stored ("invalid argument: ..."): nesting deeper than kMaxDepth
    // (found before descending further), more than kMaxFields names, a field name or text that
    // is not valid UTF-8, a timestamp's nanoseconds outside 0..999,999,999. Nothing when they fit.
    static std::optional<std::string> Check(const FieldMap& fields);
    // The same for a document's encoded size.
    static std::optional<std::string> CheckEncodedSize(size_t bytes);
};

}  // namespace engine::cloud
